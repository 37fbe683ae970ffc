// Fuzzes the variable and stem forms of the options against real REXX
// variables: each input becomes a small REXX program that assigns variables
// (or stem elements) and calls a function appending the options; Tcl must
// parse what was appended into exactly the intended words.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#define INCL_RXFUNC
#include <rexxsaa.h>

#include "tests/fuzz/tcl_words.h"
#include "tklib/options.h"

namespace {

// Names a program may give: option names, callback names and their abbreviations.
const char *const kNames[] = {"text", "rexx", "x", "y", "relief", "REXX", "r", "xscrollrexx", "yscrollr", "width"};

// Written by FuzzOptions while RexxStart runs and read once it returns; -1 stands for a call that
// never came or came without arguments.
int appendResult = -1;
std::string appended;

// Runs inside the REXX program, so AppendOptions works while that program's variables are set. The
// empty result string and the 0 let the call succeed in REXX whatever AppendOptions returned.
APIRET APIENTRY FuzzOptions(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    appended.clear();
    appendResult = argc ? AppendOptions(name, appended, argc, argv, 0) : -1;
    value->strlength = 0;
    return 0;
}

// A hex literal keeps quotes, line ends and NULs in a value from breaking the program's text: "A"
// and a line end become '410a'x.
std::string Hex(const std::string &bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex = "'";
    for (const unsigned char c : bytes) (hex += digits[c >> 4]) += digits[c & 15];
    return hex + "'x";
}

// REXX keeps simple variable names in capitals, so "rexx" and "REXX" share one variable and the
// later assignment wins.
std::string Upper(std::string name) {
    for (char &c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string Cut(const std::string &value) { return value.substr(0, value.find('\0')); }

// Without whole, a prefix is enough: "r" gives -command and "x" gives -xscrollcommand. Case
// counts, so "REXX" stays an ordinary option. An empty name would match the first keyword;
// VariableForm keeps it out.
const char *Callback(const std::string &name, bool whole) {
    static const std::pair<std::string_view, const char *> kCallbacks[] = {
        {"rexx", "-command"}, {"xscrollrexx", "-xscrollcommand"}, {"yscrollrexx", "-yscrollcommand"}};
    for (const auto &[keyword, option] : kCallbacks)
        if (whole ? name == keyword : name.size() <= keyword.size() && keyword.substr(0, name.size()) == name)
            return option;
    return nullptr;
}

// The depth may not drop below zero on the way, so "}{" fails although its braces add up.
bool Plain(const std::string &value) {
    int depth = 0;
    for (const char c : value) {
        if (c == '\\' || (c == '}' && --depth < 0)) return false;
        if (c == '{') ++depth;
    }
    return depth == 0;
}

struct Case {
    std::string program;
    std::vector<std::string> expected;
    bool checkable = true;

    void Expect(const std::string &name, const std::optional<std::string> &value, bool wholeName) {
        if (const char *callback = Callback(name, wholeName)) {
            expected.emplace_back(callback);
            const std::string script = value ? Cut(*value) : "";
            // A callback without a value still yields a script, "setDolvan " with its blank,
            // whereas an ordinary option without one adds its name alone.
            expected.push_back("setDolvan " + script);
            checkable = checkable && Plain(script);
            return;
        }
        expected.push_back("-" + name);
        if (value) expected.push_back(Cut(*value));
    }
};

// Records separated by 0xff; in each the first byte chooses, the rest is a value.
std::vector<std::string> Records(const std::uint8_t *data, std::size_t size) {
    std::vector<std::string> records(1);
    // Opening the twelfth record ends the loop, so that one stays empty.
    for (std::size_t i = 0; i < size && records.size() < 12; ++i) {
        if (data[i] == 0xff) records.emplace_back();
        else records.back() += static_cast<char>(data[i]);
    }
    return records;
}

// The first byte picks the name, the low bit of the second says whether to assign it, and the rest
// is the value: bytes 0, 1, "hi" give text = '6869'x and the argument 'text'.
Case VariableForm(const std::vector<std::string> &records) {
    Case c;
    std::map<std::string, std::string> variables;  // by the name in capitals
    std::string call = "call FUZZOPTIONS ";
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string &record = records[i];
        const std::string name = record.empty() ? "" : kNames[static_cast<unsigned char>(record[0]) % std::size(kNames)];
        if (record.size() > 1 && name != "" && (record[1] & 1)) {
            variables[Upper(name)] = record.substr(2);
            c.program += name + " = " + Hex(record.substr(2)) + "\n";
        }
        call += (i ? ", '" : "'") + name + "'";
    }
    // A second pass, because every assignment runs before the call: a later record may set or
    // change the variable an earlier argument names.
    for (const std::string &record : records) {
        const std::string name = record.empty() ? "" : kNames[static_cast<unsigned char>(record[0]) % std::size(kNames)];
        const auto found = variables.find(Upper(name));
        if (name != "" && found != variables.end()) c.Expect(name, found->second, false);
    }
    c.program += call + "\n";
    return c;
}

// Bit 0 of the first record's first byte passes the stem v., bit 1 gives n. a default, the rest of
// that record. Later records pair up as name and value; an empty value record leaves its v.
// element unset.
Case StemForm(const std::vector<std::string> &records) {
    Case c;
    const bool withValues = !records.empty() && !records[0].empty() && (records[0][0] & 1);
    const bool withDefault = !records.empty() && !records[0].empty() && (records[0][0] & 2);
    std::optional<std::string> namesDefault;
    if (withDefault) {
        namesDefault = records[0].substr(1);
        c.program += "n. = " + Hex(*namesDefault) + "\n";
    }
    std::vector<std::optional<std::string>> names, values;
    for (std::size_t i = 1; i + 1 < records.size(); i += 2) {
        names.push_back(records[i]);
        values.push_back(records[i + 1].empty() ? std::nullopt : std::optional<std::string>(records[i + 1].substr(1)));
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        c.program += "n." + std::to_string(i + 1) + " = " + Hex(*names[i]) + "\n";
        if (values[i]) c.program += "v." + std::to_string(i + 1) + " = " + Hex(*values[i]) + "\n";
    }
    // Ends at the first name equal to the default, even one assigned outright: with default "x",
    // names "a", "x", "b" yield only "a". Past the assigned names the default itself, or its
    // absence, stops the loop.
    for (std::size_t i = 0;; ++i) {
        const std::optional<std::string> name = i < names.size() ? names[i] : namesDefault;
        if (!name || (namesDefault && *name == *namesDefault)) break;
        c.Expect(Cut(*name), withValues && i < values.size() ? values[i] : std::nullopt, true);
    }
    c.program += withValues ? "call FUZZOPTIONS 'n.', 'v.'\n" : "call FUZZOPTIONS 'n.'\n";
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    RexxRegisterFunctionExe("FUZZOPTIONS", FuzzOptions);
    WordsInterpreter();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    const std::vector<std::string> records = Records(data + 1, size - 1);
    Case c = data[0] & 1 ? StemForm(records) : VariableForm(records);
    if (c.program.empty()) return 0;
    // The second element receives the tokenized program, which the interpreter allocates and the
    // caller must free.
    RXSTRING instore[2] = {{c.program.size(), c.program.data()}, {0, nullptr}};
    char buffer[256];
    RXSTRING result{sizeof buffer, buffer};
    SHORT rc = 0;
    // Reset for each input, so the previous run's success cannot stand in for a program that
    // failed before its call.
    appendResult = -1;
    RexxStart(0, nullptr, "fuzz.rexx", instore, "fuzz", RXCOMMAND, nullptr, &rc, &result);
    if (instore[1].strptr) RexxFreeMemory(instore[1].strptr);
    // The interpreter puts in memory of its own when the result does not fit the buffer; only that
    // may be freed.
    if (result.strptr != buffer) RexxFreeMemory(result.strptr);
    if (appendResult != kOptionsAppended) std::abort();  // names here are short: never refused
    if (!c.checkable) return 0;
    const auto words = SpiedWords(appended);
    if (!words || *words != c.expected) std::abort();
    return 0;
}
