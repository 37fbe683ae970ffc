// For the fuzzers: a real Tcl interpreter that tells into which words a
// command text parses, by running it with a command that keeps its arguments.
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
        words.emplace_back(TclResult(interp));
    }
    return words;
}

// Whether a text is well-formed UTF-8 (which Tcl gives back byte for byte).
inline bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        unsigned code = length == 1 ? c : c & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 2) return false;
            code = code << 6 | (next & 0x3f);
        }
        const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0xffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        i += length;
    }
    return true;
}
