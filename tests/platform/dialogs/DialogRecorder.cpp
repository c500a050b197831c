/*
 * Records each message a test dialog receives and answers it by the test's handler or by a fixed
 * default. Windows calls a plain function pointer, so the procedure is static and reaches its
 * state through the single shared recorder, which tests reset between dialogs.
 */
#include "DialogRecorder.h"

DialogRecorder& DialogRecorder::current()
{
    static DialogRecorder recorder;
    return recorder;
}

BOOL DialogRecorder::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogRecorder& self = current();
    // Recording comes before the handler runs, so a handler already finds its own message at the
    // end of the list.
    self.messages.push_back({ hwnd, message, wParam, lParam });
    if (self.handler)
        return self.handler(hwnd, message, wParam, lParam);
    return message == WM_INITDIALOG ? self.initDialogResult : FALSE;
}

void DialogRecorder::reset() { *this = DialogRecorder(); }

std::vector<RecordedMessage> DialogRecorder::received(UINT message) const
{
    std::vector<RecordedMessage> found;
    for (const RecordedMessage& m : messages)
        if (m.message == message)
            found.push_back(m);
    return found;
}

bool DialogRecorder::receivedBefore(UINT first, UINT second) const
{
    for (const RecordedMessage& m : messages) {
        if (m.message == first)
            return true;
        if (m.message == second)
            return false;
    }
    // If neither message arrived, the answer is false too.
    return false;
}

void addTestDialog(const char* name, DialogTemplate dialog) { AddDialogResource(name, std::move(dialog)); }

std::vector<WPARAM> DialogRecorder::clicks() const
{
    std::vector<WPARAM> ids;
    // The notification code is in the high word of lParam, while wParam holds the bare control id.
    for (const RecordedMessage& m : messages)
        if (m.message == WM_COMMAND && HIWORD(m.lParam) == BN_CLICKED)
            ids.push_back(m.wParam);
    return ids;
}
