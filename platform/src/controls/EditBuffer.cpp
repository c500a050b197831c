/*
 * Holds the text, selection, length limit and single undo snapshot of an edit field, without any
 * window calls. Selection changes go through select, which clamps and snaps both ends. Typing,
 * pasting and deleting all meet in replaceSelection, which takes the snapshot before it touches
 * the text.
 */
#include "controls/EditBuffer.h"

#include "text/Utf8Text.h"

#include <algorithm>
#include <utility>

namespace platform {

std::string EditBuffer::selectedText() const
{
    return m_text.substr(selectionStart(), selectionEnd() - selectionStart());
}

void EditBuffer::setText(std::string text)
{
    m_text = std::move(text);
    m_anchor = m_caret = 0;
    m_canUndo = false;
}

void EditBuffer::select(std::size_t anchor, std::size_t caret)
{
    m_anchor = utf8::snapToBoundary(m_text, std::min(anchor, m_text.size()));
    m_caret = utf8::snapToBoundary(m_text, std::min(caret, m_text.size()));
}

void EditBuffer::moveCaret(std::size_t position, SelectionMove move)
{
    // Collapsing passes the position as both ends, which leaves no selection.
    select(move == SelectionMove::Extend ? m_anchor : position, position);
}

std::size_t EditBuffer::characterBefore(std::size_t position) const
{
    return utf8::previousBoundary(m_text, position);
}

std::size_t EditBuffer::characterAfter(std::size_t position) const
{
    return utf8::nextBoundary(m_text, position);
}

bool EditBuffer::isWordCharacter(char c)
{
    // Bytes of multi-byte characters count as letters: words in any script
    // hold together.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= 'a' && byte <= 'z') || byte == '_';
}

// Skips separators first, then the word: in "foo bar", position 4 goes back over the space and on
// to 0.
std::size_t EditBuffer::wordBefore(std::size_t position) const
{
    std::size_t pos = std::min(position, m_text.size());
    while (pos > 0 && !isWordCharacter(m_text[pos - 1]))
        --pos;
    while (pos > 0 && isWordCharacter(m_text[pos - 1]))
        --pos;
    return utf8::snapToBoundary(m_text, pos);
}

std::size_t EditBuffer::wordAfter(std::size_t position) const
{
    std::size_t pos = std::min(position, m_text.size());
    while (pos < m_text.size() && isWordCharacter(m_text[pos]))
        ++pos;
    while (pos < m_text.size() && !isWordCharacter(m_text[pos]))
        ++pos;
    return utf8::snapToBoundary(m_text, pos);
}

void EditBuffer::selectWordAt(std::size_t position)
{
    std::size_t start = std::min(position, m_text.size());
    // Past the last character there is nothing to classify, so the last one decides. In "ab  cd",
    // position 3 lies in the spaces and selects 2 to 4.
    if (start == m_text.size() && start > 0)
        --start;
    if (m_text.empty())
        return;
    const bool word = isWordCharacter(m_text[start]);
    std::size_t end = start;
    while (start > 0 && isWordCharacter(m_text[start - 1]) == word)
        --start;
    while (end < m_text.size() && isWordCharacter(m_text[end]) == word)
        ++end;
    select(start, end);
}

bool EditBuffer::replaceSelection(std::string_view insertion)
{
    const std::size_t start = selectionStart();
    const std::size_t removed = selectionEnd() - start;
    const std::size_t kept = m_text.size() - removed;
    // With a limit of 10, 8 bytes of text and 3 of them selected, 5 are kept and 5 are free, so 7
    // ASCII bytes are cut to 5. The comparison keeps the unsigned subtraction from wrapping when
    // the text is already longer than the limit.
    const std::size_t room = m_limit > kept ? m_limit - kept : 0;
    const std::size_t length = utf8::fittingPrefix(insertion, room);
    // Nothing would change, so the earlier undo snapshot is kept.
    if (removed == 0 && length == 0)
        return insertion.empty();
    rememberForUndo();
    m_text.replace(start, removed, insertion.substr(0, length));
    m_anchor = m_caret = start + length;
    return length == insertion.size();
}

bool EditBuffer::deleteBackward()
{
    if (!hasSelection()) {
        if (m_caret == 0)
            return false;
        // Selects the one character so that replaceSelection can remove it. The snapshot is taken
        // after this, so undo brings the character back selected.
        m_anchor = characterBefore(m_caret);
    }
    replaceSelection({});
    return true;
}

bool EditBuffer::deleteForward()
{
    if (!hasSelection()) {
        if (m_caret >= m_text.size())
            return false;
        m_anchor = characterAfter(m_caret);
    }
    replaceSelection({});
    return true;
}

void EditBuffer::setLimit(std::size_t limit)
{
    // Text that is already longer is not shortened.
    m_limit = limit == 0 ? MaximumLimit : std::min(limit, MaximumLimit);
}

void EditBuffer::rememberForUndo()
{
    m_undo = Snapshot { m_text, m_anchor, m_caret };
    m_canUndo = true;
}

bool EditBuffer::undo()
{
    if (!m_canUndo)
        return false;
    Snapshot current { m_text, m_anchor, m_caret };
    m_text = std::move(m_undo.text);
    m_anchor = m_undo.anchor;
    m_caret = m_undo.caret;
    // The state just left becomes the snapshot and m_canUndo stays set, which is what lets a
    // second undo act as redo.
    m_undo = std::move(current);
    return true;
}

}  // namespace platform
