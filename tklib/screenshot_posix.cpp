// No screenshot command on X11: ImageMagick's import takes the pictures.
#include "tklib/screenshot.h"

bool CreateScreenshotCommand(Tcl_Interp *) { return true; }
