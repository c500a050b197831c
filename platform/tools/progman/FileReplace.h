// Writing the menu's files so that a desktop reading the folder at the same
// moment never sees half a file (temporary file + rename, AtomicFile). A
// symbolic link at the name is taken away first, never followed, so
// nothing outside the folder is written.
#pragma once

#include <string>

// folder must exist; name is a bare file name.
bool replaceFile(const std::string& folder, const std::string& name, const std::string& content);

// The folder and any missing parents; false when it is not a folder.
bool ensureFolder(const std::string& folder);
