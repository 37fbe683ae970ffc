// Module loading over dlopen/dlsym.  A module name is letters followed by the
// version digits ("tk85"); its file is lib<letters><major>.<minor>.so.
#include "tklib/module.h"

#include <dlfcn.h>

#include <cctype>
#include <string>

namespace {

// "tcl86" -> "libtcl8.6"; a name without two version digits stays as it is.
std::string LibraryStem(const std::string &moduleName) {
    std::size_t digits = 0;
    while (digits < moduleName.size() && !std::isdigit(static_cast<unsigned char>(moduleName[digits]))) ++digits;
    std::string stem = "lib" + moduleName.substr(0, digits);
    const std::string version = moduleName.substr(digits);
    if (version.size() >= 2) return stem + version.substr(0, 1) + "." + version.substr(1);
    return stem + version;
}

}  // namespace

int DosLoadModule(const char *moduleName, ModuleHandle *handle) {
    const std::string stem = LibraryStem(moduleName);
    for (const char *suffix : {".so", ".so.0"}) {
        if (void *library = dlopen((stem + suffix).c_str(), RTLD_NOW | RTLD_GLOBAL)) {
            *handle = library;
            return 0;
        }
    }
    return 1;
}

int DosQueryProcAddr(ModuleHandle handle, const char *entryName, void **address) {
    dlerror();
    void *symbol = dlsym(handle, entryName);
    if (dlerror() != nullptr || symbol == nullptr) return 1;
    *address = symbol;
    return 0;
}
