// The Calculator syntax: a pocket calculator that applies its operators
// strictly from left to right as they are keyed.
#pragma once

#include "calculator/engine/Engine.h"

class InfixEngine : public Engine {
public:
    InfixEngine(Tape& tape, MemoryBar& memoryBar, EntryLine& entryLine, TrigBar& trigBar);

    // Engine
    void onKey(WORD key) override;
    double compute(double x, WORD key) override;

    WORD pendingOperator() const { return m_pendingOperator; }

private:
    // The operator keyed last, waiting for its right operand.
    WORD m_pendingOperator { '=' };
};
