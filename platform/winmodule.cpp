#include "winmodule.h"

#include <QFileInfo>
#include <QString>
#include <cstring>
#include <dlfcn.h>
#include <link.h>

BOOL GetModuleHandleExA(DWORD flags, const void *address, HMODULE *module)
{
    if (!module)
        return FALSE;
    *module = nullptr;
    Dl_info info;
    if (!(flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) || !address || !dladdr(address, &info)
        || !info.dli_fbase)
        return FALSE;
    *module = info.dli_fbase;
    return TRUE;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size)
{
    if (!fileName || size == 0)
        return 0;
    fileName[0] = 0;
    QString path = QStringLiteral("/proc/self/exe");
    if (module) {
        Dl_info info;
        link_map *map = nullptr;
        if (!dladdr1(module, &info, reinterpret_cast<void **>(&map), RTLD_DL_LINKMAP) || !map
            || info.dli_fbase != module)
            return 0;
        // The executable's own entry has no name.
        if (map->l_name && *map->l_name)
            path = QFile::decodeName(map->l_name);
    }
    path = QFileInfo(path).canonicalFilePath();
    if (path.isEmpty())
        return 0;
    const bool cut = DWORD(path.size()) >= size;
    path.truncate(int(size) - 1);
    std::memcpy(fileName, path.utf16(), size_t(path.size()) * sizeof(WCHAR));
    fileName[path.size()] = 0;
    return cut ? size : DWORD(path.size());
}
