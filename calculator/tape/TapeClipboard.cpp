#include "tape/TapeClipboard.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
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
    const char* text = static_cast<const char*>(GlobalLock(data));
    if (!text) {
        warn("Unable to lock memory.");
        return;
    }
    // A long paste appends many lines: the list repaints once at the end,
    // not once per number, and only the lines kept are formatted.
    tape.beginBulkChange();
    bool accepted = parsePaste(engine, text, command);
    tape.endBulkChange();
    if (!accepted)
        warn("Problem with data!", "Paste");
    GlobalUnlock(data);
}
