// The abstract engine: turns key codes into calculations on the entry
// line, the tape, the memory bar and the trigonometry bar it is handed.
#pragma once

#include "platform/types.h"

#include <memory>

class EntryLine;
class MemoryBar;
class Tape;
class TrigBar;

enum class EntryState : WORD {
    Editing = 0,  // the user is typing the entry
    Shown = 1,    // the entry shows a value placed there
    Percent = 2,  // a percentage result (adding machine)
    Result = 3,   // the result of an operator; in RPN also the stack's top
};

class Engine {
public:
    Engine(Tape& tape, MemoryBar& memoryBar, EntryLine& entryLine, TrigBar& trigBar);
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

    EntryState entryState() const { return m_entryState; }
    double accumulator() const { return m_accumulator; }
    WORD pending() const { return m_pending; }

protected:
    Tape& tape;
    MemoryBar& memoryBar;
    EntryLine& entryLine;
    TrigBar& trigBar;
    double m_accumulator { 0.0 };
    EntryState m_entryState { EntryState::Result };
    WORD m_pending { 0 };
};

// The engine of a syntax menu command: 262 adding machine, 263 RPN, any other the calculator.
std::unique_ptr<Engine> createEngine(WORD syntaxCommand, Tape& tape, MemoryBar& memoryBar, EntryLine& entryLine,
                                     TrigBar& trigBar);
