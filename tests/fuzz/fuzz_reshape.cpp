// Fuzzes the reshaping of a queued item into TkWait's value: the value is the
// item, or its first word, a blank and one REXX string expression (a literal,
// with line ends and NULs spliced in as abutted hex strings) whose value is
// exactly the rest of the item.  The REXX interpreter itself evaluates the
// expression.
#include <cstdint>
#include <cstdlib>
#include <string>

#define INCL_RXFUNC
#include <rexxsaa.h>

#include "tklib/queue.h"

namespace {

std::string evaluated;

APIRET APIENTRY Reshaped(PCSZ, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    evaluated = argc ? std::string(argv[0].strptr, argv[0].strlength) : "";
    value->strlength = 0;
    return 0;
}

// The text that the expression after the first word stands for, read the way
// the expression is written; aborts on anything else.
std::string Decode(const std::string &expression) {
    if (expression.size() < 2 || expression.front() != '"' || expression.back() != '"') std::abort();
    std::string text;
    for (std::size_t i = 1; i + 1 < expression.size(); ++i) {
        if (expression[i] != '"') {
            text += expression[i];
        } else if (expression[i + 1] == '"' && i + 2 < expression.size()) {
            text += '"';
            ++i;
        } else if (expression.compare(i, 2, "\"'") == 0 || expression.compare(i, 4, "\"||'") == 0) {
            const bool joined = expression[i + 1] == '|';
            std::size_t j = i + (joined ? 4 : 2);
            for (; j + 1 < expression.size(); j += 2) {
                const std::string hex = expression.substr(j, 2);
                if (hex != "0A" && hex != "0D" && hex != "00") break;
                text += hex == "0A" ? '\n' : hex == "0D" ? '\r' : '\0';
            }
            const std::string end = joined ? "'x||\"" : "'x\"";
            if (j == i + (joined ? 4 : 2) || expression.compare(j, end.size(), end) != 0) std::abort();
            i = j + end.size() - 1;
        } else {
            std::abort();  // a lone quote would end the literal
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    RexxRegisterFunctionExe("RESHAPED", Reshaped);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string whole(reinterpret_cast<const char *>(data), size);
    const std::size_t length = ReshapeQueueItem(whole, nullptr);
    std::string value(length + 1, '#');
    if (ReshapeQueueItem(whole, value.data()) != length || value[length] != '\0') std::abort();
    value.resize(length);
    const std::size_t blank = whole.find(' ');
    const std::size_t rest = blank == std::string::npos ? blank : whole.find_first_not_of(' ', blank);
    if (rest == std::string::npos) {
        if (value != whole) std::abort();
        return 0;
    }
    if (value.compare(0, blank + 1, whole.substr(0, blank + 1)) != 0) std::abort();
    const std::string expression = value.substr(blank + 1);
    if (Decode(expression) != whole.substr(rest)) std::abort();
    if (expression.size() > 900) return 0;  // the interpreter's clauses hold up to 1024 characters
    std::string program = "call RESHAPED " + expression + "\n";
    RXSTRING instore[2] = {{program.size(), program.data()}, {0, nullptr}};
    char buffer[256];
    RXSTRING result{sizeof buffer, buffer};
    SHORT rc = 0;
    evaluated = "(not called)";
    const long started = static_cast<long>(RexxStart(0, nullptr, "reshape.rexx", instore, "fuzz", RXCOMMAND,
                                                     nullptr, &rc, &result));
    if (instore[1].strptr) RexxFreeMemory(instore[1].strptr);
    if (result.strptr != buffer) RexxFreeMemory(result.strptr);
    if (started != 0 || evaluated != whole.substr(rest)) std::abort();
    return 0;
}
