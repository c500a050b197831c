// A modal dialog run to completion. It is not in the registry: the
// innermost running dialog is the current one and receives every message
// Dialog::MSW_Dlg_Dispatch gets.
#pragma once

#include "platform/Api.h"

class Dialog {
public:
    Dialog() = default;
    virtual ~Dialog() = default;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // The EndDialog value, or -1 when the dialog cannot be created.
    int run(LPCSTR templateName, HWND owner);

    // Nonzero means handled. The default answers WM_INITDIALOG and ends the
    // dialog on IDOK and IDCANCEL.
    virtual LRESULT handleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    static BOOL MSW_Dlg_Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    HWND owner() const { return m_owner; }

private:
    FARPROC m_dispatchInstance { nullptr };
    HWND m_owner { 0 };
};
