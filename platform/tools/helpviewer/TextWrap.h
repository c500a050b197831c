// Breaks a paragraph into lines no wider than a width, at spaces; a word
// wider than the whole width stands on a line of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

std::vector<std::string> wrapText(const std::string& paragraph, int width,
                                  const std::function<int(const std::string&)>& measure);
