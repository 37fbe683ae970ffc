// The shapes of the functions whose commands are assembled by hand, and the
// handlers they share: bindings on windows, canvas items, text tags and
// listbox labels; the canvas item types; commands of bare words (raise,
// lower, winfo); grid row and column settings.  The catalogue names a handler
// of a shape for each such function.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

#include "tklib/builders.h"
#include "tklib/interp.h"
#include "tklib/options.h"

constexpr unsigned long kNoMaximum = 0;

inline std::string_view ArgumentAt(unsigned long argc, const RXSTRING *argv, unsigned long index) {
    return index < argc ? ArgumentView(argv[index]) : std::string_view();
}

// The frame of every function here: entry, clearing, count check, then the
// command of parts(CommandParts &) and the options from optionsFrom on (none
// when past the end), built and completed as CompleteCommand does.
// accepted() may refuse the arguments after the count check (false: the call
// returns 1 with nothing built).
template <typename Parts, typename Accepted = bool (*)()>
APIRET Compose(PCSZ name, ULONG argc, PRXSTRING argv, PRXSTRING value, unsigned long minimum, unsigned long maximum,
               unsigned long optionsFrom, Parts parts, Accepted accepted = [] { return true; }) {
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    if (RxCheckArgCount(name, argc, minimum, maximum) != 0) return 1;
    if (!accepted()) return 1;
    return static_cast<APIRET>(
        CompleteCommand(TkInterpState, commandBuffer, name, argc, argv, value, optionsFrom, OptionForms::Any, parts));
}

// Appends the options from argument start on, if there are any; false when refused.
bool AppendOptionsFrom(PCSZ name, std::string &text, ULONG argc, PRXSTRING argv, unsigned long start);

// ---- Bindings ----

struct BindShape {
    FixedText words;
    bool pathFirst;       // "path words tag" rather than "words tag"
    unsigned long minimum, maximum;  // the maximum with the stop argument, where there is one
    bool quoteLiteral;    // a literal script in double quotes, or appended bare
    bool stops;           // takes "break" after the callback
};

inline constexpr BindShape kWindowBind{"bind", false, 1, 4, true, true};
inline constexpr BindShape kCanvasBind{"bind", true, 2, 5, true, true};
inline constexpr BindShape kTextTagBind{"tag bind", true, 2, 5, true, true};
inline constexpr BindShape kLabelBind{"label bind", true, 2, 4, false, false};

// "*words" queues the words when the event fires; anything else is a Tcl
// script.  With stop, the other bindings of the event (the class's, the
// toplevel's, all) are skipped after it: the words queue through a procedure
// that ends with break; a script's whole command goes through
// dolvan::BindWithBreak (which RunBind puts first), which adds the break.
void BindCallback(CommandParts &command, std::string_view callback, bool quoteLiteral, bool stop = false);

// The argument after a callback: "break" (in any letter case) stops the other
// bindings, an empty one does not; anything else is refused with a line on
// the trace stream.
bool ReadStopArgument(PCSZ name, std::string_view argument, bool &stop);

// A binding's command of shape; Bind is the handler of each shape.
APIRET RunBind(PCSZ name, ULONG argc, PRXSTRING argv, PRXSTRING value, const BindShape &shape);
template <const BindShape &Shape>
APIRET APIENTRY Bind(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    return RunBind(name, argc, argv, value, Shape);
}

// ---- Canvas items ----

enum class Points { Two, One, List };

struct ItemShape {
    FixedText type;
    Points points;
};

inline constexpr ItemShape kArc{"arc", Points::Two};
inline constexpr ItemShape kOval{"oval", Points::Two};
inline constexpr ItemShape kRectangle{"rectangle", Points::Two};
inline constexpr ItemShape kLine{"line", Points::List};
inline constexpr ItemShape kPolygon{"polygon", Points::List};
inline constexpr ItemShape kBitmap{"bitmap", Points::One};
inline constexpr ItemShape kImage{"image", Points::One};
inline constexpr ItemShape kText{"text", Points::One};
inline constexpr ItemShape kWindow{"window", Points::One};

// The index just past the last coordinate of a line or polygon, and the
// number of coordinates after the first four.
unsigned long EndOfPointList(ULONG argc, PRXSTRING argv, unsigned long *further);

// A canvas item's command of shape; CanvasItem is the handler of each shape.
APIRET RunCanvasItem(PCSZ name, ULONG argc, PRXSTRING argv, PRXSTRING value, const ItemShape &shape);
template <const ItemShape &Shape>
APIRET APIENTRY CanvasItem(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    return RunCanvasItem(name, argc, argv, value, Shape);
}

// ---- Other commands ----

// words, then each argument as a bare word: raise, lower, winfo.
struct WordsShape {
    FixedText words;
    unsigned long minimum, maximum;
};

inline constexpr WordsShape kRaise{"raise", 1, 2};
inline constexpr WordsShape kLower{"lower", 1, 2};
inline constexpr WordsShape kWinfo{"winfo", 1, kNoMaximum};

APIRET RunBareWords(PCSZ name, ULONG argc, PRXSTRING argv, PRXSTRING value, const WordsShape &shape);
template <const WordsShape &Shape>
APIRET APIENTRY BareWords(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    return RunBareWords(name, argc, argv, value, Shape);
}

// ---- Images ----

// "image create type name" then the options, once the name is found free: an
// image would replace a command of its name (setDolvan, set, a widget's), so
// a command that is no image refuses the name.
inline constexpr char kPhotoImage[] = "image create photo";
inline constexpr char kBitmapImage[] = "image create bitmap";

template <const char *Words>
APIRET APIENTRY ImageCreate(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    if (RxCheckArgCount(name, argc, 1, kNoMaximum) != 0) return 1;
    commandBuffer.assign("dolvan::FreeImageName ") += ArgumentView(argv[0]);  // bare, as the command has it
    if (EvaluateCommand(TkInterpState, commandBuffer.c_str()) != 0) return ReturnTclError(TkInterpState, value);
    static constexpr FixedText kWords = FixedText::Of(Words);
    return RunCreateCommand(TkInterpState, commandBuffer, name, kWords, argc, argv, value);
}

// "grid columnconfigure master index " then the options.
inline constexpr FixedText kColumnConfigure = "grid columnconfigure";
inline constexpr FixedText kRowConfigure = "grid rowconfigure";

APIRET RunGridSlotConfig(PCSZ name, ULONG argc, PRXSTRING argv, PRXSTRING value, const FixedText &words);
template <const FixedText &Words>
APIRET APIENTRY GridSlotConfig(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    return RunGridSlotConfig(name, argc, argv, value, Words);
}
