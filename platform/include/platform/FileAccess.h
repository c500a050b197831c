// Reading files that may be anything: every file is opened without
// blocking (a named pipe or a device never makes the program wait for a
// writer), must be a regular file, and may be refused by its size before a
// byte of it is read.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace platform {

enum class FileProblem {
    None,
    Missing,
    Unreadable,  // no permission, a read error
    NotRegular,  // a folder, a named pipe, a device
    TooLarge,    // larger than any valid file of its kind
};

struct OpenedFile {
    int fd { -1 };  // closed by the caller, through fileSystem()
    FileProblem problem { FileProblem::None };
};

// Opens path for reading; fd is -1 and problem says why when it cannot be read.
OpenedFile openRegularFile(const std::string& path, off_t largest);

struct FileContent {
    std::optional<std::string> bytes;
    FileProblem problem { FileProblem::None };
};

FileContent readRegularFile(const std::string& path, off_t largest);

// Writes every byte, going on after short writes and interrupted calls.
bool writeAll(int fd, const char* data, size_t size);

// The home folder stands for a leading "~/" and a lone "~", as in a shell.
std::string expandHome(const std::string& name);

}  // namespace platform
