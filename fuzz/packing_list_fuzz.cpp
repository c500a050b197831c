// Runs the packing-list reader and the load= line editing of the install
// and the removal over arbitrary bytes. A name taken from the list never
// leads out of the program's folder and never exceeds its limit; an edit
// never cuts the line, and taking out what the install added gives the
// line back.
#include "LoadLine.h"
#include "PackingList.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void readList(std::string bytes)
{
    std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "r");
    if (!stream)
        return;
    while (std::optional<std::string> line = readPackingLine(stream)) {
        check(line->find('\n') == std::string::npos);
        PackingLine parsed = parsePackingLine(*line);
        if (parsed.kind != PackingLine::Kind::Entry)
            continue;
        const std::string& name = parsed.entry.name;
        check(!name.empty() && name.size() <= PACKING_NAME_LIMIT);
        check(name.front() != '/');
        check(name != ".." && name.rfind("../", 0) != 0 && name.find("/../") == std::string::npos);
        check(name.size() < 3 || name.compare(name.size() - 3, 3, "/..") != 0);
        for (char c : name)
            check(!std::isspace(static_cast<unsigned char>(c)));
        check(line->find(name) != std::string::npos);
    }
    std::fclose(stream);
}

void editLoadLine(const std::string& line, const std::string& programPath)
{
    LoadLineEdit added = addToLoadLine(line, programPath, "nubrik");
    if (added.outcome == LoadLineEdit::Outcome::Changed) {
        check(added.line.size() < LOAD_LINE_BUFFER);
        check(added.line == (line.empty() ? programPath : line + "," + programPath));
        LoadLineEdit removed = removeFromLoadLine(added.line, programPath);
        check(removed.outcome == LoadLineEdit::Outcome::Changed);
        check(removed.line == line);
    } else {
        check(added.line == line);
    }

    LoadLineEdit removed = removeFromLoadLine(line, programPath);
    if (removed.outcome == LoadLineEdit::Outcome::Changed)
        check(removed.line.size() < line.size() && removed.line.size() + programPath.size() + 1 >= line.size());
    else
        check(removed.line == line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    readList(bytes);

    // The first line is the load= line; the second, when there is one, the
    // installed folder.
    size_t end = bytes.find('\n');
    std::string line = bytes.substr(0, end);
    std::string folder = "/home/user/Nubrik";
    if (end != std::string::npos) {
        std::string rest = bytes.substr(end + 1);
        std::string given = rest.substr(0, rest.find('\n'));
        if (!given.empty() && given.find_first_of(LOAD_SEPARATORS) == std::string::npos)
            folder = given;
    }
    editLoadLine(line, folder + "/nubrik");
    return 0;
}
