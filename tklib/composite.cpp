// The functions whose commands are assembled by hand: event bindings and
// timers, canvas items, widget configuration, grid rows and columns, named
// fonts, stacking order and window information.
#include <string>
#include <string_view>

#include "tklib/functions.h"
#include "tklib/interp.h"
#include "tklib/options.h"

namespace {

constexpr unsigned long kNoMaximum = 0;

std::string_view ArgumentAt(unsigned long argc, const RXSTRING *argv, unsigned long index) {
    return index < argc ? ArgumentView(argv[index]) : std::string_view();
}

// The frame of every function here: entry, clearing, count check, build, and
// completion.  Build appends to the emptied command buffer and returns false
// when the call is to be refused.
template <typename BuildCommand>
APIRET Compose(PCSZ name, ULONG argc, PRXSTRING argv, PRXSTRING value, unsigned long minimum, unsigned long maximum,
               BuildCommand build) {
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    if (RxCheckArgCount(name, argc, minimum, maximum) != 0) return 1;
    commandBuffer.clear();
    if (!build(commandBuffer)) return 1;
    return CompleteTclCall(TkInterpState, commandBuffer.c_str(), value);
}

bool AppendOptionsFrom(PCSZ name, std::string &text, ULONG argc, PRXSTRING argv, unsigned long start) {
    return start >= argc || AppendOptions(name, text, argc, argv, start) == kOptionsAppended;
}

// ---- Bindings and timers ----

struct BindShape {
    const char *words;
    bool pathFirst;       // "path words tag" rather than "words tag"
    unsigned long minimum, maximum;
    bool quoteLiteral;    // a literal script in double quotes, or appended bare
};

constexpr BindShape kWindowBind{"bind", false, 1, 3, true};
constexpr BindShape kCanvasBind{"bind", true, 2, 4, true};
constexpr BindShape kTextTagBind{"tag bind", true, 2, 4, true};
constexpr BindShape kLabelBind{"label bind", true, 4, 4, false};

// "*words" queues the words when the event fires; anything else is a Tcl script.
void AppendBindCallback(std::string &text, std::string_view callback, bool quoteLiteral) {
    if (callback.starts_with('*')) {
        ((text += " {setDolvan ") += callback.substr(1)) += "} ";
    } else if (quoteLiteral) {
        ((text += " \"") += callback) += '"';
    } else {
        (text += ' ') += callback;
    }
}

template <const BindShape &Shape>
APIRET Bind(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    return Compose(name, argc, argv, value, Shape.minimum, Shape.maximum, [&](std::string &text) {
        unsigned long next = 0;
        if (Shape.pathFirst) ((text += ArgumentView(argv[next++])) += ' ') += Shape.words;
        else text += Shape.words;
        (text += ' ') += ArgumentView(argv[next++]);
        if (argc > next) (text += ' ') += ArgumentView(argv[next]);
        if (argc > next + 1) AppendBindCallback(text, ArgumentView(argv[next + 1]), Shape.quoteLiteral);
        return true;
    });
}

// ---- Canvas items ----

enum class Points { Two, One, List };

struct ItemShape {
    const char *type;
    Points points;
};

constexpr ItemShape kArc{"arc", Points::Two};
constexpr ItemShape kOval{"oval", Points::Two};
constexpr ItemShape kRectangle{"rectangle", Points::Two};
constexpr ItemShape kLine{"line", Points::List};
constexpr ItemShape kPolygon{"polygon", Points::List};
constexpr ItemShape kBitmap{"bitmap", Points::One};
constexpr ItemShape kImage{"image", Points::One};
constexpr ItemShape kText{"text", Points::One};
constexpr ItemShape kWindow{"window", Points::One};

// A further point-list argument that starts the options: a "-" not followed by
// a digit or a "." (no Tk option name starts that way, a negative number does).
bool StartsOptions(std::string_view argument) {
    if (!argument.starts_with('-')) return false;
    return argument.size() == 1 || !(std::isdigit(static_cast<unsigned char>(argument[1])) || argument[1] == '.');
}

// The index just past the last coordinate of a line or polygon; argc when the
// coordinates come in an odd number, which refuses the call.
unsigned long EndOfPointList(ULONG argc, PRXSTRING argv, unsigned long *further) {
    unsigned long end = 5;
    *further = 0;
    for (; end < argc; ++end) {
        const std::string_view argument = ArgumentView(argv[end]);
        if (argument.empty()) continue;  // neither a coordinate nor the start of the options
        if (StartsOptions(argument)) break;
        ++*further;
    }
    return end;
}

template <const ItemShape &Shape>
APIRET CanvasItem(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    const unsigned long minimum = Shape.points == Points::One ? 3 : 5;
    return Compose(name, argc, argv, value, minimum, kNoMaximum, [&](std::string &text) {
        unsigned long end = minimum;
        if (Shape.points == Points::List) {
            unsigned long further = 0;
            end = EndOfPointList(argc, argv, &further);
            if (further % 2 != 0) return false;
        }
        ((text += ArgumentView(argv[0])) += " create ") += Shape.type;
        for (unsigned long i = 1; i < end; ++i) (text += ' ') += ArgumentView(argv[i]);
        return AppendOptionsFrom(name, text, argc, argv, end);
    });
}

// ---- Other composite commands ----

// words, then each argument as a bare word: raise, lower, winfo.
struct WordsShape {
    const char *words;
    unsigned long minimum, maximum;
};

constexpr WordsShape kRaise{"raise", 1, 2};
constexpr WordsShape kLower{"lower", 1, 2};
constexpr WordsShape kWinfo{"winfo", 1, kNoMaximum};

template <const WordsShape &Shape>
APIRET BareWords(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    return Compose(name, argc, argv, value, Shape.minimum, Shape.maximum, [&](std::string &text) {
        text += Shape.words;
        for (ULONG i = 0; i < argc; ++i) (text += ' ') += ArgumentView(argv[i]);
        return true;
    });
}

// "grid columnconfigure master index " then the options.
template <const char *Words>
APIRET GridSlotConfig(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    return Compose(name, argc, argv, value, 2, kNoMaximum, [&](std::string &text) {
        ((((text += Words) += ' ') += ArgumentView(argv[0])) += ' ') += ArgumentView(argv[1]);
        text += ' ';
        return AppendOptionsFrom(name, text, argc, argv, 2);
    });
}

constexpr char kColumnConfigure[] = "grid columnconfigure";
constexpr char kRowConfigure[] = "grid rowconfigure";

}  // namespace

APIRET APIENTRY TkBind(PCSZ n, ULONG c, PRXSTRING a, PCSZ q, PRXSTRING v) { return Bind<kWindowBind>(n, c, a, q, v); }
APIRET APIENTRY TkCanvasBind(PCSZ n, ULONG c, PRXSTRING a, PCSZ q, PRXSTRING v) {
    return Bind<kCanvasBind>(n, c, a, q, v);
}
APIRET APIENTRY TkTextTagBind(PCSZ n, ULONG c, PRXSTRING a, PCSZ q, PRXSTRING v) {
    return Bind<kTextTagBind>(n, c, a, q, v);
}
APIRET APIENTRY TkMCListboxLabelBind(PCSZ n, ULONG c, PRXSTRING a, PCSZ q, PRXSTRING v) {
    return Bind<kLabelBind>(n, c, a, q, v);
}

APIRET APIENTRY TkAfter(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    return Compose(name, argc, argv, value, 0, kNoMaximum, [&](std::string &text) {
        const std::string_view first = ArgumentAt(argc, argv, 0);
        text += "after ";
        if (first.starts_with('c')) {
            (text += "cancel ") += ArgumentAt(argc, argv, 1);
        } else {
            text += first;
            if (argc >= 2) ((text += " {setDolvan ") += ArgumentView(argv[1])) += '}';
        }
        return true;
    });
}

APIRET APIENTRY TkCanvasArc(PCSZ n, ULONG c, PRXSTRING a, PCSZ q, PRXSTRING v) { return CanvasItem<kArc>(n, c, a, q, v); }
APIRET APIENTRY TkCanvasOval(PCSZ n, ULONG c, PRXSTRING a, PCSZ q, PRXSTRING v) {
    return CanvasItem<kOval>(n, c, a, q, v);
}
APIRET APIENTRY TkCanvasRectangle(PCSZ n, ULONG c, PRXSTRING a, PCSZ q, PRXSTRING v) {
    return CanvasItem<kRectangle>(n, c, a, q, v);
}
APIRET APIENTRY TkCanvasLine(PCSZ n, ULONG c, PRXSTRING a, PCSZ q, PRXSTRING v) {
    return CanvasItem<kLine>(n, c, a, q, v);
}
APIRET APIENTRY TkCanvasPolygon(PCSZ n, ULONG c, PRXSTRING a, PCSZ q, PRXSTRING v) {
    return CanvasItem<kPolygon>(n, c, a, q, v);
}
APIRET APIENTRY TkCanvasBitmap(PCSZ n, ULONG c, PRXSTRING a, PCSZ q, PRXSTRING v) {
    return CanvasItem<kBitmap>(n, c, a, q, v);
}
APIRET APIENTRY TkCanvasImage(PCSZ n, ULONG c, PRXSTRING a, PCSZ q, PRXSTRING v) {
    return CanvasItem<kImage>(n, c, a, q, v);
}
APIRET APIENTRY TkCanvasText(PCSZ n, ULONG c, PRXSTRING a, PCSZ q, PRXSTRING v) {
    return CanvasItem<kText>(n, c, a, q, v);
}
APIRET APIENTRY TkCanvasWindow(PCSZ n, ULONG c, PRXSTRING a, PCSZ q, PRXSTRING v) {
    return CanvasItem<kWindow>(n, c, a, q, v);
}

APIRET APIENTRY TkConfig(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    commandBuffer.assign(ArgumentAt(argc, argv, 0));
    commandBuffer += " configure";
    if (!AppendOptionsFrom(name, commandBuffer, argc, argv, 1)) return 1;
    RxTraceInternal("TkConfig", "%s", commandBuffer.c_str());  // what is sent to Tcl, as CompleteTclCall shows it
    if (EvaluateCommand(TkInterpState, commandBuffer.c_str()) != 0)
        return ReturnError(TkInterpState, value, -1, TclResult(TkInterpState.interp));
    return static_cast<APIRET>(RxReturnString(value, ""));
}

APIRET APIENTRY TkFontNames(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    return Compose(name, argc, argv, value, 0, kNoMaximum, [](std::string &text) {
        text += "font names";
        return true;
    });
}

APIRET APIENTRY TkGridColumnConfig(PCSZ n, ULONG c, PRXSTRING a, PCSZ q, PRXSTRING v) {
    return GridSlotConfig<kColumnConfigure>(n, c, a, q, v);
}
APIRET APIENTRY TkGridRowConfig(PCSZ n, ULONG c, PRXSTRING a, PCSZ q, PRXSTRING v) {
    return GridSlotConfig<kRowConfigure>(n, c, a, q, v);
}
APIRET APIENTRY TkRaise(PCSZ n, ULONG c, PRXSTRING a, PCSZ q, PRXSTRING v) { return BareWords<kRaise>(n, c, a, q, v); }
APIRET APIENTRY TkLower(PCSZ n, ULONG c, PRXSTRING a, PCSZ q, PRXSTRING v) { return BareWords<kLower>(n, c, a, q, v); }
APIRET APIENTRY TkWinfo(PCSZ n, ULONG c, PRXSTRING a, PCSZ q, PRXSTRING v) { return BareWords<kWinfo>(n, c, a, q, v); }
