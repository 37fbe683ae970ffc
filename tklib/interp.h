// The one Tcl interpreter and the call status every function reports through:
// the state record, the command buffer, the status operations, the completion
// step that evaluates a command, and the package's start-up and end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "common/rxpack.h"
#include "tklib/options.h"
#include "tklib/tcltk.h"

struct TkInterpStateRecord {
    Tcl_Interp *interp;
    long intErrorCode;         // 0: no error pending; -1: a Tcl command failed; 1: start-up
    char *intErrorText;        // the last error message, formatted, terminated after its length
    unsigned intErrorTextSize; // characters intErrorText holds, terminator not counted
    std::size_t intErrorTextLength;  // the message's length: it may hold NULs
};

extern TkInterpStateRecord TkInterpState;

// Strict mode: a call that fails with the value -1 raises REXX error 40
// instead, after a line on standard error with the function's name and the
// error's text.  On when DOLVAN_STRICT is 1 at the package's start; TkStrict
// switches it.
extern bool TkStrictMode;
// The failures recorded so far (status -1): a call during which it grew failed.
extern unsigned long TkFailedCalls;
// Strict mode's end of a failed call: the line, and 1 for the REXX interpreter.
APIRET RaiseFailedCall(const char *name);
// DOLVAN_STRICT's setting: unset, empty or 0 off, 1 on; false for any other value.
bool ReadStrictSetting(const char *value, bool &strict);

// Where every command is built; it grows to fit the command and keeps its
// capacity, so ordinary commands allocate nothing.
extern std::string commandBuffer;
constexpr std::size_t kCommandBufferReserve = 11240;

// The command the functions gather (CommandWords).
extern CommandWords commandWords;

// Whether the functions evaluate commands as their words: the loaded Tcl can,
// and the internal trace, which shows each command's text, is off.
inline bool EvaluatingWords() { return !RxTracing(TRACE_INTERNAL) && TclEvaluatesWords(); }

// The status operations take the message by its length: a Tcl message may
// hold NULs, and it stays whole in intErrorText.
void ClearIntError(TkInterpStateRecord &state);
void SetIntError(TkInterpStateRecord &state, long code, std::string_view text);
unsigned long ReturnError(TkInterpStateRecord &state, RXSTRING *value, long code, std::string_view text);
// ReturnError for the command Tcl has just failed, with the interpreter's result.
unsigned long ReturnTclError(TkInterpStateRecord &state, RXSTRING *value);
// The message intErrorText holds, whole.
inline std::string_view IntErrorMessage(const TkInterpStateRecord &state) {
    return state.intErrorText ? std::string_view(state.intErrorText, state.intErrorTextLength) : std::string_view();
}
// The call's end once Tcl has evaluated its command (rc its completion code):
// the error, or the result.
inline unsigned long CompleteTclEvaluation(TkInterpStateRecord &state, int rc, RXSTRING *value) {
    if (rc != 0) return ReturnTclError(state, value);
    const std::string_view result = TclResultText(state.interp);
    return static_cast<unsigned long>(RxReturnCountedString(value, result.data(), result.size()));
}
unsigned long CompleteTclCall(TkInterpStateRecord &state, const char *commandText, RXSTRING *value);
// The same for one command whose words are exactly the given texts (those
// that arguments marks count up to a NUL inside them, as TclEvalWords takes
// them): Tcl parses nothing.  The command's text, for the internal trace, is
// built only when that trace is on (or when the loaded Tcl cannot evaluate
// words, which then evaluates that text).
// (Without a call of its own where that trace is off and Tcl takes words.)
unsigned long CompleteTclWordsTraced(TkInterpStateRecord &state, std::span<const std::string_view> words,
                                     RXSTRING *value, std::uint64_t fixed, std::uint64_t arguments);
inline unsigned long CompleteTclWords(TkInterpStateRecord &state, std::span<const std::string_view> words,
                                      RXSTRING *value, std::uint64_t fixed = 0, std::uint64_t arguments = 0) {
    if (!EvaluatingWords()) return CompleteTclWordsTraced(state, words, value, fixed, arguments);
    return CompleteTclEvaluation(state, TclEvalWords(state.interp, words, fixed, arguments), value);
}

// The same for the arguments of a call as they come, each of which counts up
// to a NUL inside it.
unsigned long CompleteTclArgumentsAsText(TkInterpStateRecord &state, std::span<const std::string_view> arguments,
                                         RXSTRING *value);
inline unsigned long CompleteTclArguments(TkInterpStateRecord &state, std::span<const std::string_view> arguments,
                                          RXSTRING *value) {
    if (!EvaluatingWords()) return CompleteTclArgumentsAsText(state, arguments, value);
    std::string_view result;
    if (TclEvalArguments(state.interp, arguments, result) != 0) return ReturnTclError(state, value);
    return static_cast<unsigned long>(RxReturnCountedString(value, result.data(), result.size()));
}

// Evaluates a command in the interpreter, as a stretch outside REXX for the
// signal handlers (while Tcl blocks waiting for events there, a signal ends
// the process).  Returns Tcl's code.
int EvaluateCommand(TkInterpStateRecord &state, const char *commandText);

// Clears the status when an error is pending.
inline void ClearPendingError(TkInterpStateRecord &state) {
    if (state.intErrorCode != 0) ClearIntError(state);
}

// The first step of every call: clears a pending error, and makes TKRC 0 in
// the calling scope whatever it held there.  A procedure's TKRC is its own, so
// a status written once per change would leave a stale one in the scopes that
// the change was not made in.
void ConfirmClearStatus();
// Makes TKRC the status's code in the calling scope (for a call that leaves the
// status as it is).
void ConfirmStatus(const TkInterpStateRecord &state);
inline void ClearPendingStatus(TkInterpStateRecord &state) {
    if (state.intErrorCode != 0)
        ClearIntError(state);
    else
        ConfirmClearStatus();
}

// The entry step of a function that works on the interpreter: RxEnterFunction
// (which restarts an ended package), then a check that the interpreter runs
// (the record holds an interpreter only once start-up has completed).
// False, after a message on standard error, when it does not.
// (Without a call where the step has nothing to do: the package guards the
// signals already and runs untraced, and its interpreter is up.)
bool EnterTkFunctionTraced(const char *name, unsigned long argc, const RXSTRING *argv);
// Whether the package guards the REXX interpreter's signal handlers (from the first call on).
extern bool TkSignalsGuarded;
inline bool EnterTkFunction(const char *name, unsigned long argc, const RXSTRING *argv) {
    if (!TkSignalsGuarded || !RxPackageValid() || CurrentPackageData->RunFlags != 0 || !TkInterpState.interp)
        return EnterTkFunctionTraced(name, argc, argv);
    RxCallName = name;
    return true;
}

// Evaluates the widget texts in their fixed order: 0 done, 1 one failed.
int LoadWidgetLibraries();
