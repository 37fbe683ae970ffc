// The option scanner.
#include "common/getopt.h"

#include <cstdio>
#include <cstring>

#include "common/output.h"

namespace {

void Complain(const char *invocation, const char *what, char letter) {
    RxPrint(stderr, "%s: %s -- '%c'\n", invocation, what, letter);
}

// Moves to the next word once the cluster's letters are used up.
void FinishLetter(OptionScanner &scanner, const char *word) {
    // In "-dv" the position is 2 after 'd', so the word stays; after 'v' it is 3, the terminating
    // NUL, and scanning moves on.
    if (word[scanner.clusterPosition] == '\0') {
        ++scanner.nextIndex;
        scanner.clusterPosition = 0;
    }
}

}  // namespace

int ScanOption(OptionScanner &scanner, int argc, char *const argv[], const char *optionString) {
    scanner.optionArgument = nullptr;
    if (scanner.nextIndex >= argc) return kEndOfOptions;
    const char *word = argv[scanner.nextIndex];
    if (scanner.clusterPosition == 0) {
        // A lone "-" or a word without a dash is left unconsumed, so nextIndex names the first
        // operand; "--" is stepped over.
        if (word[0] != '-' || word[1] == '\0') return kEndOfOptions;
        if (std::strcmp(word, "--") == 0) {
            ++scanner.nextIndex;
            return kEndOfOptions;
        }
        scanner.clusterPosition = 1;
    }
    const char letter = word[scanner.clusterPosition++];
    // The ':' in optionString is only a marker, which strchr would otherwise match as an option.
    const char *known = letter == ':' ? nullptr : std::strchr(optionString, letter);
    if (!known) {
        Complain(argv[0], "illegal option", letter);
        FinishLetter(scanner, word);
        return '?';
    }
    if (known[1] != ':') {
        FinishLetter(scanner, word);
        return letter;
    }
    const char *rest = word + scanner.clusterPosition;
    // The word is used up wherever the argument lies; rest still points into it.
    ++scanner.nextIndex;
    scanner.clusterPosition = 0;
    if (*rest != '\0') {
        scanner.optionArgument = rest;
        return letter;
    }
    if (scanner.nextIndex >= argc) {
        Complain(argv[0], "option requires an argument", letter);
        return '?';
    }
    // The next word is taken even when it begins with '-': "-f -d" gives 'f' the argument "-d".
    scanner.optionArgument = argv[scanner.nextIndex++];
    return letter;
}
