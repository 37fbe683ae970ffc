// The tree widget's core. "::dolvan::TreeCore name fallback" makes the command
// name (Tree:addnode), which adds a node the way the proc fallback does, on the
// tree's own state (the dicts in the arrays of the namespace tree), in the
// common case, and hands every other call to fallback as it came: a missing
// tree, parent or option list not yet remembered, a node that exists, an empty
// name, a parent that is open or has deleted children to prune, an option list
// that makes the row taller, or no redraw scheduled yet.
#include "tklib/tree_core.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "tklib/tcltk.h"

namespace {

// The names of the tree's state and of the fallback, held for the life of the command.
struct TreeCoreNames {
    Tcl_Obj *kids, *stale, *opened, *given, *opts, *unsorted, *count, *pending, *fallback;
    Tcl_Obj *noChildren;  // one empty list for every new node, as the proc's literal is
};

Tcl_Obj *HeldName(const char *name) {
    Tcl_Obj *object = TclTkEntryPoints.Tcl_NewStringObj ? TclTkEntryPoints.Tcl_NewStringObj(name, -1)
                                                         : TclTkEntryPoints.Tcl_NewStringObj9(name, -1);
    TclTkEntryPoints.Tcl_DbIncrRefCount(object, __FILE__, __LINE__);
    return object;
}

void ReleaseNames(void *clientData) {
    auto *names = static_cast<TreeCoreNames *>(clientData);
    for (Tcl_Obj *name : {names->kids, names->stale, names->opened, names->given, names->opts, names->unsorted,
                          names->count, names->pending, names->fallback, names->noChildren})
        TclTkEntryPoints.Tcl_DbDecrRefCount(name, __FILE__, __LINE__);
    delete names;
}

bool IsShared(Tcl_Obj *object) {
    if (TclTkEntryPoints.loadedInterface == TclInterface::Tcl9)
        return reinterpret_cast<TclObjectHead<TclSize9> *>(object)->refCount > 1;
    return reinterpret_cast<TclObjectHead<int> *>(object)->refCount > 1;
}

constexpr int kNamespaceOnly = 2;  // TCL_NAMESPACE_ONLY: in the frame's namespace
constexpr std::size_t kCallFrameRoom = 256;  // more than Tcl's call frame record takes

// An element of one of the tree's arrays, read in the frame of the namespace tree.
Tcl_Obj *Element(Tcl_Interp *interp, Tcl_Obj *array, Tcl_Obj *key) {
    return TclTkEntryPoints.Tcl_ObjGetVar2(interp, array, key, kNamespaceOnly);
}

// The array element's value (as read), unshared so that it may be changed in place.
Tcl_Obj *OwnElement(Tcl_Interp *interp, Tcl_Obj *array, Tcl_Obj *key, Tcl_Obj *value) {
    if (value && IsShared(value))
        value = TclTkEntryPoints.Tcl_ObjSetVar2(interp, array, key, TclTkEntryPoints.Tcl_DuplicateObj(value),
                                                kNamespaceOnly);
    return value;
}

Tcl_Obj *Lookup(Tcl_Interp *interp, Tcl_Obj *dict, Tcl_Obj *key) {
    Tcl_Obj *value = nullptr;
    if (!dict || TclTkEntryPoints.Tcl_DictObjGet(interp, dict, key, &value) != 0) return nullptr;
    return value;
}

long ListLength(Tcl_Interp *interp, Tcl_Obj *list) {
    if (TclTkEntryPoints.Tcl_ListObjLength) {
        int length = 0;
        return TclTkEntryPoints.Tcl_ListObjLength(interp, list, &length) == 0 ? length : -1;
    }
    TclSize9 length = 0;
    return TclTkEntryPoints.Tcl_ListObjLength9(interp, list, &length) == 0 ? static_cast<long>(length) : -1;
}

Tcl_Obj *ListIndex(Tcl_Interp *interp, Tcl_Obj *list, long index) {
    Tcl_Obj *element = nullptr;
    const int rc = TclTkEntryPoints.Tcl_ListObjIndex
                       ? TclTkEntryPoints.Tcl_ListObjIndex(interp, list, static_cast<int>(index), &element)
                       : TclTkEntryPoints.Tcl_ListObjIndex9(interp, list, index, &element);
    return rc == 0 ? element : nullptr;
}

std::string_view Text(Tcl_Obj *object) {
    const char *text = TclTkEntryPoints.Tcl_GetString(object);
    return {text, std::strlen(text)};  // Tcl's own form of a text holds no NUL byte
}

Tcl_Obj *NewText(std::string_view text) {
    return TclTkEntryPoints.Tcl_NewStringObj
               ? TclTkEntryPoints.Tcl_NewStringObj(text.data(), static_cast<int>(text.size()))
               : TclTkEntryPoints.Tcl_NewStringObj9(text.data(), static_cast<TclSize9>(text.size()));
}

void Hold(Tcl_Obj *object) { TclTkEntryPoints.Tcl_DbIncrRefCount(object, __FILE__, __LINE__); }
void Drop(Tcl_Obj *object) { TclTkEntryPoints.Tcl_DbDecrRefCount(object, __FILE__, __LINE__); }

// Evaluates the fallback with the call's own words after its name.
int HandOn(Tcl_Interp *interp, Tcl_Obj *fallback, int count, Tcl_Obj *const words[]) {
    std::vector<Tcl_Obj *> call(words, words + count);
    call[0] = fallback;
    return TclTkEntryPoints.Tcl_EvalObjv ? TclTkEntryPoints.Tcl_EvalObjv(interp, count, call.data(), 0)
                                         : TclTkEntryPoints.Tcl_EvalObjv9(interp, count, call.data(), 0);
}

// Holds an object made for one call until the call ends.
struct HeldForCall {
    Tcl_Obj *object;
    explicit HeldForCall(Tcl_Obj *made) : object(made) {
        if (object) Hold(object);
    }
    ~HeldForCall() {
        if (object) Drop(object);
    }
    HeldForCall(const HeldForCall &) = delete;
    HeldForCall &operator=(const HeldForCall &) = delete;
};

// The options of a call as the fallback's args list reads as text, the key under
// which it remembered them: the words joined by spaces when none needs quoting
// in a list, else the list itself.
Tcl_Obj *OptionsKey(int count, Tcl_Obj *const words[]) {
    static std::string key;
    key.clear();
    for (int i = 0; i < count; ++i) {
        const std::string_view word = Text(words[i]);
        if (word.empty() || word.front() == '#' || word.find_first_of(" \t\n\r\v\f{}[]$\\\";") != std::string_view::npos) {
            return TclTkEntryPoints.Tcl_NewListObj ? TclTkEntryPoints.Tcl_NewListObj(count, words)
                                                   : TclTkEntryPoints.Tcl_NewListObj9(count, words);
        }
        if (i) key += ' ';
        key += word;
    }
    return NewText(key);
}

// Replaces a dict's value for a key with an unshared copy, and gives it.
Tcl_Obj *OwnValue(Tcl_Interp *interp, Tcl_Obj *dict, Tcl_Obj *key, Tcl_Obj *value) {
    if (!IsShared(value)) return value;
    value = TclTkEntryPoints.Tcl_DuplicateObj(value);
    TclTkEntryPoints.Tcl_DictObjPut(interp, dict, key, value);
    return value;
}

// Adds the node of a call of Tree:addnode in the common case, in the frame of
// the namespace tree; false when it left everything to the fallback.
bool AddCommon(Tcl_Interp *interp, const TreeCoreNames &names, int count, Tcl_Obj *const words[]) {
    auto handOn = [] { return false; };
    if (count < 3 || count % 2 == 0) return handOn();
    Tcl_Obj *tree = words[1];
    Tcl_Obj *node = words[2];
    Tcl_Obj *kids = Element(interp, names.kids, tree);
    if (!kids) return handOn();
    // The parent is the path up to its last "/", cut by bytes, which keeps them.
    const std::string_view path = Text(node);
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash + 1 == path.size()) return handOn();
    const HeldForCall parent(NewText(slash == 0 ? std::string_view("/") : path.substr(0, slash)));
    Tcl_Obj *siblings = Lookup(interp, kids, parent.object);
    if (!siblings || Lookup(interp, kids, node)) return handOn();
    if (Lookup(interp, Element(interp, names.stale, tree), parent.object)) return handOn();
    if (slash != 0 && Lookup(interp, Element(interp, names.opened, tree), parent.object))
        return handOn();  // the root's children count alone even when it is open
    Tcl_Obj *pending = Element(interp, names.pending, tree);
    if (!pending || Text(pending).empty()) return handOn();
    // {option set as stored, its extra height, its image}, as the fallback remembered
    // it for the options as a list.
    Tcl_Obj *optionSet = nullptr;
    Tcl_Obj *opts = nullptr;
    if (count > 3) {
        const HeldForCall given(OptionsKey(count - 3, words + 3));
        Tcl_Obj *shape = Lookup(interp, Element(interp, names.given, tree), given.object);
        if (!shape) return handOn();
        Tcl_Obj *extra = ListIndex(interp, shape, 1);
        long long extraHeight = 0;
        if (!extra || TclTkEntryPoints.Tcl_GetWideIntFromObj(interp, extra, &extraHeight) != 0 || extraHeight != 0)
            return handOn();
        optionSet = ListIndex(interp, shape, 0);
        if (!optionSet) return handOn();
        if (Text(optionSet).empty()) {
            optionSet = nullptr;
        } else if (!(opts = Element(interp, names.opts, tree))) {
            return handOn();
        }
    }
    const long siblingCount = ListLength(interp, siblings);
    if (siblingCount < 0) return handOn();
    Tcl_Obj *counts = Element(interp, names.count, tree);
    if (!counts) return handOn();
    Tcl_Obj *rows = Lookup(interp, counts, parent.object);
    long long rowCount = 0;
    if (rows && TclTkEntryPoints.Tcl_GetWideIntFromObj(interp, rows, &rowCount) != 0) return handOn();

    // Every check has passed: the node goes in.
    Tcl_Obj *last = siblingCount ? ListIndex(interp, siblings, siblingCount - 1) : nullptr;
    const bool inOrder = !last || CompareAsDictionary(Text(last), path) <= 0;
    kids = OwnElement(interp, names.kids, tree, kids);
    siblings = OwnValue(interp, kids, parent.object, Lookup(interp, kids, parent.object));
    TclTkEntryPoints.Tcl_ListObjAppendElement(interp, siblings, node);
    TclTkEntryPoints.Tcl_DictObjPut(interp, kids, node, names.noChildren);
    if (!inOrder) {
        Tcl_Obj *unsorted = Element(interp, names.unsorted, tree);
        if (unsorted)
            TclTkEntryPoints.Tcl_DictObjPut(interp, OwnElement(interp, names.unsorted, tree, unsorted),
                                            parent.object, TclTkEntryPoints.Tcl_NewWideIntObj(1));
    }
    if (optionSet)
        TclTkEntryPoints.Tcl_DictObjPut(interp, OwnElement(interp, names.opts, tree, opts), node, optionSet);
    TclTkEntryPoints.Tcl_DictObjPut(interp, OwnElement(interp, names.count, tree, counts), parent.object,
                                    TclTkEntryPoints.Tcl_NewWideIntObj(rowCount + 1));
    return true;
}

// Tree:addnode tree node ?option value ...?, as the fallback proc does it.
int TreeAdd(void *clientData, Tcl_Interp *interp, int count, Tcl_Obj *const words[]) {
    const auto &names = *static_cast<TreeCoreNames *>(clientData);
    const TclTkEntryPointTable &tcl = TclTkEntryPoints;
    Tcl_Namespace_ *tree = tcl.Tcl_FindNamespace(interp, "::tree", nullptr, 0);
    alignas(std::max_align_t) unsigned char frame[kCallFrameRoom];
    bool added = false;
    if (tree && tcl.Tcl_PushCallFrame(interp, frame, tree, 0) == 0) {
        added = AddCommon(interp, names, count, words);
        tcl.Tcl_PopCallFrame(interp);
    }
    if (!added) return HandOn(interp, names.fallback, count, words);
    if (tcl.Tcl_ResetResult) tcl.Tcl_ResetResult(interp);
    return 0;
}

// ::dolvan::TreeCore name fallback: makes the adding command name.
int TreeCore(void *, Tcl_Interp *interp, int count, Tcl_Obj *const words[]) {
    if (count != 3) return 1;
    auto *names = new TreeCoreNames{HeldName("Kids"),  HeldName("Stale"),    HeldName("Opened"),
                                    HeldName("Given"), HeldName("Opts"),     HeldName("Unsorted"),
                                    HeldName("Count"), HeldName("Pending"),  words[2],
                                    HeldName("")};
    Hold(words[2]);
    if (!TclTkEntryPoints.Tcl_CreateObjCommand(interp, TclTkEntryPoints.Tcl_GetString(words[1]), TreeAdd, names,
                                               ReleaseNames)) {
        ReleaseNames(names);
        return 1;
    }
    return 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
int Lower(char c) { return IsUpper(c) ? c - 'A' + 'a' : static_cast<unsigned char>(c); }

}  // namespace

int CompareAsDictionary(std::string_view left, std::string_view right) {
    for (char c : left)
        if (static_cast<unsigned char>(c) >= 0x80) return kUndecided;
    for (char c : right)
        if (static_cast<unsigned char>(c) >= 0x80) return kUndecided;
    // A character past the end reads as NUL, as in a terminated text.
    auto at = [](std::string_view text, std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    std::size_t l = 0, r = 0;
    int secondary = 0;  // the case, or the leading zeros, of the first tie
    while (true) {
        if (IsDigit(at(right, r)) && IsDigit(at(left, l))) {
            // Numbers compare by value; more leading zeros sort later, as a tie-break.
            int zeros = 0;
            while (at(right, r) == '0' && IsDigit(at(right, r + 1))) ++r, --zeros;
            while (at(left, l) == '0' && IsDigit(at(left, l + 1))) ++l, ++zeros;
            if (secondary == 0) secondary = zeros;
            int diff = 0;
            while (true) {
                if (diff == 0) diff = static_cast<unsigned char>(at(left, l)) - static_cast<unsigned char>(at(right, r));
                ++l, ++r;
                if (!IsDigit(at(right, r))) {
                    if (IsDigit(at(left, l))) return 1;
                    if (diff != 0) return diff;
                    break;
                }
                if (!IsDigit(at(left, l))) return -1;
            }
            continue;
        }
        const char a = at(left, l), b = at(right, r);
        if (a == '\0' || b == '\0') {
            const int diff = static_cast<unsigned char>(a) - static_cast<unsigned char>(b);
            return diff != 0 ? diff : secondary;
        }
        ++l, ++r;
        if (const int diff = Lower(a) - Lower(b); diff != 0) return diff;
        if (secondary == 0) {
            if (IsUpper(a) && IsLower(b)) secondary = -1;
            else if (IsUpper(b) && IsLower(a)) secondary = 1;
        }
    }
}

bool RegisterTreeCore(Tcl_Interp *interp) {
    const TclTkEntryPointTable &tcl = TclTkEntryPoints;
    if (!tcl.Tcl_CreateObjCommand || !tcl.Tcl_DictObjGet || !tcl.Tcl_DictObjPut || !tcl.Tcl_ListObjAppendElement ||
        !(tcl.Tcl_ListObjLength || tcl.Tcl_ListObjLength9) || !(tcl.Tcl_ListObjIndex || tcl.Tcl_ListObjIndex9) ||
        !tcl.Tcl_DuplicateObj || !tcl.Tcl_GetWideIntFromObj || !tcl.Tcl_NewWideIntObj || !tcl.Tcl_SetObjResult ||
        !tcl.Tcl_ObjGetVar2 || !tcl.Tcl_ObjSetVar2 || !tcl.Tcl_GetString || !tcl.Tcl_DbIncrRefCount ||
        !tcl.Tcl_DbDecrRefCount || !(tcl.Tcl_NewStringObj || tcl.Tcl_NewStringObj9) ||
        !(tcl.Tcl_NewListObj || tcl.Tcl_NewListObj9) || !(tcl.Tcl_EvalObjv || tcl.Tcl_EvalObjv9) ||
        !tcl.Tcl_FindNamespace || !tcl.Tcl_PushCallFrame || !tcl.Tcl_PopCallFrame)
        return false;
    return tcl.Tcl_CreateObjCommand(interp, "::dolvan::TreeCore", TreeCore, nullptr, nullptr) != nullptr;
}
