#include "dlkittypes.h"

namespace dlkit {

void registerMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<TASKID>("TASKID");
        qRegisterMetaType<KDownloadErrorInfo>("KDownloadErrorInfo");
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace dlkit
