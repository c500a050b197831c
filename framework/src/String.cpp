/*
 * Keeps a private heap copy of a text and its size. The constructors from a text or another String
 * and the assignment operator all go through assign().
 */
#include "framework/String.h"

#include <cstring>

String::String(const char* text) { assign(text); }

String::String(const String& other) { assign(other.m_text); }

String& String::operator=(const String& other)
{
    if (this != &other)
        assign(other.m_text);
    return *this;
}

String::~String() { delete[] m_text; }

// The new copy is complete before the old buffer is freed, so text may point into this very
// string.
void String::assign(const char* text)
{
    char* copy = nullptr;
    WORD size = 0;
    if (text) {
        size_t length = std::strlen(text);
        copy = new char[length + 1];
        std::memcpy(copy, text, length + 1);
        size = static_cast<WORD>(length + 1);
    }
    delete[] m_text;
    m_text = copy;
    m_size = size;
}

// Leaves a buffer even when both sides are empty: size is then 1, not 0.
void String::append(const char* text)
{
    size_t current = m_text ? std::strlen(m_text) : 0;
    size_t added = text ? std::strlen(text) : 0;
    char* joined = new char[current + added + 1];
    if (current)
        std::memcpy(joined, m_text, current);
    if (added)
        std::memcpy(joined + current, text, added);
    joined[current + added] = '\0';
    delete[] m_text;
    m_text = joined;
    m_size = static_cast<WORD>(current + added + 1);
}
