// The interpreter state, the call status and its operations, and the start-up
// and end of the package's Tcl interpreter.
#include "tklib/interp.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "common/signals.h"
#ifndef _WIN32
#include <unistd.h>

#include "tklib/composecache.h"
#endif
#include "tklib/events.h"
#include "tklib/look.h"
#include "tklib/module.h"
#include "tklib/options.h"
#include "tklib/screenshot.h"
#include "tklib/texts.h"
#include "tklib/tree_core.h"

TkInterpStateRecord TkInterpState{};
bool TkStrictMode = false;
unsigned long TkFailedCalls = 0;
std::string commandBuffer;
CommandWords commandWords;

namespace {

constexpr unsigned kInitialErrorTextSize = 256;
constexpr std::size_t kErrorPrefixRoom = 60;  // the message's prefix and terminator never need more

void SetStatusVariable(long code) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%ld", code);
    SetRexxVariable("TKRC", 4, text, static_cast<unsigned long>(length));
}

// Makes sure the message for a text of textLength characters fits into intErrorText.
void MakeRoomForMessage(TkInterpStateRecord &state, std::size_t textLength) {
    const std::size_t needed = textLength + kErrorPrefixRoom;
    if (needed <= state.intErrorTextSize + 1) return;
    auto *larger = static_cast<char *>(std::realloc(state.intErrorText, needed));
    if (!larger) {
        RxWriteText(stderr, "Unable to reallocate internal memory!!\n");
        return;  // the old buffer stays, holding as much of the message as fits
    }
    state.intErrorText = larger;
    state.intErrorTextSize = static_cast<unsigned>(needed - 1);
}

// Writes the first part of a start-up failure and the interpreter's result.
void ReportStartupFailure(const char *step, int rc) {
    RxPrint(stderr, "%s failed miserably. rc: %d.", step, rc);
    if (TkInterpState.interp)
        RxPrint(stderr, " Result: %s\n", TclResult(TkInterpState.interp));
    else
        RxWriteText(stderr, "\n");
}

// Whether Tk could not start for want of an X display: none named, or the
// one named could not be reached.
bool IsDisplayFailure(std::string_view result) {
    return result.starts_with("no display name") || result.starts_with("couldn't connect to display");
}

// A start-up that failed after the interpreter was created deletes it again,
// so that no function can reach a half-prepared interpreter.
int AbandonInterpreter() {
    TclTkEntryPoints.Tcl_DeleteInterp(TkInterpState.interp);
    TkInterpState.interp = nullptr;
    return 1;
}

// Makes the Tk just started known as a package of the process, as wish does,
// so that `load {} Tk child` gives another interpreter Tk (a safe one too,
// as safe::loadTk asks).
void RegisterTkAsLoaded() {
    const TclTkEntryPointTable &tcl = TclTkEntryPoints;
    const auto registerStatic = tcl.Tcl_StaticPackage ? tcl.Tcl_StaticPackage : tcl.Tcl_StaticLibrary;
    if (registerStatic) registerStatic(TkInterpState.interp, "Tk", tcl.Tk_Init, tcl.Tk_SafeInit);
}

// Keeps the process's locale as it was before Tcl and Tk started, whatever
// they set on the way (Tcl sets LC_CTYPE from the environment): the REXX
// interpreter's case rules (translate, parse upper, datatype) follow the C
// library's, and so stay those the program has under the REXX interpreter's
// own command.  Tcl converts text by its own encodings, not by the locale.
// The REXX interpreter reads the locale's character classes the first time
// it needs them, so the locale is back before the package calls into it.
class ProcessLocaleKept {
public:
    ProcessLocaleKept() {
        const char *name = std::setlocale(LC_ALL, nullptr);
        if (name) saved = name;
    }
    ~ProcessLocaleKept() { Restore(); }
    void Restore() {
        if (!saved.empty()) std::setlocale(LC_ALL, saved.c_str());
        saved.clear();
    }
    ProcessLocaleKept(const ProcessLocaleKept &) = delete;
    ProcessLocaleKept &operator=(const ProcessLocaleKept &) = delete;

private:
    std::string saved;
};

// The package's event source: it marks the time Tcl blocks waiting for
// events, where only a signal can end the wait (but in TkWait's wait with an
// end, which comes back soon after a signal).
void BeforeEventWait(void *, int flags) {
    if (!(flags & kTclDontWait) && flags != kWaitWithAnEnd) RxEnterBlockingWait();
}

void AfterEventWait(void *, int) { RxLeaveBlockingWait(); }

// Wakes the thread of the program's Tcl from the thread a signal arrives on,
// so that Tcl looks at its event sources at once (inside a modal loop of
// Windows' too, which Tk has service Tcl's events): the package's ends the
// process on the signal noted.
TclThreadId tclThread = nullptr;
void WakeTcl() { TclTkEntryPoints.Tcl_ThreadAlert(tclThread); }

void WakeTclOnSignal() {
    if (!TclTkEntryPoints.Tcl_GetCurrentThread || !TclTkEntryPoints.Tcl_ThreadAlert) return;
    tclThread = TclTkEntryPoints.Tcl_GetCurrentThread();
    RxWakeOnSignal(WakeTcl);
}

// A background error of the program's Tcl, whole, on standard error and in
// the internal trace.
void ReportBackgroundError(std::string_view text) {
    RxWriteText(stderr, text);
    RxWriteText(stderr, "\n");
    RxTraceInternalText("BackgroundError", text, nullptr);
}

// The function's value after an evaluation: the Tcl result, or -1 and the
// status after any other completion code than 0.
unsigned long ReturnTclOutcome(TkInterpStateRecord &state, int rc, RXSTRING *value) {
    if (rc == 0) {
        const std::string_view result = TclResultText(state.interp);
        return static_cast<unsigned long>(RxReturnCountedString(value, result.data(), result.size()));
    }
    return ReturnTclError(state, value);
}

}  // namespace

void ConfirmClearStatus() { SetRexxVariableChanged("TKRC", 4, "0", 1); }

void ConfirmStatus(const TkInterpStateRecord &state) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%ld", state.intErrorCode);
    SetRexxVariableChanged("TKRC", 4, text, static_cast<unsigned long>(length));
}

void ClearIntError(TkInterpStateRecord &state) {
    state.intErrorCode = 0;
    RxTraceInternal("ClearIntError", nullptr);
    SetStatusVariable(0);
    if (state.intErrorText) state.intErrorText[0] = '\0';
    state.intErrorTextLength = 0;
}

// The message is "Dolvan:%ld: Tcl Line: %d: " and the whole text after it (as
// much as the buffer holds, should it not have grown).
void SetIntError(TkInterpStateRecord &state, long code, std::string_view text) {
    state.intErrorCode = code;
    if (code < 0) ++TkFailedCalls;
    RxTraceInternalText("SetIntError", text, "Error Number: %ld String: ", code);
    SetStatusVariable(code);
    MakeRoomForMessage(state, text.size());
    if (!state.intErrorText) return;
    const std::size_t room = state.intErrorTextSize;
    const int prefix = std::snprintf(state.intErrorText, room + 1, "Dolvan:%ld: Tcl Line: %d: ", code,
                                     state.interp ? TclErrorLine(state.interp) : 0);
    std::size_t length = std::min(static_cast<std::size_t>(prefix), room);
    const std::size_t kept = std::min(text.size(), room - length);
    if (kept) std::memcpy(state.intErrorText + length, text.data(), kept);
    length += kept;
    state.intErrorText[length] = '\0';
    state.intErrorTextLength = length;
}

unsigned long ReturnError(TkInterpStateRecord &state, RXSTRING *value, long code, std::string_view text) {
    RxTraceInternalText("ReturnError", text, "%lx,%ld ",
                        static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(value)), code);
    SetIntError(state, code, text);
    value->strlength = static_cast<ULONG>(std::snprintf(value->strptr, RXAUTOBUFLEN, "%ld", code));
    RxTraceFailedExit(code, state.intErrorText ? IntErrorMessage(state) : text);
    return 0;
}

unsigned long ReturnTclError(TkInterpStateRecord &state, RXSTRING *value) {
    return ReturnError(state, value, -1, TclResultText(state.interp));
}

unsigned long CompleteTclCall(TkInterpStateRecord &state, const char *commandText, RXSTRING *value) {
    RxTraceInternal("CompleteTclCall", "%s", commandText);
    return ReturnTclOutcome(state, EvaluateCommand(state, commandText), value);
}

APIRET RaiseFailedCall(const char *name) {
    RxPrint(stderr, "%s: ", name);
    RxWriteText(stderr, IntErrorMessage(TkInterpState));
    RxWriteText(stderr, "\n");
    return 1;
}

bool ReadStrictSetting(const char *value, bool &strict) {
    const std::string_view text = value ? value : "";
    if (text.empty() || text == "0" || text == "1") {
        strict = text == "1";
        return true;
    }
    return false;
}


unsigned long CompleteTclWordsTraced(TkInterpStateRecord &state, std::span<const std::string_view> words,
                                     RXSTRING *value, std::uint64_t fixed, std::uint64_t arguments) {
    const bool asText = !TclEvaluatesWords();
    if (asText || RxTracing(TRACE_INTERNAL)) {
        commandBuffer.clear();
        std::uint64_t argument = arguments;
        for (const std::string_view word : words) {
            if (!commandBuffer.empty()) commandBuffer += ' ';
            AppendWord(commandBuffer, argument & 1 ? UpToNul(word) : word);
            argument >>= 1;
        }
        RxTraceInternal("CompleteTclWords", "%s", commandBuffer.c_str());
    }
    const int rc =
        asText ? EvaluateCommand(state, commandBuffer.c_str()) : TclEvalWords(state.interp, words, fixed, arguments);
    return ReturnTclOutcome(state, rc, value);
}

unsigned long CompleteTclArgumentsAsText(TkInterpStateRecord &state, std::span<const std::string_view> arguments,
                                         RXSTRING *value) {
    std::vector<std::string_view> words;
    for (const std::string_view argument : arguments) words.push_back(UpToNul(argument));
    return CompleteTclWords(state, words, value);
}

int EvaluateCommand(TkInterpStateRecord &state, const char *commandText) {
    return TclEval(state.interp, commandText);
}


bool TkSignalsGuarded = false;

bool EnterTkFunctionTraced(const char *name, unsigned long argc, const RXSTRING *argv) {
    if (!TkSignalsGuarded) {
        RxGuardSignals();
        TkSignalsGuarded = true;
    }
    RxEnterFunction(name, argc, argv);
    if (TkInterpState.interp) return true;
    RxPrint(stderr, "%s: the Tcl/Tk interpreter could not be started; the call is refused\n", name);
    return false;
}

// Names the main window after the program's file, which goes to Tcl as a
// word of its own: never read as a script.
int NameMainWindow() {
    const std::string programFile = RxProgramFile();
    const std::string_view words[] = {"::dolvan::NameWindow", programFile};
    if (TclEvaluatesWords()) return TclEvalWords(TkInterpState.interp, words);
    std::string command(words[0]);
    command += ' ';
    AppendWord(command, programFile);
    return TclEval(TkInterpState.interp, command.c_str());
}

int InitialisePackage() {
    RxTraceInternal("InitialisePackage", nullptr);
    std::free(TkInterpState.intErrorText);
    TkInterpState.intErrorText = static_cast<char *>(std::malloc(kInitialErrorTextSize + 1));
    if (!TkInterpState.intErrorText) {
        RxWriteText(stderr, "Could not allocate internal memory.\n");
        return 1;
    }
    TkInterpState.intErrorText[0] = '\0';
    TkInterpState.intErrorTextSize = kInitialErrorTextSize;
    TkInterpState.intErrorTextLength = 0;
    commandBuffer.reserve(kCommandBufferReserve);
    TkInterpState.interp = nullptr;
    ProcessLocaleKept locale;
    if (const char *strict = std::getenv("DOLVAN_STRICT"); !ReadStrictSetting(strict, TkStrictMode)) {
        RxPrint(stderr, "DOLVAN_STRICT is %s, which is neither 0 nor 1.\n", strict);
        return 1;
    }
    const char *lookValue = std::getenv("DOLVAN_LOOK");
    const char *look = ChosenLook(lookValue);
    if (!look) {
        RxPrint(stderr, "%s\n", UnknownLookMessage(lookValue).c_str());
        return 1;
    }
    const SignalSet ignoredBeforeTcl = RxIgnoredSignals();
    if (LoadTclTkLibraries() != 0) {
        RxPrint(stderr, "%s\n", TclTkLoadFailure().c_str());
        return 1;
    }
    TkInterpState.interp = TclTkEntryPoints.Tcl_CreateInterp();
    const std::string program = RunningProgramPath();
    TclTkEntryPoints.Tcl_FindExecutable(program.empty() ? PackageName : program.c_str());
    RxCatchSignalsIgnoredSince(ignoredBeforeTcl);  // Tcl has set up the process by now
    if (int rc = TclTkEntryPoints.Tcl_Init(TkInterpState.interp); rc != 0) {
        ReportStartupFailure("Tcl_Init", rc);
        return AbandonInterpreter();
    }
#ifndef _WIN32
    CreateComposeCache(getuid(), geteuid(), std::getenv("HOME"), std::getenv("XCOMPOSECACHE"),
                       std::getenv("DISPLAY"));  // before Xlib opens its input method
#endif
    if (int rc = TclTkEntryPoints.Tk_Init(TkInterpState.interp); rc != 0) {
        ReportStartupFailure("Tk_Init", rc);
        if (IsDisplayFailure(TclResult(TkInterpState.interp)))
            RxWriteText(stderr, "set DISPLAY, or run under xvfb-run\n");
        return AbandonInterpreter();
    }
    RegisterTkAsLoaded();
    ChooseTextEncoding();  // Tcl 9's initialisation sets the system encoding again
    locale.Restore();
    if (TclEval(TkInterpState.interp, LookCommand(look).c_str()) != 0 ||
        TclEval(TkInterpState.interp, kStartupScript) != 0 || TclEval(TkInterpState.interp, kIconScript) != 0 ||
        NameMainWindow() != 0) {
        RxPrint(stderr, "Tk_Eval failed miserably at line %d: %s\n", TclErrorLine(TkInterpState.interp),
                TclResult(TkInterpState.interp));
        return AbandonInterpreter();
    }
    TclCreateTextCommand(TkInterpState.interp, "::dolvan::ReportBackgroundError", ReportBackgroundError);
    CreateEventCommands(TkInterpState.interp);
    CreateScreenshotCommand(TkInterpState.interp);
    RegisterTreeCore(TkInterpState.interp);
    if (LoadWidgetLibraries() != 0) return AbandonInterpreter();
    TclTkEntryPoints.Tcl_CreateEventSource(BeforeEventWait, AfterEventWait, nullptr);
    WakeTclOnSignal();
    SetIntError(TkInterpState, 1, "Force clear of error at startup");
    return 0;
}

int FinalisePackage() {
    std::free(TkInterpState.intErrorText);
    TkInterpState.intErrorText = nullptr;
    TkInterpState.intErrorTextLength = 0;
    if (TkInterpState.interp) {
        RxWakeOnSignal(nullptr);
        TclTkEntryPoints.Tcl_DeleteEventSource(BeforeEventWait, AfterEventWait, nullptr);
        ReleaseKeptWords();
        TclTkEntryPoints.Tcl_DeleteInterp(TkInterpState.interp);
    }
    TkInterpState.interp = nullptr;
    return 0;
}
