// The Tcl/Tk runtime, loaded when the package starts: the library names tried,
// the table of resolved entry points, and the accessors through which every
// other module evaluates text and reads results, whichever version was loaded.
// The accessors convert text between the REXX program's encoding and Tcl's
// internal form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Tcl_Interp;  // opaque: only the entry points look inside
struct Tcl_Obj;
struct Tcl_Namespace_;  // opaque as well
struct Tcl_Encoding_;
using TclEncoding = Tcl_Encoding_ *;

// Tcl 9 counts lengths in Tcl_Size, a signed type as wide as a pointer.
using TclSize9 = std::ptrdiff_t;

// The public head of Tcl's object record, whose count and length are int in
// Tcl 8 and Tcl_Size in Tcl 9: its references, and its text (null while it
// has none) with the text's length.
template <typename Size>
struct TclObjectHead {
    Size refCount;
    char *bytes;
    Size length;
};

// An event source's procedures: Tcl calls each source's setup before it waits
// for events and its check after the wait, with the flags of the wait.
using TclEventProc = void (*)(void *clientData, int flags);
constexpr int kTclDontWait = 1 << 1;  // TCL_DONT_WAIT: the wait only looks, it never blocks
constexpr int kTclWindowEvents = 1 << 2;  // TCL_WINDOW_EVENTS, and the other kinds of event
constexpr int kTclFileEvents = 1 << 3;
constexpr int kTclTimerEvents = 1 << 4;
constexpr int kTclIdleEvents = 1 << 5;

// A timer of Tcl's: its procedure, and the token that names it.
using TclTimerProc = void (*)(void *clientData);
struct Tcl_TimerToken_;
using TclTimerToken = Tcl_TimerToken_ *;

// A thread as Tcl names it.
struct Tcl_ThreadId_;
using TclThreadId = Tcl_ThreadId_ *;

// Tcl's records whose lengths are int in Tcl 8 and Tcl_Size in Tcl 9.
template <typename Size>
struct TclDStringRecord {
    char *string;
    Size length;
    Size spaceAvl;
    char staticSpace[200];
};
using TclConvertProcedure = int (*)(void *clientData, const char *source, int sourceLength, int flags, void *state,
                                    char *destination, int destinationLength, int *sourceRead,
                                    int *destinationWritten, int *destinationCharacters);
template <typename Size>
struct TclEncodingTypeRecord {
    const char *encodingName;
    TclConvertProcedure toUtfProc;
    TclConvertProcedure fromUtfProc;
    void (*freeProc)(void *clientData);
    void *clientData;
    Size nullSize;
};

// What the loaded version exports.  Tcl 8 has Tcl_Eval and Tcl_GetStringResult;
// Tcl 9 has only Tcl_EvalEx and the object result (the others became macros).
// The slots of the other version are null.
enum class TclInterface { Tcl8, Tcl9 };

struct TclTkEntryPointTable {
    TclInterface loadedInterface = TclInterface::Tcl8;  // which version's entry points these are
    Tcl_Interp *(*Tcl_CreateInterp)();
    void (*Tcl_DeleteInterp)(Tcl_Interp *interp);
    int (*Tcl_Init)(Tcl_Interp *interp);
    int (*Tk_Init)(Tcl_Interp *interp);
    void (*Tcl_FindExecutable)(const char *name);
    // Tk made known as a package already in the process, which `load {} Tk`
    // brings into another interpreter, a safe one through Tk_SafeInit
    // (optional).
    using TclStaticProcedure = void (*)(Tcl_Interp *interp, const char *prefix, int (*initProcedure)(Tcl_Interp *),
                                        int (*safeInitProcedure)(Tcl_Interp *));
    TclStaticProcedure Tcl_StaticPackage;  // Tcl 8
    TclStaticProcedure Tcl_StaticLibrary;  // Tcl 9
    int (*Tk_SafeInit)(Tcl_Interp *interp);
    int (*Tcl_GetErrorLine)(Tcl_Interp *interp);  // optional before Tcl 8.6
    int (*Tcl_Eval)(Tcl_Interp *interp, const char *script);                 // Tcl 8
    const char *(*Tcl_GetStringResult)(Tcl_Interp *interp);                  // Tcl 8
    int (*Tcl_EvalEx)(Tcl_Interp *interp, const char *script, TclSize9 length, int flags);  // Tcl 9
    Tcl_Obj *(*Tcl_GetObjResult)(Tcl_Interp *interp);                        // Tcl 9
    char *(*Tcl_GetString)(Tcl_Obj *object);                                 // Tcl 9
    void (*Tcl_CreateEventSource)(TclEventProc setup, TclEventProc check, void *clientData);
    void (*Tcl_DeleteEventSource)(TclEventProc setup, TclEventProc check, void *clientData);
    // Handling events and timers (optional; the same in Tcl 8.6 and 9.0).
    int (*Tcl_DoOneEvent)(int flags);
    TclTimerToken (*Tcl_CreateTimerHandler)(int milliseconds, TclTimerProc procedure, void *clientData);
    void (*Tcl_DeleteTimerHandler)(TclTimerToken token);
    // Waking a thread's event loop from another thread (optional; the same in
    // Tcl 8.6 and 9.0).
    TclThreadId (*Tcl_GetCurrentThread)();
    void (*Tcl_ThreadAlert)(TclThreadId thread);
    // Encodings (both versions; the conversions of the locale's encoding take
    // each version's lengths).
    TclEncoding (*Tcl_GetEncoding)(Tcl_Interp *interp, const char *name);
    TclEncoding (*Tcl_CreateEncoding)(const void *type);  // a TclEncodingTypeRecord of the version
    int (*Tcl_SetSystemEncoding)(Tcl_Interp *interp, const char *name);
    void (*Tcl_DStringFree)(void *string);
    char *(*Tcl_ExternalToUtfDString)(TclEncoding, const char *, int, TclDStringRecord<int> *);          // Tcl 8
    char *(*Tcl_UtfToExternalDString)(TclEncoding, const char *, int, TclDStringRecord<int> *);          // Tcl 8
    char *(*Tcl_ExternalToUtfDString9)(TclEncoding, const char *, TclSize9, TclDStringRecord<TclSize9> *);  // Tcl 9
    char *(*Tcl_UtfToExternalDString9)(TclEncoding, const char *, TclSize9, TclDStringRecord<TclSize9> *);  // Tcl 9
    // Commands of words, evaluated without parsing, and the splitting of lists
    // (optional: without them the words are evaluated as quoted text).
    Tcl_Obj *(*Tcl_NewStringObj)(const char *bytes, int length);                       // Tcl 8
    Tcl_Obj *(*Tcl_NewStringObj9)(const char *bytes, TclSize9 length);                 // Tcl 9
    Tcl_Obj *(*Tcl_NewListObj)(int count, Tcl_Obj *const elements[]);                  // Tcl 8
    Tcl_Obj *(*Tcl_NewListObj9)(TclSize9 count, Tcl_Obj *const elements[]);            // Tcl 9
    int (*Tcl_EvalObjEx)(Tcl_Interp *interp, Tcl_Obj *command, int flags);
    int (*Tcl_EvalObjv)(Tcl_Interp *interp, int count, Tcl_Obj *const words[], int flags);             // Tcl 8
    int (*Tcl_EvalObjv9)(Tcl_Interp *interp, TclSize9 count, Tcl_Obj *const words[], int flags);       // Tcl 9
    // Reference counts through functions: Tcl_IncrRefCount and Tcl_DecrRefCount
    // are macros over a record whose count is int in Tcl 8, Tcl_Size in Tcl 9.
    void (*Tcl_DbIncrRefCount)(Tcl_Obj *object, const char *file, int line);
    void (*Tcl_DbDecrRefCount)(Tcl_Obj *object, const char *file, int line);
    // What the macros call when the last reference goes (optional: without it
    // the counts go through the functions above).
    void (*TclFreeObj)(Tcl_Obj *object);
    int (*Tcl_SplitList)(Tcl_Interp *interp, const char *list, int *count, const char ***elements);       // Tcl 8
    int (*Tcl_SplitList9)(Tcl_Interp *interp, const char *list, TclSize9 *count, const char ***elements); // Tcl 9
    void (*Tcl_Free)(void *block);
    // Variables read and set without a command, and the error details a
    // failed command leaves (optional; the same in Tcl 8.6 and 9.0).
    void (*Tcl_ResetResult)(Tcl_Interp *interp);
    Tcl_Obj *(*Tcl_ObjGetVar2)(Tcl_Interp *interp, Tcl_Obj *part1, Tcl_Obj *part2, int flags);
    Tcl_Obj *(*Tcl_ObjSetVar2)(Tcl_Interp *interp, Tcl_Obj *part1, Tcl_Obj *part2, Tcl_Obj *value, int flags);
    void (*Tcl_LogCommandInfo)(Tcl_Interp *interp, const char *script, const char *command, int length);     // Tcl 8
    void (*Tcl_LogCommandInfo9)(Tcl_Interp *interp, const char *script, const char *command, TclSize9 length); // Tcl 9
    // A command of the package's own (optional; the same in Tcl 8.6 and 9.0).
    void *(*Tcl_CreateObjCommand)(Tcl_Interp *interp, const char *name,
                                  int (*procedure)(void *clientData, Tcl_Interp *interp, int count,
                                                   Tcl_Obj *const words[]),
                                  void *clientData, void (*deleteProcedure)(void *clientData));
    // Dicts, lists and numbers, for the commands of the widgets' core
    // (optional; without them the widgets' Tcl does all).
    int (*Tcl_DictObjGet)(Tcl_Interp *interp, Tcl_Obj *dict, Tcl_Obj *key, Tcl_Obj **value);
    int (*Tcl_DictObjPut)(Tcl_Interp *interp, Tcl_Obj *dict, Tcl_Obj *key, Tcl_Obj *value);
    int (*Tcl_ListObjAppendElement)(Tcl_Interp *interp, Tcl_Obj *list, Tcl_Obj *element);
    int (*Tcl_ListObjLength)(Tcl_Interp *interp, Tcl_Obj *list, int *length);                // Tcl 8
    int (*Tcl_ListObjLength9)(Tcl_Interp *interp, Tcl_Obj *list, TclSize9 *length);          // Tcl 9
    int (*Tcl_ListObjIndex)(Tcl_Interp *interp, Tcl_Obj *list, int index, Tcl_Obj **element);       // Tcl 8
    int (*Tcl_ListObjIndex9)(Tcl_Interp *interp, Tcl_Obj *list, TclSize9 index, Tcl_Obj **element); // Tcl 9
    Tcl_Obj *(*Tcl_DuplicateObj)(Tcl_Obj *object);
    int (*Tcl_GetWideIntFromObj)(Tcl_Interp *interp, Tcl_Obj *object, long long *value);
    Tcl_Obj *(*Tcl_NewWideIntObj)(long long value);
    void (*Tcl_SetObjResult)(Tcl_Interp *interp, Tcl_Obj *result);
    // A frame of a namespace, in which its variables are found by their own names.
    Tcl_Namespace_ *(*Tcl_FindNamespace)(Tcl_Interp *interp, const char *name, Tcl_Namespace_ *context, int flags);
    int (*Tcl_PushCallFrame)(Tcl_Interp *interp, void *frame, Tcl_Namespace_ *ns, int isProcedureFrame);
    void (*Tcl_PopCallFrame)(Tcl_Interp *interp);

    // What the entry points above allow, settled once they are set
    // (SettleTclTkEntryPoints), so that a call tests one field for each.
    bool evaluatesWords = false;        // TclEvaluatesWords
    bool keepsReferenceCounts = false;  // word objects evaluated directly (Tcl_EvalObjv), counted
    // How references are counted: in the object's head, as Tcl's macros do
    // (int in Tcl 8, Tcl_Size in Tcl 9), where TclFreeObj frees the last;
    // else through Tcl's counting functions.
    enum class Counting : unsigned char { Functions, Head8, Head9 } counting = Counting::Functions;
};

extern TclTkEntryPointTable TclTkEntryPoints;

// One version's pair of libraries, named by file without ".so".
struct TclTkLibraryName {
    const char *version;  // as DOLVAN_TCLTK names it
    const char *tcl;
    const char *tk;
    TclInterface entryPoints;  // which version's entry points it has
};

// In the order of trial, 8.6 first (9.0 on Windows); ends with an entry of
// null names.
extern const TclTkLibraryName TclTkLibraryNames[];

// The version DOLVAN_TCLTK asks for, or null when it is unset or empty.
const char *RequestedTclTkVersion();

// Loads the first pair of the list whose Tcl and Tk libraries are both present
// (only the pair of the given version, when one is given) and resolves its
// entry points: 0 done, 1 failed.  Writes no message.
int LoadTclTkLibraries(const TclTkLibraryName *names = TclTkLibraryNames,
                       const char *version = RequestedTclTkVersion());

// The one-line message for a failed load with the same arguments.
std::string TclTkLoadFailure(const TclTkLibraryName *names = TclTkLibraryNames,
                             const char *version = RequestedTclTkVersion());

// Decides how text crosses between the REXX program and Tcl, once Tcl has
// read the locale and set up its encodings (after Tk_Init): in a UTF-8
// locale, and in the C or POSIX locale, the program's text is UTF-8 and any
// bytes round-trip; Tcl's system encoding (file names, channels, the
// environment) becomes a UTF-8 of the same kind.  In any other locale Tcl's
// own conversions of the locale's encoding serve.
void ChooseTextEncoding();

// Evaluates a script in the program's encoding (Tcl's completion code); the
// interpreter's current result in the program's encoding, with its length (it
// may hold NULs) and a terminator after it; the same as a terminated text (for
// messages, which end at a NUL); and the line of its last error.
int TclEval(Tcl_Interp *interp, const char *script);
std::string_view TclResultText(Tcl_Interp *interp);
const char *TclResult(Tcl_Interp *interp);
int TclErrorLine(Tcl_Interp *interp);

// Settles what the entry points allow, once they have all been set (the
// loader does this; so must whatever sets them by hand).
void SettleTclTkEntryPoints();

// Whether the loaded Tcl evaluates commands of words (TclEvalWords).
inline bool TclEvaluatesWords() { return TclTkEntryPoints.evaluatesWords; }
// Evaluates one command whose words are exactly the given texts, each in the
// program's encoding, without Tcl parsing anything (Tcl's completion code).
// Bit i of fixed marks word i (of the first 64) as a text of the package's own
// that stays at its address for the life of the process: its object is kept
// between calls.  Bit i of arguments marks it as an argument of the call as
// it comes, whose word counts up to a NUL inside it.
int TclEvalWords(Tcl_Interp *interp, std::span<const std::string_view> words, std::uint64_t fixed = 0,
                 std::uint64_t arguments = 0);

// The same for a command of a call's arguments as they come, each of which
// counts up to a NUL inside it; when it succeeds, result is TclResultText's.
int TclEvalArguments(Tcl_Interp *interp, std::span<const std::string_view> arguments, std::string_view &result);

// Whether the loaded Tcl reads and sets variables without a command (TclSetOrRead).
bool TclReachesVariables();
// What "set name" (no value) or "set name value" does, through Tcl's
// variable calls: the same value, traces, message, error line and error
// information, without a command being evaluated.  Tcl's completion code;
// on success text is the variable's value in the program's encoding (valid
// until the next conversion), on failure the message is the interpreter's
// result.
int TclSetOrRead(Tcl_Interp *interp, std::string_view name, const std::string_view *value, std::string_view &text);
// Releases the word objects kept between calls (before the interpreter goes).
void ReleaseKeptWords();
// Splits a Tcl list given in the program's encoding into its elements in the
// program's encoding; Tcl's completion code (on an error the interpreter's
// result tells why, and elements is left as it was).
// Needs TclSplitsLists().
bool TclSplitsLists();

// Makes a Tcl command that hands the text of its first argument, in the
// program's encoding, to handler; false when the loaded Tcl cannot make
// commands.
using TextCommandHandler = void (*)(std::string_view text);
bool TclCreateTextCommand(Tcl_Interp *interp, const char *name, TextCommandHandler handler);
int TclSplitList(Tcl_Interp *interp, std::string_view list, std::vector<std::string> &elements);
