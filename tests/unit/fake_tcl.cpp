// The unit tests' fixtures.
#include "tests/unit/fake_tcl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tklib/interp.h"

namespace {

FakeTcl *fake = nullptr;
int fakeInterpreter;

int FakeEval(Tcl_Interp *, const char *script) {
    fake->scripts.emplace_back(script);
    fake->result.clear();
    return fake->onEval(script);
}

const char *FakeResult(Tcl_Interp *) { return fake->result.c_str(); }
int FakeErrorLine(Tcl_Interp *) { return fake->errorLine; }

}  // namespace

FakeTcl &InstallFakeTcl() {
    delete fake;
    fake = new FakeTcl;
    TclTkEntryPoints.Tcl_Eval = FakeEval;
    TclTkEntryPoints.Tcl_GetStringResult = FakeResult;
    TclTkEntryPoints.Tcl_GetErrorLine = FakeErrorLine;
    TkInterpState.interp = reinterpret_cast<Tcl_Interp *>(&fakeInterpreter);
    TkInterpState.intErrorCode = 0;
    std::free(TkInterpState.intErrorText);
    TkInterpState.intErrorText = static_cast<char *>(std::calloc(257, 1));
    TkInterpState.intErrorTextSize = 256;
    return *fake;
}

void UninstallFakeTcl() {
    TkInterpState.interp = nullptr;
    std::free(TkInterpState.intErrorText);
    TkInterpState.intErrorText = nullptr;
    delete fake;
    fake = nullptr;
}

TraceCapture::TraceCapture(int runFlags) {
    record.RunFlags = runFlags;
    record.TraceStream = std::tmpfile();
    std::strcpy(record.TraceFileName, "capture");
    std::strcpy(record.CurrentFunction, "dolvan");
    record.ValidStamp = kValidStamp;
    CurrentPackageData = &record;
}

TraceCapture::~TraceCapture() {
    if (record.TraceStream && record.TraceStream != stderr && record.TraceStream != stdout)
        std::fclose(record.TraceStream);
    CurrentPackageData = nullptr;
}

std::string TraceCapture::Text() {
    std::FILE *stream = record.TraceStream;
    std::fflush(stream);
    const long end = std::ftell(stream);
    std::string text(static_cast<std::size_t>(end), '\0');
    std::rewind(stream);
    if (std::fread(text.data(), 1, text.size(), stream) != text.size()) text = "(unreadable)";
    std::fseek(stream, 0, SEEK_END);
    return text;
}

Result::~Result() {
    if (value.strptr != buffer) RexxFreeMemory(value.strptr);
}

RXSTRING Argument(const char *text) {
    RXSTRING argument;
    MAKERXSTRING(argument, const_cast<char *>(text), std::strlen(text));
    return argument;
}

RXSTRING Argument(const std::string &text) {
    RXSTRING argument;
    MAKERXSTRING(argument, const_cast<char *>(text.data()), text.size());
    return argument;
}
