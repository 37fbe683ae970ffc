// Finding the Tcl/Tk runtime, resolving its entry points, and the accessors
// that hide which version's entry points were resolved and convert the text
// that crosses them.
#include "tklib/tcltk.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#endif

#include <array>
#include <bit>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "common/bytes.h"
#include "tklib/encoding.h"
#include "tklib/module.h"
#include "tklib/wordobjects.h"

using namespace tclwords;

TclTkEntryPointTable TclTkEntryPoints{};

#ifdef _WIN32
// 9.0 first: on Windows its widgets and themes scale with the screen's DPI,
// and it draws a character beyond U+FFFF (an emoji) as one glyph.
const TclTkLibraryName TclTkLibraryNames[] = {
    {"9.0", "tcl90", "tcl9tk90", TclInterface::Tcl9},
    {"8.6", "tcl86", "tk86", TclInterface::Tcl8},
    {"8.5", "tcl85", "tk85", TclInterface::Tcl8},
    {"8.4", "tcl84", "tk84", TclInterface::Tcl8},
    {nullptr, nullptr, nullptr, TclInterface::Tcl8},
};
#else
const TclTkLibraryName TclTkLibraryNames[] = {
    {"8.6", "libtcl8.6", "libtk8.6", TclInterface::Tcl8},
    {"9.0", "libtcl9.0", "libtcl9tk9.0", TclInterface::Tcl9},
    {"8.5", "libtcl8.5", "libtk8.5", TclInterface::Tcl8},
    {"8.4", "libtcl8.4", "libtk8.4", TclInterface::Tcl8},
    {"8.3", "libtcl8.3", "libtk8.3", TclInterface::Tcl8},
    {"8.2", "libtcl8.2", "libtk8.2", TclInterface::Tcl8},
    {"8.1", "libtcl8.1", "libtk8.1", TclInterface::Tcl8},
    {"8.0", "libtcl8.0", "libtk8.0", TclInterface::Tcl8},
    {nullptr, nullptr, nullptr, TclInterface::Tcl8},
};
#endif

namespace {

enum class From { Tcl, Tk };

constexpr unsigned kTcl8 = 1;
constexpr unsigned kTcl9 = 2;
constexpr unsigned kBoth = kTcl8 | kTcl9;
constexpr unsigned kNone = 0;

struct EntryPoint {
    const char *name;
    void **slot;
    From library;
    unsigned resolvedFor;  // the interfaces that have it; its slot is null for the others
    unsigned requiredFor;  // the interfaces whose load fails without it
};

template <typename Function>
void **Slot(Function &function) {
    return reinterpret_cast<void **>(&function);
}

// In the order they are resolved; the first required one missing fails the load.
const EntryPoint kEntryPoints[] = {
    {"Tcl_Init", Slot(TclTkEntryPoints.Tcl_Init), From::Tcl, kBoth, kBoth},
    {"Tcl_Eval", Slot(TclTkEntryPoints.Tcl_Eval), From::Tcl, kTcl8, kTcl8},
    {"Tcl_EvalEx", Slot(TclTkEntryPoints.Tcl_EvalEx), From::Tcl, kTcl9, kTcl9},
    {"Tcl_CreateInterp", Slot(TclTkEntryPoints.Tcl_CreateInterp), From::Tcl, kBoth, kBoth},
    {"Tcl_DeleteInterp", Slot(TclTkEntryPoints.Tcl_DeleteInterp), From::Tcl, kBoth, kBoth},
    {"Tcl_FindExecutable", Slot(TclTkEntryPoints.Tcl_FindExecutable), From::Tcl, kBoth, kBoth},
    {"Tcl_GetStringResult", Slot(TclTkEntryPoints.Tcl_GetStringResult), From::Tcl, kTcl8, kTcl8},
    {"Tcl_GetObjResult", Slot(TclTkEntryPoints.Tcl_GetObjResult), From::Tcl, kBoth, kTcl9},
    {"Tcl_GetString", Slot(TclTkEntryPoints.Tcl_GetString), From::Tcl, kBoth, kTcl9},
    {"Tcl_GetErrorLine", Slot(TclTkEntryPoints.Tcl_GetErrorLine), From::Tcl, kBoth, kTcl9},
    {"Tcl_GetEncoding", Slot(TclTkEntryPoints.Tcl_GetEncoding), From::Tcl, kBoth, kNone},
    {"Tcl_CreateEncoding", Slot(TclTkEntryPoints.Tcl_CreateEncoding), From::Tcl, kBoth, kNone},
    {"Tcl_SetSystemEncoding", Slot(TclTkEntryPoints.Tcl_SetSystemEncoding), From::Tcl, kBoth, kNone},
    {"Tcl_DStringFree", Slot(TclTkEntryPoints.Tcl_DStringFree), From::Tcl, kBoth, kNone},
    {"Tcl_ExternalToUtfDString", Slot(TclTkEntryPoints.Tcl_ExternalToUtfDString), From::Tcl, kTcl8, kNone},
    {"Tcl_UtfToExternalDString", Slot(TclTkEntryPoints.Tcl_UtfToExternalDString), From::Tcl, kTcl8, kNone},
    {"Tcl_ExternalToUtfDString", Slot(TclTkEntryPoints.Tcl_ExternalToUtfDString9), From::Tcl, kTcl9, kNone},
    {"Tcl_UtfToExternalDString", Slot(TclTkEntryPoints.Tcl_UtfToExternalDString9), From::Tcl, kTcl9, kNone},
    {"Tcl_NewStringObj", Slot(TclTkEntryPoints.Tcl_NewStringObj), From::Tcl, kTcl8, kNone},
    {"Tcl_NewStringObj", Slot(TclTkEntryPoints.Tcl_NewStringObj9), From::Tcl, kTcl9, kNone},
    {"Tcl_NewListObj", Slot(TclTkEntryPoints.Tcl_NewListObj), From::Tcl, kTcl8, kNone},
    {"Tcl_NewListObj", Slot(TclTkEntryPoints.Tcl_NewListObj9), From::Tcl, kTcl9, kNone},
    {"Tcl_EvalObjEx", Slot(TclTkEntryPoints.Tcl_EvalObjEx), From::Tcl, kBoth, kNone},
    {"Tcl_EvalObjv", Slot(TclTkEntryPoints.Tcl_EvalObjv), From::Tcl, kTcl8, kNone},
    {"Tcl_EvalObjv", Slot(TclTkEntryPoints.Tcl_EvalObjv9), From::Tcl, kTcl9, kNone},
    {"Tcl_DbIncrRefCount", Slot(TclTkEntryPoints.Tcl_DbIncrRefCount), From::Tcl, kBoth, kNone},
    {"Tcl_DbDecrRefCount", Slot(TclTkEntryPoints.Tcl_DbDecrRefCount), From::Tcl, kBoth, kNone},
    {"Tcl_SplitList", Slot(TclTkEntryPoints.Tcl_SplitList), From::Tcl, kTcl8, kNone},
    {"Tcl_SplitList", Slot(TclTkEntryPoints.Tcl_SplitList9), From::Tcl, kTcl9, kNone},
    {"TclFreeObj", Slot(TclTkEntryPoints.TclFreeObj), From::Tcl, kBoth, kNone},
    {"Tcl_Free", Slot(TclTkEntryPoints.Tcl_Free), From::Tcl, kBoth, kNone},
    {"Tcl_ResetResult", Slot(TclTkEntryPoints.Tcl_ResetResult), From::Tcl, kBoth, kNone},
    {"Tcl_ObjGetVar2", Slot(TclTkEntryPoints.Tcl_ObjGetVar2), From::Tcl, kBoth, kNone},
    {"Tcl_ObjSetVar2", Slot(TclTkEntryPoints.Tcl_ObjSetVar2), From::Tcl, kBoth, kNone},
    {"Tcl_LogCommandInfo", Slot(TclTkEntryPoints.Tcl_LogCommandInfo), From::Tcl, kTcl8, kNone},
    {"Tcl_LogCommandInfo", Slot(TclTkEntryPoints.Tcl_LogCommandInfo9), From::Tcl, kTcl9, kNone},
    {"Tcl_CreateObjCommand", Slot(TclTkEntryPoints.Tcl_CreateObjCommand), From::Tcl, kBoth, kNone},
    {"Tcl_DictObjGet", Slot(TclTkEntryPoints.Tcl_DictObjGet), From::Tcl, kBoth, kNone},
    {"Tcl_DictObjPut", Slot(TclTkEntryPoints.Tcl_DictObjPut), From::Tcl, kBoth, kNone},
    {"Tcl_ListObjAppendElement", Slot(TclTkEntryPoints.Tcl_ListObjAppendElement), From::Tcl, kBoth, kNone},
    {"Tcl_ListObjLength", Slot(TclTkEntryPoints.Tcl_ListObjLength), From::Tcl, kTcl8, kNone},
    {"Tcl_ListObjLength", Slot(TclTkEntryPoints.Tcl_ListObjLength9), From::Tcl, kTcl9, kNone},
    {"Tcl_ListObjIndex", Slot(TclTkEntryPoints.Tcl_ListObjIndex), From::Tcl, kTcl8, kNone},
    {"Tcl_ListObjIndex", Slot(TclTkEntryPoints.Tcl_ListObjIndex9), From::Tcl, kTcl9, kNone},
    {"Tcl_DuplicateObj", Slot(TclTkEntryPoints.Tcl_DuplicateObj), From::Tcl, kBoth, kNone},
    {"Tcl_GetWideIntFromObj", Slot(TclTkEntryPoints.Tcl_GetWideIntFromObj), From::Tcl, kBoth, kNone},
    {"Tcl_NewWideIntObj", Slot(TclTkEntryPoints.Tcl_NewWideIntObj), From::Tcl, kBoth, kNone},
    {"Tcl_SetObjResult", Slot(TclTkEntryPoints.Tcl_SetObjResult), From::Tcl, kBoth, kNone},
    {"Tcl_FindNamespace", Slot(TclTkEntryPoints.Tcl_FindNamespace), From::Tcl, kBoth, kNone},
    {"Tcl_PushCallFrame", Slot(TclTkEntryPoints.Tcl_PushCallFrame), From::Tcl, kBoth, kNone},
    {"Tcl_PopCallFrame", Slot(TclTkEntryPoints.Tcl_PopCallFrame), From::Tcl, kBoth, kNone},
    {"Tk_Init", Slot(TclTkEntryPoints.Tk_Init), From::Tk, kBoth, kBoth},
    {"Tk_SafeInit", Slot(TclTkEntryPoints.Tk_SafeInit), From::Tk, kBoth, kNone},
    {"Tcl_StaticPackage", Slot(TclTkEntryPoints.Tcl_StaticPackage), From::Tcl, kTcl8, kNone},
    {"Tcl_StaticLibrary", Slot(TclTkEntryPoints.Tcl_StaticLibrary), From::Tcl, kTcl9, kNone},
    {"Tcl_CreateEventSource", Slot(TclTkEntryPoints.Tcl_CreateEventSource), From::Tcl, kBoth, kBoth},
    {"Tcl_DeleteEventSource", Slot(TclTkEntryPoints.Tcl_DeleteEventSource), From::Tcl, kBoth, kBoth},
    {"Tcl_DoOneEvent", Slot(TclTkEntryPoints.Tcl_DoOneEvent), From::Tcl, kBoth, kNone},
    {"Tcl_CreateTimerHandler", Slot(TclTkEntryPoints.Tcl_CreateTimerHandler), From::Tcl, kBoth, kNone},
    {"Tcl_DeleteTimerHandler", Slot(TclTkEntryPoints.Tcl_DeleteTimerHandler), From::Tcl, kBoth, kNone},
    {"Tcl_GetCurrentThread", Slot(TclTkEntryPoints.Tcl_GetCurrentThread), From::Tcl, kBoth, kNone},
    {"Tcl_ThreadAlert", Slot(TclTkEntryPoints.Tcl_ThreadAlert), From::Tcl, kBoth, kNone},
};

// The public head of an interpreter record in Tcl 8.0 to 8.5.
struct LegacyInterpRecord {
    char *result;
    void (*freeProc)(char *);
    int errorLine;
};

// How text crosses between the program and Tcl.
struct TextCrossing {
    bool utf8 = true;                   // the program's text is UTF-8
    TclEncoding locale = nullptr;       // Tcl's encoding of the locale, when it is not UTF-8
};

TextCrossing crossing;
std::string convertedScript;  // the last script or result that needed converting
std::string convertedResult;

// The system encoding that ChooseTextEncoding gives Tcl in a UTF-8 locale.
constexpr const char *kUtf8EncodingName = "dolvan-utf-8";

unsigned InterfaceBit(TclInterface entryPoints) { return entryPoints == TclInterface::Tcl8 ? kTcl8 : kTcl9; }

int ResolveEntryPoints(ModuleHandle tcl, ModuleHandle tk, TclInterface entryPoints) {
    const unsigned bit = InterfaceBit(entryPoints);
    TclTkEntryPoints.loadedInterface = entryPoints;
    for (const EntryPoint &entry : kEntryPoints) {
        void *address = nullptr;
        if ((entry.resolvedFor & bit) &&
            DosQueryProcAddr(entry.library == From::Tcl ? tcl : tk, entry.name, &address) != 0) {
            if (entry.requiredFor & bit) return 1;
            address = nullptr;
        }
        *entry.slot = address;
    }
    SettleTclTkEntryPoints();
    return 0;
}

bool Wanted(const TclTkLibraryName &pair, const char *version) {
    return version == nullptr || std::strcmp(pair.version, version) == 0;
}

WideCharacters LoadedForm() {
    return TclTkEntryPoints.loadedInterface == TclInterface::Tcl8 ? WideCharacters::SurrogatePairs : WideCharacters::FourBytes;
}

#ifdef _WIN32
// The program's text is in the ANSI code page, as its file names are for the
// REXX interpreter's streams, unless that code page is UTF-8.
bool LocaleIsUtf8() { return GetACP() == CP_UTF8; }
#else
// The C and POSIX locales count as UTF-8, as they do for Python: Tcl would
// read their text as ISO 8859-1.
bool LocaleIsUtf8() {
    std::setlocale(LC_CTYPE, "");
    const char *name = std::setlocale(LC_CTYPE, nullptr);
    if (!name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0) return true;
    std::string codeset;  // "UTF-8", "utf8", ...
    for (const char *c = nl_langinfo(CODESET); *c; ++c)
        if (*c != '-' && *c != '_') codeset += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return codeset == "utf8";
}
#endif

// Registers the Tcl encoding that converts as the accessors do (once: it
// stays for the process) and makes it the system encoding.
void UseUtf8SystemEncoding() {
    static bool created = false;
    if (!TclTkEntryPoints.Tcl_CreateEncoding || !TclTkEntryPoints.Tcl_SetSystemEncoding) return;
    if (!created) {
        static WideCharacters form;
        form = LoadedForm();
        if (TclTkEntryPoints.loadedInterface == TclInterface::Tcl8) {
            const TclEncodingTypeRecord<int> type{kUtf8EncodingName, Utf8ToTclPiece, TclToUtf8Piece, nullptr, &form, 1};
            created = TclTkEntryPoints.Tcl_CreateEncoding(&type) != nullptr;
        } else {
            const TclEncodingTypeRecord<TclSize9> type{kUtf8EncodingName, Utf8ToTclPiece, TclToUtf8Piece, nullptr,
                                                       &form, 1};
            created = TclTkEntryPoints.Tcl_CreateEncoding(&type) != nullptr;
        }
    }
    if (created) TclTkEntryPoints.Tcl_SetSystemEncoding(nullptr, kUtf8EncodingName);
}

template <typename Size>
void ConvertWithTcl(char *(*convert)(TclEncoding, const char *, Size, TclDStringRecord<Size> *),
                    std::string_view text, std::string &out) {
    TclDStringRecord<Size> converted{};
    convert(crossing.locale, text.data(), static_cast<Size>(text.size()), &converted);
    out.assign(converted.string, static_cast<std::size_t>(converted.length));
    TclTkEntryPoints.Tcl_DStringFree(&converted);
}

// Converts with Tcl's encoding of the locale (into Tcl's form or out of it);
// false, with out untouched, when no conversion applies.
bool ConvertLocaleText(bool intoTcl, std::string_view text, std::string &out) {
    const TclTkEntryPointTable &tcl = TclTkEntryPoints;
    if (!crossing.locale || !tcl.Tcl_DStringFree) return false;
    if (tcl.Tcl_ExternalToUtfDString && tcl.Tcl_UtfToExternalDString)
        ConvertWithTcl(intoTcl ? tcl.Tcl_ExternalToUtfDString : tcl.Tcl_UtfToExternalDString, text, out);
    else if (tcl.Tcl_ExternalToUtfDString9 && tcl.Tcl_UtfToExternalDString9)
        ConvertWithTcl(intoTcl ? tcl.Tcl_ExternalToUtfDString9 : tcl.Tcl_UtfToExternalDString9, text, out);
    else
        return false;
    return true;
}

// A text in Tcl's internal form: the same one when no conversion is needed.
[[gnu::noinline]] std::string_view ConvertedForTcl(std::string_view text) {
    const bool converted = crossing.utf8 ? Utf8ToTcl(text, LoadedForm(), convertedScript)
                                         : ConvertLocaleText(true, text, convertedScript);
    return converted ? std::string_view(convertedScript) : text;
}

inline std::string_view TextForTcl(std::string_view text) {  // the same for a counted text
    return crossing.utf8 && IsPlainAscii(text) ? text : ConvertedForTcl(text);
}

const char *TextForTcl(const char *text) {
    return TextForTcl(std::string_view(text)).data() == text ? text : convertedScript.c_str();
}

// An object of a text in Tcl's form; Tcl copies the bytes.
Tcl_Obj *NewObject(std::string_view text) {
    if (TclTkEntryPoints.Tcl_NewStringObj)
        return TclTkEntryPoints.Tcl_NewStringObj(text.data(), static_cast<int>(text.size()));
    return TclTkEntryPoints.Tcl_NewStringObj9(text.data(), static_cast<TclSize9>(text.size()));
}

// An object's text in Tcl's form, read from its head as Tcl's own macros do
// (the loaded Tcl exports TclFreeObj, the function those macros call, only
// where its objects have that head): Tcl makes the text first when the
// object has none.
template <typename Size>
std::string_view HeadText(Tcl_Obj *object) {
    const auto *head = reinterpret_cast<const TclObjectHead<Size> *>(object);
    if (!head->bytes) TclTkEntryPoints.Tcl_GetString(object);
    return {head->bytes, static_cast<std::size_t>(head->length)};
}

// A text of Tcl's in the program's encoding.
[[gnu::noinline]] std::string_view ConvertedForProgram(std::string_view text) {
    const bool converted =
        crossing.utf8 ? TclToUtf8(text, convertedResult) : ConvertLocaleText(false, text, convertedResult);
    return converted ? std::string_view(convertedResult) : text;
}

inline std::string_view TextForProgram(std::string_view text) {
    return crossing.utf8 && IsPlainAscii(text) ? text : ConvertedForProgram(text);
}

}  // namespace

const char *RequestedTclTkVersion() {
    const char *version = std::getenv("DOLVAN_TCLTK");
    return version && *version ? version : nullptr;
}

// Tk is loaded first: its library brings the Tcl library of its own version,
// so a version whose Tk is missing (a system with tclsh but not wish, say)
// loads nothing, and the next pair is tried.
int LoadTclTkLibraries(const TclTkLibraryName *names, const char *version) {
    for (const TclTkLibraryName *pair = names; pair->tcl; ++pair) {
        if (!Wanted(*pair, version)) continue;
        ModuleHandle tcl = nullptr;
        ModuleHandle tk = nullptr;
        if (DosLoadModule(pair->tk, &tk) != 0 || DosLoadModule(pair->tcl, &tcl) != 0) continue;
        return ResolveEntryPoints(tcl, tk, pair->entryPoints);
    }
    return 1;
}

std::string TclTkLoadFailure(const TclTkLibraryName *names, const char *version) {
    if (!version) return "Could not find any supported Tcl/Tk DLLs.";
    std::string known;
    for (const TclTkLibraryName *pair = names; pair->tcl; ++pair) {
        if (Wanted(*pair, version))
            return std::string("DOLVAN_TCLTK is ") + version + ", but Tcl/Tk " + version +
                   " could not be loaded (looked for " + pair->tcl + kModuleFileSuffix + " and " + pair->tk +
                   kModuleFileSuffix + ").";
        known += known.empty() ? "" : ", ";
        known += pair->version;
    }
    return std::string("DOLVAN_TCLTK is ") + version + ", which is no Tcl/Tk version dolvan knows (" + known + ").";
}

void ChooseTextEncoding() {
    crossing.utf8 = LocaleIsUtf8();
    if (crossing.utf8)
        UseUtf8SystemEncoding();
    else if (!crossing.locale && TclTkEntryPoints.Tcl_GetEncoding)
        crossing.locale = TclTkEntryPoints.Tcl_GetEncoding(nullptr, nullptr);  // the one Tcl chose; kept
}

int TclEval(Tcl_Interp *interp, const char *script) {
    const char *text = TextForTcl(script);
    if (TclTkEntryPoints.Tcl_Eval) return TclTkEntryPoints.Tcl_Eval(interp, text);
    return TclTkEntryPoints.Tcl_EvalEx(interp, text, -1, 0);
}

// The result object's text where the loaded Tcl has it: Tcl 8's string result
// copies that text into the interpreter first.
// Where the object heads are read (see HeadText: where reference counts are
// kept there), the text is taken from there with its length.
std::string_view TclResultText(Tcl_Interp *interp) {
    using Counting = TclTkEntryPointTable::Counting;
    const TclTkEntryPointTable &tcl = TclTkEntryPoints;
    if (tcl.Tcl_GetObjResult) {
        switch (tcl.counting) {
        case Counting::Head8: return TextForProgram(HeadText<int>(tcl.Tcl_GetObjResult(interp)));
        case Counting::Head9: return TextForProgram(HeadText<TclSize9>(tcl.Tcl_GetObjResult(interp)));
        case Counting::Functions: break;
        }
    }
    const char *result = tcl.Tcl_GetObjResult && tcl.Tcl_GetString ? tcl.Tcl_GetString(tcl.Tcl_GetObjResult(interp))
                                                                  : tcl.Tcl_GetStringResult(interp);
    return TextForProgram(result ? result : "");
}

const char *TclResult(Tcl_Interp *interp) { return TclResultText(interp).data(); }

int TclErrorLine(Tcl_Interp *interp) {
    if (TclTkEntryPoints.Tcl_GetErrorLine) return TclTkEntryPoints.Tcl_GetErrorLine(interp);
    return reinterpret_cast<const LegacyInterpRecord *>(interp)->errorLine;
}

namespace tclwords {

KeptWords kept;

// A word object of the program's text.
Tcl_Obj *NewWord(std::string_view word) { return NewObject(TextForTcl(word)); }

// The same for an argument as it comes, whose word ends at a NUL inside it
// (plain ASCII holds none).
Tcl_Obj *NewArgumentWord(std::string_view word) {
    return crossing.utf8 && IsPlainAscii(word) ? NewObject(word) : NewWord(UpToNul(word));
}

namespace {

Tcl_Obj *Kept(std::string_view word) {
    Tcl_Obj *object = NewWord(word);
    Hold(object);
    Hold(object);
    return object;
}

void ReleaseKept(Tcl_Obj *object) {
    Drop(object);
    Drop(object);
}

void Retire(Tcl_Obj *object) {
    if (object) kept.retired.push_back(object);
}

}  // namespace

void ReleaseAllRetired() {
    for (Tcl_Obj *object : kept.retired) ReleaseKept(object);
    kept.retired.clear();
}

void KeepForAnother(Tcl_Interp *interp) {
    ReleaseKeptWords();
    kept.interp = interp;
}

Tcl_Obj *RefillFixedSlot(KeptWords::FixedSlot &slot, std::string_view word) {
    Retire(slot.object);
    slot = {word.data(), word.size(), Kept(word)};
    return slot.object;
}

// The word at a kept position when it is not the one kept.  The command's
// name (position 0) is kept at once; after it, a word that came twice running
// is kept, and one that differs from the last is not (a counter, a value)
// until it comes twice.  A word that changes while none is kept is left
// unwatched for the next calls (a loop's counter costs nothing there), and
// then watched again.  Null when it is not kept.  Kept texts hold no NUL: an
// argument is cut there, a whole word holding one is not kept.
Tcl_Obj *RepositionWord(KeptWords::PositionSlot &slot, std::size_t index, std::string_view word, bool argument) {
    const std::string_view text = UpToNul(word);
    if (text.size() != word.size() && !argument) return nullptr;
    word = text;
    if (index == 0) {
        Retire(slot.object);
        slot.object = Kept(word);
        slot.Take(word);
        return slot.object;
    }
    constexpr unsigned kUnwatchedCalls = 64;
    if (slot.object) {
        Retire(slot.object);
        slot.object = nullptr;
    } else if (slot.Holds(word)) {
        slot.object = Kept(word);
        return slot.object;
    } else {
        slot.unwatched = kUnwatchedCalls;
    }
    slot.Take(word);
    return nullptr;
}

}  // namespace tclwords

namespace {

std::vector<Tcl_Obj *> wordObjects;  // kept: a long command allocates nothing for them
std::vector<Tcl_Obj *> newObjects;

// The new objects among a long command's words, listed.
struct LongMade {
    std::size_t count = 0;
    void Add(std::size_t, Tcl_Obj *object) { newObjects[count++] = object; }
    void Release(Tcl_Obj *const *) const {
        for (std::size_t i = 0; i < count; ++i) Drop(newObjects[i]);
    }
};

// TclEvalWords' loop, where reference counts are kept: the package's own
// words and those at kept positions as kept objects, the others new.
template <typename Made>
[[gnu::always_inline]] inline int EvalWords(Tcl_Interp *interp, std::span<const std::string_view> words,
                                            std::uint64_t fixed, std::uint64_t arguments, Tcl_Obj **objects) {
    Made made;
    const std::size_t count = words.size();
    for (std::size_t index = 0; index < count; ++index) {
        objects[index] = ObjectOfWord(index, words[index], fixed & 1, arguments & 1, made);
        fixed >>= 1;
        arguments >>= 1;
    }
    return EvalObjects(interp, objects, count, made);
}

}  // namespace

// Directly where reference counts can be kept; else as a list object without
// a text form, which Tcl_EvalObjEx evaluates as its words, unparsed, taking
// the new object's only reference and freeing it.
int TclEvalWords(Tcl_Interp *interp, std::span<const std::string_view> words, std::uint64_t fixed,
                 std::uint64_t arguments) {
    const std::size_t count = words.size();
    const bool isShort = count <= kShortCommand;
    Tcl_Obj *shortObjects[kShortCommand];
    if (!isShort) {
        wordObjects.resize(count);
        newObjects.resize(count);
    }
    Tcl_Obj **objects = isShort ? shortObjects : wordObjects.data();
    if (!KeepsReferenceCounts()) {
        const TclTkEntryPointTable &tcl = TclTkEntryPoints;
        for (std::size_t index = 0; index < count; ++index, arguments >>= 1)
            objects[index] = arguments & 1 ? NewArgumentWord(words[index]) : NewWord(words[index]);
        Tcl_Obj *command = tcl.Tcl_NewListObj ? tcl.Tcl_NewListObj(static_cast<int>(count), objects)
                                              : tcl.Tcl_NewListObj9(static_cast<TclSize9>(count), objects);
        return tcl.Tcl_EvalObjEx(interp, command, 0);
    }
    KeepFor(interp);
    return isShort ? EvalWords<ShortMade>(interp, words, fixed, arguments, objects)
                   : EvalWords<LongMade>(interp, words, fixed, arguments, objects);
}

// The same for a command of arguments as they come: a short one word by word
// (ObjectOfWord), a long one cut at its NULs first, through TclEvalWords.
int TclEvalArguments(Tcl_Interp *interp, std::span<const std::string_view> arguments, std::string_view &result) {
    const std::size_t count = arguments.size();
    int rc = 0;
    if (count > kShortCommand || !KeepsReferenceCounts()) {
        std::vector<std::string_view> words(arguments.begin(), arguments.end());
        for (std::string_view &word : words) word = UpToNul(word);
        rc = TclEvalWords(interp, words);
    } else {
        Tcl_Obj *objects[kShortCommand];
        ShortMade made;
        KeepFor(interp);
        for (std::size_t index = 0; index < count; ++index)
            objects[index] = ObjectOfWord(index, arguments[index], false, true, made);
        rc = EvalObjects(interp, objects, count, made);
    }
    if (rc == 0) result = TclResultText(interp);
    return rc;
}

namespace {

// Releases a name object made for one call when the call ends, and the kept
// objects given up on the way.
struct NameReleased {
    Tcl_Obj *object;
    ~NameReleased() {
        if (object) Drop(object);
        ReleaseRetired();
    }
};

}  // namespace

void SettleTclTkEntryPoints() {
    TclTkEntryPointTable &tcl = TclTkEntryPoints;
    tcl.evaluatesWords = (tcl.Tcl_NewStringObj || tcl.Tcl_NewStringObj9) &&
                         (tcl.Tcl_NewListObj || tcl.Tcl_NewListObj9) && tcl.Tcl_EvalObjEx;
    tcl.keepsReferenceCounts = (tcl.Tcl_EvalObjv || tcl.Tcl_EvalObjv9) && tcl.Tcl_DbIncrRefCount && tcl.Tcl_DbDecrRefCount;
    // Tcl_ObjSetVar2 stands for all that setting and reading variables
    // without a command takes (TclSetOrRead), so that one test tells.
    const bool variables = tcl.Tcl_ObjGetVar2 && tcl.Tcl_ResetResult &&
                           (tcl.Tcl_LogCommandInfo || tcl.Tcl_LogCommandInfo9) && tcl.Tcl_GetString &&
                           (tcl.Tcl_NewStringObj || tcl.Tcl_NewStringObj9) && (tcl.Tcl_NewListObj || tcl.Tcl_NewListObj9) &&
                           tcl.keepsReferenceCounts;
    if (!variables) tcl.Tcl_ObjSetVar2 = nullptr;
    tcl.counting = !tcl.TclFreeObj ? Counting::Functions
                   : tcl.loadedInterface == TclInterface::Tcl8 ? Counting::Head8
                                                               : Counting::Head9;
}

bool TclReachesVariables() { return TclTkEntryPoints.Tcl_ObjSetVar2 != nullptr; }

int TclSetOrRead(Tcl_Interp *interp, std::string_view name, const std::string_view *value, std::string_view &text) {
    constexpr int kLeaveErrorMessage = 0x200;  // TCL_LEAVE_ERR_MSG
    const TclTkEntryPointTable &tcl = TclTkEntryPoints;
    KeepFor(interp);
    Tcl_Obj *keptName = PositionWord(1, name, true);  // kept at the position of set's name
    Tcl_Obj *nameObject = keptName ? keptName : NewWord(name);
    if (!keptName) Hold(nameObject);
    const NameReleased release{keptName ? nullptr : nameObject};
    tcl.Tcl_ResetResult(interp);  // as a command's evaluation starts: no error information left over
    Tcl_Obj *result = nullptr;
    if (value) {
        // The value object is held while it is set, so that a trace that
        // changes the variable makes a new one: when the variable still holds
        // this one, its text is the program's, unless the crossing changed it.
        const std::string_view tclText = TextForTcl(*value);
        Tcl_Obj *object = NewObject(tclText);
        Hold(object);
        result = tcl.Tcl_ObjSetVar2(interp, nameObject, nullptr, object, kLeaveErrorMessage);
        const bool asGiven = result == object && tclText.data() == value->data();
        Drop(object);
        if (asGiven) {
            text = *value;
            return 0;
        }
    } else {
        result = tcl.Tcl_ObjGetVar2(interp, nameObject, nullptr, kLeaveErrorMessage);
    }
    if (result) {
        text = TextForProgram(tcl.Tcl_GetString(result));
        return 0;
    }
    // What a failed set command leaves besides its message, as Tcl logs a
    // failed command of words: the command, as a list, in the error
    // information, and its line.
    static const std::string_view kSet = "set";
    Tcl_Obj *words[] = {FixedWord(kSet), nameObject, value ? NewWord(*value) : nullptr};
    Tcl_Obj *list = tcl.Tcl_NewListObj ? tcl.Tcl_NewListObj(value ? 3 : 2, words)
                                       : tcl.Tcl_NewListObj9(value ? 3 : 2, words);
    Hold(list);
    const char *command = tcl.Tcl_GetString(list);
    if (tcl.Tcl_LogCommandInfo)
        tcl.Tcl_LogCommandInfo(interp, command, command, -1);
    else
        tcl.Tcl_LogCommandInfo9(interp, command, command, -1);
    Drop(list);
    return 1;
}

void ReleaseKeptWords() {
    for (const KeptWords::FixedSlot &slot : kept.fixed)
        if (slot.object) ReleaseKept(slot.object);
    for (const KeptWords::PositionSlot &slot : kept.positions)
        if (slot.object) ReleaseKept(slot.object);
    ReleaseRetired();
    kept = KeptWords{};
}

bool TclSplitsLists() {
    return (TclTkEntryPoints.Tcl_SplitList || TclTkEntryPoints.Tcl_SplitList9) && TclTkEntryPoints.Tcl_Free;
}

int TclSplitList(Tcl_Interp *interp, std::string_view list, std::vector<std::string> &elements) {
    const std::string text(TextForTcl(list));  // with a terminator
    const char **parts = nullptr;
    std::size_t count = 0;
    int rc = 0;
    if (TclTkEntryPoints.Tcl_SplitList) {
        int splitCount = 0;
        rc = TclTkEntryPoints.Tcl_SplitList(interp, text.c_str(), &splitCount, &parts);
        count = static_cast<std::size_t>(splitCount);
    } else {
        TclSize9 splitCount = 0;
        rc = TclTkEntryPoints.Tcl_SplitList9(interp, text.c_str(), &splitCount, &parts);
        count = static_cast<std::size_t>(splitCount);
    }
    if (rc != 0) return rc;
    std::vector<std::string> split;
    split.reserve(count);
    for (std::size_t i = 0; i < count; ++i) split.emplace_back(TextForProgram(parts[i]));
    TclTkEntryPoints.Tcl_Free(static_cast<void *>(parts));
    elements.swap(split);
    return 0;
}

namespace {

int TextCommand(void *clientData, Tcl_Interp *, int count, Tcl_Obj *const words[]) {
    const char *text = count > 1 ? TclTkEntryPoints.Tcl_GetString(words[1]) : "";
    reinterpret_cast<TextCommandHandler>(clientData)(TextForProgram(text ? text : ""));
    return 0;
}

}  // namespace

bool TclCreateTextCommand(Tcl_Interp *interp, const char *name, TextCommandHandler handler) {
    if (!TclTkEntryPoints.Tcl_CreateObjCommand || !TclTkEntryPoints.Tcl_GetString) return false;
    return TclTkEntryPoints.Tcl_CreateObjCommand(interp, name, TextCommand, reinterpret_cast<void *>(handler),
                                                 nullptr) != nullptr;
}
