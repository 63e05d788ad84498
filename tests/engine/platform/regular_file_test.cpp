/*
 * Checks ReadRegularFile, FileReader and FileAppender against a regular file, an empty one, links,
 * a folder, a named pipe and a device. The fixture builds its files in a temporary folder for each
 * test and removes them afterwards. A refused call gives an empty result and fills the FileFault
 * passed in, so the tests look at both the kind and the reason. Reading follows a link to a
 * regular file, while appending refuses links.
 */
#include "engine/platform/regular_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using engine::platform::FileAppender;
using engine::platform::FileFault;
using engine::platform::FileReader;
using engine::platform::ReadRegularFile;
using Kind = FileFault::Kind;
namespace fs = std::filesystem;

// A fresh folder holding every kind of thing that can stand at a file's name.
class RegularFileTest : public ::testing::Test {
protected:
    RegularFileTest() {
        // mkdtemp replaces the six X's inside the string itself, so pattern holds the real folder
        // name afterwards.
        std::string pattern = (fs::temp_directory_path() / "tumblo-file-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
        }
        std::ofstream(Path("file")) << "abc";
        std::ofstream(Path("empty"));
        fs::create_directory(Path("folder"));
        EXPECT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
        fs::create_symlink(Path("file"), Path("link-to-file"));
        fs::create_symlink(Path("pipe"), Path("link-to-pipe"));
        // Nothing creates absent, so this link points nowhere, and the appender test can tell that
        // no file was made through it.
        fs::create_symlink(Path("absent"), Path("dangling-link"));
    }
    ~RegularFileTest() override { fs::remove_all(folder_); }

    fs::path Path(const char* name) const { return folder_ / name; }
    std::string Text(const char* name) const {
        std::ostringstream text;
        text << std::ifstream(Path(name)).rdbuf();
        return text.str();
    }

    fs::path folder_;
};

struct Refused {
    const char* name;
    Kind kind;
    const char* reason;
};

TEST_F(RegularFileTest, a_regular_file_is_read_whole_and_anything_else_is_refused_at_once) {
    FileFault fault;
    // The limit is inclusive: the file holds 3 bytes and may be read with a limit of 3.
    EXPECT_EQ(ReadRegularFile(Path("file"), 3, fault), "abc");
    EXPECT_EQ(ReadRegularFile(Path("empty"), 3, fault), "");
    EXPECT_EQ(ReadRegularFile(Path("link-to-file"), 3, fault), "abc") << "a link to a regular file is followed";

    const Refused cases[] = {
        {"absent", Kind::Absent, "No such file or directory"},
        {"dangling-link", Kind::Absent, "No such file or directory"},
        {"file/below", Kind::Absent, "Not a directory"},
        {"folder", Kind::Unusable, "not a regular file"},
        // Opening these as files waits for a writer or never ends.
        {"pipe", Kind::Unusable, "not a regular file"},
        {"link-to-pipe", Kind::Unusable, "not a regular file"},
        {"/dev/zero", Kind::Unusable, "not a regular file"},
    };
    for (const Refused& c : cases) {
        // Clearing the fault keeps the result of the case before from passing for this one.
        fault = {};
        const fs::path file = c.name[0] == '/' ? fs::path(c.name) : Path(c.name);
        EXPECT_EQ(ReadRegularFile(file, 100, fault), std::nullopt) << c.name;
        EXPECT_EQ(fault.kind, c.kind) << c.name;
        EXPECT_EQ(fault.reason, c.reason) << c.name;
    }
}

TEST_F(RegularFileTest, a_file_beyond_the_limit_is_refused_without_being_read) {
    FileFault fault;
    EXPECT_EQ(ReadRegularFile(Path("file"), 2, fault), std::nullopt);
    EXPECT_EQ(fault.kind, Kind::TooLarge);
    EXPECT_EQ(fault.reason, "larger than 2 bytes");
}

TEST_F(RegularFileTest, a_reader_reads_any_part_and_stops_at_the_end) {
    FileFault fault;
    const auto reader = FileReader::Open(Path("file"), fault);
    ASSERT_TRUE(reader) << fault.reason;
    EXPECT_EQ(reader->size(), 3u);
    char part[8] = {};
    // Offset 1 of the 3 bytes leaves 2, so the 8-byte buffer is filled in part; offset 9 lies past
    // the end and gives 0.
    EXPECT_EQ(reader->ReadAt(1, std::span(part, 8)), 2u);
    EXPECT_EQ(std::string(part, 2), "bc");
    EXPECT_EQ(reader->ReadAt(9, std::span(part, 8)), 0u);
}

TEST_F(RegularFileTest, an_appender_creates_or_extends_a_regular_file_and_never_writes_through_a_link) {
    FileFault fault;
    for (const char* name : {"file", "new"}) {
        auto appender = FileAppender::Open(Path(name), fault);
        ASSERT_TRUE(appender) << name << ": " << fault.reason;
        EXPECT_TRUE(appender->Append("de"));
        // The size counts what was there before: 3 + 2 = 5 for file, 0 + 2 = 2 for new. It is
        // compared with the disk while the appender is still open, so the bytes must have been
        // written by then.
        EXPECT_EQ(appender->size(), fs::file_size(Path(name))) << name;
    }
    EXPECT_EQ(Text("file"), "abcde");
    EXPECT_EQ(Text("new"), "de");
    EXPECT_EQ(fs::status(Path("new")).permissions() & fs::perms::others_write, fs::perms::none);

    // The dangling link is Unusable here but Absent to a reader, because the appender judges the
    // link itself rather than its target.
    const Refused cases[] = {
        {"link-to-file", Kind::Unusable, "a link"},      {"dangling-link", Kind::Unusable, "a link"},
        {"pipe", Kind::Unusable, "not a regular file"},  {"folder", Kind::Unusable, "Is a directory"},
        {"file/below", Kind::Absent, "Not a directory"},
    };
    for (const Refused& c : cases) {
        fault = {};
        EXPECT_FALSE(FileAppender::Open(Path(c.name), fault)) << c.name;
        EXPECT_EQ(fault.kind, c.kind) << c.name;
        EXPECT_EQ(fault.reason, c.reason) << c.name;
    }
    EXPECT_EQ(Text("file"), "abcde") << "the link's target is untouched";
    EXPECT_FALSE(fs::exists(Path("absent"))) << "the dangling link made no file";
}

// A named pipe with a reader at its other end opens for writing at once; it is still no file to keep a log in.
TEST_F(RegularFileTest, a_pipe_that_someone_reads_is_refused_too) {
    FileFault fault;
    // With O_NONBLOCK the read end opens without waiting for a writer. While it is held, opening
    // the pipe for writing would succeed, so the refusal has to come from a look at the file's
    // type.
    const int end = ::open(Path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(end, 0);
    EXPECT_FALSE(FileAppender::Open(Path("pipe"), fault));
    EXPECT_EQ(fault.reason, "not a regular file");
    ::close(end);
}

} // namespace
