// The File menu's commands on the tape: new, open, clear, save, save as,
// print, the question about unsaved lines and the exit check.
#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "tape/Tape.h"
#include "tape/TapeEntry.h"

namespace {

enum ExitStyle : WORD { SaveTape = 0, IgnoreTape = 1, AskAboutSaving = 2 };

void warn(const char* text, const char* caption)
{
    MessageBox(mainWindowHandle, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

void deleteEntries(EntryList& list)
{
    while (TapeEntry* entry = list.removeAt(EntryList::Move::First))
        delete entry;
}

}  // namespace

void Tape::fileCommand(WORD command)
{
    switch (command) {
    case CMD_FILE_NEW:
        if (confirmSave()) {
            clearTape();
            file.setName(nullptr);
        }
        break;
    case CMD_FILE_OPEN:
        if (confirmSave())
            openTape();
        break;
    case CMD_FILE_CLEAR:
        if (confirmSave())
            clearTape();
        break;
    case CMD_FILE_SAVE:
        saveTape();
        break;
    case CMD_FILE_SAVE_AS:
        if (file.askName("Save File As", mainWindowHandle))
            saveTape();
        break;
    case CMD_FILE_PRINT:
        printTape();
        break;
    default:
        break;
    }
}

bool Tape::confirmSave()
{
    if (!file.modified)
        return true;
    int answer = MessageBox(mainWindowHandle, "Do you want to save the current tape before proceeding?", "Confirmation",
                            MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return false;
    if (answer == IDYES)
        saveTape();
    return true;
}

bool Tape::canExit()
{
    if (!file.modified)
        return true;
    switch (exitStyle) {
    case SaveTape:
        saveTape();
        return true;
    case AskAboutSaving:
        return confirmSave();
    default:
        return true;
    }
}

void Tape::openTape()
{
    String previousName(file.currentName());
    if (!file.open("rb", "Open File", mainWindowHandle))
        return;
    showWaitCursor();

    // The file is read whole into a list of its own, so that a file that
    // turns out to be bad leaves the tape exactly as it was.
    EntryList loaded;
    TapeReadResult result = TapeFile::read(file.stream(), loaded);
    file.close();
    if (readRejected(result)) {
        deleteEntries(loaded);
        file.setName(previousName.text());
    } else {
        clearTape();
        while (TapeEntry* entry = loaded.removeAt(EntryList::Move::First))
            entries.append(entry);
        file.modified = 0;
        fillList();
    }
    restoreCursor();
}

bool Tape::readRejected(TapeReadResult result)
{
    switch (result) {
    case TapeReadResult::Read:
        return false;
    case TapeReadResult::BadSignature:
        warn("Invalid Nubrik File!", nullptr);
        return true;
    case TapeReadResult::BadCount:
        warn("Error reading number of entries!", nullptr);
        return true;
    case TapeReadResult::Truncated:
        warn("Error reading tape entries!", nullptr);
        return true;
    }
    return true;
}

void Tape::saveTape()
{
    if (!file.open("wb", "Save File As", mainWindowHandle))
        return;
    showWaitCursor();
    bool written = TapeFile::write(file.stream(), entries);
    // close() puts the new file in place only when all of it reached the
    // disk; otherwise the old file stays and the tape still counts as unsaved.
    bool committed = file.close() == 0;
    restoreCursor();
    if (written && committed) {
        file.modified = 0;
    } else {
        file.modified = 1;
        warn("Could not save the tape!", file.currentName());
    }
}

void Tape::showWaitCursor()
{
    SetCapture(mainWindowHandle);
    m_previousCursor = SetCursor(LoadCursor(0, IDC_WAIT));
}

void Tape::restoreCursor()
{
    SetCursor(m_previousCursor);
    ReleaseCapture();
}
