// A dialog procedure for tests that records what it receives and lets a
// test decide how each message is answered.
#pragma once

#include "platform/Api.h"

#include <functional>
#include <vector>

struct RecordedMessage {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class DialogRecorder {
public:
    // The handler answers a message: nonzero means handled. Without one,
    // WM_INITDIALOG is answered with initDialogResult and nothing else is handled.
    using Handler = std::function<BOOL(HWND, UINT, WPARAM, LPARAM)>;

    static DialogRecorder& current();
    static BOOL CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    void reset();
    std::vector<RecordedMessage> received(UINT message) const;
    bool receivedBefore(UINT first, UINT second) const;
    // The ids of WM_COMMAND messages that are clicks (BN_CLICKED), leaving
    // out the notifications edits send when they gain or lose the focus.
    std::vector<WPARAM> clicks() const;

    std::vector<RecordedMessage> messages;
    Handler handler;
    BOOL initDialogResult = TRUE;
    HWND focusAtInitDialog = 0;
};

// Registers a dialog template under the name for this test.
void addTestDialog(const char* name, DialogTemplate dialog);
