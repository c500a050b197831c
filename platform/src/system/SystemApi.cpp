// Files, the Windows directory, version, time and programs.
#include "layer/LayerState.h"
#include "platform/System.h"
#include "system/SystemState.h"

#include "layer/Backend.h"
#include "system/HelpLauncher.h"
#include "system/ProgramLauncher.h"
#include "system/ServiceSettings.h"
#include "system/WindowsDirectory.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Maps old Windows system calls onto POSIX calls and the layer's own helpers, turning their
// results into the return values callers expect. A version and a help recorder kept in the layer's
// system state override what GetVersion reports and where WinHelp sends its request. Both are
// reached through layer().system, which must exist before a setter or either call runs.
constexpr DWORD version310 = 0x0A03;
constexpr WORD errorFileNotFound = 2;
constexpr WORD errorAccessDenied = 5;
constexpr WORD errorPathTooLong = 206;

std::optional<DWORD>& reportedVersion() { return platform::layer().system->reportedVersion; }

std::function<void(const platform::HelpRequest&)>& helpRecorder() { return platform::layer().system->helpRecorder; }

// Stores the code only when the caller passed a record, and returns HFILE_ERROR so that OpenFile
// can fail in one expression.
int fileError(OFSTRUCT* info, WORD code)
{
    if (info)
        info->nErrCode = code;
    return HFILE_ERROR;
}

}  // namespace

namespace platform {

void setHelpRecorder(std::function<void(const HelpRequest&)> recorder)
{
    helpRecorder() = std::move(recorder);
}

void setReportedVersion(std::optional<DWORD> version)
{
    reportedVersion() = version;
}

}  // namespace platform

// No file stays open: OF_EXIST and the plain modes test that the file is
// there (and may be read or written), OF_DELETE removes it.
int OpenFile(LPCSTR fileName, OFSTRUCT* info, UINT style)
{
    if (fileName == nullptr || *fileName == '\0')
        return fileError(info, errorFileNotFound);
    const size_t length = std::strlen(fileName);
    if (length >= static_cast<size_t>(MAX_PATH_BYTES))
        return fileError(info, errorPathTooLong);
    // Filled before the file is touched, so a later failure still leaves the path in the record.
    // The two early failures above set nErrCode alone.
    if (info) {
        info->cBytes = sizeof(OFSTRUCT) > 255 ? 255 : static_cast<BYTE>(sizeof(OFSTRUCT));
        info->fFixedDisk = 1;
        info->nErrCode = 0;
        std::memcpy(info->szPathName, fileName, length + 1);
    }
    // Deletion comes before the other modes, so OF_DELETE wins when combined with OF_EXIST. errno
    // is read only after unlink has failed.
    if (style & OF_DELETE)
        return ::unlink(fileName) == 0 ? 1 : fileError(info, errno == ENOENT ? errorFileNotFound : errorAccessDenied);
    struct stat status {};
    if (::stat(fileName, &status) != 0 || S_ISDIR(status.st_mode))
        return fileError(info, errorFileNotFound);
    if (style & OF_EXIST)
        return 1;
    // OF_READWRITE is tested first because it needs both rights; with neither flag set, reading is
    // what gets tested.
    const int access = (style & OF_READWRITE) ? R_OK | W_OK : (style & OF_WRITE) ? W_OK : R_OK;
    return ::access(fileName, access) == 0 ? 1 : fileError(info, errorAccessDenied);
}

UINT GetWindowsDirectory(LPSTR buffer, UINT size)
{
    const auto directory = platform::WindowsDirectory::path();
    if (!directory)
        return 0;
    // The two results differ by the terminator: a 10-byte path returns 11 when size is 10, and is
    // copied and returns 10 when size is 11.
    if (buffer == nullptr || directory->size() + 1 > size) {
        // Never a cut path, and never stale bytes taken for one.
        if (buffer != nullptr && size > 0)
            buffer[0] = '\0';
        return static_cast<UINT>(directory->size() + 1);
    }
    std::memcpy(buffer, directory->c_str(), directory->size() + 1);
    return static_cast<UINT>(directory->size());
}

DWORD GetVersion()
{
    // The low byte is the major version and the next the minor: 0x0A03 reads as 3 and 10.
    return reportedVersion().value_or(version310);
}

DWORD GetTickCount()
{
    if (platform::hasBackend())
        return platform::backend().tickCount();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

DWORD GetCurrentTime()
{
    return GetTickCount();
}

UINT WinExec(LPCSTR commandLine, UINT showCommand)
{
    if (commandLine == nullptr)
        return platform::ProgramLauncher::fileNotFound;
    return static_cast<UINT>(platform::ProgramLauncher::run(commandLine, showCommand));
}

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE)
{
    return proc;
}

void FreeProcInstance(FARPROC) {}

BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data)
{
    platform::HelpRequest request;
    request.owner = owner;
    request.file = helpFile ? helpFile : "";
    request.command = command;
    if (command == HELP_KEY && data != 0)
        request.key = reinterpret_cast<LPCSTR>(data);
    // Checked before the recorder, so an overlong name fails in the same way with or without one.
    if (request.file.size() >= static_cast<size_t>(MAX_PATH_BYTES))
        return FALSE;
    // A recorder takes the place of the launcher, and the call then succeeds whatever the recorder
    // does.
    if (helpRecorder()) {
        helpRecorder()(request);
        return TRUE;
    }
    return platform::HelpLauncher::current().request(request) ? TRUE : FALSE;
}
