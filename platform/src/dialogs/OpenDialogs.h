// The dialogs and message boxes that are open while the layer runs.
#pragma once

#include "dialogs/DialogManager.h"

#include <map>
#include <memory>

namespace platform {

struct BoxData;

struct OpenDialogs {
    std::map<HWND, std::unique_ptr<DialogState>> states;
    // The state of a dialog being created: attached to the first message that
    // arrives for the new window, so that the dialog procedure sees the
    // messages CreateWindow sends before it returns.
    std::unique_ptr<DialogState> pending;
    // Each message box's own data, owned by the MessageBox call that shows it.
    std::map<HWND, BoxData*> boxes;
};

}  // namespace platform
