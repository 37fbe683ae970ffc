// Loads a Tcl/Tk pair the way the package does and prints what it found:
//   loader_probe            the list without its 8.6 pair, so that the fake
//                           libraries on LD_LIBRARY_PATH decide
//   loader_probe --system   the whole list, as the package uses it
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "tklib/tcltk.h"

int main(int argc, char *argv[]) {
    const bool system = argc > 1 && std::strcmp(argv[1], "--system") == 0;
    const TclTkLibraryName *names = system ? TclTkLibraryNames : TclTkLibraryNames + 1;
    const int rc = LoadTclTkLibraries(names);
    std::printf("rc=%d", rc);
    if (rc == 0 && system) {
        Dl_info info{};
        dladdr(reinterpret_cast<void *>(TclTkEntryPoints.Tcl_Eval), &info);
        std::printf(" tcl=%s", info.dli_fname);
    } else if (rc == 0) {
        std::printf(" tcl=%s tk=%d", reinterpret_cast<const char *>(TclTkEntryPoints.Tcl_CreateInterp()),
                    TclTkEntryPoints.Tk_Init(nullptr));
        const TclTkEntryPointTable first = TclTkEntryPoints;
        const int again = LoadTclTkLibraries(names);
        std::printf(" again=%d same=%d", again, std::memcmp(&first, &TclTkEntryPoints, sizeof first) == 0);
    }
    std::printf("\n");
    return 0;
}
