// The REXX package framework: the package record with its run flags and trace
// stream, the entry and exit steps of external functions, every trace line,
// registration of the function table, the variable pool, argument checks and
// function results.  Nothing here calls Tcl; the package's own start-up and end
// (InitialisePackage, FinalisePackage) and its function table are supplied by
// the Tcl/Tk side.
#pragma once

#define INCL_RXSHV
#define INCL_RXFUNC
#include <rexxsaa.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/output.h"

// Run-flag bits.
constexpr int TRACE_VARIABLES = 1;
constexpr int TRACE_CALLS = 2;
constexpr int TRACE_INTERNAL = 4;

constexpr const char *PackageName = "dolvan";
constexpr const char *PackageVersion = "2.0.0";
constexpr const char *PackageVersionDate = "02 Jan 2002";

constexpr std::uint32_t kValidStamp = 0x04B0AFE7;
constexpr std::size_t kCurrentFunctionSize = 100;  // 99 characters and the terminator
constexpr std::size_t kTraceFileNameSize = 256;    // 255 characters and the terminator

struct RxPackageGlobalData {
    std::int32_t RunFlags;
    char CurrentFunction[kCurrentFunctionSize];
    std::FILE *TraceStream;
    char TraceFileName[kTraceFileNameSize];
    std::uint32_t ValidStamp;
};

// The live record, or null when no package is running.
extern RxPackageGlobalData *CurrentPackageData;

using RexxFunction = RexxFunctionHandler *;

struct RxFunctionEntry {
    const char *ExternalName;  // in capitals, as registered
    RexxFunction EntryPoint;
    const char *InternalName;  // mixed case, as the catalogue spells it
    int RegisterFlag;
};

// Supplied by the package: the function table (ending in an entry without an
// InternalName) and the start-up and end of the package's own state.
extern const RxFunctionEntry *const RxFunctionTable;
int InitialisePackage();
int FinalisePackage();

// Package record and tracing.
int StartRxPackage(const RxPackageGlobalData *templateRecord);
int TermRxPackage(const char *packageName, bool deregister);
// The entry step of every function: the call's name, noted for trace lines,
// the package restarted when it has ended, and the call's trace.
void RxEnterFunctionTraced(const char *name, unsigned long argc, const RXSTRING *argv);
extern const char *RxCallName;  // the running call's name, copied into the record when a line needs it
long RxLeaveFunction(const char *name, long value);
// The exit line of a call that failed with value, and the reason, whole, on the next.
void RxTraceFailedExit(long value, std::string_view reason);
void RxTraceInternal(const char *name, const char *format, ...) __attribute__((format(printf, 2, 3)));
// The same with details that end in a text written whole (it may hold NULs).
void RxTraceInternalText(const char *name, std::string_view text, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
void RxReportError(const char *name, const char *format, ...) __attribute__((format(printf, 2, 3)));
int RxSetTraceFile(const char *name);
const char *RxGetTraceFile();
void RxSetRunFlags(int flags);
int RxGetRunFlags();
inline bool RxPackageValid() { return CurrentPackageData && CurrentPackageData->ValidStamp == kValidStamp; }
// Whether a live record's package start completed (a failed start leaves a
// valid record behind, which traces, but nothing that runs).
bool RxPackageStarted();
// Whether the package runs with the run flag set (no trace of its own).
inline bool RxTracing(int flag) { return RxPackageValid() && (CurrentPackageData->RunFlags & flag) != 0; }
inline void RxEnterFunction(const char *name, unsigned long argc, const RXSTRING *argv) {
    if (!RxPackageValid() || RxTracing(TRACE_CALLS)) return RxEnterFunctionTraced(name, argc, argv);
    RxCallName = name;
}

// The integer conversion used for DOLVAN_DEBUG and for setting the run flags:
// leading blanks and tabs, an optional sign, decimal digits; 0 without digits.
int RxConvertFlags(const char *text);

// Registration over the function table.
int RegisterRxFunctions();
int DeregisterRxFunctions(bool report);
// The library form: registers every entry whose RegisterFlag is set as a
// function of the named library (TkLoadFuncs, which the program registered
// itself, stays as it is); 0 done, 1 a registration failed.
int RegisterRxLibraryFunctions(const char *libraryName);

// The running program's file, for naming its window: the name the launcher
// set (empty for a program read from standard input), else, in the library
// form, the file of the REXX program that runs (its PARSE SOURCE); empty
// when neither is known.
void RxSetProgramFile(std::string_view name);
std::string RxProgramFile();

// Variable pool, argument checks and results.
int SetRexxVariable(const char *name, unsigned long nameLength, const char *value, unsigned long valueLength);
// The same unless the variable already holds exactly that value in the calling
// scope (a name in capitals; a fetch costs the variable pool less than a store).
int SetRexxVariableChanged(const char *name, unsigned long nameLength, const char *value, unsigned long valueLength);
RXSTRING *GetRexxVariable(const char *name, RXSTRING *destination, int index);

// The values of stem.1 to stem.n, read from the variable pool in chains of
// requests: n is stem.0 when the stem has an element 0 (which must then hold
// a whole number, in any form REXX takes: "3", "3.0", "0.3E1"), else the
// length of the unbroken run from stem.1.  A stem with a default value must
// have stem.0 and stem.1 to stem.n set by the program: the default is taken
// for neither.  The values are the variable pool's, released with the
// holder.  A pool short of memory throws std::bad_alloc.
struct StemValues {
    enum Outcome { kRead, kBadName, kBadCount, kNoCount, kUnsetElement };
    Outcome outcome = kRead;
    std::vector<RXSTRING> values;
    std::string detail;  // kBadCount: the text of stem.0; kUnsetElement: the element's number

    StemValues() = default;
    StemValues(const StemValues &) = delete;
    StemValues &operator=(const StemValues &) = delete;
    ~StemValues();
};
void GetRexxStem(std::string_view stem, StemValues &stemValues);
// (The count is checked without a call; only a refusal makes one.)
int RxRefuseArgCount(const char *name, unsigned long argc, unsigned long minimum, unsigned long maximum);
inline int RxCheckArgCount(const char *name, unsigned long argc, unsigned long minimum, unsigned long maximum) {
    if (argc >= minimum && (maximum == 0 || argc <= maximum)) return 0;
    return RxRefuseArgCount(name, argc, minimum, maximum);
}
int RxReturnStringAndFree(RXSTRING *result, char *text, bool release);
int RxReturnString(RXSTRING *result, const char *text);
// As RxReturnString for a text of the given length, which may hold NULs.
// (A value that fits the REXX interpreter's buffer is copied there without a
// call while no trace shows it.)
int RxReturnCountedStringTraced(RXSTRING *result, const char *text, std::size_t length);
inline int RxReturnCountedString(RXSTRING *result, const char *text, std::size_t length) {
    if (length > RXAUTOBUFLEN || !result->strptr || RxTracing(TRACE_CALLS | TRACE_INTERNAL))
        return RxReturnCountedStringTraced(result, text, length);
    std::memcpy(result->strptr, text, length);
    result->strlength = length;
    return 0;
}
int RxReturnNumber(RXSTRING *result, long number);
int RxCompareNoCase(const char *a, const char *b, int count);

// Longest name GetRexxVariable composes (its buffer holds this and a terminator).
constexpr std::size_t kMaxVariableName = 351;
