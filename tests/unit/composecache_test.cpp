// When the start-up makes libX11's Compose cache folder in the home folder,
// and that it leaves everything else alone and says nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "tklib/composecache.h"

namespace {

namespace fs = std::filesystem;

// Runs CreateComposeCache against a throwaway folder tree and checks its result, the files left
// behind and that stderr stays empty. Each table row supplies the user ids, HOME, XCOMPOSECACHE
// and DISPLAY as plain arguments, so the process's own environment and privileges need not change.
// The fixture builds the tree and moves into it, the test body prepares the cache path as the row
// asks, makes the call and inspects the disk, and the teardown undoes both. A separate test covers
// a home folder without write permission.
enum class Before { Nothing, Folder, File };  // what home/.compose-cache is beforehand

// Rows fill the members by position, so a new member belongs at the end with a default, as display
// has; rows that leave it out run with ":0".
struct CacheCase {
    const char *name;
    uid_t realUser, effectiveUser;
    const char *home;     // %r is a fresh folder holding the folder "home"; nullptr: HOME unset
    const char *setting;  // XCOMPOSECACHE, nullptr for unset
    Before before;
    bool created;
    const char *display = ":0";  // DISPLAY, nullptr for unset
};

// GoogleTest finds this overload by argument type and prints the row's name in place of its raw
// bytes.
void PrintTo(const CacheCase &cacheCase, std::ostream *out) { *out << cacheCase.name; }

class ComposeCache : public ::testing::TestWithParam<CacheCase> {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X's in place, so the pattern must be a
        // writable string.
        std::string pattern = (fs::temp_directory_path() / "dolvan-compose-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directory(root / "home");
        std::ofstream(root / "plain-file") << "not a folder";
        previous = fs::current_path();
        fs::current_path(root);  // where a relative home would land
    }
    void TearDown() override {
        // Leaves the folder before deleting it, since SetUp made it the current one.
        fs::current_path(previous);
        fs::remove_all(root);
    }

    // "%r/home" becomes the fresh folder's path plus "/home"; text without %r, such as "" or
    // "home", comes back unchanged.
    std::string Home(const char *home) const {
        std::string text = home;
        if (const auto at = text.find("%r"); at != std::string::npos) text.replace(at, 2, root.string());
        return text;
    }

    fs::path root, previous;
};

TEST_P(ComposeCache, MadeOnlyWhereLibX11WouldUseIt) {
    const CacheCase &cacheCase = GetParam();
    const fs::path cache = root / "home" / ".compose-cache";
    if (cacheCase.before == Before::Folder) {
        fs::create_directory(cache);
        // Set explicitly so the umask has no say; 0755 differs from the 0700 of a new cache, so a
        // changed mode on an existing folder would show.
        fs::permissions(cache, fs::perms(0755));
        std::ofstream(cache / "l4_030_parsed") << "kept";
    } else if (cacheCase.before == Before::File) {
        std::ofstream(cache) << "a file of the user's";
    }
    // Holds the text that home.c_str() points to during the call; an unset HOME still goes in as
    // nullptr, distinct from "".
    const std::string home = cacheCase.home ? Home(cacheCase.home) : "";

    ::testing::internal::CaptureStderr();
    const bool created = CreateComposeCache(cacheCase.realUser, cacheCase.effectiveUser,
                                            cacheCase.home ? home.c_str() : nullptr, cacheCase.setting,
                                            cacheCase.display);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    EXPECT_EQ(created, cacheCase.created);
    switch (cacheCase.before) {
    case Before::Nothing:
        EXPECT_EQ(fs::exists(cache), cacheCase.created);
        if (cacheCase.created) {
            struct stat status {};
            ASSERT_EQ(stat(cache.c_str(), &status), 0);
            EXPECT_TRUE(S_ISDIR(status.st_mode));
            // The mask drops the file type but keeps the set-ID and sticky bits, so those must be
            // clear too.
            EXPECT_EQ(status.st_mode & 07777, 0700u);
        }
        break;
    case Before::Folder:
        EXPECT_EQ(fs::status(cache).permissions(), fs::perms(0755));
        EXPECT_TRUE(fs::exists(cache / "l4_030_parsed"));
        break;
    case Before::File:
        EXPECT_TRUE(fs::is_regular_file(cache));
        // The 20 bytes written above: neither truncated nor appended to.
        EXPECT_EQ(fs::file_size(cache), 20u);
        break;
    }
    // These two places catch a HOME that is a file, and an empty HOME taken as the current folder.
    EXPECT_FALSE(fs::exists(root / "plain-file" / ".compose-cache"));
    EXPECT_FALSE(fs::exists(root / ".compose-cache"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeCache,
    ::testing::Values(
        CacheCase{"missing", 1000, 1000, "%r/home", nullptr, Before::Nothing, true},
        CacheCase{"home with a trailing slash", 1000, 1000, "%r/home/", nullptr, Before::Nothing, true},
        CacheCase{"already a folder", 1000, 1000, "%r/home", nullptr, Before::Folder, false},
        CacheCase{"a file of that name", 1000, 1000, "%r/home", nullptr, Before::File, false},
        CacheCase{"XCOMPOSECACHE set", 1000, 1000, "%r/home", "/var/tmp/elsewhere", Before::Nothing, false},
        CacheCase{"XCOMPOSECACHE set but empty", 1000, 1000, "%r/home", "", Before::Nothing, false},
        CacheCase{"root", 0, 0, "%r/home", nullptr, Before::Nothing, false},
        CacheCase{"set-user-ID root", 1000, 0, "%r/home", nullptr, Before::Nothing, false},
        CacheCase{"set-user-ID another user", 1000, 1001, "%r/home", nullptr, Before::Nothing, false},
        CacheCase{"HOME unset", 1000, 1000, nullptr, nullptr, Before::Nothing, false},
        CacheCase{"HOME empty", 1000, 1000, "", nullptr, Before::Nothing, false},
        CacheCase{"HOME relative", 1000, 1000, "home", nullptr, Before::Nothing, false},
        CacheCase{"HOME a file", 1000, 1000, "%r/plain-file", nullptr, Before::Nothing, false},
        CacheCase{"HOME missing", 1000, 1000, "%r/gone", nullptr, Before::Nothing, false},
        CacheCase{"no display named", 1000, 1000, "%r/home", nullptr, Before::Nothing, false, nullptr},
        CacheCase{"DISPLAY empty", 1000, 1000, "%r/home", nullptr, Before::Nothing, false, ""}));

// A home folder the user cannot write to: root writes anywhere, so this
// needs another user.
TEST(ComposeCacheUnwritable, FailsQuietly) {
    if (geteuid() == 0) GTEST_SKIP() << "root can write to any folder";
    std::string pattern = (fs::temp_directory_path() / "dolvan-compose-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path home = pattern;
    // 0555 still allows lookups inside the folder, so only creating an entry fails.
    fs::permissions(home, fs::perms(0555));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(CreateComposeCache(getuid(), geteuid(), home.c_str(), nullptr, ":0"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(fs::exists(home / ".compose-cache"));
    // Write permission comes back first so that remove_all could also delete anything wrongly
    // created inside.
    fs::permissions(home, fs::perms(0755));
    fs::remove_all(home);
}

}  // namespace
