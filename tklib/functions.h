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

// Event bindings and timers.
DOLVAN_FUNCTION(TkBind);
DOLVAN_FUNCTION(TkCanvasBind);
DOLVAN_FUNCTION(TkTextTagBind);
DOLVAN_FUNCTION(TkMCListboxLabelBind);
DOLVAN_FUNCTION(TkAfter);

// Canvas items.
DOLVAN_FUNCTION(TkCanvasArc);
DOLVAN_FUNCTION(TkCanvasOval);
DOLVAN_FUNCTION(TkCanvasRectangle);
DOLVAN_FUNCTION(TkCanvasLine);
DOLVAN_FUNCTION(TkCanvasPolygon);
DOLVAN_FUNCTION(TkCanvasBitmap);
DOLVAN_FUNCTION(TkCanvasImage);
DOLVAN_FUNCTION(TkCanvasText);
DOLVAN_FUNCTION(TkCanvasWindow);

// Other commands assembled by hand.
DOLVAN_FUNCTION(TkConfig);
DOLVAN_FUNCTION(TkFontNames);
DOLVAN_FUNCTION(TkGridColumnConfig);
DOLVAN_FUNCTION(TkGridRowConfig);
DOLVAN_FUNCTION(TkRaise);
DOLVAN_FUNCTION(TkLower);
DOLVAN_FUNCTION(TkWinfo);

#undef DOLVAN_FUNCTION
