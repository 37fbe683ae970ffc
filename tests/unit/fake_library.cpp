// A stand-in for a Tcl or a Tk library of one version: just the entry points
// the loader resolves.  Tcl_CreateInterp returns the version text and Tk_Init
// the version's digits, so a test can tell which pair was loaded.
#include <cstdlib>

extern "C" {
#ifdef FAKE_TCL
void *Tcl_CreateInterp() { return const_cast<char *>(FAKE_VERSION); }
void Tcl_DeleteInterp(void *) {}
int Tcl_Eval(void *, const char *) { return 0; }
int Tcl_Init(void *) { return 0; }
const char *Tcl_GetStringResult(void *) { return ""; }
#ifndef FAKE_WITHOUT_FIND_EXECUTABLE
void Tcl_FindExecutable(const char *) {}
#endif
#endif
#ifdef FAKE_TK
int Tk_Init(void *) { return (FAKE_VERSION[0] - '0') * 10 + (FAKE_VERSION[2] - '0'); }
#endif
}
