// The launcher's option scanner: one letter per call, clusters such as -dv,
// option arguments in the same word or the next, and "--" to end the options.
#pragma once

struct OptionScanner {
    int nextIndex = 1;          // the next command-line word to look at
    int clusterPosition = 0;    // the next letter within that word; 0 when no cluster is in progress
    const char *optionArgument = nullptr;  // the argument of the letter just returned
};

constexpr int kEndOfOptions = -1;

// Returns the next option letter, '?' for an error (after a message on
// standard error naming argv[0]), or kEndOfOptions.  A letter followed by ':'
// in optionString takes an argument.
int ScanOption(OptionScanner &scanner, int argc, char *const argv[], const char *optionString);
