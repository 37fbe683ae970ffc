// The functions that control the package itself (TkLoadFuncs, TkDropFuncs,
// TkVariable, TkTcl, TkError) and TkWait, which takes items off the queue.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "common/rexxnumber.h"
#include "common/signals.h"
#include "tklib/functions.h"
#include "tklib/interp.h"
#include "tklib/options.h"
#include "tklib/queue.h"
#include "tklib/texts.h"

namespace {

// Serves calls from a REXX program that read or change the package's settings, run Tcl text,
// report the last error or wait for a queued item. The entry points return 0 or the result call's
// code with the answer in value, and 1 when they refuse a call. Those that work with Tcl go
// through EnterTkFunction first and settle the pending status before doing anything else. TkTcl
// and TkWait build their command in the shared commandBuffer, and TkWait reuses that buffer for
// its answer. A queued item is rewritten by ReshapeQueueItem into a first word followed by one
// REXX string expression.
enum class Setting { Debug, Version, DebugFile, None };

struct SettingName {
    const char *name;
    Setting setting;
};

// Tested in this order: a leading part of a name selects it.
const SettingName kSettings[] = {
    {"DEBUG", Setting::Debug}, {"VERSION", Setting::Version}, {"DEBUGFILE", Setting::DebugFile}};

// The argument's text, up to a NUL inside it.
std::string ArgumentText(const RXSTRING &argument) { return std::string(ArgumentView(argument)); }

// The first match wins and case counts. "V" selects VERSION; "DEBUG" selects DEBUG though
// DEBUGFILE also starts that way; "DEBUGF" fails on DEBUG, whose sixth byte is its terminator, and
// reaches DEBUGFILE. An empty or null argument has length 0, compares equal at once and selects
// DEBUG. Reordering the table changes what short names mean.
Setting SelectSetting(const RXSTRING &argument) {
    const unsigned long length = argument.strptr ? argument.strlength : 0;
    for (const SettingName &candidate : kSettings) {
        // compared with the name and its terminator, over the argument's length
        if (length <= std::strlen(candidate.name) + 1 &&
            std::memcmp(argument.strptr ? argument.strptr : "", candidate.name, length) == 0)
            return candidate.setting;
    }
    return Setting::None;
}

unsigned long ShowSetting(Setting setting, const RXSTRING &argument, RXSTRING *value) {
    switch (setting) {
    case Setting::Debug:
        return static_cast<unsigned long>(RxReturnNumber(value, RxGetRunFlags()));
    case Setting::Version: {
        const std::string version = std::string(PackageName) + " " + PackageVersion + " " + PackageVersionDate;
        return static_cast<unsigned long>(RxReturnString(value, version.c_str()));
    }
    case Setting::DebugFile:
        return static_cast<unsigned long>(RxReturnString(value, RxGetTraceFile()));
    case Setting::None:
        break;
    }
    // An unknown name is no failed call: the program receives this text as the function's value.
    return static_cast<unsigned long>(RxReturnString(value, ("ERROR: Invalid variable; " + ArgumentText(argument)).c_str()));
}

unsigned long ChangeSetting(Setting setting, const RXSTRING &argument, const RXSTRING &newValue, RXSTRING *value) {
    switch (setting) {
    case Setting::Debug:
        RxSetRunFlags(RxConvertFlags(ArgumentText(newValue).c_str()));
        return static_cast<unsigned long>(RxReturnNumber(value, 0));
    case Setting::Version:
        return static_cast<unsigned long>(RxReturnString(value, "ERROR: Cannot set variable; VERSION"));
    case Setting::DebugFile:
        return static_cast<unsigned long>(RxReturnNumber(value, RxSetTraceFile(ArgumentText(newValue).c_str())));
    case Setting::None:
        break;
    }
    // Only an unknown name gets here, and ShowSetting answers it with the same error text as a
    // read.
    return ShowSetting(setting, argument, value);
}

// Characters that no REXX string literal of the value may hold as they are.
bool SplicedInHex(char c) { return c == '\n' || c == '\r' || c == '\0'; }

// Closes the literal, abuts the run as a hex string and opens the literal
// again.  Regina loses a NUL from literals abutted without an operator: a run
// with one is joined with ||.
template <typename Put>
void PutHexSplice(std::string_view run, Put put) {
    // For the run "\n\0" this yields "||'0A00'x||" with the outer quotes included; for "\n" alone,
    // "'0A'x".
    const std::string_view join = run.find('\0') == std::string_view::npos ? "" : "||";
    put('"');
    for (const char c : join) put(c);
    put('\'');
    for (const char c : run) {
        const auto byte = static_cast<unsigned char>(c);
        put("0123456789ABCDEF"[byte >> 4]);
        put("0123456789ABCDEF"[byte & 0xF]);
    }
    put('\'');
    put('x');
    for (const char c : join) put(c);
    put('"');
}

}  // namespace

// Works in two passes over the same code: with out null it only counts, and with a buffer it
// writes the same characters plus a NUL, so the buffer needs the returned length + 1 bytes. The
// item .b x"y followed by a newline becomes .b "x""y"'0A'x"". Both passes must see the same item.
std::size_t ReshapeQueueItem(std::string_view item, char *out) {
    const std::size_t blank = item.find(' ');
    const std::size_t rest = blank == std::string_view::npos ? blank : item.find_first_not_of(' ', blank);
    // With no blank, or nothing but blanks after the first word, there is no text to quote and the
    // item passes through unchanged.
    if (rest == std::string_view::npos) {
        if (out) {
            item.copy(out, item.size());
            out[item.size()] = '\0';
        }
        return item.size();
    }
    std::size_t length = 0;
    auto put = [&](char c) {
        if (out) out[length] = c;
        ++length;
    };
    for (const char c : item.substr(0, blank)) put(c);
    put(' ');
    put('"');
    for (std::size_t i = rest; i < item.size(); ++i) {
        if (!SplicedInHex(item[i])) {
            // A quote inside a REXX literal is written twice, or it would end the literal.
            if (item[i] == '"') put('"');
            put(item[i]);
            continue;
        }
        std::size_t end = i;
        while (end < item.size() && SplicedInHex(item[end])) ++end;
        PutHexSplice(item.substr(i, end - i), put);
        // The loop's own ++i then lands on end, the first character after the run.
        i = end - 1;
    }
    put('"');
    if (out) out[length] = '\0';
    return length;
}

APIRET APIENTRY TkLoadFuncs(PCSZ, ULONG, PRXSTRING, PCSZ, PRXSTRING value) {
    value->strptr[0] = '0';  // without a result trace: this call has no entry of its own to name
    value->strlength = 1;
    return 0;
}

APIRET APIENTRY TkDropFuncs(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    if (RxCheckArgCount(name, argc, 0, 1) != 0) return 1;
    // The length test comes before the comparison, so a longer or shorter word does not count as
    // UNLOAD; such an argument is ignored and the package is still dropped.
    const bool unload = argc == 1 && argv[0].strptr && argv[0].strlength == 6 &&
                        RxCompareNoCase(argv[0].strptr, "UNLOAD", 6) == 0;
    TermRxPackage(PackageName, unload);
    return static_cast<APIRET>(RxReturnNumber(value, 0));
}

APIRET APIENTRY TkVariable(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    if (RxCheckArgCount(name, argc, 1, 2) != 0) return 1;
    const Setting setting = SelectSetting(argv[0]);
    // An omitted second argument has a null strptr and makes the call a read, while an empty but
    // present one is a new value.
    if (argc == 2 && argv[1].strptr) return ChangeSetting(setting, argv[0], argv[1], value);
    return ShowSetting(setting, argv[0], value);
}

APIRET APIENTRY TkTcl(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    commandBuffer.clear();
    // Arguments are joined by single blanks without quoting: "set", "x", "1" give set x 1, and an
    // argument holding blanks is split by Tcl like typed text.
    for (ULONG i = 0; i < argc; ++i) {
        if (i > 0) commandBuffer += ' ';
        commandBuffer += ArgumentView(argv[i]);
    }
    return CompleteTclCall(TkInterpState, commandBuffer.c_str(), value);
}

APIRET APIENTRY TkStrict(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    if (RxCheckArgCount(name, argc, 0, 1) != 0) return 1;
    // Taken before the change, because the call returns the mode that was in force. Without an
    // argument the mode is only reported, and a refused one leaves it as it was.
    const bool previous = TkStrictMode;
    const std::string_view text = argc == 1 ? ArgumentView(argv[0]) : std::string_view();
    if (argc == 1 && argv[0].strptr) {
        const std::optional<long long> setting = RexxWholeNumber(text);
        if (!setting || (*setting != 0 && *setting != 1)) {
            RxReportError(name, "*ERROR* Invalid setting \"%.*s\" in call to \"%s\": 1 (strict) or 0\n",
                          static_cast<int>(text.size()), text.data(), name);
            return 1;
        }
        TkStrictMode = *setting == 1;
    }
    return static_cast<APIRET>(RxReturnNumber(value, previous ? 1 : 0));
}

APIRET APIENTRY TkError(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    if (!EnterTkFunction(name, argc, argv)) return 1;
    // The other entries clear the pending status here; this one must not, since the status is what
    // it reports on.
    ConfirmStatus(TkInterpState);
    const std::string_view message = IntErrorMessage(TkInterpState);
    return static_cast<APIRET>(RxReturnCountedString(value, message.data(), message.size()));
}

namespace {

enum class Timeout { None, Given, Refused };

// The longest timeout a wait takes: some 292 million years.
constexpr long long kLongestTimeout = std::numeric_limits<long long>::max();

// TkWait's first argument, when it is a number: the longest wait in
// milliseconds (a larger whole number is the longest timeout).  Any other
// argument is no timeout and is ignored, as every argument of TkWait once was.
Timeout ReadTimeout(PCSZ name, ULONG argc, PRXSTRING argv, long long &milliseconds) {
    // "250" gives Given with 250 stored, "abc" gives None, "-1" and "1.5" give Refused. Only Given
    // writes milliseconds, so the caller's initial value stands otherwise.
    const std::string_view text = argc >= 1 ? ArgumentView(argv[0]) : std::string_view();
    if (!IsRexxNumber(text)) return Timeout::None;
    const std::optional<long long> whole = RexxWholeNumberUpTo(text, kLongestTimeout);
    if (!whole || *whole < 0) {
        RxReportError(name, "*ERROR* Invalid timeout \"%.*s\" in call to \"%s\": milliseconds, a whole number of 0 or more\n",
                      static_cast<int>(text.size()), text.data(), name);
        return Timeout::Refused;
    }
    milliseconds = *whole;
    return Timeout::Given;
}

}  // namespace

APIRET APIENTRY TkWait(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    long long milliseconds = 0;
    const Timeout timeout = ReadTimeout(name, argc, argv, milliseconds);
    if (timeout == Timeout::Refused) return 1;
    if (timeout == Timeout::None)
        commandBuffer.assign(kWaitScript);
    else
        (commandBuffer.assign(kTimedWaitCommand) += ' ') += std::to_string(milliseconds);
    if (EvaluateCommand(TkInterpState, commandBuffer.c_str()) != 0) return ReturnTclError(TkInterpState, value);
    // A view, not a copy: nothing may replace the interpreter's result until the last
    // ReshapeQueueItem call, and the view must not lie in commandBuffer, which is overwritten
    // below.
    std::string_view item = TclResultText(TkInterpState.interp);
    if (timeout == Timeout::Given) {
        // "+" and the item, or "-": nothing came, within the time or before a signal
        if (!item.starts_with('+')) {
            const int signal = RxNotedSignal();
            // With a timeout of 0 there is no wait for a signal to end, so the message names the
            // time even if a signal was noted.
            const std::string why = signal && milliseconds > 0
                                        ? "nothing came: signal " + std::to_string(signal) + " ended the wait"
                                        : "nothing came within " + std::to_string(milliseconds) + " ms";
            // The program sees an empty string from a call that succeeded; the status and its
            // message tell this apart from an empty item.
            SetIntError(TkInterpState, kNothingCame, why.c_str());
            return static_cast<APIRET>(RxReturnCountedString(value, "", 0));
        }
        item.remove_prefix(1);
    }
    const std::size_t length = ReshapeQueueItem(item, nullptr);
    // The test is on the item's size, not the reshaped length, which may be larger. Bigger items
    // get a buffer of their own, so commandBuffer isn't stretched to fit them.
    if (item.size() <= kItemInCommandBuffer) {
        // Resizing to length is enough for the second pass: its closing NUL falls on the string's
        // own terminator.
        commandBuffer.resize(length);
        ReshapeQueueItem(item, commandBuffer.data());
        return static_cast<APIRET>(RxReturnCountedString(value, commandBuffer.data(), length));  // NULs kept
    }
    auto *own = static_cast<char *>(std::malloc(length + 1));
    if (!own) {
        RxPrint(stderr, "Unable to allocate %zu bytes for the value of %s\n", length + 1, name);
        return 1;
    }
    ReshapeQueueItem(item, own);
    const int rc = RxReturnCountedString(value, own, length);
    std::free(own);
    return static_cast<APIRET>(rc);
}
