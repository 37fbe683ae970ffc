// The look dolvan gives Tk's widgets, chosen by DOLVAN_LOOK when the
// interpreter starts.
#pragma once

#include <string>

// The looks dolvan knows, the default first; ends with a null name.  They
// differ by platform (tklib/look_posix.cpp, tklib/look_windows.cpp).
extern const char *const kLookNames[];

// The look a value of DOLVAN_LOOK names (unset or empty: the default), or
// null when it names none.
const char *ChosenLook(const char *value);

// The one-line message for a value that names no look.
std::string UnknownLookMessage(const char *value);

// The command that tells the start-up script the look, for the interpreter to
// evaluate before the script.
std::string LookCommand(const char *look);
