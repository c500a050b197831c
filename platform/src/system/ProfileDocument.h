// The content of one profile file as lines: section headers, key=value
// entries and everything else (comments, blank lines, lines it does not
// understand), which is kept as it stands. Parsing and writing are pure
// functions of bytes, so the class can be tested and fuzzed without files.
//
// Names match without regard to case. When a section appears twice, the
// first one is read and written; deleting a section removes every copy.
// Names are looked up by their case-folded form in hash tables, so a read
// or a write costs the same in a file of five keys or of fifty thousand.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // A header and the lines up to the next one. The first section of a
    // document holds the lines before any header and has no header line.
    struct Section {
        Line header;
        std::vector<Line> lines;
        // Case-folded key -> index in lines of its first entry.
        std::unordered_map<std::string, size_t> keys;
        void indexKeys();
    };
    static Line parseLine(std::string_view text);
    static Line entryLine(std::string_view key, std::string_view value);
    static std::string folded(std::string_view name);

    void appendLine(Line line);
    Section* findSection(std::string_view section);
    const Section* findSection(std::string_view section) const;
    void indexSections();
    bool lastLineIsBlank() const;

    std::vector<Section> m_sections { Section {} };
    // Case-folded section name -> index in m_sections of its first copy.
    std::unordered_map<std::string, size_t> m_sectionIndex;
    std::string m_lineEnd { "\n" };
};

}  // namespace platform
