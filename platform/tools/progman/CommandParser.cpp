/*
 * Reads a whole command string in one pass, without stepping back. parseProgmanCommands calls
 * readCommand for each bracketed command, which finds the verb's shape and has readFields collect
 * the fields; all share one Reader and its cursor. A failure at any depth comes back as nullopt
 * and drops the commands already collected, so the caller gets either the full list or nothing.
 */
#include "CommandParser.h"

#include <cstddef>

namespace {

// A verb's name and the least and greatest number of fields it takes, both included.
struct VerbShape {
    const char* name;
    ProgmanVerb verb;
    size_t minFields;
    size_t maxFields;
};

// The fields the classic commands take. Trailing flags (a common group,
// icon positions, hot keys) are accepted and ignored by the server.
constexpr VerbShape verbShapes[] = {
    { "CreateGroup", ProgmanVerb::CreateGroup, 1, 3 },
    { "AddItem", ProgmanVerb::AddItem, 1, 9 },
    { "DeleteGroup", ProgmanVerb::DeleteGroup, 1, 2 },
    { "ShowGroup", ProgmanVerb::ShowGroup, 2, 3 },
};

bool sameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded, whatever the locale; other bytes have to be equal.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A cursor over the text; every read either moves on or reports failure.
class Reader {
public:
    explicit Reader(std::string_view text)
        : m_text(text)
    {
    }

    bool atEnd() const { return m_at >= m_text.size(); }
    char peek() const { return atEnd() ? '\0' : m_text[m_at]; }
    void skipBlanks()
    {
        while (!atEnd() && isBlank(peek()))
            ++m_at;
    }
    bool take(char c)
    {
        // peek gives a zero byte at the end too, so atEnd tells the end from a real zero byte.
        if (peek() != c || atEnd())
            return false;
        ++m_at;
        return true;
    }

    std::string_view name()
    {
        const size_t start = m_at;
        while (!atEnd() && isLetter(peek()))
            ++m_at;
        return m_text.substr(start, m_at - start);
    }

    // Starts after the opening quote and uses up the closing one. a""b" gives a"b: the first quote
    // is followed by another and one is kept, the last is not and ends the field.
    std::optional<std::string> quotedField()
    {
        std::string field;
        for (;;) {
            if (atEnd())
                return std::nullopt;
            const char c = m_text[m_at++];
            if (c == '\0')
                return std::nullopt;
            if (c != '"')
                field += c;
            else if (peek() == '"')
                field += m_text[m_at++];
            else
                return field;
        }
    }

    // Plain text up to a comma or the closing parenthesis. Brackets, a
    // stray parenthesis or quote inside it mean the string is malformed.
    std::optional<std::string> plainField()
    {
        const size_t start = m_at;
        // The end of the text is no failure here; readFields then finds neither a closing
        // parenthesis nor a comma and refuses.
        while (!atEnd() && peek() != ',' && peek() != ')') {
            const char c = peek();
            if (c == '[' || c == ']' || c == '(' || c == '"' || c == '\0')
                return std::nullopt;
            ++m_at;
        }
        size_t end = m_at;
        while (end > start && isBlank(m_text[end - 1]))
            --end;
        return std::string(m_text.substr(start, end - start));
    }

private:
    std::string_view m_text;
    size_t m_at = 0;
};

std::optional<std::string> readField(Reader& reader)
{
    reader.skipBlanks();
    if (!reader.take('"'))
        return reader.plainField();
    std::optional<std::string> field = reader.quotedField();
    // Blanks after the closing quote are skipped, so "a" ,b still meets its comma, while "a"b is
    // refused by readFields.
    reader.skipBlanks();
    return field;
}

// The fields between the parentheses, the opening one already taken.
std::optional<std::vector<std::string>> readFields(Reader& reader)
{
    std::vector<std::string> fields;
    // An empty field counts as a field: () gives one and (a,) gives two, the second empty.
    for (;;) {
        std::optional<std::string> field = readField(reader);
        if (!field)
            return std::nullopt;
        fields.push_back(std::move(*field));
        if (reader.take(')'))
            return fields;
        if (!reader.take(','))
            return std::nullopt;
    }
}

const VerbShape* shapeNamed(std::string_view name)
{
    for (const VerbShape& shape : verbShapes)
        if (sameLetters(shape.name, name))
            return &shape;
    return nullptr;
}

std::optional<ProgmanCommand> readCommand(Reader& reader)
{
    if (!reader.take('['))
        return std::nullopt;
    reader.skipBlanks();
    const VerbShape* shape = shapeNamed(reader.name());
    if (!shape)
        return std::nullopt;
    reader.skipBlanks();
    std::vector<std::string> fields;
    // Without parentheses the field count is 0, which is below the minimum of every verb in the
    // table, so [AddItem] is refused by the count check.
    if (reader.take('(')) {
        std::optional<std::vector<std::string>> read = readFields(reader);
        if (!read)
            return std::nullopt;
        fields = std::move(*read);
        reader.skipBlanks();
    }
    if (!reader.take(']'))
        return std::nullopt;
    if (fields.size() < shape->minFields || fields.size() > shape->maxFields)
        return std::nullopt;
    return ProgmanCommand { shape->verb, std::move(fields) };
}

}  // namespace

std::optional<std::vector<ProgmanCommand>> parseProgmanCommands(std::string_view text)
{
    Reader reader(text);
    std::vector<ProgmanCommand> commands;
    reader.skipBlanks();
    while (!reader.atEnd()) {
        std::optional<ProgmanCommand> command = readCommand(reader);
        if (!command)
            return std::nullopt;
        commands.push_back(std::move(*command));
        reader.skipBlanks();
    }
    // Empty or blank text never enters the loop and is refused here.
    if (commands.empty())
        return std::nullopt;
    return commands;
}
