// The copy of the install: every file of the packing list from the source
// folder to the destination, or, when both are one folder, a check that
// each file is there.
#include "BusyCursor.h"
#include "Folders.h"
#include "InstallDialog.h"
#include "PackingListReader.h"

#include "framework/NamedFile.h"
#include "framework/Paths.h"

#include <cstdio>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr size_t CopyBlock = 15360;

// Program files stay runnable: the copy takes the source's permissions.
void keepPermissions(const std::string& source, const std::string& destination)
{
    struct stat info {};
    if (stat(source.c_str(), &info) == 0)
        chmod(destination.c_str(), info.st_mode & 0777);
}

bool copyStream(std::FILE* from, std::FILE* to)
{
    std::vector<char> block(CopyBlock);
    for (;;) {
        size_t got = std::fread(block.data(), 1, block.size(), from);
        if (got == 0)
            return std::feof(from) != 0 && std::ferror(from) == 0;
        if (std::fwrite(block.data(), 1, got, to) != got)
            return false;
    }
}

}  // namespace

int InstallDialog::copyFiles()
{
    bool copying = !sameFolder(source(), destination());
    NamedFile list;
    list.setPath(source(), "PACKING.LST");
    list.setLargestSize(PACKING_LIST_LIMIT);
    std::FILE* stream = list.open("rt", nullptr, dialogHandle());
    if (!stream) {
        MessageBox(dialogHandle(), "Could not open list of files to copy!", list.currentName(),
                   MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    PackingListReader reader(stream, dialogHandle(), list.currentName());
    bool ok = true;
    bool nonFatal = false;
    while (ok) {
        std::optional<PackingEntry> entry = reader.next();
        if (!entry)
            break;
        bool item = copying ? copyFile(entry->name.c_str()) != 0 : verifyFile(entry->name.c_str());
        if (!item && entry->required)
            ok = false;
        else if (!item)
            nonFatal = true;
    }
    // A list that broke off while read is no shorter list: what it did not
    // give was never copied.
    if (ok && std::ferror(stream)) {
        MessageBox(dialogHandle(), "Could not open list of files to copy!", list.currentName(),
                   MB_OK | MB_ICONEXCLAMATION);
        ok = false;
    }
    if (nonFatal)
        MessageBox(dialogHandle(),
                   "Non-fatal error encountered during installation. Some support files were not copied.",
                   productName().text(), MB_OK | MB_ICONINFORMATION);
    list.close();
    return ok ? 1 : 0;
}

bool InstallDialog::verifyFile(const char* name)
{
    std::string path = joinPath(source(), name);
    OFSTRUCT info;
    if (OpenFile(path.c_str(), &info, OF_EXIST) != HFILE_ERROR)
        return true;
    MessageBox(dialogHandle(), "Could not verify presence of program file.", path.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

int InstallDialog::copyFile(const char* name)
{
    BusyCursor busy(dialogHandle());
    std::string sourcePath = joinPath(source(), name);
    std::string destinationPath = joinPath(destination(), name);
    NamedFile from;
    from.setPath(source(), name);
    if (!from.open("rb", nullptr, dialogHandle()))
        return 0;
    NamedFile to;
    to.setPath(destination(), name);
    if (!to.open("wb", nullptr, dialogHandle())) {
        from.close();
        return 0;
    }
    // The copy goes to a temporary file beside the target and takes its
    // place only when whole; a failed one is dropped with the object, and
    // a file it would have replaced stays as it was.
    bool copied = copyStream(from.stream(), to.stream());
    from.close();
    if (copied)
        copied = to.close() == 0;
    if (!copied) {
        MessageBox(dialogHandle(), "Error writing file!", destinationPath.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    keepPermissions(sourcePath, destinationPath);
    return 1;
}
