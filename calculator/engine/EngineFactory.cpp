/*
 * Builds the engine for the chosen syntax and hands its ownership to the caller. Each new engine
 * resets the entry to 0 and keeps references to the objects passed in, which must outlive it.
 */
#include "common/CommandIds.h"
#include "engine/AddingEngine.h"
#include "engine/InfixEngine.h"
#include "engine/RpnEngine.h"

std::unique_ptr<Engine> createEngine(WORD syntaxCommand, CalculationTape& tape, MemoryRegister& memory,
                                     EntryField& entryLine, TrigModes& trigModes)
{
    switch (syntaxCommand) {
    case CMD_SYNTAX_NUBRIK:
        return std::make_unique<AddingEngine>(tape, memory, entryLine, trigModes);
    case CMD_SYNTAX_RPN:
        return std::make_unique<RpnEngine>(tape, memory, entryLine, trigModes);
    default:
        return std::make_unique<InfixEngine>(tape, memory, entryLine, trigModes);
    }
}
