// Which Tcl/Tk pair the loader chooses, with fake libraries in a folder of
// their own, and what DOLVAN_TCLTK does to the choice.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

std::string Probe(const std::string &where, const std::string &version = "") {
    const std::string command = "env DOLVAN_TCLTK='" + version + "' " LOADER_PROBE " " + where;
    std::FILE *pipe = popen(command.c_str(), "r");
    if (!pipe) return "probe did not start";
    char line[4096] = "";
    if (!std::fgets(line, sizeof line, pipe)) line[0] = '\0';
    pclose(pipe);
    return line;
}

std::string Folder(const char *name) { return std::string(FAKE_LIBRARIES) + "/" + name; }

struct LoaderCase {
    const char *folder;
    const char *version;  // DOLVAN_TCLTK, empty for unset
    std::string expected;  // %f is the folder
};

void PrintTo(const LoaderCase &loader, std::ostream *out) { *out << loader.folder << " " << loader.version; }

class LoaderChoice : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(LoaderChoice, PicksTheFirstCompletePairOrFails) {
    std::string expected = GetParam().expected;
    for (std::size_t at; (at = expected.find("%f")) != std::string::npos;)
        expected.replace(at, 2, Folder(GetParam().folder));
    EXPECT_EQ(Probe(Folder(GetParam().folder), GetParam().version), expected);
}

const char kNone[] = "rc=1 Could not find any supported Tcl/Tk DLLs.\n";
const char kFound80[] = "rc=0 tcl=8.0 evaluated script tk=80 again=0 same=1\n";
const char kFound84[] = "rc=0 tcl=8.4 evaluated script tk=84 again=0 same=1\n";
const char kFound86[] = "rc=0 tcl=8.6 evaluated script tk=86 again=0 same=1\n";
const char kFound90[] = "rc=0 tcl=9.0 evaluated script tk=90 again=0 same=1\n";

INSTANTIATE_TEST_SUITE_P(
    Folders, LoaderChoice,
    ::testing::Values(
        LoaderCase{"only80", "", kFound80},  // found at the last position
        LoaderCase{"only84", "", kFound84},
        LoaderCase{"tk85missing", "", kFound84},  // a Tcl without its Tk is passed over, never paired with 8.4's Tk
        LoaderCase{"nofindexecutable", "", kNone},  // an entry point missing fails the load
        LoaderCase{"none", "", kNone},
        LoaderCase{"only90", "", kFound90},  // Tcl 9's entry points, Tk 9's file name
        LoaderCase{"both", "", kFound86},    // 8.6 comes first
        LoaderCase{"tk86missing", "", kFound90},
        LoaderCase{"both", "9.0", kFound90},
        LoaderCase{"both", "8.6", kFound86},
        LoaderCase{"only84", "8.4", kFound84},
        LoaderCase{"only90", "8.6", "rc=1 DOLVAN_TCLTK is 8.6, but Tcl/Tk 8.6 could not be loaded "
                                    "(looked for %f/libtcl8.6.so and %f/libtk8.6.so).\n"},
        LoaderCase{"only80", "9.0", "rc=1 DOLVAN_TCLTK is 9.0, but Tcl/Tk 9.0 could not be loaded "
                                    "(looked for %f/libtcl9.0.so and %f/libtcl9tk9.0.so).\n"},
        LoaderCase{"both", "9", "rc=1 DOLVAN_TCLTK is 9, which is no Tcl/Tk version dolvan knows "
                                "(8.6, 9.0, 8.5, 8.4, 8.3, 8.2, 8.1, 8.0).\n"}),
    [](const auto &info) {
        std::string name = std::string(info.param.folder) + (*info.param.version ? "_" : "") + info.param.version;
        for (char &c : name)
            if (c == '.') c = '_';
        return name;
    });

TEST(LoaderChoice, FindsTheSystemsTclTk) {
    const std::string found = Probe("--system");
    EXPECT_EQ(found.rfind("rc=0 tcl=", 0), 0u) << found;
    EXPECT_TRUE(found.find("libtcl8.6.so") != std::string::npos || found.find("libtcl9.0.so") != std::string::npos)
        << found;
}

}  // namespace
