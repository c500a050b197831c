// The entry line: the number being typed or the value being shown. It keeps
// the typed text itself, so that what the user typed shows exactly.
#pragma once

#include "common/Component.h"
#include "engine/EntryField.h"
#include "engine/NumberFormat.h"

#include <string>

class EntryLine : public Component, public EntryField {
public:
    EntryLine();

    // Component
    HWND create(int y) override;
    void destroy() override;
    void moveTo(int y) override;

    // EntryField
    void appendChar(char c) override;
    void backspace() override;
    void negate() override;
    double value() override;
    void setValue(double x, FormatStyle style) override;

    void refresh();
    // The text shown now, at most 23 characters.
    const char* displayedText();

    const char* entryText() const { return m_entryText; }
    int sign() const { return m_sign; }

    HWND textWindow() const { return m_textWindow; }

private:
    // The magnitude of x as digits and at most one point, never an exponent.
    static std::string plainDigits(double x);
    // Replaces the entry text, cut to the room there is; never empty.
    void setText(const char* text);
    // What the line shows for the text: grouped digits, or the value's
    // significant-digit form when the text is long.
    std::string shownText() const;

    HWND m_textWindow { 0 };
    int m_textX { 0 };
    int m_textY { 0 };
    int m_textWidth { 0 };
    int m_textHeight { 0 };
    double m_storedValue { 0.0 };
    WORD m_typed { 0 };
    int m_sign { 1 };
    char m_entryText[327] {};
    WORD m_length { 0 };
    char m_displayed[24] {};
};
