// Writing the game's files: whatever is planted at a file's or a folder's name, nothing outside
// the folder is written or removed, and a cut or full service file keeps whole records.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/safe_files.h"
#include "tests/platform/store_test_util.h"

namespace quorvell {
namespace {

// Only the names directly in the folder, links under their own name. Comparing the whole set also
// catches files nobody expected, and the order of the listing does not matter.
std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A folder to write in and one beside it that must never change.
struct Scene {
    // Declared first because the paths below are built from it as the members are initialised.
    // They are only strings until the constructor makes the two folders and the file.
    TempDir root;
    std::string inside = root.File("data");
    std::string outside = root.File("elsewhere");
    std::string precious = root.File("elsewhere/precious.txt");
    Scene() {
        fs::create_directories(inside);
        fs::create_directories(outside);
        WriteBytes(precious, "keep me\n");
    }
    // The names catch a file created outside, as through a dangling link; the content catches a
    // write through a link to the existing file.
    void ExpectOutsideUntouched() const {
        EXPECT_EQ(Names(outside), std::set<std::string>{"precious.txt"});
        EXPECT_EQ(ReadBytes(precious), "keep me\n");
    }
};

TEST(ReplaceFile, WhateverIsAtTheNameIsReplacedNeverFollowed) {
    struct Case {
        const char* what;
        std::function<void(const Scene&, const std::string& target)> plant;
        // Only a folder is left standing; whatever else is planted gives way to the new file.
        bool replaced;
    } cases[] = {
        {"nothing", [](const Scene&, const std::string&) {}, true},
        {"an older file", [](const Scene&, const std::string& t) { WriteBytes(t, "old"); }, true},
        {"a link to a file outside",
         [](const Scene& s, const std::string& t) { fs::create_symlink(s.precious, t); }, true},
        {"a dangling link",
         [](const Scene& s, const std::string& t) { fs::create_symlink(s.outside + "/new", t); },
         true},
        {"a folder", [](const Scene&, const std::string& t) { fs::create_directory(t); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        const std::string target = scene.inside + "/file.bin";
        c.plant(scene, target);
        std::string error;
        // The content comes in pieces that are written one after the other: these two must read
        // back as "new content".
        const bool done = ReplaceFile(target, {"new ", "content"}, error);
        EXPECT_EQ(done, c.replaced) << error;
        if (done) {
            // symlink_status looks at the name itself. Following it would let a link to a regular
            // file pass as a replaced one.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
            EXPECT_EQ(ReadBytes(target), "new content");
        } else {
            EXPECT_NE(error.find(target), std::string::npos) << error;
            EXPECT_TRUE(fs::is_directory(fs::symlink_status(target)));
        }
        // No temporary is left behind, whether it worked or not.
        EXPECT_EQ(Names(scene.inside), std::set<std::string>{"file.bin"});
        scene.ExpectOutsideUntouched();
    }
}

TEST(ReplaceFile, TemporariesAreFreshNamesBesideTheTarget) {
    Scene scene;
    // A name like the temporaries, planted as a link: a fresh name is taken, never this one.
    const std::string planted = scene.inside + "/.file.bin.0000000000000000.tmp";
    fs::create_symlink(scene.precious, planted);
    EXPECT_TRUE(IsTemporaryOf(".file.bin.0000000000000000.tmp", "file.bin"));
    // Differs from the name above in one character before the ending, a g, which is no hex digit.
    EXPECT_FALSE(IsTemporaryOf(".file.bin.000000000000000g.tmp", "file.bin"));
    EXPECT_FALSE(IsTemporaryOf("file.bin", "file.bin"));
    std::string error;
    // Every round needs a temporary of its own. Afterwards just the target and the planted link
    // may remain, so none of the fifty is left over and the link was neither used nor cleared
    // away.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(ReplaceFile(scene.inside + "/file.bin", {"x"}, error));
    EXPECT_EQ(Names(scene.inside), (std::set<std::string>{"file.bin", ".file.bin.0000000000000000.tmp"}));
    scene.ExpectOutsideUntouched();
}

TEST(AppendRecord, EachRecordIsALineOfItsOwnEvenAfterACutOne) {
    Scene scene;
    const std::string file = scene.inside + "/events.jsonl";
    std::string error;
    ASSERT_TRUE(AppendRecord(file, R"({"n":1})", error)) << error;
    // The cut record has no newline at its end. The next append has to end that line first, or
    // {"n":3} would be glued to it and both would be lost to a reader going line by line.
    WriteBytes(file, ReadBytes(file) + R"({"n":2,"cut)");  // a run ended mid-write
    ASSERT_TRUE(AppendRecord(file, R"({"n":3})", error)) << error;
    // The line before is whole this time, so no extra newline may be put in: the expected text has
    // no blank line.
    ASSERT_TRUE(AppendRecord(file, R"({"n":4})", error)) << error;
    EXPECT_EQ(ReadBytes(file), "{\"n\":1}\n{\"n\":2,\"cut\n{\"n\":3}\n{\"n\":4}\n");
    // A newline inside a record would make two lines of it, so it is refused and not split.
    EXPECT_FALSE(AppendRecord(file, "two\nlines", error));
}

TEST(AppendRecord, AFileItCannotWriteIsRefusedAndNothingElseChanges) {
    struct Case {
        const char* what;
        std::function<void(const Scene&, const std::string& target)> plant;
        // A word the error must contain besides the path, so that the message tells the kinds of
        // obstacle apart.
        const char* reason;
    } cases[] = {
        {"a link to a file outside",
         [](const Scene& s, const std::string& t) { fs::create_symlink(s.precious, t); }, "link"},
        {"a dangling link",
         [](const Scene& s, const std::string& t) { fs::create_symlink(s.outside + "/new", t); },
         "link"},
        {"a folder", [](const Scene&, const std::string& t) { fs::create_directory(t); }, "folder"},
        {"a pipe", [](const Scene&, const std::string& t) { ::mkfifo(t.c_str(), 0644); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene;
        const std::string target = scene.inside + "/ledger.jsonl";
        c.plant(scene, target);
        std::string error;
        // For the pipe this must also return at once: a plain open for writing waits until
        // somebody reads from the other end.
        EXPECT_FALSE(AppendRecord(target, "{}", error));
        EXPECT_NE(error.find(target), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        scene.ExpectOutsideUntouched();
        EXPECT_FALSE(fs::exists(scene.outside + "/new"));
    }
}

// A disk that fills up: a record that does not fit is taken back whole, and the next one,
// once there is room, is still a line of its own.
TEST(AppendRecord, ARecordThatDoesNotFitLeavesNoHalfBehind) {
    Scene scene;
    const std::string file = scene.inside + "/ledger.jsonl";
    std::string error;
    ASSERT_TRUE(AppendRecord(file, R"({"match":1})", error));
    const std::string before = ReadBytes(file);
    struct sigaction ignore {}, old {};
    // Going past the file size limit raises SIGXFSZ, which ends the process by default. Ignored,
    // it lets the write fail with an error as on a full disk.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old);
    rlimit limit{}, saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    limit = saved;
    // The first line is 12 bytes, so the limit is 20, while the next record needs 25 with its
    // newline. A write can thus put down 8 bytes before it fails, and those have to be taken back.
    // Only the soft limit is lowered, so it can be raised again without privileges.
    limit.rlim_cur = before.size() + 8;  // room for part of the next record only
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool written = AppendRecord(file, R"({"match":2,"score":1905})", error);
    // The limit and the signal handling hold for the whole process, so both are put back before
    // any check can report or write something.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &old, nullptr);
    EXPECT_FALSE(written);
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(file), before);
    ASSERT_TRUE(AppendRecord(file, R"({"match":3})", error));
    EXPECT_EQ(ReadBytes(file), before + "{\"match\":3}\n");
}

TEST(Folder, ALinkAtTheFoldersNameIsNeverUsed) {
    Scene scene;
    const std::string linked = scene.inside + "/cache";
    fs::create_symlink(scene.outside, linked);
    std::string error;
    // The second argument asks for a missing folder to be made; even then a link to an existing
    // folder is refused.
    EXPECT_EQ(Folder::Open(linked, true, error), nullptr);
    EXPECT_NE(error.find("link"), std::string::npos) << error;
    WriteBytes(scene.inside + "/plain", "x");
    EXPECT_EQ(Folder::Open(scene.inside + "/plain", true, error), nullptr);
    scene.ExpectOutsideUntouched();

    // Made when missing, with its parents.
    auto made = Folder::Open(scene.inside + "/a/b", true, error);
    ASSERT_NE(made, nullptr) << error;
    EXPECT_TRUE(fs::is_directory(scene.inside + "/a/b"));
    EXPECT_EQ(Folder::Open(scene.inside + "/missing", false, error), nullptr);
}

TEST(Folder, OnlyItsOwnRegularFilesAreListedReadAndRemoved) {
    Scene scene;
    std::string error;
    auto folder = Folder::Open(scene.inside, false, error);
    ASSERT_NE(folder, nullptr) << error;
    WriteBytes(scene.inside + "/mine.bin", "12345");
    fs::create_symlink(scene.precious, scene.inside + "/link.bin");
    fs::create_directory(scene.inside + "/sub");
    WriteBytes(scene.inside + "/sub/inner.bin", "inner");
    ::mkfifo((scene.inside + "/pipe.bin").c_str(), 0644);

    // One entry out of four: the link, the subfolder and the pipe are left out, and the file
    // inside the subfolder is not reached.
    const std::vector<Folder::Entry> files = folder->RegularFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "mine.bin");
    EXPECT_EQ(files[0].size, 5u);

    EXPECT_TRUE(folder->OpenFile("mine.bin").has_value());
    // The last two try to leave the folder by their name; the first three lie in it but are not
    // regular files.
    for (const char* other : {"link.bin", "sub", "pipe.bin", "../elsewhere/precious.txt", ".."}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(folder->OpenFile(other).has_value());  // and the pipe does not hang
        // Refused for the link as well, though removing it would not touch its target: the listing
        // below still has all three.
        EXPECT_FALSE(folder->RemoveFile(other));
    }
    EXPECT_TRUE(folder->RemoveFile("mine.bin"));
    EXPECT_EQ(Names(scene.inside), (std::set<std::string>{"link.bin", "sub", "pipe.bin"}));
    EXPECT_EQ(ReadBytes(scene.inside + "/sub/inner.bin"), "inner");
    EXPECT_FALSE(folder->Replace("../escape", {"x"}, error));
    scene.ExpectOutsideUntouched();
}

TEST(ReadFile, OnlyARegularFileWithinItsSizeIsRead) {
    Scene scene;
    std::string text, error;
    WriteBytes(scene.inside + "/small", "hello");
    // The limit is inclusive: five bytes pass with a limit of 5 and are refused with 4.
    ASSERT_TRUE(ReadFile(scene.inside + "/small", 5, text, error)) << error;
    EXPECT_EQ(text, "hello");
    EXPECT_FALSE(ReadFile(scene.inside + "/small", 4, text, error));
    EXPECT_NE(error.find("longer than 4 bytes"), std::string::npos) << error;
    fs::create_symlink(scene.precious, scene.inside + "/link");
    EXPECT_FALSE(ReadFile(scene.inside + "/link", 100, text, error));
    ::mkfifo((scene.inside + "/pipe").c_str(), 0644);
    EXPECT_FALSE(ReadFile(scene.inside + "/pipe", 100, text, error));  // at once, no wait
    EXPECT_NE(error.find("pipe"), std::string::npos) << error;
    EXPECT_FALSE(ReadFile(scene.inside, 100, text, error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    // A device is read only where links may be followed (a scenario named on the command
    // line), never as one of the game's own files.
    EXPECT_FALSE(OpenFileToRead("/dev/zero", false, error).has_value());
    EXPECT_TRUE(OpenFileToRead("/dev/zero", true, error).has_value()) << error;
}

}  // namespace
}  // namespace quorvell
