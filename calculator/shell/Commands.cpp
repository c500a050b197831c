// The single switch that every menu item, accelerator, bar button and typed
// key ends in, and the routing of typed characters to it.
#include "shell/MainWindow.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "shell/AboutDialog.h"
#include "shell/HelpTopics.h"
#include "tape/EntryList.h"
#include "tape/TapeClipboard.h"
#include "tape/TapeEntry.h"

namespace {

constexpr WORD KeyNewLine = 10;
constexpr WORD KeyClearEntry = 12;
constexpr WORD KeyTab = 9;

}  // namespace

WORD MainWindow::onCommand(WORD command, WORD low, WORD high)
{
    if (command == CMD_LOCK) {
        setDemoLock(low);
        return 1;
    }
    // While the installer's demonstration drives the program, the user's
    // commands do nothing, and nothing reaches the default processing.
    if (demoLock)
        return 1;
    return dispatchCommand(command, low, high);
}

WORD MainWindow::dispatchCommand(WORD command, WORD low, WORD high)
{
    if (tapeCommand(command) || settingsCommand(command) || calculationCommand(command, low) ||
        windowCommand(command))
        return 1;
    return onListNotification(high);
}

// File and Edit: the tape, its files and the clipboard.
bool MainWindow::tapeCommand(WORD command)
{
    switch (command) {
    case CMD_FILE_NEW:
    case CMD_FILE_OPEN:
    case CMD_FILE_CLEAR:
    case CMD_FILE_SAVE:
    case CMD_FILE_SAVE_AS:
    case CMD_FILE_PRINT:
    case CMD_FILE_UNUSED:
        tape.fileCommand(command);
        return true;
    case CMD_CUT:
        copyToClipboard(tape, entryLine.displayedText(), CMD_COPY);
        tape.deleteSelected();
        return true;
    case CMD_DELETE:
        tape.deleteSelected();
        return true;
    case CMD_COPY:
    case CMD_COPY_NUMBERS:
    case CMD_COPY_ENTRY:
        copyToClipboard(tape, entryLine.displayedText(), command);
        return true;
    case CMD_PASTE:
    case CMD_PASTE_NUMBERS:
    case CMD_USE_PASTE:
        if (engine)
            pasteFromClipboard(*engine, tape, command);
        return true;
    case CMD_SELECT_ALL:
        tape.selectLines(CMD_SELECT_ALL);
        return true;
    default:
        return false;
    }
}

// Configure: the settings and the components.
bool MainWindow::settingsCommand(WORD command)
{
    if (command >= CMD_DECIMALS_AS_NEEDED && command <= CMD_DECIMALS_0 + 4) {
        applyDecimals(command - CMD_DECIMALS_0);
        return true;
    }
    if (command >= CMD_SYNTAX_CALCULATOR && command <= CMD_SYNTAX_RPN) {
        applySyntax(command);
        return true;
    }
    switch (command) {
    case CMD_KEEP_ON_TOP:
        applyKeepOnTop(keepOnTop ? 0 : 1);
        return true;
    case CMD_NEGATIVES_RED:
        applyRedNegatives(redNegatives ? 0 : 1);
        return true;
    case CMD_SAVE_SETTINGS:
        saveSettings();
        return true;
    case CMD_TAPE:
        if (tape.configure())
            layoutWindow(SW_SHOW, 0);
        return true;
    case CMD_STATISTICS:
    case CMD_MEMORY:
    case CMD_FINANCE:
    case CMD_FUNCTIONS:
    case CMD_TRIGONOMETRY:
    case CMD_NUMBER_PAD:
        toggleComponent(command);
        return true;
    default:
        return false;
    }
}

// Keys for the engine and the trigonometry bar's state.
bool MainWindow::calculationCommand(WORD command, WORD low)
{
    switch (command) {
    case CMD_KEY:
        sendKey(low);
        return true;
    case CMD_NEW_LINE:
        sendKey(KeyNewLine);
        return true;
    case CMD_CLEAR_ENTRY:
        numberPad.flashButton(KeyClearEntry);
        sendKey(KeyClearEntry);
        return true;
    case CMD_SIN:
    case CMD_COS:
    case CMD_TAN:
    case CMD_PI:
    case CMD_LN:
        trigBar.trigCommand(command);
        sendKey(command);
        return true;
    case CMD_DEG:
    case CMD_RAD:
    case CMD_INV:
    case CMD_HYP:
        trigBar.trigCommand(command);
        return true;
    default:
        return false;
    }
}

// Exit, focus, help and About.
bool MainWindow::windowCommand(WORD command)
{
    switch (command) {
    case CMD_FILE_EXIT:
        handleMessage(WM_CLOSE, 0, 0);
        return true;
    case CMD_FOCUS:
        SetFocus(mainWindowHandle);
        return true;
    case CMD_HELP_GETTING_STARTED:
    case CMD_HELP_BENEFITS:
    case CMD_HELP_PROCEDURES:
    case CMD_HELP_COMMANDS:
    case CMD_HELP_KEYBOARD:
        showHelpTopic(command, programDirectory.text());
        return true;
    case CMD_ABOUT: {
        AboutDialog about;
        about.run("ABOUT_DLG", windowHandle());
        return true;
    }
    default:
        return false;
    }
}

// A double click on a tape line (the list's id is 0) shows its value in the
// entry line; the topmost line counts when several are selected.
WORD MainWindow::onListNotification(WORD high)
{
    if (high != LBN_DBLCLK)
        return 0;
    EntryList selected;
    if (tape.collectSelected(selected) > 0 && engine) {
        const TapeEntry* first = selected.first();
        if (first)
            engine->showValue(first->value, EntryState::Shown);
    }
    return 1;
}

Component* MainWindow::componentOfCommand(WORD command)
{
    Component* components[] = { &statisticsBar, &memoryBar, &financeBar, &functionsBar, &trigBar, &numberPad };
    for (Component* component : components) {
        if (component->menuCommand == command)
            return component;
    }
    return nullptr;
}

void MainWindow::toggleComponent(WORD command)
{
    if (Component* component = componentOfCommand(command))
        component->toggleShown();
    layoutWindow(SW_SHOW, 0);
}

void MainWindow::sendKey(WORD key)
{
    if (engine)
        engine->handleKey(key);
}

WORD MainWindow::echoKey(WORD character)
{
    WORD mapped = character;
    switch (character) {
    case 13: mapped = '='; break;
    case 'p': mapped = '%'; break;
    case '*': mapped = 'x'; break;
    case 10: mapped = 's'; break;
    }
    // The button with the key's code flashes, so a typed key and a click
    // look alike. The statistics bar's letters are not echoed.
    numberPad.flashButton(mapped);
    financeBar.flashButton(mapped);
    functionsBar.flashButton(mapped);
    // For a typed character the trigonometry bar only flashes: characters
    // never carry the codes of Deg, Rad, Inv or Hyp (see handleChar).
    trigBar.trigCommand(mapped);
    memoryBar.flashButton(mapped);
    return mapped;
}

void MainWindow::handleChar(WORD character)
{
    if (character == KeyTab) {
        tape.selectLines(KeyTab);
        return;
    }
    // A character whose code is that of a bar's function (Sin is 1001, say)
    // is one the calculator does not know: refused like any other unknown
    // key, never taken for the function, and no button flashes for it.
    if (character >= Key::FirstBarFunction) {
        if (!demoLock)
            MessageBeep(0);
        return;
    }
    WORD mapped = echoKey(character);
    handleMessage(WM_COMMAND, CMD_KEY, MAKELPARAM(mapped, 0));
    // What the key did is on the screen at once; the button's flash is
    // painted with the rest when the program next waits.
    UpdateWindow(entryLine.textWindow());
}
