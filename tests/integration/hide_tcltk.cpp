// Preloaded into a run to hide the Tcl and Tk libraries from it, wherever
// they are installed: dlopen of any libtcl* or libtk* file fails.
#include <dlfcn.h>

#include <cstring>

extern "C" void *dlopen(const char *file, int mode) {
    using Open = void *(*)(const char *, int);
    static const auto next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
    if (file) {
        const char *slash = std::strrchr(file, '/');
        const char *name = slash ? slash + 1 : file;
        if (std::strncmp(name, "libtcl", 6) == 0 || std::strncmp(name, "libtk", 5) == 0) return nullptr;
    }
    return next(file, mode);
}
