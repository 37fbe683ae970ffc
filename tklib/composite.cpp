// The functions whose commands are assembled by hand, apart from the shaped
// ones of tklib/composite.h: timers, widget configuration and named fonts;
// and the helpers the shaped handlers share.
#include "tklib/composite.h"

#include "tklib/functions.h"

// With start at or past argc the text stays untouched and the call succeeds. Otherwise
// kOptionsAppended alone counts as success: each other outcome of AppendOptions, kOptionsAsText
// included, comes back as false.
bool AppendOptionsFrom(PCSZ name, std::string &text, ULONG argc, PRXSTRING argv, unsigned long start) {
    return start >= argc || AppendOptions(name, text, argc, argv, start) == kOptionsAppended;
}

void BindCallback(CommandParts &command, std::string_view callback, bool quoteLiteral, bool stop) {
    command.Blank();
    // The star is only a marker and is cut off before the rest is queued: "*quit now" hands "quit
    // now" to the script. The stop flag matters in this branch alone, since for a literal script
    // RunBind has already opened the command with the break wrapper.
    if (callback.starts_with('*')) {
        command.Script(stop ? kStoppingCallbackScript : kCallbackScript, callback.substr(1));
        command.Blank();
    } else if (quoteLiteral) {
        command.InQuotes(callback);
    } else {
        command.Bare(callback);
    }
}

// Sets stop on every path, also when it refuses. The length is tested first, so the comparison
// never reads past a short argument: "BREAK" passes, "breaks" with its six characters is refused.
bool ReadStopArgument(PCSZ name, std::string_view argument, bool &stop) {
    stop = argument.size() == 5 && RxCompareNoCase(argument.data(), "break", 5) == 0;
    if (stop || argument.empty()) return true;
    RxReportError(name, "*ERROR* Invalid argument \"%.*s\" after the callback in call to \"%s\": break or nothing\n",
                  static_cast<int>(argument.size()), argument.data(), name);
    return false;
}

// With pathFirst the arguments are path, tag, sequence, callback, stop; without it the path is
// absent and the rest move down by one. So the callback sits at sequenceAt + 1 and the stop
// argument at sequenceAt + 2. Passing argc as the start of the options means none are parsed.
APIRET RunBind(PCSZ name, ULONG argc, PRXSTRING argv, PRXSTRING value, const BindShape &shape) {
    const unsigned long sequenceAt = shape.pathFirst ? 2 : 1;
    // Shared by the two lambdas below: Compose runs the acceptance check before it builds the
    // command, so the value is settled when the first lambda reads it.
    bool stop = false;
    return Compose(
        name, argc, argv, value, shape.minimum, shape.maximum, argc,
        [&](CommandParts &command) {
            // stop can be true only when argc exceeds sequenceAt + 2, so testing it first also
            // guarantees that the callback argument exists.
            if (stop && !ArgumentView(argv[sequenceAt + 1]).starts_with('*')) {
                command.Fixed("dolvan::BindWithBreak");  // which puts the break after the script
                command.Blank();
            }
            unsigned long next = 0;
            if (shape.pathFirst) {
                command.Bare(argv[next++]);
                command.Blank();
            }
            command.Fixed(shape.words);
            command.Blank();
            command.Bare(argv[next++]);
            if (argc > next) {
                command.Blank();
                command.Bare(argv[next]);
            }
            if (argc > next + 1) BindCallback(command, ArgumentView(argv[next + 1]), shape.quoteLiteral, stop);
        },
        [&] { return !shape.stops || argc <= sequenceAt + 2 || ReadStopArgument(name, ArgumentView(argv[sequenceAt + 2]), stop); });
}

namespace {

// A further point-list argument that starts the options: a "-" not followed by
// a digit or a "." (no Tk option name starts that way, a negative number does).
bool StartsOptions(std::string_view argument) {
    // "-fill" and a lone "-" start the options, while "-5" and "-.5" are coordinates. The cast is
    // needed because isdigit is undefined for negative char values.
    if (!argument.starts_with('-')) return false;
    return argument.size() == 1 || !(std::isdigit(static_cast<unsigned char>(argument[1])) || argument[1] == '.');
}

}  // namespace

// Needs argc of at least 5, the canvas path and two points. For ".c 0 0 10 10 20 20 -fill red" the
// scan stops at index 7 with further at 2. Skipped empty arguments still lie before the returned
// index, but do not affect the count.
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

// Does not go through Compose, because for a point list the place where the options start is known
// only after the count check has made the scan valid.
APIRET RunCanvasItem(PCSZ name, ULONG argc, PRXSTRING argv, PRXSTRING value, const ItemShape &shape) {
    const unsigned long minimum = shape.points == Points::One ? 3 : 5;
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    if (RxCheckArgCount(name, argc, minimum, kNoMaximum) != 0) return 1;
    unsigned long end = minimum;
    if (shape.points == Points::List) {
        unsigned long further = 0;
        end = EndOfPointList(argc, argv, &further);
        // The coordinates must form x, y pairs: after the first four, "20 20 30" gives 3 and the
        // call ends before anything is built.
        if (further % 2 != 0) return 1;
    }
    return static_cast<APIRET>(CompleteCommand(TkInterpState, commandBuffer, name, argc, argv, value, end,
                                               OptionForms::Any, [&](CommandParts &command) {
                                                   command.Bare(argv[0]);
                                                   command.Blank();
                                                   command.Fixed("create");
                                                   command.Blank();
                                                   command.Fixed(shape.type);
                                                   for (unsigned long i = 1; i < end; ++i) {
                                                       command.Blank();
                                                       command.Bare(argv[i]);
                                                   }
                                               }));
}

// An argument starting with "-" is no option here, as the options are said to start at argc. The
// arguments "exists" and ".b" with the words "winfo" give "winfo exists .b".
APIRET RunBareWords(PCSZ name, ULONG argc, PRXSTRING argv, PRXSTRING value, const WordsShape &shape) {
    return Compose(name, argc, argv, value, shape.minimum, shape.maximum, argc, [&](CommandParts &command) {
        command.Fixed(shape.words);
        for (ULONG i = 0; i < argc; ++i) {
            command.Blank();
            command.Bare(argv[i]);
        }
    });
}

APIRET RunGridSlotConfig(PCSZ name, ULONG argc, PRXSTRING argv, PRXSTRING value, const FixedText &words) {
    // The minimum of 2 is what makes reading argv[0] and argv[1] valid; options are taken from the
    // third argument on.
    return Compose(name, argc, argv, value, 2, kNoMaximum, 2, [&](CommandParts &command) {
        command.Fixed(words);
        command.Blank();
        command.Bare(argv[0]);
        command.Blank();
        command.Bare(argv[1]);
        command.Blank();
    });
}

APIRET APIENTRY TkAfter(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    return Compose(name, argc, argv, value, 0, kNoMaximum, argc, [&](CommandParts &command) {
        // No argument is required, so the first two are read through ArgumentAt or after a test of
        // argc.
        const std::string_view first = ArgumentAt(argc, argv, 0);
        command.Fixed("after");
        command.Blank();
        // Any first argument beginning with a small "c" means cancel, and the second is then the
        // timer to cancel.
        if (first.starts_with('c')) {
            command.Fixed("cancel");
            command.Blank();
            command.Bare(ArgumentAt(argc, argv, 1));
        } else {
            command.Bare(first);
            if (argc >= 2) {
                command.Blank();
                // The whole argument is the callback, with no leading star to strip as in
                // BindCallback. Arguments after the second are ignored.
                command.Script(kCallbackScript, ArgumentView(argv[1]));
            }
        }
    });
}

// Builds its command by one of two routes, as gathered words or as text, and replaces a successful
// Tcl result with an empty string. There is no count check, hence the guards around argv[0].
APIRET APIENTRY TkConfig(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    const int gathered = EvaluatingWords() ? GatherCommand(TkInterpState.interp, name, argc, argv, 1, OptionForms::Any,
                                                           [&](CommandParts &command) {
                                                               if (argc > 0) command.Bare(argv[0]);
                                                               command.Blank();
                                                               command.Fixed("configure");
                                                           })
                                           : kOptionsAsText;
    int rc = 0;
    if (gathered == kOptionsAppended) {
        rc = commandWords.Evaluate(TkInterpState.interp);
    } else if (gathered == kOptionsAsText) {
        // assign discards what an earlier call left in the shared buffer.
        commandBuffer.assign(ArgumentAt(argc, argv, 0));
        commandBuffer += " configure";
        if (!AppendOptionsFrom(name, commandBuffer, argc, argv, 1)) return 1;
        RxTraceInternal("TkConfig", "%s", commandBuffer.c_str());  // what is sent to Tcl, as CompleteTclCall shows it
        rc = EvaluateCommand(TkInterpState, commandBuffer.c_str());
    } else {
        return 1;
    }
    // Both routes leave their Tcl status in rc, so errors are returned the same way for either.
    if (rc != 0) return ReturnTclError(TkInterpState, value);
    return static_cast<APIRET>(RxReturnCountedString(value, "", 0));
}

APIRET APIENTRY TkFontNames(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    // Accepts any number of arguments and uses none of them.
    return Compose(name, argc, argv, value, 0, kNoMaximum, argc,
                   [](CommandParts &command) { command.Fixed("font names"); });
}
