// A help file: topics found by key, each a title and paragraphs.
//
// The format is plain UTF-8 text. A line "#topic <key>" starts a topic and
// the next line that is not empty is its title; a line that starts with
// "# " is a comment; paragraphs are separated by empty lines, and a line
// that starts with "  " (two spaces) is kept as it stands (examples, tables).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HelpTopic {
    std::string key;
    std::string title;
    std::vector<std::string> paragraphs;
};

struct LoadedHelpFile;

class HelpFile {
public:
    // No help file of ours comes near this; a larger one is refused unread.
    static constexpr long long largestFile = 16 << 20;

    // Only a regular file is read: a named pipe is refused, never waited on.
    static LoadedHelpFile load(const std::string& path);
    static HelpFile parse(std::string_view text);

    // Keys match without regard to case; null when there is no such topic.
    const HelpTopic* find(std::string_view key) const;
    const std::vector<HelpTopic>& topics() const { return m_topics; }

private:
    std::vector<HelpTopic> m_topics;
};

struct LoadedHelpFile {
    enum class Problem { None, CannotOpen, Damaged };
    std::optional<HelpFile> file;
    Problem problem { Problem::None };
};
