// Picks numbers and operators out of any pasted text: a copied tape, a
// column of figures, a sentence. Each number comes with the operator
// character that follows it (a pointer into the text, so that the engine
// can look at the character after it), or none; empty lines between
// numbers come as items of their own.
#pragma once

#include "platform/Types.h"

#include <functional>

class Engine;

struct PasteItem {
    enum class Kind { EmptyLine, Number };
    Kind kind = Kind::Number;
    double value = 0.0;
    const char* opText = nullptr;  // null when the number has no operator
};

class PasteParser {
public:
    // The longest number copied out of the text; the rest of its span is skipped.
    static constexpr int MaxNumberLength = 327;

    // text must be zero-terminated and outlive the parser.
    PasteParser(const char* text, WORD command);

    // The next item, or false at the end of the text.
    bool next(PasteItem& item);

private:
    void startNumber(const char* digit);
    double readNumber();
    const char* readOperator();

    const char* m_position;
    WORD m_command;
    int m_pendingEmptyLines { 0 };
    const char* m_digit { nullptr };  // the digit the coming number starts at
};

// Hands every item to the engine's pasteItem; false when the engine refused
// one. Every PasteItemsBetweenBreaks items it calls atBreak, where the
// caller may let the windows repaint (a long paste goes in slices); the
// paste then goes on where it stopped, so the result is that of one paste.
constexpr int PasteItemsBetweenBreaks = 256;
bool parsePaste(Engine& engine, const char* text, WORD command, const std::function<void()>& atBreak = {});
