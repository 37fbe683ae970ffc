// The full name of a program file on POSIX systems: realpath, as the REXX
// interpreter resolves it.
#include <climits>
#include <cstdlib>

#include "common/programtext.h"

std::string FullProgramName(const char *name) {
    char *resolved = realpath(name, nullptr);
    if (!resolved) return name;
    std::string full(resolved);
    std::free(resolved);
    return full;
}
