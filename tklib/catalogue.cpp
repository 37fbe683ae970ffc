// The function table: one row per REXX function, in the order it is
// registered.  The registered names (in capitals) are derived from the rows.
#include <array>
#include <string_view>
#include <utility>

#include "tklib/functions.h"

namespace {

struct CatalogueRow {
    const char *name;  // as the program spells it; registered in capitals
    RexxFunction handler;
};

constexpr CatalogueRow kCatalogue[] = {
    {"TkDropFuncs", TkDropFuncs},
    {"TkError", TkError},
    {"TkLoadFuncs", TkLoadFuncs},
    {"TkTcl", TkTcl},
    {"TkVariable", TkVariable},
    {"TkWait", TkWait},
};

constexpr std::size_t kFunctionCount = std::size(kCatalogue);

// The registered name of row I: its name in capitals, computed when compiled.
template <std::size_t I>
struct ExternalName {
    static constexpr std::string_view name{kCatalogue[I].name};
    static constexpr auto text = [] {
        std::array<char, name.size() + 1> upper{};
        for (std::size_t i = 0; i < name.size(); ++i)
            upper[i] = name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
        return upper;
    }();
};

template <std::size_t... I>
constexpr std::array<RxFunctionEntry, kFunctionCount + 1> MakeFunctionTable(std::index_sequence<I...>) {
    return {{{ExternalName<I>::text.data(), kCatalogue[I].handler, kCatalogue[I].name,
              kCatalogue[I].handler == TkLoadFuncs ? 0 : 1}...,
             {nullptr, nullptr, nullptr, 0}}};
}

constexpr auto kFunctionTable = MakeFunctionTable(std::make_index_sequence<kFunctionCount>());

}  // namespace

const RxFunctionEntry *const RxFunctionTable = kFunctionTable.data();
