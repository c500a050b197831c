/*
 * Edits a load= line held as a string and never touches win.ini itself: the caller reads the line
 * and writes back the result. Both edits test the length first and then look for an entry, and
 * when they change nothing they hand back the line as it came, with the outcome that says why.
 * Adding compares file names only, while removing needs the full path to match.
 */
#include "LoadLine.h"

#include <cstring>

namespace {

// strchr also finds the terminating zero of its string, so '\0' has to be ruled out separately.
bool isSeparator(char c) { return std::strchr(LOAD_SEPARATORS, c) != nullptr && c != '\0'; }

std::string fileNameOf(const std::string& entry)
{
    size_t slash = entry.rfind('/');
    return slash == std::string::npos ? entry : entry.substr(slash + 1);
}

bool hasEntryNamed(const std::string& line, const std::string& fileName)
{
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isSeparator(line[at]))
            ++at;
        size_t end = at;
        while (end < line.size() && !isSeparator(line[end]))
            ++end;
        if (end > at && fileNameOf(line.substr(at, end - at)) == fileName)
            return true;
        at = end;
    }
    return false;
}

// Where programPath stands as an entry of its own: at the start or after a
// separator, and followed by the end or a separator. A longer path that
// begins with it is another program.
size_t findEntry(const std::string& line, const std::string& programPath)
{
    if (programPath.empty())
        return std::string::npos;
    // A rejected match moves the search on by one character. For "/a/nubrik" in
    // "/a/nubrik2,/a/nubrik", the match at 0 is followed by '2' and fails; the one at 11 ends the
    // line and is taken.
    for (size_t at = line.find(programPath); at != std::string::npos; at = line.find(programPath, at + 1)) {
        size_t end = at + programPath.size();
        bool startsEntry = at == 0 || isSeparator(line[at - 1]);
        bool endsEntry = end == line.size() || isSeparator(line[end]);
        if (startsEntry && endsEntry)
            return at;
    }
    return std::string::npos;
}

LoadLineEdit unchanged(LoadLineEdit::Outcome outcome, const std::string& line) { return { outcome, line }; }

}  // namespace

LoadLineEdit addToLoadLine(const std::string& line, const std::string& programPath, const std::string& fileName)
{
    if (programPath.find_first_of(LOAD_SEPARATORS) != std::string::npos)
        return unchanged(LoadLineEdit::Outcome::Unnamable, line);
    if (line.size() >= LOAD_LINE_BUFFER)
        return unchanged(LoadLineEdit::Outcome::TooLong, line);
    if (!line.empty() && hasEntryNamed(line, fileName))
        return unchanged(LoadLineEdit::Outcome::AlreadyPresent, line);
    std::string extended = line.empty() ? programPath : line + "," + programPath;
    // The terminator needs a place too, so 15359 characters is the longest result accepted.
    if (extended.size() >= LOAD_LINE_BUFFER)
        return unchanged(LoadLineEdit::Outcome::TooLong, line);
    return { LoadLineEdit::Outcome::Changed, extended };
}

LoadLineEdit removeFromLoadLine(const std::string& line, const std::string& programPath)
{
    if (line.size() >= LOAD_LINE_BUFFER)
        return unchanged(LoadLineEdit::Outcome::TooLong, line);
    size_t at = findEntry(line, programPath);
    if (at == std::string::npos)
        return unchanged(LoadLineEdit::Outcome::NotPresent, line);
    std::string kept = line.substr(0, at);
    // From "a,b,c", removing b joins "a," and "c"; removing c leaves "a,b," and drops the last
    // comma.
    size_t after = at + programPath.size();
    if (after < line.size())
        kept += line.substr(after + 1);  // the separator after the entry goes with it
    else if (!kept.empty())
        kept.pop_back();  // the last entry: the separator in front of it goes
    return { LoadLineEdit::Outcome::Changed, kept };
}
