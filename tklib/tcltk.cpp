// Finding the Tcl/Tk runtime, resolving its entry points, and the accessors
// that hide which version's entry points were resolved.
#include "tklib/tcltk.h"

#include <cstdlib>
#include <cstring>

#include "tklib/module.h"

TclTkEntryPointTable TclTkEntryPoints{};

const TclTkLibraryName TclTkLibraryNames[] = {
    {"8.6", "libtcl8.6", "libtk8.6", TclInterface::Tcl8},
    {"9.0", "libtcl9.0", "libtcl9tk9.0", TclInterface::Tcl9},
    {"8.5", "libtcl8.5", "libtk8.5", TclInterface::Tcl8},
    {"8.4", "libtcl8.4", "libtk8.4", TclInterface::Tcl8},
    {"8.3", "libtcl8.3", "libtk8.3", TclInterface::Tcl8},
    {"8.2", "libtcl8.2", "libtk8.2", TclInterface::Tcl8},
    {"8.1", "libtcl8.1", "libtk8.1", TclInterface::Tcl8},
    {"8.0", "libtcl8.0", "libtk8.0", TclInterface::Tcl8},
    {nullptr, nullptr, nullptr, TclInterface::Tcl8},
};

namespace {

enum class From { Tcl, Tk };

constexpr unsigned kTcl8 = 1;
constexpr unsigned kTcl9 = 2;
constexpr unsigned kBoth = kTcl8 | kTcl9;

struct EntryPoint {
    const char *name;
    void **slot;
    From library;
    unsigned resolvedFor;  // the interfaces that have it; its slot is null for the others
    unsigned requiredFor;  // the interfaces whose load fails without it
};

template <typename Function>
void **Slot(Function &function) {
    return reinterpret_cast<void **>(&function);
}

// In the order they are resolved; the first required one missing fails the load.
const EntryPoint kEntryPoints[] = {
    {"Tcl_Init", Slot(TclTkEntryPoints.Tcl_Init), From::Tcl, kBoth, kBoth},
    {"Tcl_Eval", Slot(TclTkEntryPoints.Tcl_Eval), From::Tcl, kTcl8, kTcl8},
    {"Tcl_EvalEx", Slot(TclTkEntryPoints.Tcl_EvalEx), From::Tcl, kTcl9, kTcl9},
    {"Tcl_CreateInterp", Slot(TclTkEntryPoints.Tcl_CreateInterp), From::Tcl, kBoth, kBoth},
    {"Tcl_DeleteInterp", Slot(TclTkEntryPoints.Tcl_DeleteInterp), From::Tcl, kBoth, kBoth},
    {"Tcl_FindExecutable", Slot(TclTkEntryPoints.Tcl_FindExecutable), From::Tcl, kBoth, kBoth},
    {"Tcl_GetStringResult", Slot(TclTkEntryPoints.Tcl_GetStringResult), From::Tcl, kTcl8, kTcl8},
    {"Tcl_GetObjResult", Slot(TclTkEntryPoints.Tcl_GetObjResult), From::Tcl, kTcl9, kTcl9},
    {"Tcl_GetString", Slot(TclTkEntryPoints.Tcl_GetString), From::Tcl, kTcl9, kTcl9},
    {"Tcl_GetErrorLine", Slot(TclTkEntryPoints.Tcl_GetErrorLine), From::Tcl, kBoth, kTcl9},
    {"Tk_Init", Slot(TclTkEntryPoints.Tk_Init), From::Tk, kBoth, kBoth},
    {"Tcl_CreateEventSource", Slot(TclTkEntryPoints.Tcl_CreateEventSource), From::Tcl, kBoth, kBoth},
    {"Tcl_DeleteEventSource", Slot(TclTkEntryPoints.Tcl_DeleteEventSource), From::Tcl, kBoth, kBoth},
};

// The public head of an interpreter record in Tcl 8.0 to 8.5.
struct LegacyInterpRecord {
    char *result;
    void (*freeProc)(char *);
    int errorLine;
};

unsigned InterfaceBit(TclInterface interface) { return interface == TclInterface::Tcl8 ? kTcl8 : kTcl9; }

int ResolveEntryPoints(ModuleHandle tcl, ModuleHandle tk, TclInterface interface) {
    const unsigned bit = InterfaceBit(interface);
    for (const EntryPoint &entry : kEntryPoints) {
        void *address = nullptr;
        if ((entry.resolvedFor & bit) &&
            DosQueryProcAddr(entry.library == From::Tcl ? tcl : tk, entry.name, &address) != 0) {
            if (entry.requiredFor & bit) return 1;
            address = nullptr;
        }
        *entry.slot = address;
    }
    return 0;
}

bool Wanted(const TclTkLibraryName &pair, const char *version) {
    return version == nullptr || std::strcmp(pair.version, version) == 0;
}

}  // namespace

const char *RequestedTclTkVersion() {
    const char *version = std::getenv("DOLVAN_TCLTK");
    return version && *version ? version : nullptr;
}

// Tk is loaded first: its library brings the Tcl library of its own version,
// so a version whose Tk is missing (a system with tclsh but not wish, say)
// loads nothing, and the next pair is tried.
int LoadTclTkLibraries(const TclTkLibraryName *names, const char *version) {
    for (const TclTkLibraryName *pair = names; pair->tcl; ++pair) {
        if (!Wanted(*pair, version)) continue;
        ModuleHandle tcl = nullptr;
        ModuleHandle tk = nullptr;
        if (DosLoadModule(pair->tk, &tk) != 0 || DosLoadModule(pair->tcl, &tcl) != 0) continue;
        return ResolveEntryPoints(tcl, tk, pair->interface);
    }
    return 1;
}

std::string TclTkLoadFailure(const TclTkLibraryName *names, const char *version) {
    if (!version) return "Could not find any supported Tcl/Tk DLLs.";
    std::string known;
    for (const TclTkLibraryName *pair = names; pair->tcl; ++pair) {
        if (Wanted(*pair, version))
            return std::string("DOLVAN_TCLTK is ") + version + ", but Tcl/Tk " + version +
                   " could not be loaded (looked for " + pair->tcl + ".so and " + pair->tk + ".so).";
        known += known.empty() ? "" : ", ";
        known += pair->version;
    }
    return std::string("DOLVAN_TCLTK is ") + version + ", which is no Tcl/Tk version dolvan knows (" + known + ").";
}

int TclEval(Tcl_Interp *interp, const char *script) {
    if (TclTkEntryPoints.Tcl_Eval) return TclTkEntryPoints.Tcl_Eval(interp, script);
    return TclTkEntryPoints.Tcl_EvalEx(interp, script, -1, 0);
}

const char *TclResult(Tcl_Interp *interp) {
    const char *result = TclTkEntryPoints.Tcl_GetStringResult
                             ? TclTkEntryPoints.Tcl_GetStringResult(interp)
                             : TclTkEntryPoints.Tcl_GetString(TclTkEntryPoints.Tcl_GetObjResult(interp));
    return result ? result : "";
}

int TclErrorLine(Tcl_Interp *interp) {
    if (TclTkEntryPoints.Tcl_GetErrorLine) return TclTkEntryPoints.Tcl_GetErrorLine(interp);
    return reinterpret_cast<const LegacyInterpRecord *>(interp)->errorLine;
}
