// Loading a shared library by module name and resolving its entry points by
// name, over the platform's dynamic loader.
#pragma once

using ModuleHandle = void *;

// Loads the module ("tcl86" is tried as libtcl8.6.so, then libtcl8.6.so.0);
// 0 when loaded.  Modules stay loaded until the process ends.
int DosLoadModule(const char *moduleName, ModuleHandle *handle);

// Resolves an entry point by name; 0 when found.
int DosQueryProcAddr(ModuleHandle handle, const char *entryName, void **address);
