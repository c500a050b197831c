#include "system/ProfileDocument.h"

#include <algorithm>

namespace platform {

namespace {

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
    return text.size() >= 2 && text.front() == text.back() && (text.front() == '"' || text.front() == '\'');
}

// Values that would lose blanks or quotes at their ends are written quoted.
std::string writtenValue(std::string_view value)
{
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
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

ProfileDocument::Line ProfileDocument::parseLine(std::string_view text)
{
    Line line;
    line.text = std::string(text);
    const std::string_view content = trimmed(text);
    if (content.empty() || content.front() == ';')
        return line;
    if (content.front() == '[') {
        const size_t close = content.find(']');
        if (close != std::string_view::npos) {
            line.kind = Line::Kind::Section;
            line.name = std::string(trimmed(content.substr(1, close - 1)));
        }
        return line;
    }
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

ProfileDocument ProfileDocument::parse(std::string_view bytes)
{
    ProfileDocument document;
    const size_t firstEnd = bytes.find('\n');
    if (firstEnd != std::string_view::npos && firstEnd > 0 && bytes[firstEnd - 1] == '\r')
        document.m_lineEnd = "\r\n";
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view text = bytes.substr(start, end - start);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        document.m_lines.push_back(parseLine(text));
        start = end + 1;
    }
    return document;
}

std::string ProfileDocument::serialize() const
{
    std::string bytes;
    for (const Line& line : m_lines) {
        bytes += line.text;
        bytes += m_lineEnd;
    }
    return bytes;
}

std::optional<size_t> ProfileDocument::findSection(std::string_view section) const
{
    for (size_t index = 0; index < m_lines.size(); ++index)
        if (m_lines[index].kind == Line::Kind::Section && sameName(m_lines[index].name, section))
            return index;
    return std::nullopt;
}

size_t ProfileDocument::sectionEnd(size_t header) const
{
    size_t index = header + 1;
    while (index < m_lines.size() && m_lines[index].kind != Line::Kind::Section)
        ++index;
    return index;
}

std::optional<size_t> ProfileDocument::findKey(size_t header, std::string_view key) const
{
    const size_t end = sectionEnd(header);
    for (size_t index = header + 1; index < end; ++index)
        if (m_lines[index].kind == Line::Kind::Entry && sameName(m_lines[index].name, key))
            return index;
    return std::nullopt;
}

std::optional<std::string> ProfileDocument::value(std::string_view section, std::string_view key) const
{
    const auto header = findSection(section);
    if (!header)
        return std::nullopt;
    const auto line = findKey(*header, key);
    if (!line)
        return std::nullopt;
    return m_lines[*line].value;
}

std::vector<std::string> ProfileDocument::sectionNames() const
{
    std::vector<std::string> names;
    for (const Line& line : m_lines) {
        if (line.kind != Line::Kind::Section)
            continue;
        const bool seen = std::any_of(names.begin(), names.end(), [&](const std::string& n) { return sameName(n, line.name); });
        if (!seen)
            names.push_back(line.name);
    }
    return names;
}

std::vector<std::string> ProfileDocument::keyNames(std::string_view section) const
{
    std::vector<std::string> names;
    const auto header = findSection(section);
    if (!header)
        return names;
    const size_t end = sectionEnd(*header);
    for (size_t index = *header + 1; index < end; ++index) {
        const Line& line = m_lines[index];
        if (line.kind != Line::Kind::Entry)
            continue;
        const bool seen = std::any_of(names.begin(), names.end(), [&](const std::string& n) { return sameName(n, line.name); });
        if (!seen)
            names.push_back(line.name);
    }
    return names;
}

ProfileDocument::Line ProfileDocument::entryLine(std::string_view key, std::string_view value)
{
    return parseLine(std::string(key) + "=" + writtenValue(value));
}

bool ProfileDocument::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string_view sectionName = trimmed(section);
    const std::string_view keyName = trimmed(key);
    if (sectionName.empty() || keyName.empty() || hasLineEnd(section) || hasLineEnd(key) || hasLineEnd(value)
        || sectionName.find(']') != std::string_view::npos || keyName.find('=') != std::string_view::npos
        || keyName.front() == ';' || keyName.front() == '[')
        return false;

    auto header = findSection(sectionName);
    if (!header) {
        if (!m_lines.empty() && !trimmed(m_lines.back().text).empty())
            m_lines.push_back(parseLine(""));
        m_lines.push_back(parseLine("[" + std::string(sectionName) + "]"));
        m_lines.push_back(entryLine(keyName, value));
        return true;
    }
    if (const auto line = findKey(*header, keyName)) {
        // The key keeps the spelling it has in the file.
        m_lines[*line] = entryLine(m_lines[*line].name, value);
        return true;
    }
    // A new key goes after the section's last non-blank line, so that the
    // blank line that separates it from the next section stays in place.
    size_t insertAt = sectionEnd(*header);
    while (insertAt > *header + 1 && trimmed(m_lines[insertAt - 1].text).empty())
        --insertAt;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entryLine(keyName, value));
    return true;
}

void ProfileDocument::removeKey(std::string_view section, std::string_view key)
{
    const auto header = findSection(trimmed(section));
    if (!header)
        return;
    while (const auto line = findKey(*header, trimmed(key)))
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*line));
}

void ProfileDocument::removeSection(std::string_view section)
{
    while (const auto header = findSection(trimmed(section))) {
        size_t end = sectionEnd(*header);
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*header),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(end));
    }
}

}  // namespace platform
