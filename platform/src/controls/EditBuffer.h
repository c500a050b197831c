// The text and selection of a single-line edit field. Positions are byte
// offsets into the UTF-8 text and always fall on character boundaries;
// the caret is the moving end of the selection, the anchor the fixed one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

enum class SelectionMove { Collapse, Extend };

class EditBuffer {
public:
    // The longest text the 16-bit positions of EM_GETSEL can describe.
    static constexpr std::size_t MaximumLimit = 0xFFFE;
    static constexpr std::size_t DefaultLimit = 30000;

    const std::string& text() const { return m_text; }
    std::size_t anchor() const { return m_anchor; }
    std::size_t caret() const { return m_caret; }
    std::size_t selectionStart() const { return m_anchor < m_caret ? m_anchor : m_caret; }
    std::size_t selectionEnd() const { return m_anchor < m_caret ? m_caret : m_anchor; }
    bool hasSelection() const { return m_anchor != m_caret; }
    std::string selectedText() const;

    // New text with the caret at its start; what could be undone is forgotten.
    void setText(std::string text);
    // Both ends are clamped to the text and moved back to a character boundary.
    void select(std::size_t anchor, std::size_t caret);
    void moveCaret(std::size_t position, SelectionMove move);
    void selectAll() { select(0, m_text.size()); }

    std::size_t characterBefore(std::size_t position) const;
    std::size_t characterAfter(std::size_t position) const;
    // The start of the word before the position, and the start of the next word.
    std::size_t wordBefore(std::size_t position) const;
    std::size_t wordAfter(std::size_t position) const;
    // The word (or the run of other characters) the position falls into.
    void selectWordAt(std::size_t position);

    // Replaces the selection and puts the caret after the insertion. An
    // insertion that does not fit within the limit is cut on a character
    // boundary; false tells that it was.
    bool replaceSelection(std::string_view insertion);
    // Backspace and Delete: the selection, or else one character. False when nothing changed.
    bool deleteBackward();
    bool deleteForward();

    std::size_t limit() const { return m_limit; }
    // 0 asks for the largest limit.
    void setLimit(std::size_t limit);

    // One step of undo; undoing again restores what the undo took away.
    bool canUndo() const { return m_canUndo; }
    bool undo();

private:
    struct Snapshot {
        std::string text;
        std::size_t anchor = 0;
        std::size_t caret = 0;
    };
    void rememberForUndo();
    static bool isWordCharacter(char c);

    std::string m_text;
    std::size_t m_anchor = 0;
    std::size_t m_caret = 0;
    std::size_t m_limit = DefaultLimit;
    Snapshot m_undo;
    bool m_canUndo = false;
};

}  // namespace platform
