// Reading a packing list as the install and the removal do: every line
// that names a file, and a message for each line that is skipped.
#pragma once

#include "PackingList.h"

#include "platform/Api.h"

#include <cstdio>
#include <optional>
#include <vector>

class PackingListReader {
public:
    // Messages are owned by owner and captioned with the list's path.
    PackingListReader(std::FILE* stream, HWND owner, const char* listPath);

    // The next line that names a file; nothing at the end of the list.
    std::optional<PackingEntry> next();
    std::vector<PackingEntry> readAll();

private:
    void reportSkipped(const std::string& line, PackingLine::Kind kind) const;

    std::FILE* m_stream;
    HWND m_owner;
    const char* m_listPath;
    int m_lineNumber { 0 };
};
