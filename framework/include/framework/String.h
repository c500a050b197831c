// A heap text that knows its size. An empty String has no text at all;
// every operation treats that as "".
#pragma once

#include "platform/Types.h"

class String {
public:
    String() = default;
    explicit String(const char* text);
    String(const String& other);
    String& operator=(const String& other);
    ~String();

    // A null text makes the string empty.
    void assign(const char* text);
    void append(const char* text);
    // Null when empty.
    const char* text() const { return m_text; }
    // The length plus the terminator; 0 when empty.
    WORD size() const { return m_size; }
    bool isEmpty() const { return m_text == nullptr || m_text[0] == '\0'; }

private:
    WORD m_size { 0 };
    char* m_text { nullptr };
};
