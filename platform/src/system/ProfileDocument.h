// The content of one profile file as lines: section headers, key=value
// entries and everything else (comments, blank lines, lines it does not
// understand), which is kept as it stands. Parsing and writing are pure
// functions of bytes, so the class can be tested and fuzzed without files.
//
// Names match without regard to case. When a section appears twice, the
// first one is read and written; deleting a section removes every copy.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ProfileDocument {
public:
    static ProfileDocument parse(std::string_view bytes);
    std::string serialize() const;

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keyNames(std::string_view section) const;

    // False when a name or value would not read back as given (a line end
    // inside, a key with '=', a section name with ']'); nothing changes then.
    bool setValue(std::string_view section, std::string_view key, std::string_view value);
    void removeKey(std::string_view section, std::string_view key);
    void removeSection(std::string_view section);

    static bool sameName(std::string_view a, std::string_view b);

private:
    struct Line {
        enum class Kind { Section, Entry, Other };
        Kind kind = Kind::Other;
        std::string text;   // the line as written, without its line end
        std::string name;   // section name or key
        std::string value;  // entries: the value, unquoted
    };
    static Line parseLine(std::string_view text);
    static Line entryLine(std::string_view key, std::string_view value);

    // Index of the first header of the section; none when missing.
    std::optional<size_t> findSection(std::string_view section) const;
    // One past the section's last line (the next header or the end).
    size_t sectionEnd(size_t header) const;
    std::optional<size_t> findKey(size_t header, std::string_view key) const;

    std::vector<Line> m_lines;
    std::string m_lineEnd { "\n" };
};

}  // namespace platform
