// A stand-in for a Tcl or a Tk library of one version: just the entry points
// the loader resolves, with Tcl 9's names where FAKE_TCL9 is set (no Tcl_Eval,
// no Tcl_GetStringResult).  An evaluation's result is "<version> evaluated
// <script>" and Tk_Init returns the version's digits, so a test can tell
// which pair was loaded and that evaluation reaches it.
#include <cstddef>
#include <cstdio>

extern "C" {
#ifdef FAKE_TCL
namespace {
char result[256];  // plain data: a library that is put back again runs no destructor
int Evaluate(const char *script) {
    std::snprintf(result, sizeof result, "%s evaluated %s", FAKE_VERSION, script);
    return 0;
}
}  // namespace
void *Tcl_CreateInterp() { return result; }
void Tcl_DeleteInterp(void *) {}
int Tcl_Init(void *) { return 0; }
int Tcl_GetErrorLine(void *) { return 1; }
void Tcl_CreateEventSource(void *, void *, void *) {}
void Tcl_DeleteEventSource(void *, void *, void *) {}
#ifdef FAKE_TCL9
int Tcl_EvalEx(void *, const char *script, std::ptrdiff_t length, int) { return length == -1 ? Evaluate(script) : 1; }
void *Tcl_GetObjResult(void *) { return result; }
char *Tcl_GetString(void *object) { return static_cast<char *>(object); }
#else
int Tcl_Eval(void *, const char *script) { return Evaluate(script); }
const char *Tcl_GetStringResult(void *) { return result; }
#endif
#ifndef FAKE_WITHOUT_FIND_EXECUTABLE
void Tcl_FindExecutable(const char *) {}
#endif
#endif
#ifdef FAKE_TK
int Tk_Init(void *) { return (FAKE_VERSION[0] - '0') * 10 + (FAKE_VERSION[2] - '0'); }
#endif
}
