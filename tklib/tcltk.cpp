// Finding the Tcl/Tk runtime and resolving its entry points.
#include "tklib/tcltk.h"

#include "tklib/module.h"

TclTkEntryPointTable TclTkEntryPoints{};

const TclTkLibraryName TclTkLibraryNames[] = {
    {"tcl86", "tk86"}, {"tcl85", "tk85"}, {"tcl84", "tk84"}, {"tcl83", "tk83"},
    {"tcl82", "tk82"}, {"tcl81", "tk81"}, {"tcl80", "tk80"}, {nullptr, nullptr},
};

namespace {

enum class From { Tcl, Tk };

struct EntryPoint {
    const char *name;
    void **slot;
    From library;
    bool required;
};

template <typename Function>
void **Slot(Function &function) {
    return reinterpret_cast<void **>(&function);
}

// In the order they are resolved; the first required one missing fails the load.
const EntryPoint kEntryPoints[] = {
    {"Tcl_Init", Slot(TclTkEntryPoints.Tcl_Init), From::Tcl, true},
    {"Tcl_Eval", Slot(TclTkEntryPoints.Tcl_Eval), From::Tcl, true},
    {"Tcl_CreateInterp", Slot(TclTkEntryPoints.Tcl_CreateInterp), From::Tcl, true},
    {"Tcl_DeleteInterp", Slot(TclTkEntryPoints.Tcl_DeleteInterp), From::Tcl, true},
    {"Tcl_FindExecutable", Slot(TclTkEntryPoints.Tcl_FindExecutable), From::Tcl, true},
    {"Tcl_GetStringResult", Slot(TclTkEntryPoints.Tcl_GetStringResult), From::Tcl, true},
    {"Tcl_GetErrorLine", Slot(TclTkEntryPoints.Tcl_GetErrorLine), From::Tcl, false},
    {"Tk_Init", Slot(TclTkEntryPoints.Tk_Init), From::Tk, true},
};

// The public head of an interpreter record in Tcl 8.0 to 8.5.
struct LegacyInterpRecord {
    char *result;
    void (*freeProc)(char *);
    int errorLine;
};

int ResolveEntryPoints(ModuleHandle tcl, ModuleHandle tk) {
    for (const EntryPoint &entry : kEntryPoints) {
        void *address = nullptr;
        if (DosQueryProcAddr(entry.library == From::Tcl ? tcl : tk, entry.name, &address) != 0) {
            if (entry.required) return 1;
            address = nullptr;
        }
        *entry.slot = address;
    }
    return 0;
}

}  // namespace

int LoadTclTkLibraries(const TclTkLibraryName *names) {
    for (const TclTkLibraryName *pair = names; pair->tcl; ++pair) {
        ModuleHandle tcl = nullptr;
        ModuleHandle tk = nullptr;
        if (DosLoadModule(pair->tcl, &tcl) != 0) continue;
        if (DosLoadModule(pair->tk, &tk) != 0) return 1;
        return ResolveEntryPoints(tcl, tk);
    }
    return 1;
}

const char *TclResult(Tcl_Interp *interp) {
    const char *result = TclTkEntryPoints.Tcl_GetStringResult(interp);
    return result ? result : "";
}

int TclErrorLine(Tcl_Interp *interp) {
    if (TclTkEntryPoints.Tcl_GetErrorLine) return TclTkEntryPoints.Tcl_GetErrorLine(interp);
    return reinterpret_cast<const LegacyInterpRecord *>(interp)->errorLine;
}
