/*
 * Prepares a folder and replaces one file in it, using the error_code overloads so that a
 * filesystem failure comes back as false instead of an exception.
 */
#include "FileReplace.h"

#include "system/AtomicFile.h"

#include <filesystem>

bool replaceFile(const std::string& folder, const std::string& name, const std::string& content)
{
    const std::string path = folder + "/" + name;
    std::error_code error;
    if (std::filesystem::is_symlink(path, error) && !std::filesystem::remove(path, error))
        return false;
    return platform::AtomicFile::replace(path, content);
}

bool ensureFolder(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories also returns false for a folder that was already there, so the folder
    // itself is asked.
    return std::filesystem::is_directory(folder, error);
}
