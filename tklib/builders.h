// The eight command shapes of the simple functions.  Each clears a pending
// status, checks its minimum argument count, builds the command from the
// function's Tcl words and its arguments in the command buffer, appends the
// options where its shape has them, and completes the call.
#pragma once

#include <string>

#include "tklib/interp.h"

using Builder = unsigned long (*)(TkInterpStateRecord &state, std::string &text, const char *name, const char *words,
                                  unsigned long argc, const RXSTRING *argv, RXSTRING *value);

// words a0 options(1)
unsigned long RunCreateCommand(TkInterpStateRecord &, std::string &, const char *, const char *, unsigned long,
                               const RXSTRING *, RXSTRING *);
// words {a0} {a1} ...
unsigned long RunBracedCommand(TkInterpStateRecord &, std::string &, const char *, const char *, unsigned long,
                               const RXSTRING *, RXSTRING *);
// a0 words "a1" "a2" ...
unsigned long RunQuotedSubcommand(TkInterpStateRecord &, std::string &, const char *, const char *, unsigned long,
                                  const RXSTRING *, RXSTRING *);
// a0 words a1 options(2)
unsigned long RunItemSubcommand(TkInterpStateRecord &, std::string &, const char *, const char *, unsigned long,
                                const RXSTRING *, RXSTRING *);
// a0 words options(1)
unsigned long RunOptionSubcommand(TkInterpStateRecord &, std::string &, const char *, const char *, unsigned long,
                                  const RXSTRING *, RXSTRING *);
// words a0 a1 ... up to the first argument beginning with "-", then option pairs
unsigned long RunWordsCommand(TkInterpStateRecord &, std::string &, const char *, const char *, unsigned long,
                              const RXSTRING *, RXSTRING *);
// words a0 a1 options(2)
unsigned long RunTwoArgCommand(TkInterpStateRecord &, std::string &, const char *, const char *, unsigned long,
                               const RXSTRING *, RXSTRING *);
// words, a blank, options(0)
unsigned long RunDialogCommand(TkInterpStateRecord &, std::string &, const char *, const char *, unsigned long,
                               const RXSTRING *, RXSTRING *);
