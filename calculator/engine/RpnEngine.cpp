#include "engine/RpnEngine.h"

#include "common/CommandIds.h"
#include "engine/Finance.h"
#include "engine/PendingError.h"

#include <cmath>
#include <new>

RpnEngine::RpnEngine(CalculationTape& tape, MemoryRegister& memory, EntryField& entryLine, TrigModes& trigModes)
    : Engine(tape, memory, entryLine, trigModes)
{
}

RpnEngine::~RpnEngine()
{
    popAll();
}

int RpnEngine::depth() const
{
    int n = 0;
    for (const StackNode* node = m_top; node != &m_bottom; node = node->below)
        ++n;
    return n;
}

void RpnEngine::pushValue(double v)
{
    StackNode* node = new (std::nothrow) StackNode { v, m_top };
    if (node == nullptr) {
        // Reported like any failed step: the message, then a cleared stack.
        setPendingError(StackMemoryMessage);
        return;
    }
    m_top = node;
}

double RpnEngine::popValue()
{
    double v = m_top->value;
    if (m_top != &m_bottom) {
        StackNode* node = m_top;
        m_top = node->below;
        delete node;
    }
    return v;
}

void RpnEngine::popAll()
{
    while (m_top != &m_bottom)
        popValue();
}

void RpnEngine::onKey(WORD key)
{
    double v = entryLine.value();
    switch (key) {
    case '=':
    case 'E':
        appendLine(v, '=', 'E');
        evaluate(v, '=');
        // The entry stays as it is, unless a failure has cleared it all.
        if (pendingError() != nullptr)
            showValue(0.0, EntryState::Result);
        else
            m_entryState = EntryState::Result;
        break;
    case '%':
        showValue(evaluate(v, key), EntryState::Shown);
        break;
    case '+':
    case '-':
    case 'x':
    case '/':
    case '^':
        onStackOperator(key, true);
        break;
    case 'D':
    case 'F':
    case 'I':
    case 'L':
    case 'P':
        onStackOperator(key, false);
        break;
    default:
        refuse();
        break;
    }
}

// After Enter or an operator the shown value is the stack's top, so the
// operator takes it back off the stack instead of reading the entry.
void RpnEngine::onStackOperator(WORD key, bool recordsPopped)
{
    double x = entryLine.value();
    if (m_entryState == EntryState::Result) {
        x = popValue();
        // An operator records the operand it meets on the stack; a
        // function the value it took.
        appendLine(recordsPopped ? m_top->value : x, key, 'E', static_cast<char>(key));
    } else {
        appendLine(x, key);
    }
    showValue(evaluate(x, key), EntryState::Result);
}

double RpnEngine::compute(double x, WORD key)
{
    switch (key) {
    case Key::Clear:
        popAll();
        return 0.0;
    case '%':
        return x / 100.0;
    case '+':
    case '-':
    case 'x':
    case '/': {
        double y = popValue();
        Engine::compute(y, '=');
        double r = Engine::compute(x, key);
        pushValue(r);
        return r;
    }
    case '=':
        pushValue(x);
        return x;
    case '^': {
        double r = std::pow(popValue(), x);
        pushValue(r);
        return r;
    }
    case 's':
        return x;
    default:
        return computeFunction(x, key);
    }
}

// The finance functions take every argument at once, from the stack and
// the entry; their result is not pushed.
double RpnEngine::computeFunction(double x, WORD key)
{
    if (key == 'I') {
        double d = popValue();
        double r = popValue();
        double a = popValue();
        return finance::investment(a, r, d, x);
    }
    if (key != 'P' && key != 'L' && key != 'F' && key != 'D') {
        refuse();
        return 0.0;
    }
    double r = popValue();
    double a = popValue();
    switch (key) {
    case 'P':
        return finance::payment(a, r, x);
    case 'L':
        return finance::loan(a, r, x);
    case 'F':
        return finance::fund(a, r, x);
    default:
        return finance::discount(a, r, x);
    }
}

bool RpnEngine::pasteItem(WORD command, double value, const char* opText)
{
    char op = pastedOperator(opText, '=');
    bool takenFromStack = pastedSecond(opText) == 'E';
    if (command == CMD_PASTE && takenFromStack) {
        appendLine(value, static_cast<unsigned char>(op), 'E', op);
        return true;
    }
    // Every number of a Use Paste is a line of the replay, so that a +E
    // line knows whether the lines before it built its stack.
    if (command == CMD_USE_PASTE)
        return replayLine(value, static_cast<unsigned char>(op), takenFromStack ? 'E' : 0);
    return Engine::pasteItem(command, value, opText);
}

// A line such as "2 -E" records an operator that took its operand off the
// stack; its value is what it met below. Showing that value and keying the
// operator would combine it with the stack instead, which swaps the
// operands of - / ^ and the finance functions' arguments. So within a
// replay the operator is keyed again on the stack that the replay built.
// The first line of a replay has no such stack behind it (the stack holds
// whatever was keyed before the replay): it shows its recorded value and
// keys the operator, as any other line does. Empty lines and totals key
// no value, so they do not count as that first line.
bool RpnEngine::replayLine(double value, INT16 opcode, char mark)
{
    bool takenFromStack = mark == 'E' && opcode != '=';
    bool onReplayedStack = takenFromStack && m_replayKeyedValue && m_entryState == EntryState::Result;
    if (opcode != Key::NewLine && opcode != 'T')
        m_replayKeyedValue = true;
    if (onReplayedStack)
        return handleKey(static_cast<WORD>(opcode));
    return replayItem(value, opcode);
}
