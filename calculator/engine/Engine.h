// The abstract engine: turns key codes into calculations on the entry
// line, the tape, the memory bar and the trigonometry bar it is handed.
#pragma once

#include "engine/CalculationTape.h"
#include "engine/EntryField.h"
#include "engine/MemoryRegister.h"
#include "engine/TrigModes.h"
#include "platform/Types.h"

#include <memory>


enum class EntryState : WORD {
    Editing = 0,  // the user is typing the entry
    Shown = 1,    // the entry shows a value placed there
    Percent = 2,  // a percentage result (adding machine)
    Result = 3,   // the result of an operator; in RPN also the stack's top
};

// Key codes that are not plain characters.
namespace Key {
// Codes from here up name functions of the bars; no typed character is one.
constexpr WORD FirstBarFunction = 1000;
constexpr WORD Backspace = 8;
constexpr WORD NewLine = 10;
constexpr WORD ClearEntry = 12;
constexpr WORD Clear = 27;
constexpr WORD Sin = 1001;
constexpr WORD Cos = 1002;
constexpr WORD Tan = 1003;
constexpr WORD Pi = 1006;
constexpr WORD Ln = 1007;
}  // namespace Key

// How the statistics read a line marked '-'.
enum class MinusLines { AsRecorded, Negated };

class Engine {
public:
    Engine(CalculationTape& tape, MemoryRegister& memory, EntryField& entryLine, TrigModes& trigModes);
    virtual ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // False when an evaluation failed during the key.
    bool handleKey(WORD key);
    double evaluate(double x, WORD key);
    void showValue(double x, EntryState state);
    void useSelected();

    // The syntax's handling of an operator key when no function is pending.
    virtual void onKey(WORD key) = 0;
    virtual double compute(double x, WORD key);
    // One number found in pasted text; opText is null or points at its operator.
    virtual bool pasteItem(WORD command, double value, const char* opText);
    virtual bool replayItem(double value, INT16 opcode);
    // One tape line replayed by Use; the mark tells how its value was taken.
    virtual bool replayLine(double value, INT16 opcode, char mark);
    // A replay (Use, Use Paste) starts: the lines that follow are its lines.
    virtual void beginReplay() {}

    EntryState entryState() const { return m_entryState; }
    double accumulator() const { return m_accumulator; }
    WORD pending() const { return m_pending; }

protected:
    // Appends a tape line; mark 0 lets the tape derive it from the opcode.
    void appendLine(double value, WORD opcode, char mark = 0, char prefix = ' ');
    // One beep, the answer to a key that does nothing here.
    static void refuse();
    // The first character of a pasted operator, or fallback when there is none.
    static char pastedOperator(const char* opText, char fallback);
    // The following character of a pasted operator, 0 when there is none.
    static char pastedSecond(const char* opText);
    bool isFunctionKey(WORD key) const;

    // Functions (EngineFunctions.cpp).
    double oneOperandFunction(double x, WORD key);
    double factorial(double x);
    double trigFunction(double x, WORD key);
    double statistic(WORD key);
    double advancePending(double x, WORD key);
    double completePending(double x, WORD key);
    virtual MinusLines minusLines() const { return MinusLines::AsRecorded; }

    CalculationTape& tape;
    MemoryRegister& memory;
    EntryField& entryLine;
    TrigModes& trigModes;
    double m_accumulator { 0.0 };
    EntryState m_entryState { EntryState::Result };
    WORD m_pending { 0 };

    // The arguments of X^Y and the finance functions while they are keyed.
    WORD m_functionCode { 0 };
    double m_firstArgument { 0.0 };
    double m_rateArgument { 0.0 };
    double m_thirdArgument { 0.0 };

private:
    void handleEntryKey(WORD key);
    bool handleEditingKey(WORD key);
    void handleOperatorKey(WORD key);
    void reportFailure();
};

// The engine of a syntax menu command: 262 adding machine, 263 RPN, any other the calculator.
std::unique_ptr<Engine> createEngine(WORD syntaxCommand, CalculationTape& tape, MemoryRegister& memory,
                                     EntryField& entryLine, TrigModes& trigModes);
