// Breaks the text of DrawText into lines: paragraphs at line ends, words
// wrapped to a width, tabs expanded and '&' mnemonics taken out.
#pragma once

#include "layer/Backend.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct LayoutLine {
    std::string text;
    int mnemonic = -1;  // byte offset of the character to underline, -1 for none
};

class TextLayout {
public:
    // format holds the DT_* flags; width is the rectangle's width, used with DT_WORDBREAK.
    static std::vector<LayoutLine> layout(std::string_view text, UINT format, int width, Canvas& measure);

    // "&&" becomes "&"; "&x" becomes "x" and marks it (the last mark wins).
    static LayoutLine takeMnemonic(std::string_view text);
    static std::string expandTabs(std::string_view text);
    static std::vector<std::string_view> paragraphs(std::string_view text);

private:
    static void wrap(const LayoutLine& paragraph, int width, Canvas& measure, std::vector<LayoutLine>& out);
};

}  // namespace platform
