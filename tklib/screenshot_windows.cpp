// The screenshot command on Windows, ::dolvan::Screenshot WINDOW FILE: saves
// the toplevel of WINDOW as the screen shows it, frame and menu bar
// included, as a PNG file.  Windows copies the pixels from the screen
// (::dolvan::CopyWindowPixels, into a PPM file), Tk reads them into a photo
// and writes the PNG.
#include "tklib/screenshot.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kTclOk = 0;
constexpr int kTclError = 1;

constexpr const char *kScreenshotProcedure = R"(
proc ::dolvan::Screenshot {window file} {
    update
    close [file tempfile pixels dolvan.ppm]
    try {
        if {[catch {::dolvan::CopyWindowPixels [wm frame [winfo toplevel $window]] $pixels}]} {
            error "the screen's pixels of $window could not be copied"
        }
        set picture [image create photo -file $pixels -format ppm]
        try { $picture write $file -format png } finally { image delete $picture }
    } finally {
        file delete $pixels
    }
}
)";

std::wstring WideFromUtf8(const char *text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length : 1, L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    return wide;
}

// Writes 32-bit pixels, blue first, top row first, as a binary PPM file.
bool WritePpm(const char *path, int width, int height, const unsigned char *pixels) {
    std::FILE *file = _wfopen(WideFromUtf8(path).c_str(), L"wb");
    if (!file) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        const unsigned char *from = pixels + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, from += 4) {
            row[x * 3] = from[2];
            row[x * 3 + 1] = from[1];
            row[x * 3 + 2] = from[0];
        }
        std::fwrite(row.data(), 1, row.size(), file);
    }
    return std::fclose(file) == 0;
}

// Copies what the screen shows where the window lies into a PPM file.
bool CopyPixels(HWND window, const char *path) {
    RECT area{};
    if (!GetWindowRect(window, &area)) return false;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};  // top row first
    void *pixels = nullptr;
    HBITMAP picture = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
    bool copied = false;
    if (picture) {
        HGDIOBJ previous = SelectObject(memory, picture);
        copied = BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT) &&
                 WritePpm(path, width, height, static_cast<const unsigned char *>(pixels));
        SelectObject(memory, previous);
        DeleteObject(picture);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return copied;
}

// ::dolvan::CopyWindowPixels HWND FILE, the window as `wm frame` names it.
int CopyWindowPixels(void *, Tcl_Interp *, int count, Tcl_Obj *const words[]) {
    if (count != 3) return kTclError;
    const char *handle = TclTkEntryPoints.Tcl_GetString(words[1]);
    char *end = nullptr;
    const unsigned long long number = std::strtoull(handle, &end, 0);
    if (end == handle || *end != '\0') return kTclError;
    return CopyPixels(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(number)),
                      TclTkEntryPoints.Tcl_GetString(words[2]))
               ? kTclOk
               : kTclError;
}

}  // namespace

bool CreateScreenshotCommand(Tcl_Interp *interp) {
    const TclTkEntryPointTable &tcl = TclTkEntryPoints;
    if (!tcl.Tcl_CreateObjCommand || !tcl.Tcl_GetString) return false;
    return tcl.Tcl_CreateObjCommand(interp, "::dolvan::CopyWindowPixels", CopyWindowPixels, nullptr, nullptr) &&
           TclEval(interp, kScreenshotProcedure) == kTclOk;
}
