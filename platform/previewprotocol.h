#pragma once

#include "wintypes.h"

// The names that the file manager's preview handler and the preview host share.
namespace platform {

// The host's pipe; the handler sends CREATE, CLOSE and QUIT through it.
inline constexpr WCHAR previewPipeName[]
    = u"\\\\.\\pipe\\ArcPanePipeName_{F442221C-BAFF-4DD0-BC21-25F64B2221E3}";
// The registered window message that hands a pane its new size.
inline constexpr WCHAR resizeMessageName[]
    = u"ArcPaneResizeMsg_{5F5AC234-149A-483C-95EB-2FC850B2027B}";

} // namespace platform
