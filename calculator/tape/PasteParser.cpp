#include "tape/PasteParser.h"

#include "common/CommandIds.h"
#include "engine/Engine.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace {

constexpr char EmptyLineText[] = "\n";
constexpr char OnlyNumbersText[] = "#";

// Character classes of the parser, one table lookup each.
enum : unsigned char { Digit = 1, NumberPart = 2, Operator = 4 };

struct CharacterClasses {
    unsigned char of[256] {};
    constexpr CharacterClasses()
    {
        for (const char* c = "0123456789"; *c; ++c)
            of[static_cast<unsigned char>(*c)] |= Digit;
        for (const char* c = "0123456789,.eE+-"; *c; ++c)
            of[static_cast<unsigned char>(*c)] |= NumberPart;
        for (const char* c = "+-x/%^=qrlLPIFDSTE"; *c; ++c)
            of[static_cast<unsigned char>(*c)] |= Operator;
    }
};
constexpr CharacterClasses classes;

bool is(char c, unsigned char cls)
{
    return (classes.of[static_cast<unsigned char>(c)] & cls) != 0;
}

double convert(const char* begin, const char* end)
{
    double value = 0.0;
    auto [stop, error] = std::from_chars(begin, end, value);
    if (error == std::errc() && stop != begin)
        return value;
    // Out of range: the C library's answer, infinity or the nearest tiny
    // value, read in the C locale like every number of the program.
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(begin, nullptr, cLocale);
}

}  // namespace

PasteParser::PasteParser(const char* text, WORD command)
    : m_position(text)
    , m_command(command)
{
}

bool PasteParser::next(PasteItem& item)
{
    if (!m_digit) {
        // Look for the next digit, counting the line ends on the way: the
        // first ends the previous number's line, each further one is an
        // empty line.
        int lineFeeds = 0;
        const char* p = m_position;
        while (*p && !is(*p, Digit)) {
            if (*p == '\n')
                ++lineFeeds;
            ++p;
        }
        if (!*p)
            return false;
        m_digit = p;
        m_pendingEmptyLines = lineFeeds > 1 ? lineFeeds - 1 : 0;
    }
    if (m_pendingEmptyLines > 0) {
        --m_pendingEmptyLines;
        item = { PasteItem::Kind::EmptyLine, 0.0, EmptyLineText };
        return true;
    }
    startNumber(m_digit);
    m_digit = nullptr;
    item.kind = PasteItem::Kind::Number;
    item.value = readNumber();
    item.opText = readOperator();
    return true;
}

void PasteParser::startNumber(const char* digit)
{
    // -5, .5 and -.5 are taken whole.
    const char* begin = digit;
    if (begin > m_position && (begin[-1] == '-' || begin[-1] == '.'))
        --begin;
    if (begin > m_position && *begin == '.' && begin[-1] == '-')
        --begin;
    m_position = begin;
}

double PasteParser::readNumber()
{
    char buffer[MaxNumberLength + 1];
    int length = 0;
    const char* p = m_position;
    if (*p == '-')
        buffer[length++] = *p++;
    for (; is(*p, NumberPart) && length < MaxNumberLength; ++p) {
        // A sign is part of the number only in an exponent; otherwise it
        // is the operator that follows the number.
        if ((*p == '+' || *p == '-') && p[-1] != 'e' && p[-1] != 'E')
            break;
        if (*p != ',')
            buffer[length++] = *p;
    }
    if (length == MaxNumberLength) {
        while (is(*p, NumberPart))
            ++p;
    }
    buffer[length] = '\0';
    m_position = p;
    return convert(buffer, buffer + length);
}

const char* PasteParser::readOperator()
{
    if (m_command == CMD_PASTE_NUMBERS)
        return OnlyNumbersText;
    // The operator counts only when it comes before the next number.
    const char* p = m_position;
    while (*p && !is(*p, Digit | Operator))
        ++p;
    if (!*p || is(*p, Digit))
        return nullptr;
    m_position = p + 1;
    return p;
}

bool parsePaste(Engine& engine, const char* text, WORD command, const std::function<void()>& atBreak)
{
    PasteParser parser(text, command);
    PasteItem item;
    // The numbers of one Use Paste are one replay.
    if (command == CMD_USE_PASTE)
        engine.beginReplay();
    int items = 0;
    while (parser.next(item)) {
        bool accepted = engine.pasteItem(command, item.value, item.opText);
        // An empty line's verdict does not stop the paste.
        if (item.kind == PasteItem::Kind::Number && !accepted)
            return false;
        if (atBreak && ++items % PasteItemsBetweenBreaks == 0)
            atBreak();
    }
    return true;
}
