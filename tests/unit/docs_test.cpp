// The function reference, docs/functions.md, against the function table: one
// "### TkName" heading per function, in the table's order, each followed by
// its text and one "Arguments:" line, and the counts on that line are those
// the function really accepts: each function is called, through the fake Tcl,
// just inside and just outside its documented limits.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/rxpack.h"
#include "tests/unit/fake_tcl.h"
#include "tklib/interp.h"

namespace {

const char *const kReference = DOLVAN_SOURCE_DIR "/docs/functions.md";

struct Entry {
    std::string name;
    std::vector<std::string> body;  // the lines up to the next heading
};

struct Reference {
    std::vector<Entry> entries;
    std::vector<std::string> malformedHeadings;  // "### Tk..." lines not of the form "### TkName"
    std::string text;
};

// Headings inside fenced code blocks are not headings.
Reference ReadReference() {
    Reference reference;
    std::ifstream in(kReference);
    std::ostringstream all;
    all << in.rdbuf();
    reference.text = all.str();
    std::istringstream lines(reference.text);
    static const std::regex heading("### (Tk[A-Za-z]+)");
    bool inCode = false;
    Entry *current = nullptr;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("```", 0) == 0) inCode = !inCode;
        if (!inCode && line.rfind("#", 0) == 0) {
            current = nullptr;
            std::smatch match;
            if (std::regex_match(line, match, heading)) {
                reference.entries.push_back({match[1], {}});
                current = &reference.entries.back();
            } else if (line.rfind("### Tk", 0) == 0) {
                reference.malformedHeadings.push_back(line);
            }
            continue;
        }
        if (current) current->body.push_back(line);
    }
    return reference;
}

std::vector<const RxFunctionEntry *> TableEntries() {
    std::vector<const RxFunctionEntry *> entries;
    for (const RxFunctionEntry *entry = RxFunctionTable; entry->InternalName; ++entry) entries.push_back(entry);
    return entries;
}

// The accepted counts as the reference states them: "Arguments: any",
// "Arguments: 1 or more", "Arguments: exactly 2", "Arguments: 2 to 4".
struct Limits {
    unsigned long minimum = 0;
    std::optional<unsigned long> maximum;  // none: no maximum
};

std::optional<Limits> ParseArguments(const std::string &line) {
    static const std::regex any("Arguments: any");
    static const std::regex orMore("Arguments: (\\d+) or more");
    static const std::regex exactly("Arguments: exactly (\\d+)");
    static const std::regex range("Arguments: (\\d+) to (\\d+)");
    std::smatch match;
    if (std::regex_match(line, match, any)) return Limits{};
    if (std::regex_match(line, match, orMore)) return Limits{std::stoul(match[1]), std::nullopt};
    if (std::regex_match(line, match, exactly)) return Limits{std::stoul(match[1]), std::stoul(match[1])};
    if (std::regex_match(line, match, range) && std::stoul(match[1]) < std::stoul(match[2]))
        return Limits{std::stoul(match[1]), std::stoul(match[2])};
    return std::nullopt;
}

std::vector<std::string> ArgumentLines(const Entry &entry) {
    std::vector<std::string> found;
    for (const std::string &line : entry.body)
        if (line.rfind("Arguments:", 0) == 0) found.push_back(line);
    return found;
}

std::string Upper(std::string name) {
    for (char &c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// Calls a function with count arguments, all "1" (a coordinate, an index, a
// name no setting or variable has), and returns what the trace stream says.
std::string TraceOfCall(const RxFunctionEntry &function, unsigned long count, APIRET *rc) {
    InstallFakeTcl();
    std::string trace;
    {
        TraceCapture capture(0);
        const std::vector<RXSTRING> argv(count, Argument("1"));
        Result result;
        const std::string name = Upper(function.InternalName);  // as the REXX interpreter passes it
        *rc = function.EntryPoint(name.c_str(), count, const_cast<RXSTRING *>(argv.data()), nullptr, &result.value);
        trace = capture.Text();
    }
    UninstallFakeTcl();
    return trace;
}

void ExpectAccepted(const RxFunctionEntry &function, unsigned long count) {
    APIRET rc = 0;
    const std::string trace = TraceOfCall(function, count, &rc);
    EXPECT_EQ(trace.find("parameters in call to"), std::string::npos)
        << function.InternalName << " with " << count << " arguments is documented as accepted: " << trace;
}

void ExpectRefused(const RxFunctionEntry &function, unsigned long count, const std::string &limit) {
    APIRET rc = 0;
    const std::string trace = TraceOfCall(function, count, &rc);
    EXPECT_EQ(rc, 1u) << function.InternalName << " with " << count << " arguments";
    EXPECT_NE(trace.find(limit), std::string::npos)
        << function.InternalName << " with " << count << " arguments is documented as refused (" << limit
        << "); trace: " << trace;
}

TEST(Docs, HeadingsAreTheFunctionTableInOrder) {
    const Reference reference = ReadReference();
    ASSERT_FALSE(reference.text.empty()) << "cannot read " << kReference;
    EXPECT_TRUE(reference.malformedHeadings.empty()) << reference.malformedHeadings.front();
    std::vector<std::string> documented, table;
    for (const Entry &entry : reference.entries) documented.push_back(entry.name);
    for (const RxFunctionEntry *entry : TableEntries()) table.emplace_back(entry->InternalName);
    EXPECT_EQ(documented, table);
}

TEST(Docs, EveryEntryHasTextAndOneArgumentsLine) {
    for (const Entry &entry : ReadReference().entries) {
        const std::vector<std::string> lines = ArgumentLines(entry);
        ASSERT_EQ(lines.size(), 1u) << entry.name << " needs exactly one \"Arguments:\" line";
        EXPECT_TRUE(ParseArguments(lines.front())) << entry.name << ": " << lines.front();
        bool text = false;
        for (const std::string &line : entry.body)
            if (line.find_first_not_of(' ') != std::string::npos && line.rfind("Arguments:", 0) != 0) text = true;
        EXPECT_TRUE(text) << entry.name << " has no text";
    }
}

// Ending the package would delete the interpreter under the fake: TkDropFuncs
// is only called where it refuses.
TEST(Docs, ArgumentCountsAreTheFunctionsOwn) {
    const Reference reference = ReadReference();
    const std::vector<const RxFunctionEntry *> table = TableEntries();
    ASSERT_EQ(reference.entries.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const RxFunctionEntry &function = *table[i];
        ASSERT_EQ(reference.entries[i].name, function.InternalName);
        const std::vector<std::string> lines = ArgumentLines(reference.entries[i]);
        ASSERT_EQ(lines.size(), 1u) << function.InternalName;
        const std::optional<Limits> limits = ParseArguments(lines.front());
        ASSERT_TRUE(limits) << lines.front();
        const bool endsPackage = std::strcmp(function.InternalName, "TkDropFuncs") == 0;
        const std::string upper = Upper(function.InternalName);
        if (limits->minimum > 0)
            ExpectRefused(function, limits->minimum - 1,
                          "Not enough parameters in call to \"" + upper + "\". Minimum " +
                              std::to_string(limits->minimum));
        if (!endsPackage) ExpectAccepted(function, limits->minimum);
        if (limits->maximum) {
            if (!endsPackage) ExpectAccepted(function, *limits->maximum);
            ExpectRefused(function, *limits->maximum + 1,
                          "Too many parameters in call to \"" + upper + "\". Maximum " +
                              std::to_string(*limits->maximum));
        } else {
            ExpectAccepted(function, limits->minimum + 20);  // an even number more: a line's further coordinates
        }
        TkStrictMode = false;  // TkStrict("1") switched strict mode on: the tests after this one run without it
    }
}

TEST(Docs, IndexLinksReachEntries) {
    const Reference reference = ReadReference();
    std::set<std::string> anchors;
    for (const Entry &entry : reference.entries) {
        std::string anchor = entry.name;
        for (char &c : anchor) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        anchors.insert(anchor);
    }
    static const std::regex link("\\]\\(#(tk[a-z]+)\\)");
    std::size_t links = 0;
    for (std::sregex_iterator it(reference.text.begin(), reference.text.end(), link), end; it != end; ++it, ++links)
        EXPECT_TRUE(anchors.count((*it)[1])) << "a link to #" << (*it)[1] << " finds no entry";
    EXPECT_GE(links, anchors.size()) << "the index should link every function";
}

}  // namespace
