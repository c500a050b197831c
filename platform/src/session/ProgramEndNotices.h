// The windows of this program waiting to hear that another program (its
// id) has ended.
#pragma once

#include "platform/Types.h"
#include "session/WatchTable.h"

namespace platform {

class ProgramEndNotices : public session::WatchTable<DWORD, HWND> { };

}  // namespace platform
