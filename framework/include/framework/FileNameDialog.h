// The modal dialog "FILE_DLG" that asks for a file name.
#pragma once

#include "framework/Dialog.h"

class FileNameDialog : public Dialog {
public:
    FileNameDialog(LPCSTR caption, char* buffer, WORD bufferSize);

    // Dialog
    LRESULT handleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LPCSTR m_caption;
    char* m_buffer;
    WORD m_bufferSize;
};
