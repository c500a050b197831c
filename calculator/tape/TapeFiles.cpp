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

// What a save or an open that does not happen must give back: choosing a
// name clears the modified flag, and a tape whose save failed must still
// count as unsaved, or Exit would not ask again.
struct FileState {
    String name;
    WORD nameUnconfirmed;
    WORD modified;
};

FileState remember(const NamedFile& file)
{
    return { String(file.currentName()), file.nameUnconfirmed, file.modified };
}

void restore(NamedFile& file, const FileState& state)
{
    file.setName(state.name.text());
    file.nameUnconfirmed = state.nameUnconfirmed;
    file.modified = state.modified;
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
        saveTapeAs();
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
    // A save that failed keeps the tape: whatever was to follow does not happen.
    if (answer == IDYES)
        return saveTape() != SaveOutcome::Failed;
    return true;
}

bool Tape::canExit()
{
    if (!file.modified)
        return true;
    switch (exitStyle) {
    case SaveTape:
        // The user may still save elsewhere; a declined name dialog exits.
        return saveTape() != SaveOutcome::Failed;
    case AskAboutSaving:
        return confirmSave();
    default:
        return true;
    }
}

void Tape::openTape()
{
    String previousName(file.currentName());
    const WORD previouslyModified = file.modified;
    if (!file.open("rb", "Open File", mainWindowHandle)) {
        file.modified = previouslyModified;
        return;
    }
    showWaitCursor();

    // The file is read whole into a list of its own, so that a file that
    // turns out to be bad leaves the tape exactly as it was.
    EntryList loaded;
    TapeReadResult result = TapeFile::read(file.stream(), loaded);
    file.close();
    if (readRejected(result)) {
        deleteEntries(loaded);
        file.setName(previousName.text());
        file.modified = previouslyModified;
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

SaveOutcome Tape::saveTape()
{
    const FileState before = remember(file);
    if (!file.open("wb", "Save File As", mainWindowHandle)) {
        const bool failed = file.openFailed();
        restore(file, before);
        return failed ? SaveOutcome::Failed : SaveOutcome::Declined;
    }
    showWaitCursor();
    bool written = TapeFile::write(file.stream(), entries);
    // close() puts the new file in place only when all of it reached the
    // disk; otherwise the old file stays and the tape still counts as unsaved.
    bool committed = file.close() == 0;
    restoreCursor();
    if (written && committed) {
        file.modified = 0;
        return SaveOutcome::Saved;
    }
    const String failedName(file.currentName());
    restore(file, before);
    file.modified = 1;
    warn("Could not save the tape!", failedName.text());
    return SaveOutcome::Failed;
}

SaveOutcome Tape::saveTapeAs()
{
    const FileState before = remember(file);
    if (!file.askName("Save File As", mainWindowHandle))
        return SaveOutcome::Declined;
    const SaveOutcome outcome = saveTape();
    if (outcome != SaveOutcome::Saved)
        restore(file, before);
    return outcome;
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
