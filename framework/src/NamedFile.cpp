#include "framework/NamedFile.h"

#include "framework/FileNameDialog.h"
#include "framework/Paths.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The target of a write: a symbolic link is followed, so the link stays and
// the file it names is replaced.
std::string resolveTarget(const std::string& name)
{
    char resolved[PATH_MAX];
    if (realpath(name.c_str(), resolved))
        return resolved;
    return name;
}

std::string directoryOf(const std::string& path)
{
    size_t slash = path.rfind(PATH_SEPARATOR);
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

mode_t permissionsFor(const std::string& target)
{
    struct stat info {};
    if (stat(target.c_str(), &info) == 0)
        return info.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

NamedFile::NamedFile() = default;

NamedFile::~NamedFile()
{
    // Owners close their streams; a stream still open here is a write that
    // never completed, and its temporary file must not be left behind.
    if (m_stream && !m_temporaryName.empty()) {
        std::fclose(m_stream);
        unlink(m_temporaryName.c_str());
    }
}

void NamedFile::setDefaults(const char* name, const char* extension)
{
    m_defaultName.assign(name);
    m_defaultExtension.assign(extension);
}

void NamedFile::setPath(const char* directory, const char* fileName)
{
    m_currentName.assign(joinPath(directory ? directory : "", fileName ? fileName : "").c_str());
}

const char* NamedFile::askName(LPCSTR title, HWND owner)
{
    if (!title)
        return m_currentName.text();

    char buffer[MAX_PATH_BYTES];
    const char* offered = m_currentName.text() ? m_currentName.text() : m_defaultName.text();
    std::snprintf(buffer, sizeof buffer, "%s", offered ? offered : "");

    FileNameDialog dialog(title, buffer, sizeof buffer);
    if (dialog.run("FILE_DLG", owner) != IDOK)
        return nullptr;

    std::string chosen = buffer;
    if (chosen.find('.') == std::string::npos && m_defaultExtension.text())
        chosen += m_defaultExtension.text();
    if (chosen.size() >= MAX_PATH_BYTES) {
        MessageBox(owner, "The file name is too long.", nullptr, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    setName(chosen.c_str());
    return m_currentName.text();
}

void NamedFile::setName(const char* text)
{
    m_currentName.assign(text);
    nameUnconfirmed = 1;
    modified = 0;
}

FILE* NamedFile::open(const char* mode, LPCSTR title, HWND owner)
{
    String remembered(m_currentName);
    FILE* stream = nullptr;
    bool allowed = false;

    if (mode && mode[0] == 'r') {
        allowed = askName(title, owner) != nullptr;
    } else if (mode && mode[0] == 'w') {
        allowed = m_currentName.text() != nullptr || askName(title, owner) != nullptr;
        if (allowed && nameUnconfirmed) {
            OFSTRUCT info;
            if (OpenFile(m_currentName.text(), &info, OF_EXIST) != HFILE_ERROR &&
                MessageBox(owner, "File already exists -- overwrite?", m_currentName.text(),
                           MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
                allowed = false;
        }
    }

    if (allowed) {
        stream = mode[0] == 'r' ? std::fopen(m_currentName.text(), mode) : openForWriting(mode, owner);
        if (stream)
            nameUnconfirmed = 0;
        else
            MessageBox(owner, "Could not open file!", m_currentName.text(), MB_OK | MB_ICONEXCLAMATION);
    }
    if (!stream)
        m_currentName = remembered;
    m_stream = stream;
    return stream;
}

FILE* NamedFile::openForWriting(const char* mode, HWND)
{
    std::string target = resolveTarget(m_currentName.text());
    // A file that may not be written fails the open, as it always has.
    if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0)
        return nullptr;
    std::string pattern = joinPath(directoryOf(target), ".nubrik-save-XXXXXX");
    int fd = mkstemp(pattern.data());
    if (fd < 0)
        return nullptr;
    FILE* stream = fdopen(fd, mode[1] == 'b' || (mode[1] && mode[2] == 'b') ? "wb" : "w");
    if (!stream) {
        ::close(fd);
        unlink(pattern.c_str());
        return nullptr;
    }
    m_temporaryName = pattern;
    m_targetName = target;
    return stream;
}

bool NamedFile::commitWrite()
{
    bool written = std::fflush(m_stream) == 0 && !std::ferror(m_stream) && fsync(fileno(m_stream)) == 0;
    if (written)
        written = fchmod(fileno(m_stream), permissionsFor(m_targetName)) == 0;
    bool closed = std::fclose(m_stream) == 0;
    if (written && closed && std::rename(m_temporaryName.c_str(), m_targetName.c_str()) == 0)
        return true;
    unlink(m_temporaryName.c_str());
    return false;
}

int NamedFile::close()
{
    if (!m_stream)
        return 0;
    int result = 0;
    if (!m_temporaryName.empty()) {
        result = commitWrite() ? 0 : EOF;
        m_temporaryName.clear();
        m_targetName.clear();
    } else {
        result = std::fclose(m_stream);
    }
    m_stream = nullptr;
    return result;
}
