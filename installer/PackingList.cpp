/*
 * Turns the text of a packing list into entries, one line at a time. readPackingLine takes the raw
 * line from the stream, parsePackingLine splits it into number and name and sorts it into a kind,
 * and packingLineProblem puts the reason for a skipped line into words. No state is kept between
 * lines except the stream's own position.
 */
#include "PackingList.h"

#include <cctype>
#include <cstdlib>

namespace {

// isspace is undefined for negative values, which a plain char above 127 may have; hence the cast.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

size_t skipBlanks(const std::string& line, size_t at)
{
    while (at < line.size() && isBlank(line[at]))
        ++at;
    return at;
}

// The decimal number "%d" takes: an optional sign and at least one digit.
std::optional<int> readNumber(const std::string& line, size_t& at)
{
    size_t start = at;
    if (at < line.size() && (line[at] == '+' || line[at] == '-'))
        ++at;
    size_t digits = at;
    while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])))
        ++at;
    if (at == digits) {
        // A sign without a digit is not consumed.
        at = start;
        return std::nullopt;
    }
    // Only zero or not zero matters; a long run of digits is simply nonzero.
    bool nonzero = line.find_first_not_of('0', digits) < at;
    // In "000 a" the first character that is not '0' is the blank at 3, where the number ends, so
    // the result is 0. In "010 a" it is the '1' at index 1, so the result is 1.
    return nonzero ? 1 : 0;
}

}  // namespace

PackingLine parsePackingLine(const std::string& line)
{
    PackingLine result;
    size_t at = skipBlanks(line, 0);
    if (at == line.size())
        return result;
    // Holds for the early returns below, until a number and a name are found.
    result.kind = PackingLine::Kind::Incomplete;
    std::optional<int> required = readNumber(line, at);
    if (!required)
        return result;
    // The blank is optional, as with "%d %s": "1abc" gives 1 and "abc".
    size_t nameStart = skipBlanks(line, at);
    size_t nameEnd = nameStart;
    while (nameEnd < line.size() && !isBlank(line[nameEnd]))
        ++nameEnd;
    if (nameEnd == nameStart)
        return result;
    std::string name = line.substr(nameStart, nameEnd - nameStart);
    if (name.size() > PACKING_NAME_LIMIT) {
        result.kind = PackingLine::Kind::NameTooLong;
        return result;
    }
    if (!staysInsideFolder(name)) {
        result.kind = PackingLine::Kind::UnsafeName;
        return result;
    }
    result.kind = PackingLine::Kind::Entry;
    result.entry = { *required, std::move(name) };
    return result;
}

std::string packingLineProblem(PackingLine::Kind kind)
{
    switch (kind) {
    case PackingLine::Kind::Incomplete:
        return "it does not hold a number and a file name";
    case PackingLine::Kind::NameTooLong:
        return "its file name has 150 characters or more";
    case PackingLine::Kind::UnsafeName:
        return "its file name leads out of the program's directory";
    case PackingLine::Kind::Entry:
    case PackingLine::Kind::Blank:
        break;
    }
    return "";
}

std::optional<std::string> readPackingLine(std::FILE* stream)
{
    std::string line;
    int c;
    bool any = false;
    while ((c = std::fgetc(stream)) != EOF) {
        // Tells an empty line, returned as "", from the end of the stream. A last line without a
        // line end is still returned.
        any = true;
        if (c == '\n')
            break;
        line += static_cast<char>(c);
    }
    if (!any)
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

bool staysInsideFolder(const std::string& name)
{
    if (name.empty() || name.front() == '/')
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        size_t end = slash == std::string::npos ? name.size() : slash;
        // Only a whole step counts: "a/../b" is refused, "a..b" and "..x/b" pass.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return false;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return true;
}
