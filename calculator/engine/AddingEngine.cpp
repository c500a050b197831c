/*
 * Keeps two calculations side by side: a running total in m_accumulator and a multiply/divide
 * chain in m_productRegister. onKey writes tape lines, calls evaluate, which comes back to
 * compute, and shows the result. The entry state left by showValue decides what the next + or -
 * does, and a product joins the total when one of them follows it. Use and Use Paste press the
 * same keys again through replayItem.
 */
#include "engine/AddingEngine.h"

#include "common/CommandIds.h"

AddingEngine::AddingEngine(CalculationTape& tape, MemoryRegister& memory, EntryField& entryLine, TrigModes& trigModes)
    : Engine(tape, memory, entryLine, trigModes)
{
}

void AddingEngine::onKey(WORD key)
{
    double v = entryLine.value();
    switch (key) {
    case '+':
    case '-':
        addOrSubtract(key);
        break;
    case 'x':
    case '/':
        appendLine(v, key);
        m_lastProduct = evaluate(v, key);
        showValue(m_lastProduct, EntryState::Shown);
        break;
    case '=':
        // With no multiplication or division waiting, = acts as T. 6 x 7 = shows 42 and leaves '='
        // in m_lastOperator, so a second = prints the total.
        if (m_lastOperator != 'x' && m_lastOperator != '/') {
            total();
            break;
        }
        appendLine(v, key);
        m_lastProduct = evaluate(v, key);
        showValue(m_lastProduct, EntryState::Shown);
        appendLine(m_lastProduct, 'T');
        break;
    case 'T':
        total();
        break;
    case '%':
        appendLine(v, key);
        // m_lastProduct is not updated here: after 200 x 5 % the entry shows 10, while the base
        // for a following + or - is still 200.
        showValue(evaluate(v, key), EntryState::Percent);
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
    default:
        refuse();
        break;
    }
}

void AddingEngine::addOrSubtract(WORD key)
{
    switch (m_entryState) {
    case EntryState::Percent:
        // Adds the percentage to the last product, or takes it off.
        showValue(evaluate(m_lastProduct, key), EntryState::Shown);
        appendLine(entryLine.value(), key, '%', static_cast<char>(key));
        return;
    // The entry now holds the running total, not an addend. 5 + + gives 10 and a third + gives 15;
    // adding the entry would give 20.
    case EntryState::Result:
        // Repeats the last addend.
        break;
    default:
        m_lastAddend = entryLine.value();
        break;
    }
    appendLine(m_lastAddend, key);
    showValue(evaluate(m_lastAddend, key), EntryState::Result);
}

void AddingEngine::total()
{
    // compute ignores the value passed with 'T' and returns the accumulator. The Shown state lets
    // a following + take the printed total as a new addend.
    showValue(evaluate(entryLine.value(), 'T'), EntryState::Shown);
    appendLine(entryLine.value(), 'T');
}

double AddingEngine::compute(double x, WORD key)
{
    switch (key) {
    case Key::Clear:
        // A + right after Clear adds nothing from before it.
        m_lastOperator = 0;
        m_productRegister = 0.0;
        m_lastAddend = 0.0;
        m_lastProduct = 0.0;
        return 0.0;
    case 'T': {
        double r = m_accumulator;
        m_accumulator = 0.0;
        return r;
    }
    case 's':
        return m_accumulator;
    default: {
        double v = advancePending(x, key);
        if (m_pending != 0)
            return v;
        return computeChain(v, key);
    }
    }
}

double AddingEngine::computeChain(double x, WORD key)
{
    switch (key) {
    case '%':
        x = x / 100.0;
        [[fallthrough]];
    case '/':
    case '=':
    case 'x':
        // The stored operator is applied, not the key just pressed: in 6 / 3 x the x key performs
        // the division, giving 2, and then waits for its own operand.
        if (m_lastOperator == '/')
            m_productRegister = m_productRegister / x;
        else if (m_lastOperator == 'x')
            m_productRegister = m_productRegister * x;
        else
            m_productRegister = x;
        m_lastOperator = key;
        return m_productRegister;
    case '+':
    case '-':
        // After 200 x 5 % the register holds 10 and x arrives as 200, so + gives 210 and - gives
        // 190. The accumulator stays as it was.
        if (m_lastOperator == '%') {
            m_productRegister = key == '+' ? x + m_productRegister : x - m_productRegister;
            m_lastOperator = key;
            return m_productRegister;
        }
        m_accumulator = key == '+' ? m_accumulator + x : m_accumulator - x;
        return m_accumulator;
    default:
        refuse();
        return 0.0;
    }
}

bool AddingEngine::pasteItem(WORD command, double value, const char* opText)
{
    char op = pastedOperator(opText, '+');
    switch (command) {
    case CMD_PASTE:
    case CMD_PASTE_NUMBERS:
        if ((op == '+' || op == '-') && pastedSecond(opText) == '%')
            appendLine(value, static_cast<unsigned char>(op), '%', op);
        else
            appendLine(value, static_cast<unsigned char>(op));
        return true;
    case CMD_USE_PASTE:
        return replayItem(value, static_cast<unsigned char>(op));
    default:
        return true;
    }
}

bool AddingEngine::replayItem(double value, INT16 opcode)
{
    bool result = true;
    switch (opcode) {
    case '+':
    case '-':
        // A +% or -% line recomputes its value from the last product.
        if (m_entryState != EntryState::Percent)
            showValue(value, EntryState::Shown);
        result = handleKey(static_cast<WORD>(opcode));
        break;
    case 'T':
        // = and % wrote their total line themselves.
        if (m_lastReplayed != '=' && m_lastReplayed != '%')
            result = handleKey('T');
        break;
    default:
        result = Engine::replayItem(value, opcode);
        break;
    }
    // Lets a T line tell what came before it. Pressing T again after = would show the accumulator
    // in place of the product and clear it.
    m_lastReplayed = static_cast<WORD>(opcode);
    return result;
}
