// The floor for the call-overhead benchmark: the least a REXX external
// function can do for the same Tcl work as TkVar('x', i).  It loads Tcl/Tk
// itself, registers one function, FloorVar, that formats "set {x} {i}",
// evaluates it and copies the result, and runs a REXX program.
//   dolvan_floor program.rexx [argument]
#include <dlfcn.h>

#define INCL_RXFUNC
#include <rexxsaa.h>

#include <cstdio>
#include <cstring>

namespace {

struct Interp;
Interp *interp = nullptr;
int (*evaluate)(Interp *, const char *) = nullptr;
const char *(*result)(Interp *) = nullptr;
char command[4096];

APIRET APIENTRY FloorVar(PCSZ, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    if (argc != 2) return 1;
    std::snprintf(command, sizeof command, "set {%.*s} {%.*s}", static_cast<int>(argv[0].strlength), argv[0].strptr,
                  static_cast<int>(argv[1].strlength), argv[1].strptr);
    evaluate(interp, command);
    const char *text = result(interp);
    const std::size_t length = std::strlen(text);
    if (length > RXAUTOBUFLEN) return 1;
    std::memcpy(value->strptr, text, length);
    value->strlength = length;
    return 0;
}

template <typename Function>
Function Resolve(void *library, const char *name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

}  // namespace

int main(int argc, char *argv[]) {
    if (argc < 2) return 2;
    void *tcl = dlopen("libtcl8.6.so", RTLD_NOW | RTLD_GLOBAL);
    void *tk = dlopen("libtk8.6.so", RTLD_NOW | RTLD_GLOBAL);
    if (!tcl || !tk) return 3;
    interp = Resolve<Interp *(*)()>(tcl, "Tcl_CreateInterp")();
    Resolve<void (*)(const char *)>(tcl, "Tcl_FindExecutable")("dolvan_floor");
    Resolve<int (*)(Interp *)>(tcl, "Tcl_Init")(interp);
    if (Resolve<int (*)(Interp *)>(tk, "Tk_Init")(interp) != 0) return 4;
    evaluate = Resolve<int (*)(Interp *, const char *)>(tcl, "Tcl_Eval");
    result = Resolve<const char *(*)(Interp *)>(tcl, "Tcl_GetStringResult");
    RexxRegisterFunctionExe("FLOORVAR", FloorVar);
    RXSTRING argument{0, nullptr};
    if (argc > 2) MAKERXSTRING(argument, argv[2], std::strlen(argv[2]));
    char buffer[256];
    RXSTRING returned{sizeof buffer, buffer};
    SHORT rc = 0;
    RexxStart(argc > 2 ? 1 : 0, &argument, argv[1], nullptr, "floor", RXCOMMAND, nullptr, &rc, &returned);
    return rc;
}
