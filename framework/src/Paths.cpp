/*
 * Joins by plain concatenation: "a" or "a/" with "b" gives "a/b".
 */
#include "framework/Paths.h"

std::string joinPath(const std::string& directory, const std::string& name)
{
    if (directory.empty())
        return name;
    if (directory.back() == PATH_SEPARATOR)
        return directory + name;
    return directory + PATH_SEPARATOR + name;
}
