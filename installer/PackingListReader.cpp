/*
 * Walks a packing list from the stream's current position and hands back only the lines that name
 * a file. next() passes over blank lines silently and shows a message box for each faulty one
 * before it reads on; readAll() repeats next() to the end. The stream and the path are borrowed,
 * so both must outlive the reader, and closing the stream is left to the caller.
 */
#include "PackingListReader.h"

#include <string>

namespace {

// Enough of the line to recognise it in the message.
std::string excerpt(const std::string& line)
{
    constexpr size_t Shown = 60;
    return line.size() <= Shown ? line : line.substr(0, Shown) + "...";
}

}  // namespace

PackingListReader::PackingListReader(std::FILE* stream, HWND owner, const char* listPath)
    : m_stream(stream)
    , m_owner(owner)
    , m_listPath(listPath)
{
}

std::optional<PackingEntry> PackingListReader::next()
{
    while (std::optional<std::string> line = readPackingLine(m_stream)) {
        // Blank and skipped lines count too, so the number matches the line in the file.
        ++m_lineNumber;
        PackingLine parsed = parsePackingLine(*line);
        if (parsed.kind == PackingLine::Kind::Entry)
            return std::move(parsed.entry);
        if (parsed.kind != PackingLine::Kind::Blank)
            reportSkipped(*line, parsed.kind);
    }
    return std::nullopt;
}

std::vector<PackingEntry> PackingListReader::readAll()
{
    std::vector<PackingEntry> entries;
    while (std::optional<PackingEntry> entry = next())
        entries.push_back(std::move(*entry));
    return entries;
}

void PackingListReader::reportSkipped(const std::string& line, PackingLine::Kind kind) const
{
    std::string text = "Line " + std::to_string(m_lineNumber) + " of the list of files was skipped: " +
                       packingLineProblem(kind) + ".\n\n\"" + excerpt(line) + "\"";
    MessageBox(m_owner, text.c_str(), m_listPath, MB_OK | MB_ICONEXCLAMATION);
}
