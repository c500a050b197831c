// Joining paths with the platform's separator.
#pragma once

#include <string>

constexpr char PATH_SEPARATOR = '/';

// directory, then a separator unless it is empty or already ends in one, then name.
std::string joinPath(const std::string& directory, const std::string& name);
