// Loading a shared library by module name and resolving its entry points by
// name, over the platform's dynamic loader.
#pragma once

#include <string>

using ModuleHandle = void *;

// What ends a module's file name: ".so" (a name "libtcl8.6" is tried as
// libtcl8.6.so, then libtcl8.6.so.0), or ".dll" on Windows.
extern const char *const kModuleFileSuffix;

// Loads the module, named by its file without the suffix; 0 when loaded.  A
// name with a folder in it is a path.  Any other is looked for on the library
// search path; on Windows first in the folder of the package's own binary
// (dolvan.exe, or dolvan.dll in the library form), then where Windows looks.
int DosLoadModule(const char *moduleName, ModuleHandle *handle);

// Resolves an entry point by name; 0 when found.
int DosQueryProcAddr(ModuleHandle handle, const char *entryName, void **address);

// The full path of the running program's file, as the platform tells it: the
// launcher, or in the library form the program that loaded the library (the
// REXX interpreter's own command, say).  In the system's encoding, as Tcl
// takes a program's name; empty when the platform does not say.
std::string RunningProgramPath();
