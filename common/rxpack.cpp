// The package framework: record, run flags, traces, registration, variables
// and results.  Every trace and error line goes through a valid record.
#include "common/rxpack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <optional>
#include <string>

#include "common/rexxnumber.h"

RxPackageGlobalData *CurrentPackageData = nullptr;
const char *RxCallName = nullptr;

namespace {

constexpr const char *kModuleName = "common/rxpack";
constexpr std::size_t kArgumentTraceWidth = 59;
constexpr std::size_t kVariableTraceWidth = 48;

// The stream trace lines go to: the record's, or standard error while the
// record has none of its own (a trace file that did not open at start-up).
std::FILE *TraceOut() {
    return CurrentPackageData->TraceStream ? CurrentPackageData->TraceStream : stderr;
}

bool IsStandardStream(const std::FILE *stream) { return stream == stderr || stream == stdout; }

// Flushes the trace stream.  A trace file that can no longer be written (a
// full disk) is reported once and given up: tracing goes on to standard error.
void FlushTrace() {
    std::FILE *out = TraceOut();
    if (std::fflush(out) == 0 && !std::ferror(out)) return;
    if (IsStandardStream(out)) {
        std::clearerr(out);
        return;
    }
    RxPrint(stderr, "ERROR: Could not write trace file: %s; tracing to stderr\n", CurrentPackageData->TraceFileName);
    std::fclose(out);
    CurrentPackageData->TraceStream = stderr;
    std::strcpy(CurrentPackageData->TraceFileName, "stderr");
}

bool Tracing(int flag) { return RxTracing(flag); }


// The launcher's settings, from which a package restarted after TkDropFuncs
// starts again.
RxPackageGlobalData launcherSettings{};
bool launcherSettingsKept = false;
bool packageStarted = false;  // the last start of the package completed
void CopyName(char *field, std::size_t size, const char *name);

// The running call's name, for trace lines.
const char *CurrentFunction() {
    if (RxCallName) {
        if (std::strcmp(RxCallName, CurrentPackageData->CurrentFunction) != 0)
            CopyName(CurrentPackageData->CurrentFunction, kCurrentFunctionSize, RxCallName);
        RxCallName = nullptr;
    }
    return CurrentPackageData->CurrentFunction;
}

#ifdef _WIN32
// Opens a trace file for writing (its lines end in CR LF, as the package's
// text ends them on every stream); a restarted package appends to the file
// the launcher's package wrote.
std::FILE *OpenTraceFile(const char *name, bool append) { return std::fopen(name, append ? "ab" : "wb"); }

bool IsFifo(const char *) { return false; }
#else
// Opens a trace file for writing without waiting: a FIFO that no process
// reads is refused at once (ENXIO) instead of holding the program in the open.
// A restarted package appends to the file the launcher's package wrote.
std::FILE *OpenTraceFile(const char *name, bool append) {
    const int descriptor =
        open(name, O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0) return nullptr;
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);  // writes wait as usual
    std::FILE *stream = fdopen(descriptor, append ? "a" : "w");
    if (!stream) close(descriptor);
    return stream;
}

bool IsFifo(const char *name) {
    struct stat status {};
    return stat(name, &status) == 0 && S_ISFIFO(status.st_mode);
}
#endif

void CopyName(char *field, std::size_t size, const char *name) {
    std::strncpy(field, name, size - 1);
    field[size - 1] = '\0';
}

// Writes ">>>> <lead> name(" + details + text + ")\n" and flushes.
void WriteBracketedLine(const char *lead, const char *name, const char *format, std::va_list *values,
                        std::string_view text = {}) {
    std::FILE *out = TraceOut();
    RxPrint(out, ">>>> %s %s(", lead, name);
    if (format) RxPrintList(out, format, *values);  // NOLINT(clang-analyzer-valist.Uninitialized): callers va_start it
    RxWriteText(out, text);
    RxWriteText(out, ")\n");
    FlushTrace();
}

void WriteExitingLine(const char *name, long value) {
    std::FILE *out = TraceOut();
    RxPrint(out, "++\n++ Exiting %s() with %ld\n", name, value);
    FlushTrace();
}

// How many characters of a counted text a trace line shows: at most width,
// and none past a NUL inside it.
int Shown(const char *text, unsigned long length, unsigned long width) {
    return text ? static_cast<int>(strnlen(text, length < width ? length : width)) : 0;
}

std::string Capitals(const char *name, std::size_t length) {
    std::string upper(name, length);
    for (char &c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

}  // namespace


bool RxPackageStarted() { return RxPackageValid() && packageStarted; }


int RxConvertFlags(const char *text) {
    while (*text == ' ' || *text == '\t') ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        if (value < 0x7fffffffL) value = value * 10 + (*text - '0');
    }
    if (value > 0x7fffffffL) value = 0x7fffffffL;
    return static_cast<int>(negative ? -value : value);
}

namespace {

int SetTraceFile(const char *name, bool append);

int StartPackage(const RxPackageGlobalData *templateRecord, bool restart) {
    std::free(CurrentPackageData);
    CurrentPackageData = nullptr;
    auto *record = static_cast<RxPackageGlobalData *>(std::calloc(1, sizeof(RxPackageGlobalData)));
    if (!record) {
        RxWriteText(stderr, "Unable to allocate memory for Global Data\n");
        return 1;
    }
    if (templateRecord) *record = *templateRecord;
    record->TraceStream = nullptr;
    record->ValidStamp = 0;
    CurrentPackageData = record;
    SetTraceFile(templateRecord ? templateRecord->TraceFileName : "stderr", restart);
    record->ValidStamp = kValidStamp;
    if (const char *debug = std::getenv("DOLVAN_DEBUG")) record->RunFlags |= RxConvertFlags(debug);
    const int rc = InitialisePackage();
    packageStarted = rc == 0;
    return rc;
}

}  // namespace

int StartRxPackage(const RxPackageGlobalData *templateRecord) {
    if (templateRecord) {
        launcherSettings = *templateRecord;
        launcherSettingsKept = true;
    }
    return StartPackage(templateRecord, false);
}

int TermRxPackage(const char *packageName, bool deregister) {
    (void)packageName;
    RxEnterFunction("TermRxPackage", 0, nullptr);
    if (deregister) DeregisterRxFunctions(false);
    packageStarted = false;
    const int rc = FinalisePackage();
    if (rc != 0) {
        if (Tracing(TRACE_CALLS)) WriteExitingLine("TermRxPackage", rc);
        return rc;
    }
    if (CurrentPackageData) {
        std::FILE *stream = CurrentPackageData->TraceStream;
        if (stream && !IsStandardStream(stream)) std::fclose(stream);
        std::free(CurrentPackageData);
        CurrentPackageData = nullptr;
    }
    return 0;
}

void RxEnterFunctionTraced(const char *name, unsigned long argc, const RXSTRING *argv) {
    // The name is copied into the record only when a trace line needs it
    // (it stays valid for the whole call).
    RxCallName = name;
    if (!RxPackageValid()) StartPackage(launcherSettingsKept ? &launcherSettings : nullptr, true);
    if (!RxPackageValid()) return;
    if (Tracing(TRACE_CALLS)) {
        std::FILE *out = TraceOut();
        RxPrint(out, "++\n++ Call %s%s\n", name, argc == 0 ? "()" : "");
        for (unsigned long i = 0; i < argc; ++i) {
            const int shown = Shown(argv[i].strptr, argv[i].strlength, kArgumentTraceWidth);
            RxPrint(out, "++ %3ld: \"%.*s\"\n", static_cast<long>(i + 1), shown,
                    argv[i].strptr ? argv[i].strptr : "");
        }
        FlushTrace();
        CurrentFunction();
    }
}

long RxLeaveFunction(const char *name, long value) {
    if (Tracing(TRACE_CALLS)) WriteExitingLine(name, value);
    return value;
}

void RxTraceFailedExit(long value, std::string_view reason) {
    if (!Tracing(TRACE_CALLS)) return;
    std::FILE *out = TraceOut();
    RxPrint(out, "++ Exit %s with value \"%ld\"\n++ Error: ", CurrentFunction(), value);
    RxWriteText(out, reason);
    RxWriteText(out, "\n");
    FlushTrace();
}

void RxTraceInternal(const char *name, const char *format, ...) {
    if (!Tracing(TRACE_INTERNAL)) return;
    std::va_list values;
    va_start(values, format);
    WriteBracketedLine("Call", name, format, &values);
    va_end(values);
}

void RxTraceInternalText(const char *name, std::string_view text, const char *format, ...) {
    if (!Tracing(TRACE_INTERNAL)) return;
    std::va_list values;
    va_start(values, format);
    WriteBracketedLine("Call", name, format, &values, text);
    va_end(values);
}

void RxReportError(const char *name, const char *format, ...) {
    if (!RxPackageValid()) return;
    std::va_list values;
    va_start(values, format);
    WriteBracketedLine("Calling", name, format, &values);
    va_end(values);
}

namespace {

int SetTraceFile(const char *name, bool append) {
    RxTraceInternal("RxSetTraceFile", "%s", name);
    RxPackageGlobalData *record = CurrentPackageData;
    std::FILE *stream = nullptr;
    if (std::strcmp(name, "stdin") == 0) {
        stream = stdout;  // standard input takes no output: "stdin" selects standard output
    } else if (std::strcmp(name, "stderr") == 0) {
        stream = stderr;
    } else if (std::strlen(name) >= kTraceFileNameSize) {
        RxPrint(stderr, "ERROR: Trace file name longer than %zu characters: %s\n", kTraceFileNameSize - 1, name);
        return 1;
    } else {
        stream = OpenTraceFile(name, append);
        if (!stream) {
            RxPrint(stderr, "ERROR: Could not open trace file: %s for writing%s\n", name,
                    errno == ENXIO && IsFifo(name) ? " (a FIFO that no process reads)" : "");
            // A record without a stream of its own (at start-up) traces to standard error: say so.
            if (!record->TraceStream) CopyName(record->TraceFileName, kTraceFileNameSize, "stderr");
            return 1;
        }
    }
    if (record->TraceStream && !IsStandardStream(record->TraceStream)) std::fclose(record->TraceStream);
    record->TraceStream = stream;
    CopyName(record->TraceFileName, kTraceFileNameSize, name);
    return 0;
}

}  // namespace

int RxSetTraceFile(const char *name) { return SetTraceFile(name, false); }

const char *RxGetTraceFile() {
    RxTraceInternal("RxGetTraceFile", nullptr);
    return CurrentPackageData->TraceFileName;
}

void RxSetRunFlags(int flags) {
    RxTraceInternal("RxSetRunFlags", "%d", flags);
    CurrentPackageData->RunFlags = flags;
}

int RxGetRunFlags() {
    RxTraceInternal("RxGetRunFlags", nullptr);
    return CurrentPackageData->RunFlags;
}

int RegisterRxFunctions() {
    RxTraceInternal("RegisterRxFunctions", nullptr);
    for (const RxFunctionEntry *entry = RxFunctionTable; entry->InternalName; ++entry) {
        const APIRET rc = RexxRegisterFunctionExe(entry->ExternalName, entry->EntryPoint);
        RxTraceInternal("RegisterRxFunctions", "%s-%d: Registered (EXE) %s with rc = %d\n", kModuleName, __LINE__ - 1,
                        entry->ExternalName, static_cast<int>(rc));
        if (rc != RXFUNC_OK && rc != RXFUNC_DEFINED && rc != RXFUNC_NOTREG) return 1;
    }
    return 0;
}

int RegisterRxLibraryFunctions(const char *libraryName) {
    RxTraceInternal("RegisterRxLibraryFunctions", "%s", libraryName);
    for (const RxFunctionEntry *entry = RxFunctionTable; entry->InternalName; ++entry) {
        if (!entry->RegisterFlag) continue;
        const APIRET rc = RexxRegisterFunctionDll(entry->ExternalName, libraryName, entry->InternalName);
        RxTraceInternal("RegisterRxLibraryFunctions", "%s-%d: Registered (DLL) %s with rc = %d\n", kModuleName,
                        __LINE__ - 2, entry->ExternalName, static_cast<int>(rc));
        if (rc != RXFUNC_OK && rc != RXFUNC_DEFINED && rc != RXFUNC_NOTREG) return 1;
    }
    return 0;
}

int DeregisterRxFunctions(bool report) {
    RxTraceInternal("DeregisterRxFunctions", nullptr);
    for (const RxFunctionEntry *entry = RxFunctionTable; entry->InternalName; ++entry) {
        const APIRET rc = RexxDeregisterFunction(entry->ExternalName);
        if (report) RxPrint(stderr, "Deregistering...%s - %d\n", entry->ExternalName, static_cast<int>(rc));
    }
    return 0;
}

namespace {

std::optional<std::string> launcherProgramFile;  // set by the launcher only

}  // namespace

void RxSetProgramFile(std::string_view name) { launcherProgramFile = std::string(name); }

// PARSE SOURCE's text is the system, the way of the call and then the file's
// name, which may hold blanks.
std::string RxProgramFile() {
    if (launcherProgramFile) return *launcherProgramFile;
    static const char kSource[] = "SOURCE";
    SHVBLOCK block{};
    MAKERXSTRING(block.shvname, const_cast<char *>(kSource), sizeof kSource - 1);
    MAKERXSTRING(block.shvvalue, nullptr, 0);
    block.shvnamelen = sizeof kSource - 1;
    block.shvcode = RXSHV_PRIV;
    std::string source;
    if (RexxVariablePool(&block) == RXSHV_OK && block.shvvalue.strptr)
        source.assign(block.shvvalue.strptr, block.shvvalue.strlength);
    if (block.shvvalue.strptr) RexxFreeMemory(block.shvvalue.strptr);
    std::size_t at = 0;
    for (int word = 0; word < 2 && at != std::string::npos; ++word) {
        at = source.find_first_not_of(' ', at);
        at = at == std::string::npos ? at : source.find(' ', at);
    }
    return at == std::string::npos ? std::string() : source.substr(at + 1);
}

int SetRexxVariable(const char *name, unsigned long nameLength, const char *value, unsigned long valueLength) {
    RxTraceInternal("SetRexxVariable", "\"%.*s\",%d,\"%.*s\",%d", static_cast<int>(nameLength), name,
                    static_cast<int>(nameLength), static_cast<int>(valueLength), value, static_cast<int>(valueLength));
    if (Tracing(TRACE_VARIABLES)) {
        RxPrint(TraceOut(), "*DEBUG* Setting variable \"%.*s\" to \"%.*s\".\n",
                Shown(name, nameLength, kVariableTraceWidth), name, Shown(value, valueLength, kVariableTraceWidth),
                value);
    }
    std::string upper = Capitals(name, nameLength);
    SHVBLOCK block{};
    block.shvnext = nullptr;
    MAKERXSTRING(block.shvname, upper.data(), upper.size());
    MAKERXSTRING(block.shvvalue, const_cast<char *>(value), valueLength);
    block.shvnamelen = upper.size();
    block.shvvaluelen = valueLength;
    block.shvcode = RXSHV_SET;
    const APIRET rc = RexxVariablePool(&block);
    return rc == RXSHV_OK || rc == RXSHV_NEWV ? 0 : 1;
}

int SetRexxVariableChanged(const char *name, unsigned long nameLength, const char *value, unsigned long valueLength) {
    char held[16];  // a longer value than this is never taken for the same
    SHVBLOCK block{};
    MAKERXSTRING(block.shvname, const_cast<char *>(name), nameLength);
    MAKERXSTRING(block.shvvalue, held, sizeof held);
    block.shvnamelen = nameLength;
    block.shvvaluelen = sizeof held;
    block.shvcode = RXSHV_FETCH;
    if (valueLength < sizeof held && RexxVariablePool(&block) == RXSHV_OK && block.shvvalue.strlength == valueLength &&
        std::memcmp(held, value, valueLength) == 0)
        return 0;
    return SetRexxVariable(name, nameLength, value, valueLength);
}

RXSTRING *GetRexxVariable(const char *name, RXSTRING *destination, int index) {
    RxTraceInternal("GetRexxVariable", "%s,%lx,%d", name, static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(destination)),
                    index);
    char composed[kMaxVariableName + 1];
    const int length = index == -1 ? std::snprintf(composed, sizeof composed, "%s", name)
                                   : std::snprintf(composed, sizeof composed, "%s%-d", name, index);
    if (length < 0 || static_cast<std::size_t>(length) > kMaxVariableName) return nullptr;
    std::string upper = Capitals(composed, static_cast<std::size_t>(length));
    SHVBLOCK block{};
    MAKERXSTRING(block.shvname, upper.data(), upper.size());
    MAKERXSTRING(block.shvvalue, nullptr, 0);
    block.shvnamelen = upper.size();
    block.shvvaluelen = 0;
    block.shvcode = RXSHV_FETCH;
    if (RexxVariablePool(&block) != RXSHV_OK) {
        if (block.shvvalue.strptr) RexxFreeMemory(block.shvvalue.strptr);
        return nullptr;
    }
    const unsigned long valueLength = block.shvvalue.strlength;
    auto *copy = static_cast<char *>(std::malloc(valueLength + 1));
    if (copy) {
        if (valueLength) std::memcpy(copy, block.shvvalue.strptr, valueLength);
        copy[valueLength] = '\0';
        MAKERXSTRING(*destination, copy, valueLength);
    } else {
        MAKERXSTRING(*destination, nullptr, 0);
    }
    if (block.shvvalue.strptr) RexxFreeMemory(block.shvvalue.strptr);
    return destination;
}

namespace {

constexpr std::size_t kStemChain = 512;  // requests handed to the variable pool at once

// One chain of fetch requests for the named variables: each block's value is
// the pool's allocation (or none).
struct FetchChain {
    SHVBLOCK blocks[kStemChain];
    std::string names[kStemChain];
    std::size_t size = 0;

    void Add(std::string name) {
        names[size] = std::move(name);
        SHVBLOCK &block = blocks[size];
        block = SHVBLOCK{};
        MAKERXSTRING(block.shvname, names[size].data(), names[size].size());
        block.shvnamelen = names[size].size();
        block.shvcode = RXSHV_FETCH;
        if (size > 0) blocks[size - 1].shvnext = &block;
        ++size;
    }
    void Fetch() {
        if (RexxVariablePool(blocks) == RXSHV_NOAVL)  // no program runs: no name can be used
            for (std::size_t i = 0; i < size; ++i) blocks[i].shvret = RXSHV_BADN;
        for (std::size_t i = 0; i < size; ++i)
            if (blocks[i].shvret & RXSHV_MEMFL) throw std::bad_alloc();
    }
    bool Has(std::size_t i) const { return blocks[i].shvret == RXSHV_OK; }
    bool Refused(std::size_t i) const { return (blocks[i].shvret & RXSHV_BADN) != 0; }
    std::string_view Value(std::size_t i) const {
        return {blocks[i].shvvalue.strptr ? blocks[i].shvvalue.strptr : "", blocks[i].shvvalue.strlength};
    }
    // Hands the value over (to the stem's holder); the rest are released.
    RXSTRING Take(std::size_t i) {
        const RXSTRING value = blocks[i].shvvalue;
        blocks[i].shvvalue = RXSTRING{0, nullptr};
        return value;
    }
    ~FetchChain() {
        for (std::size_t i = 0; i < size; ++i)
            if (blocks[i].shvvalue.strptr) RexxFreeMemory(blocks[i].shvvalue.strptr);
    }
};

// A number of elements: a whole number as REXX judges it, not negative.
bool ReadCount(std::string_view text, std::size_t &count) {
    const std::optional<long long> value = RexxWholeNumber(text);
    if (!value || *value < 0) return false;
    count = static_cast<std::size_t>(*value);
    return true;
}

// Fetches stem.first ... stem.last (or up to the first element without a
// value when the run is open) into the holder; false at an element without one.
bool FetchElements(const std::string &stem, std::size_t first, std::size_t last, bool open,
                   StemValues &stemValues) {
    for (std::size_t index = first; open || index <= last;) {
        auto chain = std::make_unique<FetchChain>();
        for (; chain->size < kStemChain && (open || index <= last); ++index)
            chain->Add(stem + std::to_string(index));
        chain->Fetch();
        for (std::size_t i = 0; i < chain->size; ++i) {
            if (!chain->Has(i)) {
                stemValues.detail = std::to_string(index - chain->size + i);
                return false;
            }
            stemValues.values.push_back(chain->Take(i));
        }
    }
    return true;
}

}  // namespace

StemValues::~StemValues() {
    for (const RXSTRING &value : values)
        if (value.strptr) RexxFreeMemory(value.strptr);
}

void GetRexxStem(std::string_view stem, StemValues &stemValues) {
    RxTraceInternal("GetRexxStem", "\"%.*s\"", static_cast<int>(stem.size()), stem.data());
    std::string base = Capitals(stem.data(), stem.size());
    if (base.empty() || base.back() != '.') base += '.';
    auto heads = std::make_unique<FetchChain>();
    heads->Add(base + '0');
    heads->Add(base);  // the stem's default value, if it has one
    heads->Fetch();
    if (heads->Refused(0) || heads->Refused(1)) {
        stemValues.outcome = StemValues::kBadName;
        return;
    }
    // With a default value every element has one, as every compound of the
    // stem has in REXX: the count and the elements are what the program reads
    // there, its own or the default.
    const bool hasDefault = heads->Has(1);
    if (heads->Has(0)) {
        std::size_t count = 0;
        if (!ReadCount(heads->Value(0), count)) {
            const bool theDefault = hasDefault && heads->Value(0) == heads->Value(1);
            stemValues.outcome = theDefault ? StemValues::kNoCount : StemValues::kBadCount;
            stemValues.detail = heads->Value(0);
            return;
        }
        if (count > 0 && !FetchElements(base, 1, count, false, stemValues)) stemValues.outcome = StemValues::kUnsetElement;
        return;
    }
    if (hasDefault) {  // the run would have no end
        stemValues.outcome = StemValues::kNoCount;
        return;
    }
    FetchElements(base, 1, 0, true, stemValues);
}

int RxRefuseArgCount(const char *name, unsigned long argc, unsigned long minimum, unsigned long maximum) {
    if (argc < minimum) {
        RxReportError(name, "*ERROR* Not enough parameters in call to \"%s\". Minimum %d\n", name,
                      static_cast<int>(minimum));
        return 1;
    }
    if (maximum != 0 && argc > maximum) {
        RxReportError(name, "*ERROR* Too many parameters in call to \"%s\". Maximum %d\n", name,
                      static_cast<int>(maximum));
        return 1;
    }
    return 0;
}

namespace {

int ReturnText(RXSTRING *result, char *text, std::size_t length, bool release) {
    if (Tracing(TRACE_INTERNAL))  // tested here: the line's arguments cost a call on every value
        RxTraceInternal("RxReturnStringAndFree", "%lx,\"%s\" Length: %d Free: %d",
                    static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(result)), text,
                    static_cast<int>(length), release ? 1 : 0);
    if (length > RXAUTOBUFLEN || !result->strptr) {
        auto *buffer = static_cast<char *>(RexxAllocateMemory(length + 1));
        if (!buffer) {
            RxPrint(stderr, "Unable to allocate %d bytes for return string \"%s\"\n", static_cast<int>(length),
                    text);
            return 1;
        }
        result->strptr = buffer;
    }
    std::memcpy(result->strptr, text, length);
    result->strlength = length;
    if (Tracing(TRACE_CALLS)) {
        std::FILE *out = TraceOut();
        RxPrint(out, "++ Exit %s with value \"", CurrentFunction());
        RxWriteText(out, std::string_view(text, length));
        RxWriteText(out, "\"\n");
        FlushTrace();
    }
    if (release) std::free(text);
    return 0;
}

}  // namespace

int RxReturnStringAndFree(RXSTRING *result, char *text, bool release) {
    return ReturnText(result, text, std::strlen(text), release);
}

int RxReturnString(RXSTRING *result, const char *text) {
    return RxReturnStringAndFree(result, const_cast<char *>(text), false);
}

int RxReturnCountedStringTraced(RXSTRING *result, const char *text, std::size_t length) {
    return ReturnText(result, const_cast<char *>(text), length, false);
}

int RxReturnNumber(RXSTRING *result, long number) {
    RxTraceInternal("RxReturnNumber", "%lx,%ld", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(result)),
                    number);
    result->strlength = static_cast<ULONG>(std::snprintf(result->strptr, RXAUTOBUFLEN, "%ld", number));
    if (Tracing(TRACE_CALLS)) {
        RxPrint(TraceOut(), "++ Exit %s with value \"%ld\"\n", CurrentFunction(), number);
        FlushTrace();
    }
    return 0;
}

int RxCompareNoCase(const char *a, const char *b, int count) {
    for (int i = 0; i < count; ++i) {
        auto lower = [](char c) { return static_cast<signed char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
        const signed char x = lower(a[i]);
        const signed char y = lower(b[i]);
        if (x != y) return x - y;
    }
    return 0;
}
