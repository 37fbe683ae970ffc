// The looks dolvan knows on Windows: Windows' own look by default.
#include "tklib/look.h"

const char *const kLookNames[] = {"windows", "modern", "classic", nullptr};
