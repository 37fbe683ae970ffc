// The functions that control the package itself (TkLoadFuncs, TkDropFuncs,
// TkVariable, TkTcl, TkError) and TkWait, which takes items off the queue.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tklib/functions.h"
#include "tklib/interp.h"
#include "tklib/options.h"
#include "tklib/queue.h"
#include "tklib/texts.h"

namespace {

enum class Setting { Debug, Version, DebugFile, None };

struct SettingName {
    const char *name;
    Setting setting;
};

// Tested in this order: a leading part of a name selects it.
const SettingName kSettings[] = {
    {"DEBUG", Setting::Debug}, {"VERSION", Setting::Version}, {"DEBUGFILE", Setting::DebugFile}};

// The argument's text, up to a NUL inside it.
std::string ArgumentText(const RXSTRING &argument) { return std::string(ArgumentView(argument)); }

Setting SelectSetting(const RXSTRING &argument) {
    const unsigned long length = argument.strptr ? argument.strlength : 0;
    for (const SettingName &candidate : kSettings) {
        // compared with the name and its terminator, over the argument's length
        if (length <= std::strlen(candidate.name) + 1 &&
            std::memcmp(argument.strptr ? argument.strptr : "", candidate.name, length) == 0)
            return candidate.setting;
    }
    return Setting::None;
}

unsigned long ShowSetting(Setting setting, const RXSTRING &argument, RXSTRING *value) {
    switch (setting) {
    case Setting::Debug:
        return static_cast<unsigned long>(RxReturnNumber(value, RxGetRunFlags()));
    case Setting::Version: {
        const std::string version = std::string(PackageName) + " " + PackageVersion + " " + PackageVersionDate;
        return static_cast<unsigned long>(RxReturnString(value, version.c_str()));
    }
    case Setting::DebugFile:
        return static_cast<unsigned long>(RxReturnString(value, RxGetTraceFile()));
    case Setting::None:
        break;
    }
    return static_cast<unsigned long>(RxReturnString(value, ("ERROR: Invalid variable; " + ArgumentText(argument)).c_str()));
}

unsigned long ChangeSetting(Setting setting, const RXSTRING &argument, const RXSTRING &newValue, RXSTRING *value) {
    switch (setting) {
    case Setting::Debug:
        RxSetRunFlags(RxConvertFlags(ArgumentText(newValue).c_str()));
        return static_cast<unsigned long>(RxReturnNumber(value, 0));
    case Setting::Version:
        return static_cast<unsigned long>(RxReturnString(value, "ERROR: Cannot set variable; VERSION"));
    case Setting::DebugFile:
        return static_cast<unsigned long>(RxReturnNumber(value, RxSetTraceFile(ArgumentText(newValue).c_str())));
    case Setting::None:
        break;
    }
    return ShowSetting(setting, argument, value);
}

}  // namespace

std::size_t ReshapeQueueItem(const char *item, char *out) {
    const char *blank = std::strchr(item, ' ');
    const char *rest = blank;
    while (rest && *rest == ' ') ++rest;
    if (!blank || *rest == '\0') {
        const std::size_t length = std::strlen(item);
        if (out) std::memcpy(out, item, length + 1);
        return length;
    }
    std::size_t length = 0;
    auto put = [&](char c) {
        if (out) out[length] = c;
        ++length;
    };
    for (const char *c = item; c < blank; ++c) put(*c);
    put(' ');
    put('"');
    for (const char *c = rest; *c; ++c) {
        if (*c == '\n' || *c == '\r') {  // a line end cannot stand in a literal: splice it in as hex
            put('"');
            put('\'');
            for (; *c == '\n' || *c == '\r'; ++c) {
                put('0');
                put(*c == '\n' ? 'A' : 'D');
            }
            --c;
            put('\'');
            put('x');
            put('"');
            continue;
        }
        if (*c == '"') put('"');
        put(*c);
    }
    put('"');
    if (out) out[length] = '\0';
    return length;
}

APIRET APIENTRY TkLoadFuncs(PCSZ, ULONG, PRXSTRING, PCSZ, PRXSTRING value) {
    value->strptr[0] = '0';  // without a result trace: this call has no entry of its own to name
    value->strlength = 1;
    return 0;
}

APIRET APIENTRY TkDropFuncs(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    if (RxCheckArgCount(name, argc, 0, 1) != 0) return 1;
    const bool unload = argc == 1 && argv[0].strptr && argv[0].strlength == 6 &&
                        RxCompareNoCase(argv[0].strptr, "UNLOAD", 6) == 0;
    TermRxPackage(PackageName, unload);
    return static_cast<APIRET>(RxReturnNumber(value, 0));
}

APIRET APIENTRY TkVariable(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    if (RxCheckArgCount(name, argc, 1, 2) != 0) return 1;
    const Setting setting = SelectSetting(argv[0]);
    if (argc == 2 && argv[1].strptr) return ChangeSetting(setting, argv[0], argv[1], value);
    return ShowSetting(setting, argv[0], value);
}

APIRET APIENTRY TkTcl(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    commandBuffer.clear();
    for (ULONG i = 0; i < argc; ++i) {
        if (i > 0) commandBuffer += ' ';
        commandBuffer += ArgumentView(argv[i]);
    }
    return CompleteTclCall(TkInterpState, commandBuffer.c_str(), value);
}

APIRET APIENTRY TkError(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    if (!EnterTkFunction(name, argc, argv)) return 1;
    return static_cast<APIRET>(RxReturnString(value, TkInterpState.intErrorText ? TkInterpState.intErrorText : ""));
}

APIRET APIENTRY TkWait(PCSZ name, ULONG argc, PRXSTRING argv, PCSZ, PRXSTRING value) {
    if (!EnterTkFunction(name, argc, argv)) return 1;
    ClearPendingStatus(TkInterpState);
    commandBuffer.assign(kWaitScript);
    if (EvaluateCommand(TkInterpState, commandBuffer.c_str()) != 0)
        return ReturnError(TkInterpState, value, -1, TclResult(TkInterpState.interp));
    const char *item = TclResult(TkInterpState.interp);
    const std::size_t length = ReshapeQueueItem(item, nullptr);
    if (std::strlen(item) <= kItemInCommandBuffer) {
        commandBuffer.resize(length);
        ReshapeQueueItem(item, commandBuffer.data());
        return static_cast<APIRET>(RxReturnString(value, commandBuffer.c_str()));
    }
    auto *own = static_cast<char *>(std::malloc(length + 1));
    if (!own) {
        std::fprintf(stderr, "Unable to allocate %zu bytes for the value of %s\n", length + 1, name);
        return 1;
    }
    ReshapeQueueItem(item, own);
    const int rc = RxReturnStringAndFree(value, own, true);
    if (rc != 0) std::free(own);
    return static_cast<APIRET>(rc);
}
