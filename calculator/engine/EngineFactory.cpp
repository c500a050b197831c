#include "calculator/engine/AddingEngine.h"
#include "calculator/engine/InfixEngine.h"
#include "calculator/engine/RpnEngine.h"
#include "calculator/shell/CommandIds.h"

std::unique_ptr<Engine> createEngine(WORD syntaxCommand, Tape& tape, MemoryBar& memoryBar, EntryLine& entryLine,
                                     TrigBar& trigBar)
{
    switch (syntaxCommand) {
    case CMD_SYNTAX_NUBRIK:
        return std::make_unique<AddingEngine>(tape, memoryBar, entryLine, trigBar);
    case CMD_SYNTAX_RPN:
        return std::make_unique<RpnEngine>(tape, memoryBar, entryLine, trigBar);
    default:
        return std::make_unique<InfixEngine>(tape, memoryBar, entryLine, trigBar);
    }
}
