/*
 * Builds topics from a help file's text and finds them by key. load reads the bytes and passes
 * them to parse, which cuts them into lines and feeds each topic's lines to a TopicBuilder of its
 * own. A builder is finished when the next topic starts or the text ends, so topics keep the
 * file's order. find scans in that order, and the first of two equal keys wins.
 */
#include "helpviewer/HelpFile.h"

#include "platform/FileAccess.h"


namespace {

bool sameKey(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, which UTF-8 bytes above 127 are where
        // char is signed.
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (std::tolower(x) != std::tolower(y))
            return false;
    }
    return true;
}

std::string_view trimmed(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line;
}

// Collects the lines of one topic into its title and paragraphs.
class TopicBuilder {
public:
    explicit TopicBuilder(std::string key) { m_topic.key = std::move(key); }

    void addLine(std::string_view line)
    {
        std::string_view text = trimmed(line);
        if (m_topic.title.empty()) {
            if (!text.empty())
                m_topic.title = text;
            return;
        }
        if (text.empty()) {
            endParagraph();
            return;
        }
        // The untrimmed line is tested here, since text has lost its indent. The two spaces stay
        // in the stored paragraph, and HelpWindow::wrapTopic knows kept lines by them; joined
        // paragraphs start with trimmed text and cannot be mistaken for one.
        if (line.substr(0, 2) == "  ") {
            endParagraph();
            std::string_view kept = line;
            while (!kept.empty() && kept.back() == '\r')
                kept.remove_suffix(1);
            m_topic.paragraphs.emplace_back(kept);
            return;
        }
        if (!m_paragraph.empty())
            m_paragraph += ' ';
        m_paragraph += text;
    }

    HelpTopic finish()
    {
        endParagraph();
        return std::move(m_topic);
    }

private:
    void endParagraph()
    {
        if (!m_paragraph.empty())
            m_topic.paragraphs.push_back(std::move(m_paragraph));
        // A moved-from string has no set value, so it is emptied for the next paragraph.
        m_paragraph.clear();
    }

    HelpTopic m_topic;
    std::string m_paragraph;
};

}  // namespace

LoadedHelpFile HelpFile::load(const std::string& path)
{
    const platform::FileContent content = platform::readRegularFile(path, largestFile);
    if (!content.bytes)
        return { std::nullopt, LoadedHelpFile::Problem::CannotOpen };
    // Text with a zero byte in it, or without a single topic, is not a help
    // file (a cut copy, another program's file under this name).
    HelpFile file = parse(*content.bytes);
    if (content.bytes->find('\0') != std::string::npos || file.topics().empty())
        return { std::nullopt, LoadedHelpFile::Problem::Damaged };
    return { std::move(file), LoadedHelpFile::Problem::None };
}

HelpFile HelpFile::parse(std::string_view text)
{
    HelpFile file;
    std::optional<TopicBuilder> current;
    size_t start = 0;
    // With start equal to the size, substr still gives an empty line: "a" with a line end yields
    // "a" and then "".
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Lines before the first topic are dropped, as no builder exists yet.
        if (line.substr(0, 7) == "#topic ") {
            if (current)
                file.m_topics.push_back(current->finish());
            current.emplace(std::string(trimmed(line.substr(7))));
        } else if (line.substr(0, 2) == "# " || line == "#") {
            // A comment.
        } else if (current) {
            current->addLine(line);
        }
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    if (current)
        file.m_topics.push_back(current->finish());
    return file;
}

const HelpTopic* HelpFile::find(std::string_view key) const
{
    for (const HelpTopic& topic : m_topics) {
        if (sameKey(topic.key, key))
            return &topic;
    }
    return nullptr;
}
