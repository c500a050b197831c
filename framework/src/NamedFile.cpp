#include "framework/NamedFile.h"

#include "framework/FileNameDialog.h"
#include "framework/Paths.h"
#include "platform/FileAccess.h"
#include "platform/FileSystem.h"
#include "platform/ReplacementFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// The streams of a NamedFile read and write through the layer's file
// system, so that every call of a load or a save can be made to fail.
ssize_t readFromFile(void* cookie, char* buffer, size_t size)
{
    const int fd = static_cast<int>(reinterpret_cast<intptr_t>(cookie));
    for (;;) {
        const ssize_t got = platform::fileSystem().read(fd, buffer, size);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

// A short write is carried on; only a real failure reaches the stream.
ssize_t writeToFile(void* cookie, const char* data, size_t size)
{
    const int fd = static_cast<int>(reinterpret_cast<intptr_t>(cookie));
    return platform::writeAll(fd, data, size) ? static_cast<ssize_t>(size) : -1;
}

int closeReadFile(void* cookie)
{
    return platform::fileSystem().close(static_cast<int>(reinterpret_cast<intptr_t>(cookie)));
}

// The replacement file owns the descriptor of a write and closes it on commit.
int leaveOpen(void*)
{
    return 0;
}

FILE* streamOn(int fd, const char* mode, cookie_io_functions_t functions)
{
    return fopencookie(reinterpret_cast<void*>(static_cast<intptr_t>(fd)), mode, functions);
}

}  // namespace

NamedFile::NamedFile() = default;

NamedFile::~NamedFile()
{
    // Owners close their streams; a stream still open here is a write that
    // never completed, and its temporary file must not be left behind.
    if (m_stream)
        std::fclose(m_stream);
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

    // The extension goes by what was typed: a home folder with a point in
    // its name must not keep "~/prices" from becoming "prices.QX". A lone
    // "~" names the folder itself.
    const std::string typed = buffer;
    std::string chosen = platform::expandHome(typed);
    if (typed.find('.') == std::string::npos && typed != "~" && m_defaultExtension.text())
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

    m_openFailed = false;
    if (allowed) {
        stream = mode[0] == 'r' ? openForReading() : openForWriting();
        m_openFailed = stream == nullptr;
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

FILE* NamedFile::openForReading()
{
    const platform::OpenedFile file = platform::openRegularFile(m_currentName.text(), m_largestSize);
    if (file.fd < 0)
        return nullptr;
    FILE* stream = streamOn(file.fd, "rb", { readFromFile, nullptr, nullptr, closeReadFile });
    if (!stream)
        platform::fileSystem().close(file.fd);
    return stream;
}

FILE* NamedFile::openForWriting()
{
    // A target that is not a regular file, or may not be written, fails the open.
    auto replacement = std::make_unique<platform::ReplacementFile>(m_currentName.text());
    if (!replacement->isOpen())
        return nullptr;
    FILE* stream = streamOn(replacement->fd(), "wb", { nullptr, writeToFile, nullptr, leaveOpen });
    if (stream)
        m_replacement = std::move(replacement);
    return stream;
}

bool NamedFile::commitWrite()
{
    const bool written = std::fflush(m_stream) == 0 && !std::ferror(m_stream);
    const bool closed = std::fclose(m_stream) == 0;
    const bool committed = written && closed && m_replacement->commit();
    m_replacement.reset();  // removes the temporary file of a failed write
    return committed;
}

int NamedFile::close()
{
    if (!m_stream)
        return 0;
    const int result = m_replacement ? (commitWrite() ? 0 : EOF) : std::fclose(m_stream);
    m_stream = nullptr;
    return result;
}
