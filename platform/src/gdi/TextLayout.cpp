/*
 * Turns a text into the lines that DrawText measures and draws. layout expands tabs, splits the
 * text at line ends, takes the mnemonic marks out of each piece and, on request, wraps the piece
 * to the width. Marks are removed before wrapping, so their characters do not count in the
 * measured width. Each line carries its mnemonic as a byte offset into its own text, or -1.
 */
#include "gdi/TextLayout.h"

#include "platform/Gdi.h"
#include "text/Utf8Text.h"

namespace platform {

namespace {

constexpr int tabColumns = 8;

// A run of bytes without blanks, as offsets into the text; end is one past the last byte.
struct Word {
    size_t start = 0;
    size_t end = 0;
};

std::vector<Word> words(std::string_view text)
{
    std::vector<Word> found;
    size_t index = 0;
    while (index < text.size()) {
        while (index < text.size() && text[index] == ' ')
            ++index;
        // Only trailing blanks were left, and they form no word.
        if (index == text.size())
            break;
        Word word { index, index };
        while (word.end < text.size() && text[word.end] != ' ')
            ++word.end;
        found.push_back(word);
        index = word.end;
    }
    return found;
}

// Cuts out a line and moves the mnemonic along: mark 7 in a slice from 6 to 10 becomes 1. A mark
// outside the slice belongs to another line, so this one keeps -1.
LayoutLine slice(const LayoutLine& paragraph, size_t start, size_t end)
{
    LayoutLine line { paragraph.text.substr(start, end - start), -1 };
    const auto mark = static_cast<size_t>(paragraph.mnemonic);
    if (paragraph.mnemonic >= 0 && mark >= start && mark < end)
        line.mnemonic = static_cast<int>(mark - start);
    return line;
}

}  // namespace

// Drops each mark and notes where the next character lands: "E&xit" gives "Exit" with mnemonic 1.
// A doubled "&&" yields one plain "&", a single "&" at the very end is kept, and the last of
// several marks wins.
LayoutLine TextLayout::takeMnemonic(std::string_view text)
{
    LayoutLine line;
    for (size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '&' && index + 1 < text.size()) {
            ++index;
            if (text[index] != '&')
                line.mnemonic = static_cast<int>(line.text.size());
        }
        line.text += text[index];
    }
    return line;
}

std::string TextLayout::expandTabs(std::string_view text)
{
    std::string expanded;
    int column = 0;
    for (size_t index = 0; index < text.size();) {
        const size_t start = index;
        // Decoding moves index past the character, so a column counts characters rather than
        // bytes.
        const char32_t codePoint = utf8::decode(text, index);
        if (codePoint == U'\t') {
            // Adds at least one blank and stops at the next multiple of 8: from column 3 it adds
            // five, from column 8 eight.
            do {
                expanded += ' ';
            } while (++column % tabColumns != 0);
        } else {
            expanded.append(text.substr(start, index - start));
            ++column;
        }
    }
    return expanded;
}

// The pieces are views into the text passed in, which must outlive them. An empty text gives one
// empty piece, and a line end at the very end gives an empty last one.
std::vector<std::string_view> TextLayout::paragraphs(std::string_view text)
{
    std::vector<std::string_view> found;
    size_t start = 0;
    // Runs one step past the end so that the last piece is closed like the others.
    for (size_t index = 0; index <= text.size(); ++index) {
        if (index < text.size() && text[index] != '\r' && text[index] != '\n')
            continue;
        found.push_back(text.substr(start, index - start));
        // Skips the second half of a "\r\n" pair, which would otherwise add an empty line.
        if (index + 1 < text.size() && text[index] == '\r' && text[index + 1] == '\n')
            ++index;
        start = index + 1;
    }
    return found;
}

// Greedy wrapping at blanks; a word wider than the line stands alone on its line.
void TextLayout::wrap(const LayoutLine& paragraph, int width, Canvas& measure, std::vector<LayoutLine>& out)
{
    const std::vector<Word> found = words(paragraph.text);
    // A blank paragraph still takes up a line, so it is passed on unchanged.
    if (found.empty()) {
        out.push_back(paragraph);
        return;
    }
    size_t start = 0;
    size_t end = found.front().end;
    for (size_t index = 1; index < found.size(); ++index) {
        const Word& word = found[index];
        // Measures the whole line from its start, with the blanks inside it, instead of adding up
        // word widths.
        const std::string_view candidate(paragraph.text.data() + start, word.end - start);
        if (measure.textWidth(candidate) <= width) {
            end = word.end;
            continue;
        }
        // The line ends with its last word and the next starts at the new one, so blanks at the
        // break vanish. In "one two three" broken after "two", the slices start at 0 and 8.
        out.push_back(slice(paragraph, start, end));
        start = word.start;
        end = word.end;
    }
    out.push_back(slice(paragraph, start, end));
}

std::vector<LayoutLine> TextLayout::layout(std::string_view text, UINT format, int width, Canvas& measure)
{
    // A local copy that has to live until the loop is done, because the pieces point into it.
    const std::string expanded = (format & DT_EXPANDTABS) ? expandTabs(text) : std::string(text);
    std::vector<std::string_view> pieces;
    if (format & DT_SINGLELINE)
        pieces.push_back(expanded);
    else
        pieces = paragraphs(expanded);

    std::vector<LayoutLine> lines;
    for (std::string_view piece : pieces) {
        const LayoutLine paragraph = (format & DT_NOPREFIX) ? LayoutLine { std::string(piece), -1 } : takeMnemonic(piece);
        // DT_SINGLELINE overrides DT_WORDBREAK, so such a text stays on one line whatever its
        // width.
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
            wrap(paragraph, width, measure, lines);
        else
            lines.push_back(paragraph);
    }
    return lines;
}

}  // namespace platform
