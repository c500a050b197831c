// What the installer asks of the file system about folders.
#pragma once

#include <string>

bool isFolder(const std::string& path);

// Whether both names lead to one folder, however they are spelt: a trailing
// '/', "." and ".." steps, a symbolic link or a relative form. Copying a
// folder's files onto themselves would empty them.
bool sameFolder(const std::string& first, const std::string& second);

// Whether the folder that would hold path (after following every symbolic
// link on the way) is folder itself or lies inside it. A removal deletes
// nothing elsewhere, whatever links the installed folder holds.
bool parentLiesInside(const std::string& path, const std::string& folder);

// The current working directory, or empty when it cannot be had.
std::string currentFolder();

// The user's home folder joined with name: where a new installation goes.
std::string homeFolderEntry(const std::string& name);
