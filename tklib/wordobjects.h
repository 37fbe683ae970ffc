// The Tcl objects of a command's words, where reference counts are kept:
// the counts as Tcl's own macros keep them, the word objects kept between
// calls, and the step that gives one word its object, which the commands of
// words take while they are gathered (CommandWords) or evaluated
// (TclEvalWords).  Needs KeepsReferenceCounts(), and KeepFor the interpreter
// first.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "tklib/tcltk.h"

namespace tclwords {

// Reference counts as Tcl's own macros keep them, in the object's head, when
// the loaded Tcl exports what frees an object; else through its functions.
template <typename Size>
Size &ReferenceCount(Tcl_Obj *object) {
    return reinterpret_cast<TclObjectHead<Size> *>(object)->refCount;
}

using Counting = TclTkEntryPointTable::Counting;

[[gnu::always_inline]] inline void Hold(Tcl_Obj *object) {
    switch (TclTkEntryPoints.counting) {
    case Counting::Head8: ++ReferenceCount<int>(object); break;
    case Counting::Head9: ++ReferenceCount<TclSize9>(object); break;
    case Counting::Functions: TclTkEntryPoints.Tcl_DbIncrRefCount(object, __FILE__, __LINE__); break;
    }
}

[[gnu::always_inline]] inline void Drop(Tcl_Obj *object) {
    switch (TclTkEntryPoints.counting) {
    case Counting::Head8:
        if (--ReferenceCount<int>(object) <= 0) TclTkEntryPoints.TclFreeObj(object);
        break;
    case Counting::Head9:
        if (--ReferenceCount<TclSize9>(object) <= 0) TclTkEntryPoints.TclFreeObj(object);
        break;
    case Counting::Functions: TclTkEntryPoints.Tcl_DbDecrRefCount(object, __FILE__, __LINE__); break;
    }
}

inline bool KeepsReferenceCounts() { return TclTkEntryPoints.keepsReferenceCounts; }

// The word objects kept between calls for the interpreter of the last call:
// Tcl remembers in the object of a command's name which command it found (in
// an option's, which option it is), and looks again only when that has
// changed.  Each holds two references: the package's, and the one a word
// holds while Tcl evaluates it, which it keeps between calls too, so that
// Tcl always finds it shared and never changes it in place.
struct KeptWords {
    Tcl_Interp *interp = nullptr;
    // The package's own words, by their address, each in the slot its address
    // chooses (a word that meets another there takes the slot over).
    struct FixedSlot {
        const char *text = nullptr;
        std::size_t size = 0;
        Tcl_Obj *object = nullptr;
    };
    std::array<FixedSlot, 512> fixed{};
    // The last word at each of the first positions, while calls repeat it:
    // at 0 the command's name (of TkCall and of the commands led by an
    // argument), after it short words (a variable's name, an option, a
    // subcommand).
    struct PositionSlot {
        std::string text;
        std::uint64_t key = 0;      // the text's ShortTextKey, when it is under eight bytes
        Tcl_Obj *object = nullptr;  // null while the word changes from call to call
        unsigned unwatched = 0;     // calls left in which a changing word is not even compared

        void Take(std::string_view word) {
            text = word;
            key = word.size() < 8 ? ShortTextKey(word.data(), word.size()) : 0;
        }
        // Whether the word is the slot's text.
        [[gnu::always_inline]] bool Holds(std::string_view word) const {
            if (word.size() != text.size()) return false;
            return word.size() < 8 ? ShortTextKey(word.data(), word.size()) == key : SameBytes(text, word);
        }
    };
    std::array<PositionSlot, 9> positions{};
    // The kept objects given up while a command was gathered, which may
    // still be among its words: released once it has been evaluated.
    std::vector<Tcl_Obj *> retired;
};
extern KeptWords kept;
constexpr std::size_t kKeptArgumentSize = 32;  // longer words after the name are rarely repeated

// A new word object of the program's text; the same for an argument as it
// comes, whose word ends at a NUL inside it.
Tcl_Obj *NewWord(std::string_view word);
Tcl_Obj *NewArgumentWord(std::string_view word);

// Keeps the words for this interpreter (releasing those of another); the
// callers of FixedWord and PositionWord make this step first.
void KeepForAnother(Tcl_Interp *interp);
[[gnu::always_inline]] inline void KeepFor(Tcl_Interp *interp) {
    if (kept.interp != interp) KeepForAnother(interp);
}
// Releases the kept objects given up while a command was gathered (the
// list is empty at most calls: tested without a call).
void ReleaseAllRetired();
[[gnu::always_inline]] inline void ReleaseRetired() {
    if (!kept.retired.empty()) ReleaseAllRetired();
}

// The object of a word of the package's own: a text that stays at its
// address, so that its address and length name it.
[[gnu::noinline]] Tcl_Obj *RefillFixedSlot(KeptWords::FixedSlot &slot, std::string_view word);
[[gnu::always_inline]] inline Tcl_Obj *FixedWord(std::string_view word) {
    KeptWords::FixedSlot &slot = kept.fixed[SlotOfAddress(word.data(), kept.fixed.size())];
    if (slot.text != word.data() || slot.size != word.size()) return RefillFixedSlot(slot, word);
    return slot.object;
}

// The word at a kept position when it is not the one kept (see tcltk.cpp);
// null when it is not kept.
[[gnu::noinline]] Tcl_Obj *RepositionWord(KeptWords::PositionSlot &slot, std::size_t index, std::string_view word,
                                          bool argument);

// The object of the word at a kept position that is not the package's own,
// kept while calls give the same text there; null for a word not kept, which
// the caller makes as a new word.  An argument may run on past a NUL: it is
// compared as it stands (a kept text holds none, so one that matches holds
// none either) and cut there before it is kept.
[[gnu::always_inline]] inline Tcl_Obj *PositionWord(std::size_t index, std::string_view word, bool argument) {
    KeptWords::PositionSlot &slot = kept.positions[index];
    if (slot.object && slot.Holds(word)) return slot.object;
    if (slot.unwatched) {
        --slot.unwatched;
        return nullptr;
    }
    return RepositionWord(slot, index, word, argument);
}

// The kept object of a command's word at its position, where words are kept
// there: the command's name, and the short words of the first positions.
[[gnu::always_inline]] inline Tcl_Obj *KeptAtPosition(std::size_t index, std::string_view word, bool argument) {
    if (index >= kept.positions.size() || (index != 0 && word.size() > kKeptArgumentSize)) return nullptr;
    return PositionWord(index, word, argument);
}

// A command of no more words than this is a short one: its objects are
// made in an array of that size, and its new ones noted by their positions.
constexpr std::size_t kShortCommand = 16;

// The new objects among a short command's words, each holding the reference
// it took for the evaluation, by their positions.
struct ShortMade {
    static_assert(kShortCommand <= 32);
    std::uint32_t positions = 0;
    [[gnu::always_inline]] void Add(std::size_t index, Tcl_Obj *) { positions |= std::uint32_t{1} << index; }
    [[gnu::always_inline]] void Release(Tcl_Obj *const *objects) const {
        for (std::uint32_t left = positions; left != 0; left &= left - 1) Drop(objects[std::countr_zero(left)]);
    }
};

// The object of a command's word at index: the package's own words and those
// at kept positions as kept objects, the others new (held, and noted in made).
template <typename Made>
[[gnu::always_inline]] inline Tcl_Obj *ObjectOfWord(std::size_t index, std::string_view word, bool fixed,
                                                    bool argument, Made &made) {
    Tcl_Obj *object = fixed ? FixedWord(word) : KeptAtPosition(index, word, argument);
    if (!object) {
        object = argument ? NewArgumentWord(word) : NewWord(word);
        Hold(object);
        made.Add(index, object);
    }
    return object;
}

// Evaluates a command's word objects, then releases the new ones and the
// kept objects given up while the command was gathered.
template <typename Made>
[[gnu::always_inline]] inline int EvalObjects(Tcl_Interp *interp, Tcl_Obj *const *objects, std::size_t count,
                                              const Made &made) {
    const TclTkEntryPointTable &tcl = TclTkEntryPoints;
    const int rc = tcl.Tcl_EvalObjv ? tcl.Tcl_EvalObjv(interp, static_cast<int>(count), objects, 0)
                                    : tcl.Tcl_EvalObjv9(interp, static_cast<TclSize9>(count), objects, 0);
    made.Release(objects);
    ReleaseRetired();
    return rc;
}

}  // namespace tclwords
