#include "tape/TapeClipboard.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "tape/CopyText.h"
#include "tape/PasteItems.h"
#include "tape/PasteParser.h"
#include "tape/Tape.h"

#include <cstring>

namespace {

void warn(const char* text, const char* caption = nullptr)
{
    MessageBox(mainWindowHandle, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

// Closes the clipboard however the command ends.
struct OpenedClipboard {
    ~OpenedClipboard() { CloseClipboard(); }
};

// The wait cursor while a paste runs. The mouse is not captured: a failed
// step of a Use Paste shows a message box, whose button must take a click.
class WaitCursor {
public:
    WaitCursor()
        : m_previous(SetCursor(LoadCursor(0, IDC_WAIT)))
    {
    }
    ~WaitCursor() { SetCursor(m_previous); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR m_previous;
};

// A long paste goes in slices of about SliceMilliseconds. Between two of
// them the tape shows the lines so far and every window repaints what
// needs it. Only paint messages are taken: the user's input waits in the
// queue until the paste has ended, while the messages other programs send
// are answered inside PeekMessage as always.
class PasteSlices {
public:
    static constexpr DWORD SliceMilliseconds = 50;

    explicit PasteSlices(Tape& tape)
        : m_tape(tape)
        , m_sliceStart(GetCurrentTime())
    {
    }

    // Called at each break of the paste; repaints once the slice is over.
    void atBreak()
    {
        if (GetCurrentTime() - m_sliceStart < SliceMilliseconds)
            return;
        repaint();
        m_sliceStart = GetCurrentTime();
    }

private:
    void repaint()
    {
        constexpr int MaxPaints = 64;  // a window that keeps invalidating itself cannot hold the paste up
        m_tape.showBulkProgress();
        MSG message;
        for (int i = 0; i < MaxPaints && PeekMessage(&message, 0, WM_PAINT, WM_PAINT, PM_REMOVE); ++i)
            DispatchMessage(&message);
    }

    Tape& m_tape;
    DWORD m_sliceStart;
};

}  // namespace

bool putClipboardData(UINT format, const String& text)
{
    const char* source = text.text() ? text.text() : "";
    size_t size = std::strlen(source) + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size));
    if (!block) {
        warn("Out of memory!");
        return false;
    }
    void* memory = GlobalLock(block);
    if (!memory) {
        GlobalFree(block);
        warn("Unable to lock memory!");
        return false;
    }
    std::memcpy(memory, source, size);
    GlobalUnlock(block);
    SetClipboardData(format, block);
    return true;
}

void copyToClipboard(Tape& tape, const char* entryText, WORD command)
{
    if (!OpenClipboard(mainWindowHandle)) {
        warn("Unable to open clipboard!");
        return;
    }
    {
        OpenedClipboard opened;
        EmptyClipboard();
        String plain;
        if (command == CMD_COPY_ENTRY) {
            plain.assign(entryText);
        } else {
            String rtf;
            tape.buildCopyText(command == CMD_CUT ? CMD_COPY : command, plain, rtf);
            putClipboardData(RegisterClipboardFormat("Rich Text Format"), rtf);
        }
        putClipboardData(CF_TEXT, plain);
    }
    refreshPasteItems();
}

void pasteFromClipboard(Engine& engine, Tape& tape, WORD command)
{
    if (!OpenClipboard(mainWindowHandle)) {
        warn("Unable to open clipboard.");
        return;
    }
    OpenedClipboard opened;
    HANDLE data = GetClipboardData(CF_TEXT);
    if (!data) {
        warn("Unable to get applicable input.");
        return;
    }
    // The size is known before the text is read: a text this large is no
    // column of figures, and parsing it would hold the program for minutes.
    if (GlobalSize(data) > MaxPasteBytes + 1) {
        warn("Clipboard text too large to paste (over 256 MB).");
        return;
    }
    const char* text = static_cast<const char*>(GlobalLock(data));
    if (!text) {
        warn("Unable to lock memory.");
        return;
    }
    WaitCursor waiting;
    // A long paste appends many lines: the list repaints between slices
    // and at the end, not once per number, and only the lines kept are
    // formatted.
    tape.beginBulkChange();
    PasteSlices slices(tape);
    bool accepted = parsePaste(engine, text, command, [&slices] { slices.atBreak(); });
    tape.endBulkChange();
    if (!accepted)
        warn("Problem with data!", "Paste");
    GlobalUnlock(data);
}

void Tape::buildCopyText(WORD command, String& plain, String& rtf)
{
    EntryList selected;
    collectSelected(selected);
    if (selected.count() == 0)
        MessageBox(mainWindowHandle, "No Tape Lines Selected!", "Reminder", MB_OK | MB_ICONINFORMATION);
    CopyText copy = CopyText::build(selected, command);
    plain.assign(copy.plain.c_str());
    rtf.assign(copy.rtf.c_str());
}
