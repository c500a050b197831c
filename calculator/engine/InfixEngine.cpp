/*
 * Applies operators strictly left to right, with no precedence. onKey records the entry on the
 * tape before evaluating it, and compute applies the waiting operator before storing the new one.
 * So 2 + 3 x 4 = gives 20: x completes 2 + 3, and = multiplies that 5 by 4.
 */
#include "engine/InfixEngine.h"


InfixEngine::InfixEngine(CalculationTape& tape, MemoryRegister& memory, EntryField& entryLine, TrigModes& trigModes)
    : Engine(tape, memory, entryLine, trigModes)
{
}

void InfixEngine::onKey(WORD key)
{
    double v = entryLine.value();
    switch (key) {
    case '+':
    case '-':
    case 'x':
    case '/':
        appendLine(v, key);
        showValue(evaluate(v, key), EntryState::Result);
        break;
    case '=':
        appendLine(v, key);
        showValue(evaluate(v, key), EntryState::Result);
        // Reads the entry again after showValue, so the total line records the result and not the
        // last operand v.
        appendLine(entryLine.value(), 'T');
        break;
    case '^':
    case 'D':
    case 'F':
    case 'I':
    case 'L':
    case 'P':
        appendLine(v, key);
        showValue(evaluate(v, key), EntryState::Shown);
        break;
    case '%':
        showValue(evaluate(v, key), EntryState::Shown);
        break;
    default:
        refuse();
        break;
    }
}

double InfixEngine::compute(double x, WORD key)
{
    switch (key) {
    case Key::Clear:
        // A waiting = makes the next operand start a new chain.
        m_pendingOperator = '=';
        return 0.0;
    // A function key or % acts on its own and leaves the chain alone.
    case '%':
    case '^':
    case 'D':
    case 'F':
    case 'I':
    case 'L':
    case 'P':
        return Engine::compute(x, key);
    case 's':
        return x;
    default: {
        // Each operator applies the one keyed before it and waits itself.
        double r = Engine::compute(x, m_pendingOperator);
        m_pendingOperator = key;
        return r;
    }
    }
}
