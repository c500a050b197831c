// The two clipboard texts of copied tape lines. Plain text: one line per
// entry, value, tab and the two-character mark (or the value alone when
// copying only numbers), CR LF between lines. Rich Text: the value at a
// right-aligned tab stop, the mark at a centred one.
#pragma once

#include "platform/Types.h"
#include "tape/EntryList.h"

#include <string>

struct CopyText {
    std::string plain;
    std::string rtf;

    // command 32 (and 31) copies values with their marks, 361 the values only.
    // Both texts are sized exactly before they are written.
    static CopyText build(EntryList& selected, WORD command);
};
