// A recording stand-in for the Tcl/Tk entry points, and a package record whose
// traces land in a temporary file: the two fixtures of the unit tests.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "common/rxpack.h"

struct FakeTcl {
    std::vector<std::string> scripts;  // every text handed to Tcl_Eval, in order
    // Decides each evaluation: returns the completion code and may set result and errorLine.
    std::function<int(const std::string &script)> onEval = [](const std::string &) { return 0; };
    std::string result;
    int errorLine = 1;
    // Commands of words (Tcl_EvalObjv of string objects, or Tcl_EvalObjEx of
    // a list of them), each word as it reached Tcl, the object of each
    // command's name, and how each evaluation goes; the objects alive.
    std::vector<std::vector<std::string>> commands;
    std::vector<long> commandNames;  // each object's serial number
    long liveObjects = 0;
    std::function<int(const std::vector<std::string> &words)> onWords = [](const std::vector<std::string> &) {
        return 0;
    };
    // Lists handed to Tcl_SplitList, and how each splits: the completion code,
    // elements filled in Tcl's form.
    std::vector<std::string> lists;
    std::function<int(const std::string &list, std::vector<std::string> &elements)> onSplit =
        [](const std::string &, std::vector<std::string> &) { return 0; };
};

// The words Tcl parses out of one command's text, for the forms the package
// writes: bare words, words in braces or double quotes, and backslash
// sequences.  None for a text that substitutes a variable or a command, holds
// more than one command or a comment, or does not parse.
std::optional<std::vector<std::string>> TclWordsOf(std::string_view command);

// Installs the fake into the entry-point table and gives the interpreter state
// a fake interpreter and a fresh error text buffer; Uninstall undoes it.
FakeTcl &InstallFakeTcl();
void UninstallFakeTcl();

// A live package record tracing into a temporary file.
class TraceCapture {
public:
    explicit TraceCapture(int runFlags = 0);
    ~TraceCapture();
    std::string Text();  // everything traced so far, read back as a text file reads
    RxPackageGlobalData record{};

private:
    std::string path;
};

// A function result with the interpreter's 256-byte buffer.
struct Result {
    char buffer[RXAUTOBUFLEN];
    RXSTRING value{RXAUTOBUFLEN, buffer};
    Result() = default;
    Result(const Result &) = delete;
    ~Result();
    std::string Text() const { return std::string(value.strptr, value.strlength); }
};

// Arguments as the REXX interpreter passes them; they point into the text,
// which must outlive them.
RXSTRING Argument(const std::string &text);
RXSTRING Argument(std::string &&text) = delete;
RXSTRING Argument(const char *text);
constexpr RXSTRING kOmitted{0, nullptr};
