// The choice of the look from DOLVAN_LOOK.
#include "tklib/look.h"

#include <cstring>

// The result points into kLookNames, not at value; the match is exact, case included.
const char *ChosenLook(const char *value) {
    if (!value || !*value) return kLookNames[0];
    for (const char *const *name = kLookNames; *name; ++name)
        if (std::strcmp(*name, value) == 0) return *name;
    return nullptr;
}

// value must not be null; ChosenLook never fails on null.
std::string UnknownLookMessage(const char *value) {
    std::string known;
    for (const char *const *name = kLookNames; *name; ++name) {
        known += known.empty() ? "" : ", ";
        known += *name;
    }
    return std::string("DOLVAN_LOOK is ") + value + ", which is no look dolvan knows (" + known + ").";
}

// look enters the script unquoted, so pass a name ChosenLook returned.
std::string LookCommand(const char *look) { return std::string("namespace eval dolvan {variable look ") + look + "}"; }
