// The Calculator syntax: a pocket calculator that applies its operators
// strictly from left to right as they are keyed.
#pragma once

#include "engine/Engine.h"

class InfixEngine : public Engine {
public:
    InfixEngine(CalculationTape& tape, MemoryRegister& memory, EntryField& entryLine, TrigModes& trigModes);

    // Engine
    void onKey(WORD key) override;
    double compute(double x, WORD key) override;

    WORD pendingOperator() const { return m_pendingOperator; }

private:
    // The operator keyed last, waiting for its right operand.
    WORD m_pendingOperator { '=' };
};
