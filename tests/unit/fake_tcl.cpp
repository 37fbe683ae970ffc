// The unit tests' fixtures.
#include "tests/unit/fake_tcl.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "tklib/interp.h"

namespace {

FakeTcl *fake = nullptr;
int fakeInterpreter;

int FakeEval(Tcl_Interp *, const char *script) {
    fake->scripts.emplace_back(script);
    fake->result.clear();
    return fake->onEval(script);
}

long serials = 0;

// A string object holds its text, a list object its elements, each holding
// a reference to them; an object is freed when its last reference goes, as in
// Tcl, and the fake counts the objects alive.
// It begins with the head of Tcl 8's record, where the package counts the
// references itself when TclFreeObj is there.
struct FakeObject {
    int references = 0;
    char *bytes = nullptr;  // the head's text, never read: the fake has no object results
    int length = 0;
    std::string text;
    std::vector<FakeObject *> elements;
    long serial = ++serials;  // tells objects apart even where one takes the memory of another
};
static_assert(offsetof(FakeObject, references) == 0);

FakeObject *Fake(Tcl_Obj *object) { return reinterpret_cast<FakeObject *>(object); }

void Release(FakeObject *object);

void Free(FakeObject *object) {
    if (object->references < 0) std::abort();  // counted below nothing
    for (FakeObject *element : object->elements) Release(element);
    delete object;
    --fake->liveObjects;
}

void Release(FakeObject *object) {
    if (--object->references <= 0) Free(object);
}

void FakeFreeObj(Tcl_Obj *object) { Free(Fake(object)); }

Tcl_Obj *FakeNewString(const char *bytes, int length) {
    ++fake->liveObjects;
    auto *object = new FakeObject;
    object->text.assign(bytes, static_cast<std::size_t>(length));
    return reinterpret_cast<Tcl_Obj *>(object);
}

Tcl_Obj *FakeNewList(int count, Tcl_Obj *const elements[]) {
    ++fake->liveObjects;
    auto *list = new FakeObject;
    for (int i = 0; i < count; ++i) {
        ++Fake(elements[i])->references;
        list->elements.push_back(Fake(elements[i]));
    }
    return reinterpret_cast<Tcl_Obj *>(list);
}

void FakeIncrRefCount(Tcl_Obj *object, const char *, int) { ++Fake(object)->references; }
void FakeDecrRefCount(Tcl_Obj *object, const char *, int) { Release(Fake(object)); }

int EvaluateWords(const std::vector<FakeObject *> &objects) {
    std::vector<std::string> words;
    for (const FakeObject *object : objects) {
        if (object->references < 1) std::abort();  // Tcl needs every word held while it runs
        words.push_back(object->text);
    }
    fake->commands.push_back(words);
    fake->commandNames.push_back(objects.empty() ? 0 : objects.front()->serial);
    fake->result.clear();
    return fake->onWords(words);
}

int FakeEvalObjv(Tcl_Interp *, int count, Tcl_Obj *const objects[], int) {
    std::vector<FakeObject *> words;
    for (int i = 0; i < count; ++i) words.push_back(Fake(objects[i]));
    return EvaluateWords(words);
}

int FakeEvalObject(Tcl_Interp *, Tcl_Obj *command, int) {  // frees an object of no reference, as Tcl does
    FakeObject *list = Fake(command);
    ++list->references;
    const int rc = EvaluateWords(list->elements);
    Release(list);
    return rc;
}

// One block: the pointers, a null, then the texts, as Tcl allocates it.
int FakeSplitList(Tcl_Interp *, const char *list, int *count, const char ***elements) {
    fake->lists.emplace_back(list);
    fake->result.clear();
    std::vector<std::string> parts;
    if (const int rc = fake->onSplit(list, parts); rc != 0) return rc;
    std::size_t size = (parts.size() + 1) * sizeof(char *);
    for (const std::string &part : parts) size += part.size() + 1;
    auto *block = static_cast<char **>(std::malloc(size));
    char *text = reinterpret_cast<char *>(block + parts.size() + 1);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        block[i] = std::strcpy(text, parts[i].c_str());
        text += parts[i].size() + 1;
    }
    block[parts.size()] = nullptr;
    *count = static_cast<int>(parts.size());
    *elements = const_cast<const char **>(block);
    return 0;
}

const char *FakeResult(Tcl_Interp *) { return fake->result.c_str(); }
int FakeErrorLine(Tcl_Interp *) { return fake->errorLine; }

bool IsTclSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

// One backslash sequence from text[i] (the backslash), appended to word;
// false for the forms the package never writes (numeric escapes).
bool Backslash(std::string_view text, std::size_t &i, std::string &word) {
    if (i + 1 >= text.size()) {
        word += '\\';
        ++i;
        return true;
    }
    const char c = text[i + 1];
    i += 2;
    switch (c) {
    case 'a': word += '\a'; return true;
    case 'b': word += '\b'; return true;
    case 'f': word += '\f'; return true;
    case 'n': word += '\n'; return true;
    case 'r': word += '\r'; return true;
    case 't': word += '\t'; return true;
    case 'v': word += '\v'; return true;
    case '\n':
        while (i < text.size() && IsTclSpace(text[i])) ++i;
        word += ' ';
        return true;
    case 'x': case 'u': case 'U': case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7':
        return false;
    default: word += c; return true;
    }
}

// A word in braces from text[i] (the open brace): the text between as it
// stands, but for backslash-newline.
bool BracedWord(std::string_view text, std::size_t &i, std::string &word) {
    int depth = 1;
    for (++i; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            if (text[i + 1] == '\n') {
                Backslash(text, i, word);
                --i;
                continue;
            }
            word += c;
            word += text[++i];
            continue;
        }
        if (c == '{') ++depth;
        if (c == '}' && --depth == 0) {
            ++i;
            return true;
        }
        word += c;
    }
    return false;
}

// Takes the character at i of a quoted or bare word into word; false where a
// substitution would make the word other than literal.
bool LiteralCharacter(std::string_view command, std::size_t &i, std::string &word) {
    const char c = command[i];
    if (c == '$' || c == '[') return false;
    if (c == '\\') return Backslash(command, i, word);
    word += c;
    ++i;
    return true;
}

}  // namespace

std::optional<std::vector<std::string>> TclWordsOf(std::string_view command) {
    std::vector<std::string> words;
    std::size_t i = 0;
    for (;;) {
        while (i < command.size() && IsTclSpace(command[i])) ++i;
        if (i == command.size()) return words;
        if (command[i] == '\n' || command[i] == ';' || (words.empty() && command[i] == '#')) return std::nullopt;
        std::string word;
        if (command[i] == '{') {
            if (!BracedWord(command, i, word)) return std::nullopt;
        } else if (command[i] == '"') {
            for (++i;; ) {
                if (i == command.size()) return std::nullopt;
                if (command[i] == '"') break;
                if (!LiteralCharacter(command, i, word)) return std::nullopt;
            }
            ++i;
        } else {
            while (i < command.size() && !IsTclSpace(command[i]) && command[i] != '\n' && command[i] != ';')
                if (!LiteralCharacter(command, i, word)) return std::nullopt;
        }
        if (i < command.size() && !IsTclSpace(command[i]) && command[i] != '\n' && command[i] != ';')
            return std::nullopt;  // extra characters after a closing brace or quote
        words.push_back(std::move(word));
    }
}

FakeTcl &InstallFakeTcl() {
    delete fake;
    fake = new FakeTcl;
    TclTkEntryPoints = TclTkEntryPointTable{};  // nothing left of a library another test loaded
    TclTkEntryPoints.Tcl_Eval = FakeEval;
    TclTkEntryPoints.Tcl_GetStringResult = FakeResult;
    TclTkEntryPoints.Tcl_GetErrorLine = FakeErrorLine;
    TclTkEntryPoints.Tcl_NewStringObj = FakeNewString;
    TclTkEntryPoints.Tcl_NewListObj = FakeNewList;
    TclTkEntryPoints.Tcl_EvalObjEx = FakeEvalObject;
    TclTkEntryPoints.Tcl_EvalObjv = FakeEvalObjv;
    TclTkEntryPoints.Tcl_DbIncrRefCount = FakeIncrRefCount;
    TclTkEntryPoints.Tcl_DbDecrRefCount = FakeDecrRefCount;
    TclTkEntryPoints.TclFreeObj = FakeFreeObj;
    TclTkEntryPoints.Tcl_SplitList = FakeSplitList;
    TclTkEntryPoints.Tcl_Free = std::free;
    SettleTclTkEntryPoints();
    TkInterpState.interp = reinterpret_cast<Tcl_Interp *>(&fakeInterpreter);
    TkInterpState.intErrorCode = 0;
    std::free(TkInterpState.intErrorText);
    TkInterpState.intErrorText = static_cast<char *>(std::calloc(257, 1));
    TkInterpState.intErrorTextSize = 256;
    TkInterpState.intErrorTextLength = 0;
    return *fake;
}

void UninstallFakeTcl() {
    TkInterpState.interp = nullptr;
    std::free(TkInterpState.intErrorText);
    TkInterpState.intErrorText = nullptr;
    delete fake;
    fake = nullptr;
}

TraceCapture::TraceCapture(int runFlags) {
    record.RunFlags = runFlags;
    path = (std::filesystem::temp_directory_path() / "dolvan-traceXXXXXX").string();
    const int descriptor = mkstemp(path.data());  // a name of its own; on Windows a file no other stream may open
    if (descriptor >= 0) close(descriptor);
    record.TraceStream = descriptor >= 0 ? std::fopen(path.c_str(), "w+b") : nullptr;
    std::strcpy(record.TraceFileName, "capture");
    std::strcpy(record.CurrentFunction, "dolvan");
    record.ValidStamp = kValidStamp;
    CurrentPackageData = &record;
    RxCallName = nullptr;  // no name left by a call of another test
}

TraceCapture::~TraceCapture() {
    if (record.TraceStream && record.TraceStream != stderr && record.TraceStream != stdout)
        std::fclose(record.TraceStream);
    std::remove(path.c_str());
    CurrentPackageData = nullptr;
}

// The lines as a reader of the trace file takes them: in text mode, which on
// Windows reads the CR LF that ends each line as LF.
std::string TraceCapture::Text() {
    std::fflush(record.TraceStream);
    std::FILE *file = std::fopen(path.c_str(), "r");
    if (!file) return "(unreadable)";
    std::string text;
    char block[4096];
    for (std::size_t count; (count = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, count);
    std::fclose(file);
    return text;
}

Result::~Result() {
    if (value.strptr != buffer) RexxFreeMemory(value.strptr);
}

RXSTRING Argument(const char *text) {
    RXSTRING argument;
    MAKERXSTRING(argument, const_cast<char *>(text), std::strlen(text));
    return argument;
}

RXSTRING Argument(const std::string &text) {
    RXSTRING argument;
    MAKERXSTRING(argument, const_cast<char *>(text.data()), text.size());
    return argument;
}
