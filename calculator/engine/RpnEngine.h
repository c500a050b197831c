// The RPN syntax: Enter pushes the entry onto an unbounded value stack and
// the operators combine the entry with the value on top of it.
#pragma once

#include "engine/Engine.h"

// One element of the value stack.
struct StackNode {
    double value;
    StackNode* below;
};

class RpnEngine : public Engine {
public:
    RpnEngine(CalculationTape& tape, MemoryRegister& memory, EntryField& entryLine, TrigModes& trigModes);
    ~RpnEngine() override;

    // Engine
    void onKey(WORD key) override;
    double compute(double x, WORD key) override;
    bool pasteItem(WORD command, double value, const char* opText) override;
    bool replayLine(double value, INT16 opcode, char mark) override;
    void beginReplay() override { m_replayKeyedValue = false; }

    // The values above the bottom element, the top one first.
    int depth() const;
    double topValue() const { return m_top->value; }

private:
    void pushValue(double v);
    // The top's value; the bottom element stays and keeps giving 0.
    double popValue();
    void popAll();
    void onStackOperator(WORD key, bool recordsPopped);
    double computeFunction(double x, WORD key);

    // The element that is never removed while the engine lives, so that
    // the stack is never truly empty.
    StackNode m_bottom { 0.0, nullptr };
    StackNode* m_top { &m_bottom };
    // A line of the running replay has keyed a value, so the stack holds
    // what the replay built and a later +E line may work on it.
    bool m_replayKeyedValue { false };
};
