// Writes the export list of the library form: one DOLVAN_EXPORT(name, row)
// line for each function of the table that the library registers itself.
#include <cstdio>

#include "common/rxpack.h"

int main() {
    int row = 0;
    for (const RxFunctionEntry *entry = RxFunctionTable; entry->InternalName; ++entry, ++row)
        if (entry->RegisterFlag) std::printf("DOLVAN_EXPORT(%s, %d)\n", entry->InternalName, row);
    return 0;
}
