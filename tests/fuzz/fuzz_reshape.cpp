// Fuzzes the reshaping of a queued item into TkWait's value: the value is the
// item, or its first word, a blank and one REXX string literal that holds
// exactly the rest of the item.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tklib/queue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string item(reinterpret_cast<const char *>(data), size);
    const char *text = item.c_str();  // a queued item ends at its first NUL
    const std::string whole(text);
    const std::size_t length = ReshapeQueueItem(text, nullptr);
    std::string value(length + 1, '#');
    if (ReshapeQueueItem(text, value.data()) != length || value[length] != '\0') std::abort();
    value.resize(length);
    const std::size_t blank = whole.find(' ');
    const std::size_t rest = blank == std::string::npos ? blank : whole.find_first_not_of(' ', blank);
    if (rest == std::string::npos) {
        if (value != whole) std::abort();
        return 0;
    }
    if (value.compare(0, blank + 2, whole.substr(0, blank) + " \"") != 0 || value.back() != '"') std::abort();
    std::string literal;  // the string literal's content, its doubled quotes made single again
    for (std::size_t i = blank + 2; i + 1 < value.size(); ++i) {
        if (value[i] == '"') {
            if (i + 2 >= value.size() || value[i + 1] != '"') std::abort();  // a lone quote would end the literal
            ++i;
        }
        literal += value[i];
    }
    if (literal != whole.substr(rest)) std::abort();
    return 0;
}
