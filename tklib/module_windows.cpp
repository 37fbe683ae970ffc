// Module loading over LoadLibrary/GetProcAddress, the folder of the package's
// own binary first.
#include "tklib/module.h"

#include <windows.h>

#include <cstring>
#include <string>

const char *const kModuleFileSuffix = ".dll";

namespace {

// The folder of the binary this code is in, with a separator at its end;
// empty when Windows does not say.
std::string OwnFolder() {
    HMODULE self = nullptr;
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCSTR>(&OwnFolder), &self))
        return {};
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(self, path, sizeof path);
    if (length == 0 || length == sizeof path) return {};
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

bool HasFolder(const char *name) { return std::strpbrk(name, "\\/:") != nullptr; }

}  // namespace

// A module found by its full path brings the DLLs it needs from its own folder.
int DosLoadModule(const char *moduleName, ModuleHandle *handle) {
    const std::string file = std::string(moduleName) + kModuleFileSuffix;
    HMODULE library = nullptr;
    if (!HasFolder(moduleName)) {
        const std::string folder = OwnFolder();
        if (!folder.empty()) library = LoadLibraryExA((folder + file).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    if (!library) library = LoadLibraryExA(file.c_str(), nullptr, HasFolder(moduleName) ? LOAD_WITH_ALTERED_SEARCH_PATH : 0);
    if (!library) return 1;
    *handle = library;
    return 0;
}

int DosQueryProcAddr(ModuleHandle handle, const char *entryName, void **address) {
    const FARPROC symbol = GetProcAddress(static_cast<HMODULE>(handle), entryName);
    if (!symbol) return 1;
    *address = reinterpret_cast<void *>(symbol);
    return 0;
}

// The process's file (not the library's), from its wide name, in the ANSI
// code page, which is what Tcl reads a program's name in.
std::string RunningProgramPath() {
    constexpr DWORD kLongestPath = 32768;  // in wide characters, with the terminator
    std::wstring wide(kLongestPath, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, wide.data(), kLongestPath);
    if (length == 0 || length == kLongestPath) return {};
    const int wideLength = static_cast<int>(length);
    const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string path(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, path.data(), size, nullptr, nullptr);
    return path;
}
