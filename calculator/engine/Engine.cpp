/*
 * Carries a key from the keyboard, the tape or pasted text to its effect. handleKey tries the
 * editing keys, then the one-operand functions, then the shared keys, and leaves the rest to a
 * pending function or to the syntax's onKey. Calculations go through evaluate, which turns an
 * error into a message, a reset and the result 0.0. The pending error outlives evaluate, so
 * handleKey can see the failure and clear it. The entry state tells the next key whether to
 * continue the entry or replace it.
 */
#include "engine/Engine.h"

#include "common/CommandIds.h"
#include "common/ModuleState.h"
#include "engine/FloatingPointWatch.h"
#include "engine/PendingError.h"
#include "platform/Api.h"

#include <vector>

namespace {

constexpr double Pi = 3.141592653589793;

}  // namespace

Engine::Engine(CalculationTape& tape, MemoryRegister& memory, EntryField& entryLine, TrigModes& trigModes)
    : tape(tape)
    , memory(memory)
    , entryLine(entryLine)
    , trigModes(trigModes)
{
    // A message left from before would make the first key count as failed.
    clearPendingError();
    showValue(0.0, EntryState::Result);
}

Engine::~Engine() = default;

bool Engine::handleKey(WORD key)
{
    handleEntryKey(key);
    // On a failure the key runs on with 0.0 from evaluate, so lines it appends afterwards stand
    // before the blank one.
    if (pendingError() == nullptr)
        return true;
    // The message was shown by evaluate; the tape marks the failure with a blank line.
    appendLine(0.0, ' ');
    clearPendingError();
    return false;
}

// The keys that act the same in every syntax and whatever function is pending.
void Engine::handleEntryKey(WORD key)
{
    if (handleEditingKey(key))
        return;
    if (isFunctionKey(key)) {
        showValue(evaluate(entryLine.value(), key), EntryState::Shown);
        return;
    }
    switch (key) {
    case Key::ClearEntry:
        showValue(0.0, EntryState::Shown);
        break;
    case Key::Clear:
        showValue(evaluate(0.0, Key::Clear), EntryState::Result);
        trigModes.clearInvHyp(0);
        // The explicit mark ' ' is what makes isBlank treat this line as a separator.
        appendLine(0.0, Key::Clear, ' ');
        break;
    case Key::NewLine:
    case ' ':
        appendLine(0.0, key);
        break;
    case '#':
        break;
    case 'A':
        memory.memoryAdd(entryLine.value());
        break;
    case 'C':
        memory.memoryClear();
        break;
    case 'R':
        showValue(memory.memoryValue(), EntryState::Shown);
        break;
    case 'S':
        memory.memoryStore(entryLine.value());
        break;
    case Key::Pi:
        showValue(Pi, EntryState::Shown);
        break;
    case 's':
        // The state is Result, so in the adding machine a + after the subtotal repeats the last
        // addend instead of adding the subtotal to itself.
        showValue(evaluate(entryLine.value(), 's'), EntryState::Result);
        appendLine(entryLine.value(), 's', 'S');
        break;
    case 'u':
        useSelected();
        break;
    default:
        handleOperatorKey(key);
        break;
    }
}

// Digits, the point, Backspace and +/-: they edit the entry's text. In
// every state but Editing a digit or the point starts a new entry.
bool Engine::handleEditingKey(WORD key)
{
    if (key >= '0' && key <= '9') {
        if (m_entryState != EntryState::Editing) {
            entryLine.setValue(key - '0', FormatStyle::Plain);
            m_entryState = EntryState::Editing;
        } else {
            entryLine.appendChar(static_cast<char>(key));
        }
        return true;
    }
    switch (key) {
    case '.':
        if (m_entryState != EntryState::Editing) {
            entryLine.setValue(0.0, FormatStyle::Plain);
            m_entryState = EntryState::Editing;
        }
        entryLine.appendChar('.');
        return true;
    // Backspace and ~ keep the text and switch to Editing, even on a shown value: a digit typed
    // after negating a result is appended to it instead of starting a new entry.
    case Key::Backspace:
        entryLine.backspace();
        m_entryState = EntryState::Editing;
        return true;
    case '~':
        entryLine.negate();
        m_entryState = EntryState::Editing;
        return true;
    default:
        return false;
    }
}

// Operators go to the syntax, or to the function that collects its arguments.
void Engine::handleOperatorKey(WORD key)
{
    if (m_pending == 0) {
        onKey(key);
        return;
    }
    // These two pending codes accept only = and %; the key is dropped here and the function stays
    // pending.
    bool awaitsRateOrDeposit = m_pending == 'R' || m_pending == 'I';
    if (awaitsRateOrDeposit && key != '=' && key != '%') {
        MessageBeep(0);
        MessageBox(0, "Intermediate operations not allowed within function!", "Warning", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The operand's line must come first, because showValue replaces the entry with the result.
    appendLine(entryLine.value(), key);
    showValue(evaluate(entryLine.value(), key), EntryState::Shown);
    // m_pending falls to 0 once the function has its last argument, so earlier arguments get no
    // total line.
    if (m_pending == 0 && key == '=')
        appendLine(entryLine.value(), 'T');
}

// The one-operand functions and statistics; '!' (Shift+1) is the factorial
// as well, since that is what a user typing it means.
bool Engine::isFunctionKey(WORD key) const
{
    // handleEntryKey and evaluate both route by this list. A key added here no longer reaches
    // onKey or compute, so oneOperandFunction has to handle it.
    switch (key) {
    case 'a':
    case 'c':
    case 'd':
    case 'm':
    case 'f':
    case '!':
    case 'l':
    case 'q':
    case 'r':
    case Key::Sin:
    case Key::Cos:
    case Key::Tan:
    case Key::Ln:
        return true;
    default:
        return false;
    }
}

double Engine::evaluate(double x, WORD key)
{
    FloatingPointWatch watch;
    double result;
    if (key == Key::Clear) {
        // This must precede compute: the base version calls advancePending before its switch and
        // returns early while a function is pending, which would skip its own Clear case.
        m_pending = 0;
        m_accumulator = 0.0;
        compute(0.0, Key::Clear);
        result = 0.0;
    } else if (isFunctionKey(key)) {
        result = oneOperandFunction(x, key);
    } else {
        result = compute(x, key);
    }
    // The watch is created before the arithmetic and asked after it, so one check covers the
    // functions and every syntax's compute.
    if (watch.faulted(result))
        setPendingError(LegalRangeMessage);
    if (pendingError() == nullptr)
        return result;
    reportFailure();
    return 0.0;
}

// The failure's message, then the calculation starts afresh. The error
// stays pending so that handleKey can mark the tape.
void Engine::reportFailure()
{
    MessageBeep(0);
    MessageBox(mainWindowHandle, pendingError(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    m_pending = 0;
    m_accumulator = 0.0;
    compute(0.0, Key::Clear);
}

void Engine::showValue(double x, EntryState state)
{
    entryLine.setValue(x, FormatStyle::Decimals);
    m_entryState = state;
}

double Engine::compute(double x, WORD key)
{
    double v = advancePending(x, key);
    if (m_pending != 0)
        return v;
    // The key itself is the operation applied, with the accumulator on the left: 10 in the
    // accumulator and v = 4 give 6 for '-'. '=' loads v, and '%' turns 5 into 0.05 without
    // touching the accumulator.
    switch (key) {
    case Key::Clear:
        m_accumulator = 0.0;
        break;
    case '%':
        return v / 100.0;
    case '+':
        m_accumulator = m_accumulator + v;
        break;
    case '-':
        m_accumulator = m_accumulator - v;
        break;
    case '/':
        m_accumulator = m_accumulator / v;
        break;
    case 'x':
        m_accumulator = m_accumulator * v;
        break;
    case '=':
        m_accumulator = v;
        break;
    default:
        refuse();
        break;
    }
    return m_accumulator;
}

void Engine::useSelected()
{
    std::vector<RecordedLine> lines = tape.selectedLines();
    if (lines.empty()) {
        MessageBox(mainWindowHandle, "No Tape Lines Selected!", "Reminder", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Called once, before the first line. The loop ignores replayLine's result, so after a failed
    // line the remaining ones continue from the reset calculation.
    beginReplay();
    for (const RecordedLine& line : lines)
        replayLine(line.value, line.opcode, line.mark);
}

bool Engine::replayLine(double value, INT16 opcode, char /*mark*/)
{
    return replayItem(value, opcode);
}

bool Engine::replayItem(double value, INT16 opcode)
{
    switch (opcode) {
    case Key::NewLine:
        return handleKey(Key::NewLine);
    // The recorded value is not used: the subtotal is worked out again from the lines replayed so
    // far.
    case 'S':
    case 's':
        return handleKey('s');
    case 'T':
        // Totals come again from the keys that made them.
        return true;
    default:
        showValue(value, EntryState::Shown);
        return handleKey(static_cast<WORD>(opcode));
    }
}

bool Engine::pasteItem(WORD command, double value, const char* opText)
{
    char op = pastedOperator(opText, '=');
    switch (command) {
    case CMD_PASTE:
    case CMD_PASTE_NUMBERS:
        // Plain pasting only records the line; Use Paste calculates with it. The cast keeps a
        // character above 127 positive: where char is signed, 0xE9 is -23 and would become 65513
        // as a WORD.
        appendLine(value, static_cast<unsigned char>(op));
        return true;
    case CMD_USE_PASTE:
        return replayItem(value, static_cast<unsigned char>(op));
    default:
        return true;
    }
}

void Engine::appendLine(double value, WORD opcode, char mark, char prefix)
{
    tape.appendLine(value, static_cast<INT16>(opcode), mark, prefix);
}

void Engine::refuse()
{
    MessageBeep(0);
}

char Engine::pastedOperator(const char* opText, char fallback)
{
    return opText != nullptr && opText[0] != '\0' ? opText[0] : fallback;
}

char Engine::pastedSecond(const char* opText)
{
    // Index 1 is read only when index 0 is not the terminator. "+%" gives '%', and "x" gives 0.
    return opText != nullptr && opText[0] != '\0' ? opText[1] : '\0';
}
