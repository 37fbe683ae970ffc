// The Tcl/Tk runtime, loaded when the package starts: the library names tried,
// the table of resolved entry points through which every Tcl and Tk call goes,
// and the two accessors for an interpreter's result text and error line.
#pragma once

struct Tcl_Interp;  // opaque: only the entry points look inside

struct TclTkEntryPointTable {
    Tcl_Interp *(*Tcl_CreateInterp)();
    void (*Tcl_DeleteInterp)(Tcl_Interp *interp);
    int (*Tcl_Eval)(Tcl_Interp *interp, const char *script);
    int (*Tcl_Init)(Tcl_Interp *interp);
    int (*Tk_Init)(Tcl_Interp *interp);
    void (*Tcl_FindExecutable)(const char *name);
    const char *(*Tcl_GetStringResult)(Tcl_Interp *interp);
    int (*Tcl_GetErrorLine)(Tcl_Interp *interp);  // optional: absent before Tcl 8.6
};

extern TclTkEntryPointTable TclTkEntryPoints;

struct TclTkLibraryName {
    const char *tcl;
    const char *tk;
};

// Newest first; ends with an entry of null names.
extern const TclTkLibraryName TclTkLibraryNames[];

// Loads the first Tcl library of the list that is present together with the Tk
// library of the same version and resolves the entry points: 0 done, 1 failed.
int LoadTclTkLibraries(const TclTkLibraryName *names = TclTkLibraryNames);

// The interpreter's current result text, and the line of its last error.
const char *TclResult(Tcl_Interp *interp);
int TclErrorLine(Tcl_Interp *interp);
