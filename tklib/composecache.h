// The folder where libX11 keeps the Compose table it has parsed, made ready
// before Tk opens the display, so that Xlib reads its cache instead of
// parsing the table anew at every start.
#pragma once

#include <sys/types.h>

// Creates home/.compose-cache (mode 0700) when libX11 would use it but it
// does not exist: a display is named (DISPLAY, without which Tk opens none),
// the user is not root and runs with their own identity, cacheSetting
// (XCOMPOSECACHE) is unset, and home is an absolute path.  Quiet: a folder
// that cannot be made is left unmade.  Whether it was made.
bool CreateComposeCache(uid_t realUser, uid_t effectiveUser, const char *home, const char *cacheSetting,
                        const char *display);
