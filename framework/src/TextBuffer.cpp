/*
 * Holds text in one block allocated up front, with an extra byte for the terminator beyond the
 * capacity.
 */
#include "framework/TextBuffer.h"

#include <cstring>

TextBuffer::TextBuffer(WORD capacity) : m_capacity(capacity), m_text(new char[capacity + 1])
{
    m_text[0] = '\0';
}

TextBuffer::~TextBuffer() { delete[] m_text; }

void TextBuffer::assign(const char* text)
{
    size_t length = text ? std::strlen(text) : 0;
    if (length > m_capacity) {
        // With capacity 2, "a" plus a two-byte character is cut to "a".
        length = m_capacity;
        // Never leave half of a UTF-8 sequence at the end.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    if (length)
        std::memcpy(m_text, text, length);
    m_text[length] = '\0';
}
