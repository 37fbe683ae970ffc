// For the fuzzers: a real Tcl interpreter that tells into which words a
// command text parses, by running it with a command that keeps its arguments.
// Texts cross into it and back as the package's do (the tests run it in the C
// locale, so any bytes come back as they went in).
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tklib/tcltk.h"

inline Tcl_Interp *WordsInterpreter() {
    static Tcl_Interp *interp = [] {
        if (LoadTclTkLibraries() != 0) std::abort();
        Tcl_Interp *created = TclTkEntryPoints.Tcl_CreateInterp();
        TclTkEntryPoints.Tcl_FindExecutable("fuzz");
        ChooseTextEncoding();
        if (TclEval(created, "proc spy args {set ::got $args; return}") != 0) std::abort();
        return created;
    }();
    return interp;
}

// The words of "spy <arguments>", or none when Tcl does not accept the text.
inline std::optional<std::vector<std::string>> SpiedWords(std::string_view arguments) {
    Tcl_Interp *interp = WordsInterpreter();
    const std::string command = "spy " + std::string(arguments);
    if (TclEval(interp, command.c_str()) != 0) return std::nullopt;
    TclEval(interp, "llength $::got");
    const int count = std::atoi(TclResult(interp));
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) {
        const std::string index = "lindex $::got " + std::to_string(i);
        TclEval(interp, index.c_str());
        words.emplace_back(TclResultText(interp));
    }
    return words;
}
