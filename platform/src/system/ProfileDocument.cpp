/*
 * Keeps an INI text as lines grouped into sections, so that an edit leaves the text of all other
 * lines as it was read. parse() feeds each line through parseLine() and appendLine(), and
 * serialize() writes the stored texts back. The first section is special: it holds the lines
 * before any header and has no name. Lookups go through indexes of positions under lower-case
 * names, one for the sections and one for the keys in each section. Additions must extend these
 * indexes and removals rebuild them, or lookups would land on the wrong line.
 */
#include "system/ProfileDocument.h"

#include <algorithm>
#include <unordered_set>

namespace platform {

namespace {

// A newline is not in the list because parse() splits on it and setValue() refuses it.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isQuoted(std::string_view text)
{
    // The size check keeps a lone quote, which is both first and last character, from counting as
    // a pair.
    return text.size() >= 2 && text.front() == text.back() && (text.front() == '"' || text.front() == '\'');
}

// Values that would lose blanks or quotes at their ends are written quoted.
std::string writtenValue(std::string_view value)
{
    // parseLine() strips one pair of quotes, so a value that already has a pair gets a second one:
    // 'x' is written as "'x'" and reads back as 'x'.
    const bool needsQuotes = !value.empty() && (isBlank(value.front()) || isBlank(value.back()) || isQuoted(value));
    return needsQuotes ? "\"" + std::string(value) + "\"" : std::string(value);
}

bool hasLineEnd(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

bool ProfileDocument::sameName(std::string_view a, std::string_view b)
{
    // Only A to Z are folded, whatever the locale; other bytes must match exactly. Names of
    // different length are never equal.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

ProfileDocument::Line ProfileDocument::parseLine(std::string_view text)
{
    Line line;
    // The raw text is kept beside the parsed parts because serialize() writes it; comments and
    // lines that make no sense thus survive.
    line.text = std::string(text);
    const std::string_view content = trimmed(text);
    if (content.empty() || content.front() == ';')
        return line;
    if (content.front() == '[') {
        // "[ Fonts ] x" names the section "Fonts". Without the closing bracket the line is kept as
        // plain text and opens no section.
        const size_t close = content.find(']');
        if (close != std::string_view::npos) {
            line.kind = Line::Kind::Section;
            line.name = std::string(trimmed(content.substr(1, close - 1)));
        }
        return line;
    }
    // The first equals sign splits the line: "a=b=c" is key "a" with value "b=c". A line such as
    // "=x", with no key, stays plain text.
    const size_t equals = content.find('=');
    if (equals == std::string_view::npos || trimmed(content.substr(0, equals)).empty())
        return line;
    line.kind = Line::Kind::Entry;
    line.name = std::string(trimmed(content.substr(0, equals)));
    std::string_view value = trimmed(content.substr(equals + 1));
    if (isQuoted(value))
        value = value.substr(1, value.size() - 2);
    line.value = std::string(value);
    return line;
}

std::string ProfileDocument::folded(std::string_view name)
{
    std::string result(name);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

void ProfileDocument::Section::indexKeys()
{
    keys.clear();
    for (size_t index = 0; index < lines.size(); ++index) {
        // emplace leaves an existing key alone, so a repeated key stays indexed at its first
        // entry, the one value() reads and setValue() changes.
        if (lines[index].kind == Line::Kind::Entry)
            keys.emplace(folded(lines[index].name), index);
    }
}

void ProfileDocument::indexSections()
{
    m_sectionIndex.clear();
    for (size_t index = 1; index < m_sections.size(); ++index)
        m_sectionIndex.emplace(folded(m_sections[index].header.name), index);
}

void ProfileDocument::appendLine(Line line)
{
    if (line.kind == Line::Kind::Section) {
        // The size before the push is the position the new section is about to take.
        m_sectionIndex.emplace(folded(line.name), m_sections.size());
        m_sections.push_back(Section { std::move(line), {}, {} });
        return;
    }
    Section& section = m_sections.back();
    if (line.kind == Line::Kind::Entry)
        section.keys.emplace(folded(line.name), section.lines.size());
    section.lines.push_back(std::move(line));
}

ProfileDocument ProfileDocument::parse(std::string_view bytes)
{
    ProfileDocument document;
    const size_t firstEnd = bytes.find('\n');
    // The first line alone decides the line end for the whole text, so a file with mixed ends is
    // written back with one kind.
    if (firstEnd != std::string_view::npos && firstEnd > 0 && bytes[firstEnd - 1] == '\r')
        document.m_lineEnd = "\r\n";
    size_t start = 0;
    // A final newline adds no empty line: "a\n" is one line. Since serialize() ends each line, a
    // text without a final newline gains one.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view text = bytes.substr(start, end - start);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        document.appendLine(parseLine(text));
        start = end + 1;
    }
    return document;
}

std::string ProfileDocument::serialize() const
{
    std::string bytes;
    for (size_t index = 0; index < m_sections.size(); ++index) {
        if (index > 0)
            bytes.append(m_sections[index].header.text).append(m_lineEnd);
        for (const Line& line : m_sections[index].lines)
            bytes.append(line.text).append(m_lineEnd);
    }
    return bytes;
}

const ProfileDocument::Section* ProfileDocument::findSection(std::string_view section) const
{
    const auto found = m_sectionIndex.find(folded(section));
    // The pointer leads into m_sections and is no longer valid once a section is added or removed.
    return found == m_sectionIndex.end() ? nullptr : &m_sections[found->second];
}

ProfileDocument::Section* ProfileDocument::findSection(std::string_view section)
{
    const auto found = m_sectionIndex.find(folded(section));
    return found == m_sectionIndex.end() ? nullptr : &m_sections[found->second];
}

std::optional<std::string> ProfileDocument::value(std::string_view section, std::string_view key) const
{
    const Section* found = findSection(section);
    if (!found)
        return std::nullopt;
    const auto line = found->keys.find(folded(key));
    if (line == found->keys.end())
        return std::nullopt;
    return found->lines[line->second].value;
}

std::vector<std::string> ProfileDocument::sectionNames() const
{
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (size_t index = 1; index < m_sections.size(); ++index) {
        const std::string& name = m_sections[index].header.name;
        // Sections that share a name are listed once, in the spelling of the first.
        if (seen.insert(folded(name)).second)
            names.push_back(name);
    }
    return names;
}

std::vector<std::string> ProfileDocument::keyNames(std::string_view section) const
{
    std::vector<std::string> names;
    const Section* found = findSection(section);
    if (!found)
        return names;
    // Each key's first entry, in the order of the file.
    for (size_t index = 0; index < found->lines.size(); ++index) {
        const Line& line = found->lines[index];
        // A repeated key has another position than the indexed one: of "A=1" and "a=2" only "A" is
        // listed.
        if (line.kind == Line::Kind::Entry && found->keys.at(folded(line.name)) == index)
            names.push_back(line.name);
    }
    return names;
}

ProfileDocument::Line ProfileDocument::entryLine(std::string_view key, std::string_view value)
{
    // Going through parseLine() makes the stored name and value the same as a later read of the
    // file will give.
    return parseLine(std::string(key) + "=" + writtenValue(value));
}

bool ProfileDocument::lastLineIsBlank() const
{
    const Section& last = m_sections.back();
    if (!last.lines.empty())
        return trimmed(last.lines.back().text).empty();
    // A header of its own, or a document without a line.
    return m_sections.size() == 1;
}

bool ProfileDocument::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view sectionName = trimmed(section);
    const std::string_view keyName = trimmed(key);
    // Each form refused here would read back as something else: a line end would make two lines, a
    // bracket would cut the section name short, an equals sign would split the key, and a leading
    // ";" or "[" would hide the entry.
    if (sectionName.empty() || keyName.empty() || hasLineEnd(section) || hasLineEnd(key) || hasLineEnd(value)
        || sectionName.find(']') != std::string_view::npos || keyName.find('=') != std::string_view::npos
        || keyName.front() == ';' || keyName.front() == '[')
        return false;

    Section* found = findSection(sectionName);
    if (!found) {
        // A blank line sets the new section apart, but an empty document does not start with one.
        if (!lastLineIsBlank())
            appendLine(parseLine(""));
        appendLine(parseLine("[" + std::string(sectionName) + "]"));
        appendLine(entryLine(keyName, value));
        return true;
    }
    if (const auto line = found->keys.find(folded(keyName)); line != found->keys.end()) {
        // The key keeps the spelling it has in the file.
        Line& entry = found->lines[line->second];
        // The line is replaced in place, so no position in the index changes.
        entry = entryLine(entry.name, value);
        return true;
    }
    // A new key goes after the section's last non-blank line, so that the
    // blank line that separates it from the next section stays in place.
    // Only blank lines move, so the index of every entry stays.
    size_t insertAt = found->lines.size();
    while (insertAt > 0 && trimmed(found->lines[insertAt - 1].text).empty())
        --insertAt;
    found->lines.insert(found->lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entryLine(keyName, value));
    found->keys.emplace(folded(keyName), insertAt);
    return true;
}

void ProfileDocument::removeKey(std::string_view section, std::string_view key)
{
    Section* found = findSection(trimmed(section));
    if (!found || !found->keys.count(folded(trimmed(key))))
        return;
    const std::string name = folded(trimmed(key));
    // Repeated entries go too; otherwise the next one would come to light as the key's value.
    std::erase_if(found->lines, [&](const Line& line) { return line.kind == Line::Kind::Entry && folded(line.name) == name; });
    // The lines after a removed one have moved up, so the stored positions are rebuilt.
    found->indexKeys();
}

void ProfileDocument::removeSection(std::string_view section)
{
    const std::string name = folded(trimmed(section));
    if (!m_sectionIndex.count(name))
        return;
    // The lines before the first header are no section and always stay.
    const auto named = [&](const Section& candidate) { return folded(candidate.header.name) == name; };
    // Takes out all sections of that name, not just the one the index leads to.
    m_sections.erase(std::remove_if(m_sections.begin() + 1, m_sections.end(), named), m_sections.end());
    indexSections();
}

}  // namespace platform
