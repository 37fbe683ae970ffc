// The floors for the call-overhead benchmarks: the least a REXX external
// function can do for the same Tcl work as TkVar('x', i) and TkCall('set',
// 'x', i).  It loads Tcl/Tk itself, registers two functions and runs a REXX
// program.  FloorVar formats "set {x} {i}", evaluates it and copies the
// result.  FloorCall evaluates its arguments as the words of one command:
// the objects of its first two words are kept while calls repeat them, the
// others made for each call; the result's text is copied.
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

struct Obj;
Obj *(*newString)(const char *, int) = nullptr;
int (*evaluateWords)(Interp *, int, Obj *const *, int) = nullptr;
Obj *(*objectResult)(Interp *) = nullptr;
char *(*textOf)(Obj *, int *) = nullptr;
void (*hold)(Obj *, const char *, int) = nullptr;
void (*drop)(Obj *, const char *, int) = nullptr;

struct KeptWord {
    char text[64];
    std::size_t size = sizeof text;  // none yet
    Obj *object = nullptr;
};
KeptWord kept[2];

Obj *WordObject(std::size_t index, const RXSTRING &argument, bool &made) {
    made = index >= 2 || argument.strlength > sizeof kept[0].text;
    if (made) return newString(argument.strptr, static_cast<int>(argument.strlength));
    KeptWord &word = kept[index];
    if (word.size != argument.strlength || std::memcmp(word.text, argument.strptr, argument.strlength) != 0) {
        if (word.object) drop(word.object, "", 0);
        word.object = newString(argument.strptr, static_cast<int>(argument.strlength));
        hold(word.object, "", 0);
        std::memcpy(word.text, argument.strptr, argument.strlength);
        word.size = argument.strlength;
    }
    return word.object;
}

APIRET APIENTRY FloorCall(PCSZ, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    Obj *objects[16];
    bool made[16];
    if (argc == 0 || argc > 16) return 1;
    for (ULONG i = 0; i < argc; ++i) {
        objects[i] = WordObject(i, argv[i], made[i]);
        if (made[i]) hold(objects[i], "", 0);
    }
    evaluateWords(interp, static_cast<int>(argc), objects, 0);
    for (ULONG i = 0; i < argc; ++i)
        if (made[i]) drop(objects[i], "", 0);
    int length = 0;
    const char *text = textOf(objectResult(interp), &length);
    if (length > static_cast<int>(RXAUTOBUFLEN)) return 1;
    std::memcpy(value->strptr, text, static_cast<std::size_t>(length));
    value->strlength = static_cast<ULONG>(length);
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
    newString = Resolve<decltype(newString)>(tcl, "Tcl_NewStringObj");
    evaluateWords = Resolve<decltype(evaluateWords)>(tcl, "Tcl_EvalObjv");
    objectResult = Resolve<decltype(objectResult)>(tcl, "Tcl_GetObjResult");
    textOf = Resolve<decltype(textOf)>(tcl, "Tcl_GetStringFromObj");
    hold = Resolve<decltype(hold)>(tcl, "Tcl_DbIncrRefCount");
    drop = Resolve<decltype(drop)>(tcl, "Tcl_DbDecrRefCount");
    RexxRegisterFunctionExe("FLOORVAR", FloorVar);
    RexxRegisterFunctionExe("FLOORCALL", FloorCall);
    RXSTRING argument{0, nullptr};
    if (argc > 2) MAKERXSTRING(argument, argv[2], std::strlen(argv[2]));
    char buffer[256];
    RXSTRING returned{sizeof buffer, buffer};
    SHORT rc = 0;
    RexxStart(argc > 2 ? 1 : 0, &argument, argv[1], nullptr, "floor", RXCOMMAND, nullptr, &rc, &returned);
    return rc;
}
