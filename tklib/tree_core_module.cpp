// The tree's core as a module that tclsh or wish loads ("load FILE Dolvantree"),
// so that the widget tests and benchmarks of the tree text run with the same
// C++ command as dolvan. Its entry points are resolved from the Tcl and Tk
// libraries already in the process, of the version DOLVAN_TCLTK names.
#include "tklib/tcltk.h"
#include "tklib/tree_core.h"

extern "C" int Dolvantree_Init(Tcl_Interp *interp) {
    if (!TclTkEntryPoints.Tcl_CreateObjCommand && LoadTclTkLibraries() != 0) return 1;
    return RegisterTreeCore(interp) ? 0 : 1;
}
