// The looks dolvan knows on POSIX systems: its own modern look by default.
#include "tklib/look.h"

const char *const kLookNames[] = {"modern", "classic", nullptr};
