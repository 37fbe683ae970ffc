// The Tcl/Tk runtime, loaded when the package starts: the library names tried,
// the table of resolved entry points, and the accessors through which every
// other module evaluates text and reads results, whichever version was loaded.
#pragma once

#include <cstddef>
#include <string>

struct Tcl_Interp;  // opaque: only the entry points look inside
struct Tcl_Obj;

// Tcl 9 counts lengths in Tcl_Size, a signed type as wide as a pointer.
using TclSize9 = std::ptrdiff_t;

// An event source's procedures: Tcl calls each source's setup before it waits
// for events and its check after the wait, with the flags of the wait.
using TclEventProc = void (*)(void *clientData, int flags);
constexpr int kTclDontWait = 1 << 1;  // TCL_DONT_WAIT: the wait only looks, it never blocks

// What the loaded version exports.  Tcl 8 has Tcl_Eval and Tcl_GetStringResult;
// Tcl 9 has only Tcl_EvalEx and the object result (the others became macros).
// The slots of the other version are null.
struct TclTkEntryPointTable {
    Tcl_Interp *(*Tcl_CreateInterp)();
    void (*Tcl_DeleteInterp)(Tcl_Interp *interp);
    int (*Tcl_Init)(Tcl_Interp *interp);
    int (*Tk_Init)(Tcl_Interp *interp);
    void (*Tcl_FindExecutable)(const char *name);
    int (*Tcl_GetErrorLine)(Tcl_Interp *interp);  // optional before Tcl 8.6
    int (*Tcl_Eval)(Tcl_Interp *interp, const char *script);                 // Tcl 8
    const char *(*Tcl_GetStringResult)(Tcl_Interp *interp);                  // Tcl 8
    int (*Tcl_EvalEx)(Tcl_Interp *interp, const char *script, TclSize9 length, int flags);  // Tcl 9
    Tcl_Obj *(*Tcl_GetObjResult)(Tcl_Interp *interp);                        // Tcl 9
    char *(*Tcl_GetString)(Tcl_Obj *object);                                 // Tcl 9
    void (*Tcl_CreateEventSource)(TclEventProc setup, TclEventProc check, void *clientData);
    void (*Tcl_DeleteEventSource)(TclEventProc setup, TclEventProc check, void *clientData);
};

extern TclTkEntryPointTable TclTkEntryPoints;

enum class TclInterface { Tcl8, Tcl9 };

// One version's pair of libraries, named by file without ".so".
struct TclTkLibraryName {
    const char *version;  // as DOLVAN_TCLTK names it
    const char *tcl;
    const char *tk;
    TclInterface interface;
};

// In the order of trial, 8.6 first; ends with an entry of null names.
extern const TclTkLibraryName TclTkLibraryNames[];

// The version DOLVAN_TCLTK asks for, or null when it is unset or empty.
const char *RequestedTclTkVersion();

// Loads the first pair of the list whose Tcl and Tk libraries are both present
// (only the pair of the given version, when one is given) and resolves its
// entry points: 0 done, 1 failed.  Writes no message.
int LoadTclTkLibraries(const TclTkLibraryName *names = TclTkLibraryNames,
                       const char *version = RequestedTclTkVersion());

// The one-line message for a failed load with the same arguments.
std::string TclTkLoadFailure(const TclTkLibraryName *names = TclTkLibraryNames,
                             const char *version = RequestedTclTkVersion());

// Evaluates a script (Tcl's completion code), the interpreter's current
// result text, and the line of its last error.
int TclEval(Tcl_Interp *interp, const char *script);
const char *TclResult(Tcl_Interp *interp);
int TclErrorLine(Tcl_Interp *interp);
