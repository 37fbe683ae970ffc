// The per-user Compose cache folder of libX11.  libX11 reads and writes it
// only for a user other than root, only when it is that user's own, and not
// at all when XCOMPOSECACHE names another folder.
#include "tklib/composecache.h"

#include <sys/stat.h>

#include <string>

bool CreateComposeCache(uid_t realUser, uid_t effectiveUser, const char *home, const char *cacheSetting,
                        const char *display) {
    if (!display || !*display) return false;  // Tk will not start: nothing to keep
    if (realUser == 0 || effectiveUser != realUser) return false;  // root, or set-user-ID: nothing of the user's
    if (cacheSetting || !home || home[0] != '/') return false;
    const std::string folder = std::string(home) + "/.compose-cache";
    return mkdir(folder.c_str(), 0700) == 0;  // an existing folder or file stays as it is
}
