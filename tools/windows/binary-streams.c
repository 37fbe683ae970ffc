/* Linked into regina.exe: standard output and standard error in binary mode
   before main runs.  Regina ends the lines it writes on them in CR LF itself,
   for the binary mode its own Windows build sets; on a stream in text mode
   the C runtime would add a second CR.  Standard input keeps its text mode,
   as under dolvan.exe. */
#include <fcntl.h>
#include <io.h>
#include <stdio.h>

static void __attribute__((constructor)) BinaryStandardStreams(void) {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}
