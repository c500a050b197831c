/*
 * Plays random-looking user steps against a real main window and checks after them that the
 * program is still consistent. perform() carries out one step and runs the queue; while a dialog,
 * menu or message box holds a modal loop inside that step, onIdle() and answerMessageBox() act as
 * the user and get it closed. What perform() notices about a closed window is kept in m_vanished
 * until brokenRule() reports it, together with the checks of tape, entry line and windows. A
 * window that closed is started again in the same folder, so one object can run through many
 * exits.
 */
#include "calculator/soak/SoakCalculator.h"

#include "calculator/FreshCalculator.h"
#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "platform/Headless.h"
#include "shell/MessageLoop.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>

namespace {

// The virtual time a step takes, and the steps a window other than the
// main one may stay open (a splash closes itself on a timer).
constexpr unsigned StepMilliseconds = 100;
// At 100 ms a step this is 10 seconds of virtual time.
constexpr size_t MaxTopLevelSteps = 100;
// Inputs a modal loop may take before the step counts as hung.
constexpr int MaxModalInputs = 400;
// The desktop closes the active window on Alt+F4.
constexpr UINT KeyF4 = VK_F1 + 3;
// From here on the loop gets Enter as well as Esc.
constexpr int EnterAfterInputs = 10;
// From here on the loop gets Cancel and OK as well.
constexpr int CancelAfterInputs = 60;

void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string textOf(HWND hwnd)
{
    char buffer[512] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

// Counts hwnd, the siblings after it and everything below them, so the caller passes a first
// child. Null counts as 0, which ends the recursion.
int countWithDescendants(HWND hwnd)
{
    int count = 0;
    for (; hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT))
        count += 1 + countWithDescendants(GetWindow(hwnd, GW_CHILD));
    return count;
}

// The text the key press carries along. With Ctrl or Alt held there is none, and keys outside this
// list produce none either.
std::u32string typedBy(UINT vk, unsigned modifiers)
{
    if (modifiers & (headless::Control | headless::Alt))
        return U"";
    switch (vk) {
    case VK_RETURN: return U"\r";
    case VK_BACK: return U"\b";
    case VK_ESCAPE: return U"\x1b";
    case VK_TAB: return U"\t";
    default: return U"";
    }
}

}  // namespace

// The handlers are installed before start(), because start-up may already show a box or enter a
// modal loop.
SoakCalculator::SoakCalculator(const std::string& folder, WORD syntax,
                               std::function<void(const std::string&)> onFatal)
    : m_folder(folder)
    , m_onFatal(std::move(onFatal))
    , m_syntax(syntax)
{
    // File number 4 starts out as plain text, so an Open step that picks it has to cope with
    // content that is no tape.
    writeFile(m_folder + "/" + soakFileName(4), "this is no tape, just text a user named .QX");
    headless::setUnexpectedMessageBoxHandler([this](const headless::MessageBoxCall& box) {
        m_asked = true;
        return answerMessageBox(box.type);
    });
    headless::setIdleHandler([this]() { return onIdle(); });
    start();
}

SoakCalculator::~SoakCalculator()
{
    // Stopping comes first, while the handlers can still answer whatever the closing window asks.
    // They capture this object and so must be removed before it goes away.
    stop();
    headless::setIdleHandler(nullptr);
    headless::setUnexpectedMessageBoxHandler(nullptr);
}

void SoakCalculator::start()
{
    prepareFreshCalculator(m_folder, &writeFile);
    m_window = std::make_unique<MainWindow>();
    if (!m_window->startUp())
        m_onFatal("start: the calculator did not start");
    m_window->layoutWindow(SW_SHOWNORMAL, 0);
    SetFocus(mainWindowHandle);
    m_accelerators = LoadAccelerators(moduleInstance(), "KEYS");
    // A syntax of 0 leaves the calculator with the one it started with.
    if (m_syntax)
        command(m_syntax);
    runQueue();
    m_quitPosted = false;
}

void SoakCalculator::stop()
{
    if (!m_window)
        return;
    if (IsWindow(mainWindowHandle))
        DestroyWindow(mainWindowHandle);
    m_window.reset();
    mainWindowHandle = 0;
    MSG message;
    // Drains what the destroyed window left behind, a WM_QUIT included, which the next start would
    // otherwise take for its own.
    while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
    }
}

void SoakCalculator::runQueue()
{
    MSG message;
    for (int round = 0; round < 4; ++round) {
        while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                // The quit is only noted; whether it was right depends on the window still being
                // there, which perform() judges at the end of the step.
                m_quitPosted = true;
                continue;
            }
            dispatchProgramMessage(message, m_accelerators);
        }
        headless::pumpMessages();
    }
}

// A step is set up, carried out, given its virtual time and then judged. The per-step fields are
// reset first, since the idle and message box handlers read and write them while the step runs.
void SoakCalculator::perform(const Step& step)
{
    m_idleCalls = 0;
    m_asked = false;
    m_mayClose = false;
    // Seeding per step makes the box answers depend on this step alone, not on how many boxes
    // earlier steps showed.
    m_answers.seed(step.answers);
    // Taken now because the tape cannot be asked once the window has closed.
    m_modifiedBefore = m_window->tape.file.modified != 0;
    m_exitStyleBefore = m_window->tape.exitStyle;
    headless::clearMessageBoxes();

    switch (step.kind) {
    case StepKind::TypeKeys:
        for (char c : step.text) {
            if (c == '\r')
                headless::pressKey(VK_RETURN, 0, U"\r");
            else if (c == '\b')
                headless::pressKey(VK_BACK, 0, U"\b");
            else
                headless::typeText(std::string(1, c));
            // Each character is handled completely before the next, and the tape's state is noted
            // in between, since any key may add a line.
            runQueue();
            noteTapeState();
        }
        break;
    case StepKind::PressKey:
        // Alt+F4 closes the window as the desktop's close does.
        m_mayClose = step.a == KeyF4 && (step.b & headless::Alt);
        headless::pressKey(step.a, step.b, typedBy(step.a, step.b));
        break;
    case StepKind::MenuNavigation:
        // Enter or the File menu's x may choose Exit.
        m_mayClose = step.text.find_first_of("#x") != std::string::npos;
        deliverMenuKeys(step.text);
        break;
    case StepKind::MenuCommand: command(static_cast<WORD>(step.a)); break;
    case StepKind::ClickButton: clickButton(step.a); break;
    case StepKind::Paste:
        // The clipboard has to hold the text before the paste command reads it.
        headless::setDesktopClipboardText(step.text);
        command(CMD_PASTE);
        break;
    case StepKind::SelectLines: selectLine(step.a, step.b); break;
    case StepKind::DeleteLines: headless::pressKey(VK_DELETE, headless::Control); break;
    case StepKind::ChangeSyntax: command(static_cast<WORD>(CMD_SYNTAX_CALCULATOR + step.a)); break;
    case StepKind::ChangeDecimals: command(static_cast<WORD>(CMD_DECIMALS_AS_NEEDED + step.a)); break;
    case StepKind::ToggleComponent: command(static_cast<WORD>(CMD_TAPE + step.a)); break;
    case StepKind::SaveAs:
        // The name is set before the command: the dialog's modal loop runs inside command(), and
        // onIdle() picks the name up there.
        m_pendingFileName = m_folder + "/" + soakFileName(step.a);
        command(CMD_FILE_SAVE_AS);
        break;
    case StepKind::Open:
        m_pendingFileName = m_folder + "/" + soakFileName(step.a);
        command(CMD_FILE_OPEN);
        break;
    case StepKind::Exit:
        m_mayClose = true;
        command(CMD_FILE_EXIT);
        break;
    }
    runQueue();
    // Leftovers of this step must not reach a dialog or menu of a later one.
    m_pendingKeys.clear();
    m_pendingFileName.clear();
    // A user's step takes time: timers of the program fall due.
    headless::advanceClock(StepMilliseconds);
    runQueue();
    ++m_stepsDone;

    if (!IsWindow(mainWindowHandle)) {
        // Closing is accepted when the tape had no changes, when the user was asked, or when the
        // exit style is 1. A modified tape with exit style 2 and no question is therefore
        // reported, even if the step was allowed to close the window.
        bool toldOrAsked = !m_modifiedBefore || m_asked || m_exitStyleBefore == 1;
        if (!m_mayClose || !toldOrAsked)
            m_vanished = std::string("vanished: the window closed ") +
                         (m_mayClose ? "without a question about the unsaved tape" : "though nothing closed it");
        // The user starts the calculator again, in the same folder.
        stop();
        // stop() has also emptied the queue, so the new run begins without old messages.
        start();
    } else if (m_quitPosted) {
        m_vanished = "quit: the program was told to end while its window stays open";
    }
}

void SoakCalculator::noteTapeState()
{
    // Within a step the tape may be saved and then the window closed: what
    // counts is the state last seen while the window was there.
    if (IsWindow(mainWindowHandle)) {
        m_modifiedBefore = m_window->tape.file.modified != 0;
        m_exitStyleBefore = m_window->tape.exitStyle;
    }
}

// The keys sit in a member, not a local, because a key may open a modal loop. onIdle() then takes
// the following keys from the same queue, and this loop carries on with whatever is left.
void SoakCalculator::deliverMenuKeys(const std::string& keys)
{
    m_pendingKeys.assign(keys.begin(), keys.end());
    while (!m_pendingKeys.empty()) {
        char key = m_pendingKeys.front();
        // Removed before it is pressed; otherwise a modal loop opened by the key could deliver it
        // a second time.
        m_pendingKeys.pop_front();
        pressMenuKey(key);
        runQueue();
        noteTapeState();
    }
}

void SoakCalculator::pressMenuKey(char key)
{
    switch (key) {
    case '^': headless::pressKey(VK_UP); break;
    case '_': headless::pressKey(VK_DOWN); break;
    case '<': headless::pressKey(VK_LEFT); break;
    case '>': headless::pressKey(VK_RIGHT); break;
    case '!': headless::pressKey(VK_ESCAPE, 0, U"\x1b"); break;
    case '#': headless::pressKey(VK_RETURN, 0, U"\r"); break;
    case '@': headless::pressKey(VK_MENU); break;
    default:
        // A capital means Alt with that letter: F sends the key F with Alt and the text f. The
        // last branch expects a small letter, so x becomes key X with the text x.
        if (key >= 'A' && key <= 'Z')
            headless::pressKey(static_cast<unsigned>(key), headless::Alt, std::u32string(1, char32_t(key - 'A' + 'a')));
        else
            headless::pressKey(static_cast<unsigned>(key - 'a' + 'A'), 0, std::u32string(1, char32_t(key)));
        break;
    }
}

void SoakCalculator::command(WORD id)
{
    SendMessage(mainWindowHandle, WM_COMMAND, id, 0);
}

void SoakCalculator::clickButton(std::uint32_t which)
{
    std::vector<HWND> buttons;
    // Only direct children of the main window are looked at. They are collected afresh for each
    // click, since components come and go.
    for (HWND child = GetWindow(mainWindowHandle, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[32] = {};
        GetClassName(child, name, sizeof name);
        if (std::strcmp(name, "Button") == 0 && IsWindowVisible(child))
            buttons.push_back(child);
    }
    if (buttons.empty())
        return;
    // The remainder maps any number onto the buttons there are: 17 with 5 buttons picks index 2.
    HWND button = buttons[which % buttons.size()];
    RECT rect;
    GetClientRect(button, &rect);
    headless::click(button, { rect.right / 2, rect.bottom / 2 });
}

void SoakCalculator::selectLine(std::uint32_t line, std::uint32_t modifiers)
{
    HWND list = m_window->tape.componentWindow;
    if (!m_window->tape.shown || !list || !IsWindowVisible(list))
        return;
    int itemHeight = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    RECT rect;
    GetClientRect(list, &rect);
    // Whole rows only; a row cut off at the bottom is not clicked.
    int rows = itemHeight > 0 ? rect.bottom / itemHeight : 0;
    if (rows <= 0)
        return;
    unsigned keys = modifiers == 1 ? headless::Shift : modifiers == 2 ? headless::Control : 0;
    headless::click(list, { rect.right / 2, static_cast<int>(line % rows) * itemHeight + itemHeight / 2 }, keys);
}

// Called while a modal loop has nothing to do; each call supplies one input or answer. A file name
// dialog comes first, then the step's remaining menu keys, then the general way out: Esc for calls
// 1 to 11, Enter on call 12, and from there Enter on every third call.
bool SoakCalculator::onIdle()
{
    ++m_idleCalls;
    HWND active = GetActiveWindow();
    if (m_idleCalls > MaxModalInputs) {
        char name[64] = {};
        GetClassName(active, name, sizeof name);
        m_onFatal("hang: a modal loop did not end after " + std::to_string(MaxModalInputs) +
                  " inputs; the active window is \"" + textOf(active) + "\" of class " + name);
    }
    // The dialog is recognized by its control 101, the field that takes the file name.
    if (active && GetDlgItem(active, 101)) {
        // A file name dialog: the step's name, or Cancel.
        m_asked = true;
        if (!m_pendingFileName.empty()) {
            SetDlgItemText(active, 101, m_pendingFileName.c_str());
            // The name is used once. If the dialog comes back, for example after a refused file,
            // it is cancelled instead of being given the same name forever.
            m_pendingFileName.clear();
            PostMessage(active, WM_COMMAND, IDOK, 0);
        } else {
            PostMessage(active, WM_COMMAND, IDCANCEL, 0);
        }
        return true;
    }
    if (!m_pendingKeys.empty()) {
        char key = m_pendingKeys.front();
        m_pendingKeys.pop_front();
        pressMenuKey(key);
        return true;
    }
    // The user leaves whatever is open: Esc, then now and then Enter for a
    // box that only its OK button closes (two Escs in a row leave a menu
    // whose pop-up Enter opened), then the buttons themselves.
    if (m_idleCalls % 3 || m_idleCalls < EnterAfterInputs)
        headless::pressKey(VK_ESCAPE, 0, U"\x1b");
    else
        headless::pressKey(VK_RETURN, 0, U"\r");
    // Odd calls send Cancel and even ones OK, so 61 cancels and 62 confirms. That reaches boxes
    // that have only one of the two buttons.
    if (m_idleCalls > CancelAfterInputs && active)
        PostMessage(active, WM_COMMAND, m_idleCalls % 2 ? IDCANCEL : IDOK, 0);
    return true;
}

int SoakCalculator::answerMessageBox(UINT type)
{
    // Drawn for every box, even where the answer is fixed, so the sequence advances by one per box
    // whatever its type.
    unsigned roll = m_answers() % 3;
    switch (type & MB_TYPEMASK) {
    // OK comes up two times in three, as does Yes below, so more steps go through than are called
    // off.
    case MB_OKCANCEL: return roll ? IDOK : IDCANCEL;
    case MB_YESNOCANCEL: return roll == 0 ? IDYES : roll == 1 ? IDNO : IDCANCEL;
    case MB_YESNO: return roll ? IDYES : IDNO;
    // Retry could bring the same box back without end.
    case MB_RETRYCANCEL: return IDCANCEL;
    default: return IDOK;
    }
}

int SoakCalculator::windowCount() const
{
    return countWithDescendants(GetWindow(mainWindowHandle, GW_CHILD));
}

// Remembers at which step each top-level window was first seen. One first seen at step 50 is still
// accepted at step 150 and reported at 151.
std::string SoakCalculator::lingeringWindowRule()
{
    std::map<HWND, size_t> alive;
    for (HWND top = GetWindow(mainWindowHandle, GW_HWNDFIRST); top; top = GetWindow(top, GW_HWNDNEXT)) {
        if (top == mainWindowHandle)
            continue;
        auto known = m_topLevelSince.find(top);
        size_t since = known == m_topLevelSince.end() ? m_stepsDone : known->second;
        if (m_stepsDone - since > MaxTopLevelSteps)
            return "windows: a top-level window \"" + textOf(top) + "\" has stayed open for " +
                   std::to_string(m_stepsDone - since) + " steps";
        alive[top] = since;
    }
    // Replacing the map drops closed windows, so a handle that is used again later starts with a
    // fresh age.
    m_topLevelSince = std::move(alive);
    return {};
}

// One bit per component, bit 0 for CMD_TAPE, read from the menu marks. The mask serves as the key
// under which brokenRule() files window counts.
int SoakCalculator::shownComponents() const
{
    int mask = 0;
    for (WORD id = CMD_TAPE; id <= CMD_NUMBER_PAD; ++id) {
        UINT state = GetMenuState(mainMenu, id, MF_BYCOMMAND);
        if (state != 0xFFFF && (state & MF_CHECKED))
            mask |= 1 << (id - CMD_TAPE);
    }
    return mask;
}

std::string SoakCalculator::brokenRule()
{
    if (!m_vanished.empty()) {
        std::string message = m_vanished;
        // Cleared as it is reported, so one closed window is not reported again after later steps.
        m_vanished.clear();
        return message;
    }
    if (std::string rule = tapeRule(); !rule.empty())
        return rule;
    if (std::string rule = valueRule(); !rule.empty())
        return rule;
    if (std::string rule = lingeringWindowRule(); !rule.empty())
        return rule;
    int windows = windowCount();
    // The first count seen for a set of components becomes the reference. The map is not cleared
    // on a restart, so a window left over after toggling components or starting anew shows as a
    // different count.
    auto [known, first] = m_windowsFor.try_emplace(shownComponents(), windows);
    if (!first && known->second != windows)
        return "windows: " + std::to_string(windows) + " child windows where the same components had " +
               std::to_string(known->second);
    return {};
}

std::string SoakCalculator::tapeRule()
{
    Tape& tape = m_window->tape;
    if (tape.entries.count() > MaxTapeEntries)
        return "tape: " + std::to_string(tape.entries.count()) + " lines";
    HWND list = tape.componentWindow;
    // With the tape hidden there is no list to compare, so only the length limit applies.
    if (!tape.shown || !list)
        return {};
    LRESULT listed = SendMessage(list, LB_GETCOUNT, 0, 0);
    if (listed != tape.entries.count())
        return "list: " + std::to_string(listed) + " items for " + std::to_string(tape.entries.count()) + " lines";
    int index = 0;
    // The list itself keeps the position between first() and next(), so nothing in this loop may
    // start another walk over it. The counts agree at this point, so each index has an item.
    for (TapeEntry* entry = tape.entries.first(); entry; entry = tape.entries.next(), ++index) {
        if (SendMessage(list, LB_GETITEMDATA, index, 0) != reinterpret_cast<LRESULT>(entry))
            return "list: item " + std::to_string(index) + " is not its line";
    }
    return {};
}

std::string SoakCalculator::valueRule()
{
    EntryLine& line = m_window->entryLine;
    std::string shown = textOf(line.textWindow());
    if (shown.empty() || line.entryText()[0] == '\0')
        return "entry: the entry line is empty";
    // Grouping commas would stop strtod early: 1,234.50 has to be read as 1234.50.
    std::string digits;
    for (char c : shown) {
        if (c != ',')
            digits += c;
    }
    char* end = nullptr;
    double parsed = std::strtod(digits.c_str(), &end);
    // The whole text must be a number; a rest such as a trailing letter counts as a failure.
    if (end == digits.c_str() || *end != '\0')
        return "entry: the shown text \"" + shown + "\" is not a number";
    double value = line.value();
    // The text may be rounded to the chosen decimals, or to 14 significant digits.
    double tolerance = std::fabs(value) * 1e-13 + 1e-300;
    // With 2 decimals rounding may move the text by 0.005. As-needed decimals are -1 and add
    // nothing.
    if (decimals >= 0)
        tolerance += 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9);
    // Written as a negated comparison so that a NaN difference fails. Infinity minus infinity is
    // NaN too, which is why equal infinities are accepted separately.
    if (!(std::fabs(parsed - value) <= tolerance) && !(std::isinf(value) && parsed == value))
        return "entry: the line shows \"" + shown + "\" but its value is " + std::to_string(value);
    return {};
}

size_t SoakCalculator::heapInUse()
{
    // Bytes in allocated heap blocks. Large blocks that malloc maps directly are counted in
    // another field and do not appear here.
    return mallinfo2().uordblks;
}
