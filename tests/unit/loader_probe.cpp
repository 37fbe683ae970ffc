// Loads a Tcl/Tk pair the way the package does and prints what it found:
//   loader_probe FOLDER     the package's list with every library looked for
//                           in FOLDER only, so that fake libraries decide
//   loader_probe --system   the list as the package uses it
// DOLVAN_TCLTK is read as by the package; a failed load prints its message.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tklib/tcltk.h"

namespace {

// The package's list, its library names turned into paths inside folder.
std::vector<TclTkLibraryName> ListIn(const std::string &folder, std::vector<std::string> &paths) {
    std::vector<TclTkLibraryName> names;
    for (const TclTkLibraryName *pair = TclTkLibraryNames; pair->tcl; ++pair) names.push_back(*pair);
    paths.reserve(names.size() * 2);
    for (TclTkLibraryName &pair : names) {
        pair.tcl = paths.emplace_back(folder + "/" + pair.tcl).c_str();
        pair.tk = paths.emplace_back(folder + "/" + pair.tk).c_str();
    }
    names.push_back({nullptr, nullptr, nullptr, TclInterface::Tcl8});
    return names;
}

}  // namespace

int main(int argc, char *argv[]) {
    if (argc < 2) return 2;
    const bool system = std::strcmp(argv[1], "--system") == 0;
    std::vector<std::string> paths;
    const std::vector<TclTkLibraryName> fakes = system ? std::vector<TclTkLibraryName>{} : ListIn(argv[1], paths);
    const TclTkLibraryName *names = system ? TclTkLibraryNames : fakes.data();
    const int rc = LoadTclTkLibraries(names);
    std::printf("rc=%d", rc);
    if (rc != 0) {
        std::printf(" %s", TclTkLoadFailure(names).c_str());
    } else if (system) {
        Dl_info info{};
        dladdr(reinterpret_cast<void *>(TclTkEntryPoints.Tcl_CreateInterp), &info);
        std::printf(" tcl=%s", info.dli_fname);
    } else {
        Tcl_Interp *interp = TclTkEntryPoints.Tcl_CreateInterp();
        TclEval(interp, "script");
        std::printf(" tcl=%s tk=%d", TclResult(interp), TclTkEntryPoints.Tk_Init(nullptr));
        const TclTkEntryPointTable first = TclTkEntryPoints;
        const int again = LoadTclTkLibraries(names);
        std::printf(" again=%d same=%d", again, std::memcmp(&first, &TclTkEntryPoints, sizeof first) == 0);
    }
    std::printf("\n");
    return 0;
}
