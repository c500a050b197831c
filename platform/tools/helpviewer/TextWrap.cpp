/*
 * Fills each line with as many words as the measure allows and returns the lines; a paragraph
 * without words gives none.
 */
#include "helpviewer/TextWrap.h"

#include <sstream>

std::vector<std::string> wrapText(const std::string& paragraph, int width,
                                  const std::function<int(const std::string&)>& measure)
{
    std::vector<std::string> lines;
    std::istringstream words(paragraph);
    std::string word;
    std::string line;
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + ' ' + word;
        // An empty line takes any word unmeasured; otherwise a word wider than the width would
        // push an empty line first.
        if (line.empty() || measure(longer) <= width) {
            line = longer;
            continue;
        }
        lines.push_back(line);
        line = word;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}
