// The "Tape Configuration" dialog: whether the list is shown, how many
// lines it shows and what happens to an unsaved tape on exit. It edits the
// tape's fields in place, and only when OK is accepted.
#pragma once

#include "framework/Dialog.h"

class TapeConfigDialog : public Dialog {
public:
    static constexpr int LinesEdit = 101;
    static constexpr int ShowListCheck = 103;
    static constexpr int SaveTapeRadio = 105;
    static constexpr int IgnoreTapeRadio = 106;
    static constexpr int AskAboutSavingRadio = 107;

    TapeConfigDialog(WORD* exitStyle, WORD* lines, WORD* shown);

    // Dialog
    LRESULT handleMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void initialise();
    void accept();

    WORD* m_exitStyle;
    WORD* m_lines;
    WORD* m_shown;
    HWND m_dialog { 0 };
};
