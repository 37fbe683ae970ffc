// Module loading over dlopen/dlsym.
#include "tklib/module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <string>

// Loads libraries and resolves symbols, returning 0 or 1 and setting the output only on success;
// the program's path comes from the /proc link.
const char *const kModuleFileSuffix = ".so";

int DosLoadModule(const char *moduleName, ModuleHandle *handle) {
    for (const char *suffix : {".so", ".so.0"}) {
        // RTLD_GLOBAL lets libraries loaded later bind to this one's symbols.
        if (void *library = dlopen((std::string(moduleName) + suffix).c_str(), RTLD_NOW | RTLD_GLOBAL)) {
            *handle = library;
            return 0;
        }
    }
    return 1;
}

int DosQueryProcAddr(ModuleHandle handle, const char *entryName, void **address) {
    // Clears any earlier loader error, so the check after dlsym sees this lookup's alone.
    dlerror();
    void *symbol = dlsym(handle, entryName);
    if (dlerror() != nullptr || symbol == nullptr) return 1;
    *address = symbol;
    return 0;
}

std::string RunningProgramPath() {
    std::string path(4096, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length <= 0) return {};
        // readlink cuts silently, so a length of 4096 in a 4096-byte buffer counts as cut.
        if (static_cast<std::size_t>(length) < path.size()) return path.substr(0, static_cast<std::size_t>(length));
        path.resize(path.size() * 2);  // it may have been cut: try again with more room
    }
}
