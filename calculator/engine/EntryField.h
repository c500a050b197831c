// The entry line as the engine sees it: the number being typed, which the
// engine edits key by key, and the place where the engine shows a value.
#pragma once

#include "engine/NumberFormat.h"

class EntryField {
public:
    virtual ~EntryField() = default;

    virtual void appendChar(char c) = 0;
    virtual void backspace() = 0;
    virtual void negate() = 0;
    virtual double value() = 0;
    virtual void setValue(double x, FormatStyle style) = 0;
};
