// Which Tcl/Tk pair the loader chooses, with fake libraries on the library path.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

std::string Probe(const std::string &libraryPath, const std::string &flags = "") {
    const std::string command = "LD_LIBRARY_PATH=" + libraryPath + " " LOADER_PROBE " " + flags;
    std::FILE *pipe = popen(command.c_str(), "r");
    if (!pipe) return "probe did not start";
    char line[4096] = "";
    if (!std::fgets(line, sizeof line, pipe)) line[0] = '\0';
    pclose(pipe);
    return line;
}

struct LoaderCase {
    const char *folder;
    const char *expected;
};

void PrintTo(const LoaderCase &loader, std::ostream *out) { *out << loader.folder; }

class LoaderChoice : public ::testing::TestWithParam<LoaderCase> {};

TEST_P(LoaderChoice, PicksTheFirstCompletePairOrFails) {
    EXPECT_EQ(Probe(std::string(FAKE_LIBRARIES) + "/" + GetParam().folder), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, LoaderChoice,
    ::testing::Values(LoaderCase{"only80", "rc=0 tcl=8.0 tk=80 again=0 same=1\n"},  // found at the last position
                      LoaderCase{"only84", "rc=0 tcl=8.4 tk=84 again=0 same=1\n"},
                      LoaderCase{"tk85missing", "rc=1\n"},  // 8.5 Tcl without its Tk: the 8.4 pair is not tried
                      LoaderCase{"nofindexecutable", "rc=1\n"},  // an entry point missing fails the load
                      LoaderCase{"none", "rc=1\n"}),
    [](const auto &info) { return std::string(info.param.folder); });

TEST(LoaderChoice, FindsTheSystemsTcl86) {
    const std::string found = Probe("", "--system");
    EXPECT_EQ(found.rfind("rc=0 tcl=", 0), 0u) << found;
    EXPECT_NE(found.find("libtcl8.6.so"), std::string::npos) << found;
}

}  // namespace
