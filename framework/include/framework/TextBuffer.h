// A text buffer of fixed capacity; its size never changes.
#pragma once

#include "platform/Types.h"

class TextBuffer {
public:
    explicit TextBuffer(WORD capacity);
    ~TextBuffer();
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    WORD capacity() const { return m_capacity; }
    char* text() { return m_text; }
    const char* text() const { return m_text; }
    // Copies text, cut at the capacity on a character boundary.
    void assign(const char* text);

private:
    WORD m_capacity;
    char* m_text;
};
