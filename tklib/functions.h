// The REXX external functions of the package, each in the SAA handler form.
#pragma once

#include "common/rxpack.h"

#define DOLVAN_FUNCTION(name) APIRET APIENTRY name(PCSZ, ULONG, PRXSTRING, PCSZ, PRXSTRING)

// Package control and the callback queue.
DOLVAN_FUNCTION(TkLoadFuncs);
DOLVAN_FUNCTION(TkDropFuncs);
DOLVAN_FUNCTION(TkVariable);
DOLVAN_FUNCTION(TkTcl);
DOLVAN_FUNCTION(TkError);
DOLVAN_FUNCTION(TkWait);
DOLVAN_FUNCTION(TkStrict);

// Timers, widget configuration, named fonts (the other hand-built functions
// are shaped handlers of tklib/composite.h).
DOLVAN_FUNCTION(TkAfter);
DOLVAN_FUNCTION(TkConfig);
DOLVAN_FUNCTION(TkFontNames);

// Commands and lists of literal words.
DOLVAN_FUNCTION(TkCall);
DOLVAN_FUNCTION(TkVar);
DOLVAN_FUNCTION(TkList);
DOLVAN_FUNCTION(TkListItems);

// Widget inserts of a stem's values.
DOLVAN_FUNCTION(TkInsertStem);
DOLVAN_FUNCTION(TkComboboxListInsertStem);

#undef DOLVAN_FUNCTION
