// The Nubrik syntax: a printing adding machine. + and - keep a running
// total that T prints and clears and S prints; multiplication, division
// and percentages run in a chain of their own whose results can then be
// added to the total.
#pragma once

#include "engine/Engine.h"

class AddingEngine : public Engine {
public:
    AddingEngine(CalculationTape& tape, MemoryRegister& memory, EntryField& entryLine, TrigModes& trigModes);

    // Engine
    void onKey(WORD key) override;
    double compute(double x, WORD key) override;
    bool pasteItem(WORD command, double value, const char* opText) override;
    bool replayItem(double value, INT16 opcode) override;

    double lastAddend() const { return m_lastAddend; }
    double lastProduct() const { return m_lastProduct; }
    double productRegister() const { return m_productRegister; }

protected:
    // Engine
    MinusLines minusLines() const override { return MinusLines::Negated; }

private:
    void addOrSubtract(WORD key);
    void total();
    double computeChain(double x, WORD key);

    // The operator the multiply/divide chain applied last.
    WORD m_lastOperator { 0 };
    // What + or - applied last; repeated by + or - after a result.
    double m_lastAddend { 0.0 };
    // The running value of the multiply/divide chain.
    double m_productRegister { 0.0 };
    // The last product: the base of an add-on or discount percentage.
    double m_lastProduct { 0.0 };
    // The opcode of the line replayed last.
    WORD m_lastReplayed { 0 };
};
