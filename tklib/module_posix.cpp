// Module loading over dlopen/dlsym.
#include "tklib/module.h"

#include <dlfcn.h>

#include <string>

// Opens a library under the first suffix that loads and finds symbols in it, returning 0 for
// success and 1 for failure.
const char *const kModuleFileSuffix = ".so";

int DosLoadModule(const char *moduleName, ModuleHandle *handle) {
    for (const char *suffix : {".so", ".so.0"}) {
        if (void *library = dlopen((std::string(moduleName) + suffix).c_str(), RTLD_NOW | RTLD_GLOBAL)) {
            *handle = library;
            return 0;
        }
    }
    return 1;
}

int DosQueryProcAddr(ModuleHandle handle, const char *entryName, void **address) {
    // Clears any earlier error, so that the check after dlsym sees only its own.
    dlerror();
    void *symbol = dlsym(handle, entryName);
    if (dlerror() != nullptr || symbol == nullptr) return 1;
    *address = symbol;
    return 0;
}
