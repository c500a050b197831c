#include "QtBackendLoad.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <optional>

namespace {

// The folder of the running executable, with its final slash.
std::optional<std::string> executableFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || length == static_cast<ssize_t>(sizeof path))
        return std::nullopt;
    const std::string executable(path, static_cast<std::size_t>(length));
    return executable.substr(0, executable.find_last_of('/') + 1);
}

}  // namespace

QtBackendCreate loadQtBackend(std::string& problem)
{
    const std::optional<std::string> folder = executableFolder();
    if (!folder) {
        problem = "the program's own folder is unknown: /proc/self/exe cannot be read";
        return nullptr;
    }
    // Never closed: the backend's code runs until the process ends. Every
    // symbol is bound now, so a module that does not fit the program fails
    // here with dlerror's reason rather than at some later call.
    const std::string modulePath = *folder + kQtBackendModuleFile;
    void* module = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        problem = why ? why : modulePath + ": cannot be loaded";
        return nullptr;
    }
    auto create = reinterpret_cast<QtBackendCreate>(dlsym(module, kQtBackendCreateSymbol));
    if (!create)
        problem = modulePath + ": no " + kQtBackendCreateSymbol + " in it";
    return create;
}
