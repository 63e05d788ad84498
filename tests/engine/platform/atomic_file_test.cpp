/*
 * Replaces files in a scratch folder through ReplaceFile and then checks both the new content and
 * what is left in the folder. The fixture gives each test a new folder and deletes it afterwards.
 * Replace passes text on as bytes, Contents reads a file back, and Names lists the folder so that
 * a leftover temporary file shows up. The tests rely on the temporary name being the target's name
 * plus ".tmp", since they plant links and stale files there before writing.
 */
#include "engine/platform/atomic_file.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/result.h"

namespace engine::platform {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    AtomicFileTest() {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string, and after the call it holds the name of the folder created.
        std::string pattern = (fs::temp_directory_path() / "tumblo-atomic-XXXXXX").string();
        folder = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    }
    ~AtomicFileTest() override { fs::remove_all(folder); }

    static Result<> Replace(const fs::path& file, const std::string& text) {
        return ReplaceFile(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }
    static std::string Contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<fs::path> Names() const {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename());
        }
        // A directory iterator gives its entries in no specified order, so they are sorted before
        // being compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
};

TEST_F(AtomicFileTest, replaces_the_whole_file_and_leaves_nothing_beside_it) {
    const auto file = folder / "state";
    ASSERT_TRUE(Succeeded(Replace(file, "a much longer first content")));
    // The second text is 6 bytes against 27 before, so old bytes left behind the new ones would
    // show in the comparison.
    ASSERT_TRUE(Succeeded(Replace(file, "second")));
    EXPECT_EQ(Contents(file), "second");
    EXPECT_EQ(Names(), std::vector<fs::path>{"state"});
}

// Whatever stands at the temporary name is removed, never written through: a link to another file, a link to a file
// that does not exist yet (which opening through it would create), the read-only remains of a killed write.
TEST_F(AtomicFileTest, whatever_stands_at_the_temporary_name_is_replaced_and_never_written_through) {
    const auto file = folder / "state";
    const auto temporary = folder / "state.tmp";
    const auto victim = folder / "victim";
    const auto absent = folder / "absent";
    const struct {
        const char* what;
        void (*plant)(const fs::path& temporary, const fs::path& victim, const fs::path& absent);
    } cases[] = {
        {"a link to another file", [](auto& t, auto& v, auto&) { fs::create_symlink(v, t); }},
        {"a link to no file yet", [](auto& t, auto&, auto& a) { fs::create_symlink(a, t); }},
        {"a link to a link",
         [](auto& t, auto& v, auto&) {
             fs::create_symlink(v, t.string() + "2");
             fs::create_symlink(t.string() + "2", t);
         }},
        {"a read-only stale file",
         [](auto& t, auto&, auto&) {
             std::ofstream(t) << "half a write";
             fs::permissions(t, fs::perms::owner_read);
         }},
    };
    for (const auto& c : cases) {
        // The victim is written afresh for each case, while "state" stays from the case before, so
        // from the second case on the write also replaces an existing file.
        std::ofstream(victim) << "not ours";
        c.plant(temporary, victim, absent);
        ASSERT_TRUE(Succeeded(Replace(file, c.what))) << c.what;
        EXPECT_EQ(Contents(file), c.what);
        EXPECT_FALSE(fs::is_symlink(file)) << c.what;
        // symlink_status looks at the link itself. Plain exists on the path would follow it and
        // report a link to a missing file as absent.
        EXPECT_FALSE(fs::exists(fs::symlink_status(temporary))) << c.what;
        EXPECT_EQ(Contents(victim), "not ours") << c.what;
        EXPECT_FALSE(fs::exists(absent)) << c.what;
        // The extra link exists just in the link-to-a-link case. In the others remove finds
        // nothing and returns false.
        fs::remove(temporary.string() + "2");
    }
}

TEST_F(AtomicFileTest, a_link_at_the_file_itself_is_replaced_and_its_target_kept) {
    const auto victim = folder / "victim";
    std::ofstream(victim) << "not ours";
    fs::create_symlink(victim, folder / "state");
    ASSERT_TRUE(Succeeded(Replace(folder / "state", "ours")));
    EXPECT_FALSE(fs::is_symlink(folder / "state"));
    EXPECT_EQ(Contents(folder / "state"), "ours");
    EXPECT_EQ(Contents(victim), "not ours");
}

TEST_F(AtomicFileTest, a_failure_names_the_file_and_leaves_no_temporary_file) {
    // The parent folder is missing, so creating the temporary file is what fails, and the message
    // carries that name.
    const auto missing = Replace(folder / "gone" / "state", "x");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.fault().line, (folder / "gone" / "state.tmp").string() + ": No such file or directory");

    fs::create_directory(folder / "folder");
    fs::create_directory(folder / "folder" / "inside"); // a folder that is not empty cannot be replaced
    const auto taken = Replace(folder / "folder", "x");
    ASSERT_FALSE(taken.ok());
    // rfind from position 0 matches nowhere but at the start, so this is a prefix test: the name
    // is fixed and the system's reason after it is left open.
    EXPECT_EQ(taken.fault().line.rfind((folder / "folder").string() + ": ", 0), 0u) << taken.fault().line;
    EXPECT_EQ(Names(), std::vector<fs::path>{"folder"});
}

} // namespace
} // namespace engine::platform
