#pragma once

#include "wintypes.h"

#include <QByteArray>
#include <QList>
#include <vector>

namespace vrx {

// argc and argv for QApplication, split from a process command line with the Windows
// rules. The object owns the storage; it must outlive the application object.
class KAppArguments
{
public:
    // A null or empty command line gives the executable alone.
    explicit KAppArguments(LPCWSTR commandLine);
    KAppArguments(const KAppArguments &) = delete;
    KAppArguments &operator=(const KAppArguments &) = delete;

    int &argc();
    char **argv();

private:
    QList<QByteArray> m_storage;
    std::vector<char *> m_argv;
    int m_argc = 0;
};

} // namespace vrx
