// The package as a library of external functions for any REXX program run by
// the REXX interpreter's own command:
//     call RxFuncAdd 'TkLoadFuncs', 'dolvan', 'TkLoadFuncs'
//     call TkLoadFuncs
// Every function is exported under its mixed-case name; TkLoadFuncs starts
// the package and registers the others as functions of this library.
#include "common/rxpack.h"

namespace {

constexpr const char *kLibraryName = "dolvan";

}  // namespace

// A DLL exports these names only (without the mark, every name of the package).
#ifdef _WIN32
#define DOLVAN_EXPORTED __declspec(dllexport)
#else
#define DOLVAN_EXPORTED
#endif

// Each exported name forwards to the function table's handler of its row.
#define DOLVAN_EXPORT(name, row)                                                                \
    extern "C" DOLVAN_EXPORTED APIRET APIENTRY name(PCSZ called, ULONG argc, PRXSTRING argv,    \
                                                    PCSZ queue, PRXSTRING value) {              \
        return RxFunctionTable[row].EntryPoint(called, argc, argv, queue, value);               \
    }
#include "library_exports.inc"
#undef DOLVAN_EXPORT

extern "C" DOLVAN_EXPORTED APIRET APIENTRY TkLoadFuncs(PCSZ, ULONG, PRXSTRING, PCSZ, PRXSTRING value) {
    if (!RxPackageStarted() && StartRxPackage(nullptr) != 0) return 1;  // a refused start is tried again
    if (RegisterRxLibraryFunctions(kLibraryName) != 0) return 1;
    value->strptr[0] = '0';
    value->strlength = 1;
    return 0;
}
