// A picture of a window without a program outside the process, where the
// platform needs one: on Windows the Tcl command ::dolvan::Screenshot.  On
// X11 a program takes its pictures with ImageMagick's import.
#pragma once

#include "tklib/tcltk.h"

// Makes the platform's screenshot command; false when the loaded Tcl cannot.
bool CreateScreenshotCommand(Tcl_Interp *interp);
