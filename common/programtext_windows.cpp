// The full name of a program file on Windows: _fullpath, as the REXX
// interpreter makes it (the current drive and folder in front of a relative
// name, "." and ".." taken out).
#include <cstdlib>

#include "common/programtext.h"

std::string FullProgramName(const char *name) {
    char *full = _fullpath(nullptr, name, 0);
    if (!full) return name;
    std::string result(full);
    std::free(full);
    return result;
}
