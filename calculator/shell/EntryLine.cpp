/*
 * Keeps the number in the entry line as text with a separate sign, and shows it in a static window
 * laid over a black frame. Typing edits the text and sets m_typed, after which value() parses the
 * text; setValue() keeps the double it was given and clears m_typed, so an unedited value comes
 * back without rounding. Each change ends in refresh(), which sends the result of shownText() to
 * the window.
 */
#include "shell/EntryLine.h"

#include "common/ModuleState.h"
#include "framework/Framework.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int FrameWidth = 108;       // horizontal dialog units
constexpr int FrameHeight = 12;       // vertical dialog units
constexpr int LeftMargin = 4;         // horizontal dialog units
constexpr int Inset = 2;              // dialog units on every side of the text
constexpr int MaxTypedDigits = 308;   // as many digits as the largest double has
constexpr int ShownTextDigits = 14;   // longer texts are shown as their value
constexpr int SignificantDigits = 14;
// m_entryText must hold one character more than this, for the terminator.
constexpr size_t EntryCapacity = 326; // characters, without the terminator

}  // namespace

EntryLine::EntryLine()
    : Component(nullptr, 0)
{
    shown = 1;
    // No window exists yet, so the refresh() inside setValue() does nothing here.
    setValue(0.0, FormatStyle::Decimals);
}

HWND EntryLine::create(int newY)
{
    x = dialogUnitsToPixels(LeftMargin, 4);
    y = newY;
    width = dialogUnitsToPixels(FrameWidth, 4);
    height = dialogUnitsToPixels(FrameHeight, 8);
    m_textX = x + dialogUnitsToPixels(Inset, 4);
    // The horizontal scale is used for the vertical inset too, so the margin has the same number
    // of pixels on all sides.
    m_textY = y + dialogUnitsToPixels(Inset, 4);
    m_textWidth = width - dialogUnitsToPixels(2 * Inset, 4);
    m_textHeight = height - dialogUnitsToPixels(2 * Inset, 4);
    componentWindow = CreateWindow("Static", "", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, x, y, width, height,
                                   mainWindowHandle, 0, moduleInstance(), nullptr);
    m_textWindow = CreateWindow("Static", "", WS_CHILD | WS_VISIBLE | SS_RIGHT, m_textX, m_textY, m_textWidth,
                                m_textHeight, mainWindowHandle, 0, moduleInstance(), nullptr);
    // Both windows start empty; this shows the number already held, also when the line is created
    // again after destroy().
    refresh();
    return componentWindow;
}

void EntryLine::destroy()
{
    DestroyWindow(m_textWindow);
    m_textWindow = 0;
    DestroyWindow(componentWindow);
    componentWindow = 0;
}

void EntryLine::moveTo(int newY)
{
    // The text window is a child of the main window, not of the frame, so it has to be moved
    // separately.
    m_textY = newY + dialogUnitsToPixels(Inset, 4);
    MoveWindow(m_textWindow, m_textX, m_textY, m_textWidth, m_textHeight, FALSE);
    Component::moveTo(newY);
}

void EntryLine::appendChar(char c)
{
    // A leading zero does not count towards the limit, but a point does: 0.5 counts as 2.
    int digits = m_length - (m_entryText[0] == '0' ? 1 : 0);
    bool full = digits >= MaxTypedDigits;
    bool secondPoint = c == '.' && std::strchr(m_entryText, '.') != nullptr;
    // A refused character leaves m_typed alone, so a value from setValue() stays exact.
    if (full || secondPoint) {
        MessageBeep(0);
        refresh();
        return;
    }
    // A digit typed over a lone zero replaces it, so 0 then 5 gives 5, not 05.
    if (m_length == 1 && m_entryText[0] == '0' && c != '.') {
        m_entryText[0] = c;
    } else {
        m_entryText[m_length++] = c;
        m_entryText[m_length] = '\0';
    }
    m_typed = 1;
    refresh();
}

void EntryLine::backspace()
{
    if (m_length > 1) {
        m_entryText[--m_length] = '\0';
    } else {
        // Removing the last character also drops the minus, so the next number typed starts out
        // positive.
        setText("0");
        m_sign = 1;
    }
    m_typed = 1;
    refresh();
}

void EntryLine::negate()
{
    m_sign = -m_sign;
    m_typed = 1;
    refresh();
}

double EntryLine::value()
{
    if (m_typed)
        m_storedValue = m_sign * std::strtod(m_entryText, nullptr);
    return m_storedValue;
}

void EntryLine::setValue(double x, FormatStyle style)
{
    m_storedValue = x;
    m_typed = 0;
    m_sign = x < 0 ? -1 : 1;
    std::string text = formatNumber(x, style, decimals, Grouping::Ungrouped);
    // An exponent cannot stay in text that can be edited: typing 5 after 1e+20 would make it
    // 1e+205.
    if (text.find('e') == std::string::npos)
        setText(text.c_str());
    else
        setText(plainDigits(x).c_str());
    refresh();
}

std::string EntryLine::plainDigits(double x)
{
    // "%.13e" gives the 14 significant digits, correctly rounded, and the
    // exponent: d.ddddddddddddde+XX.
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.*e", SignificantDigits - 1, x < 0 ? -x : x);
    std::string digits;
    digits += scientific[0];
    digits.append(scientific + 2, SignificantDigits - 1);
    // This is the number of digits before the point. 1.5e+20 gives 21, so seven zeros follow the
    // 14 digits; 1.5e-7 gives -6, so six zeros come between the point and the 15.
    int pointPosition = std::atoi(std::strchr(scientific, 'e') + 1) + 1;
    if (pointPosition >= 1) {
        if (pointPosition > SignificantDigits)
            digits.append(static_cast<size_t>(pointPosition - SignificantDigits), '0');
        return digits;
    }
    std::string text = "0.";
    text.append(static_cast<size_t>(-pointPosition), '0');
    // Below about 1e-311 not all 14 digits fit; the leading ones are kept,
    // and the value itself is kept exactly in the stored value.
    size_t room = EntryCapacity > text.size() ? EntryCapacity - text.size() : 0;
    text += digits.substr(0, room);
    // The 14 digits usually end in zeros that say nothing; the size check keeps the leading "0."
    // whole.
    while (text.size() > 2 && text.back() == '0')
        text.pop_back();
    return text;
}

void EntryLine::setText(const char* text)
{
    size_t length = std::strlen(text);
    if (length > EntryCapacity)
        length = EntryCapacity;
    // appendChar() and backspace() count on at least one character being there.
    if (length == 0) {
        text = "0";
        length = 1;
    }
    std::memcpy(m_entryText, text, length);
    m_entryText[length] = '\0';
    m_length = static_cast<WORD>(length);
}

std::string EntryLine::shownText() const
{
    // Short text is not passed through a double, which would lose the last zero of a typed 1.50.
    if (m_length <= ShownTextDigits)
        return groupDigits(m_entryText, m_length, m_sign == -1);
    return formatNumber(m_sign * std::strtod(m_entryText, nullptr), FormatStyle::Plain, 0, Grouping::Grouped);
}

void EntryLine::refresh()
{
    if (m_textWindow)
        SetWindowText(m_textWindow, shownText().c_str());
}

const char* EntryLine::displayedText()
{
    std::string text = shownText();
    // Longer text is cut to fit m_displayed. The next call overwrites the buffer, so callers must
    // not hold on to the pointer.
    std::snprintf(m_displayed, sizeof m_displayed, "%s", text.c_str());
    return m_displayed;
}
