// The tree widget's core: a C++ command that the tree text makes its
// Tree:addnode, doing the common add itself and handing the rest to the proc;
// registered in the interpreter before the widget texts are evaluated.
#pragma once

#include <string_view>

struct Tcl_Interp;

// Creates ::dolvan::TreeCore in the interpreter; false when the loaded Tcl
// lacks an entry point it needs (the tree's Tcl then does every add).
bool RegisterTreeCore(Tcl_Interp *interp);

// How two node paths compare as `lsort -dictionary` orders them, for texts of
// ASCII characters: negative, zero or positive. kUndecided for any other
// text, which the caller treats as out of order.
constexpr int kUndecided = 1 << 30;
int CompareAsDictionary(std::string_view left, std::string_view right);
