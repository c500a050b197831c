// A file with a name: default name and extension, the dialog that asks for
// a name, and the opening of a stream with the overwrite question.
//
// Writing is safe: a stream opened for writing goes to a temporary file
// beside the target, and close() puts it in place only when every byte
// was written, so a failed save never damages the file it replaces. Only
// regular files are read or replaced: a named pipe or a device is refused
// with the usual message and never waited on.
#pragma once

#include "framework/String.h"

#include <cstdio>
#include <limits>
#include <memory>
#include <sys/types.h>

namespace platform {
class ReplacementFile;
}

class NamedFile {
public:
    NamedFile();
    ~NamedFile();
    NamedFile(const NamedFile&) = delete;
    NamedFile& operator=(const NamedFile&) = delete;

    void setDefaults(const char* name, const char* extension);
    // A file larger than this is refused when opened for reading. Files
    // of any size open until a reader of one kind of file sets its limit.
    void setLargestSize(off_t bytes) { m_largestSize = bytes; }
    // Joins directory and file name with the path separator.
    void setPath(const char* directory, const char* fileName);
    // With a null title: the current name without a dialog. Otherwise asks;
    // null when the dialog was cancelled.
    const char* askName(LPCSTR title, HWND owner);
    void setName(const char* text);
    // mode starts with 'r' or 'w'; title is the dialog caption or null for none.
    FILE* open(const char* mode, LPCSTR title, HWND owner);
    // 0 when the stream closed (and a written file was put in place), EOF
    // when there was no stream or the data could not be written.
    int close();

    const char* currentName() const { return m_currentName.text(); }
    const String& defaultName() const { return m_defaultName; }
    const String& defaultExtension() const { return m_defaultExtension; }
    FILE* stream() const { return m_stream; }
    // The last open() showed "Could not open file!": the name was chosen
    // and allowed, but the file could not be opened.
    bool openFailed() const { return m_openFailed; }

    WORD nameUnconfirmed { 1 };
    WORD modified { 0 };

private:
    FILE* openForReading();
    FILE* openForWriting();
    bool commitWrite();

    String m_defaultName;
    String m_defaultExtension;
    FILE* m_stream { nullptr };
    String m_currentName;
    off_t m_largestSize { std::numeric_limits<off_t>::max() };
    bool m_openFailed { false };
    // Where a write goes until close() commits it.
    std::unique_ptr<platform::ReplacementFile> m_replacement;
};
