// The read of a whole file and the look for a name (only a path that can hold no file is missing, any other failure is a refusal), the writes that take only a regular file, and why a step failed.
#include "platform/file_steps.h"

#include "support/pipe_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

using platform::FilePresence;
using platform::FileReadOutcome;
using platform::FileStep;
using platform::FileStepKind;

namespace {

// What is found at each kind of path: a refusal (a folder, a pipe, a loop of links, a name
// too long) says nothing of a file, and is never taken for "no such file".
TEST(FileRead, OnlyAPathThatCanHoldNoFileIsMissing)
{
    TempDir dir;
    const std::string large(300000, 'x');  // more than one read call's worth
    const std::string file = dir.write("state.bin", "content");
    dir.write("empty.bin", "");
    dir.write("large.bin", large);
    std::filesystem::create_directory(dir.path() / "folder");
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    std::filesystem::create_symlink("loop", dir.path() / "loop");
    struct Case {
        const char* name;
        std::string path;
        FileReadOutcome read;
        FilePresence presence;
        std::string content;
    };
    const Case cases[] = {
        {"a file", file, FileReadOutcome::Read, FilePresence::Present, "content"},
        {"an empty file", dir.file("empty.bin"), FileReadOutcome::Read, FilePresence::Present, ""},
        {"a large file", dir.file("large.bin"), FileReadOutcome::Read, FilePresence::Present, large},
        {"no such file", dir.file("none.bin"), FileReadOutcome::Missing, FilePresence::Missing, ""},
        {"no such folder", dir.file("none/state.bin"), FileReadOutcome::Missing, FilePresence::Missing, ""},
        {"a file where a folder should be", file + "/state.bin", FileReadOutcome::Missing, FilePresence::Missing, ""},
        {"a folder", dir.file("folder"), FileReadOutcome::Refused, FilePresence::Present, ""},
        {"a pipe, which is not waited on", dir.file("pipe"), FileReadOutcome::Refused, FilePresence::Present, ""},
        {"a link to itself", dir.file("loop"), FileReadOutcome::Refused, FilePresence::Present, ""},
        {"a path through a link to itself", dir.file("loop/state.bin"), FileReadOutcome::Refused,
         FilePresence::Unknown, ""},
        {"a name too long", dir.file(std::string(5000, 'n')), FileReadOutcome::Refused, FilePresence::Unknown, ""},
    };
    EXPECT_TRUE(finishesWithoutWaitingOn(dir.file("pipe"), [&] {
        for (const Case& c : cases) {
            const platform::FileContent content = platform::readFile(c.path);
            EXPECT_EQ(content.outcome, c.read) << c.name;
            EXPECT_EQ(std::string(content.bytes.begin(), content.bytes.end()), c.content) << c.name;
            EXPECT_EQ(platform::readWholeFile(c.path).has_value(), c.read == FileReadOutcome::Read) << c.name;
            EXPECT_EQ(platform::presenceOf(c.path), c.presence) << c.name;
            // The start of a file is had, or refused, as the whole file is.
            const platform::FileContent start = platform::readFileStart(c.path, 4);
            EXPECT_EQ(start.outcome, c.read) << c.name;
            EXPECT_EQ(std::string(start.bytes.begin(), start.bytes.end()), c.content.substr(0, 4)) << c.name;
        }
    }));
    EXPECT_TRUE(platform::readFileStart(file, 0).bytes.empty());
    EXPECT_EQ(platform::readFileStart(dir.file("large.bin"), 200000).bytes.size(), 200000u);
}

// Every read passes the test seam, which can refuse it as a file without read permission
// does, whether a file is there or not.
TEST(FileRead, TheStepCheckSeesAndRefusesReads)
{
    TempDir dir;
    const std::string file = dir.write("state.bin", "content");
    const std::string other = dir.write("scenario.bin", "other");
    std::vector<FileStep> steps;
    platform::ScopedFileStepCheck check([&](const FileStep& step) {
        steps.push_back(step);
        return step.path != file && step.path != dir.file("none.bin");
    });
    EXPECT_EQ(platform::readFile(file).outcome, FileReadOutcome::Refused);
    EXPECT_EQ(platform::readWholeFile(file), std::nullopt);
    EXPECT_EQ(platform::readFile(dir.file("none.bin")).outcome, FileReadOutcome::Refused);
    EXPECT_EQ(platform::readWholeFile(other), (std::vector<std::uint8_t>{'o', 't', 'h', 'e', 'r'}));
    ASSERT_EQ(steps.size(), 4u);
    for (const FileStep& step : steps)
        EXPECT_EQ(step.kind, FileStepKind::Read);
    EXPECT_EQ(steps[3].path, other);
}

// A write takes only a regular file: a folder, a pipe (which is never waited on for a
// reader) or a device in the file's place fails the write and is left as it was, as a
// link to a device is.
TEST(FileWrite, OnlyARegularFileIsWrittenAndAnythingElseIsLeftAsItWas)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/null", dir.path() / "device");
    const std::vector<std::uint8_t> bytes{'n', 'e', 'w'};
    EXPECT_TRUE(finishesWithoutWaitingOn(dir.file("pipe"), [&] {
        for (const char* name : {"folder", "pipe", "device"}) {
            EXPECT_FALSE(platform::writeFileSynced(dir.file(name), bytes)) << name;
            std::string reason;
            EXPECT_EQ(platform::openFileForWriting(dir.file(name), reason), nullptr) << name;
            EXPECT_FALSE(reason.empty()) << name;
        }
    }));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "folder"));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "pipe"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "device"));

    // A regular file is written from its start, whatever it held before.
    const std::string file = dir.write("image.png.tmp", "an older and longer content");
    std::string reason;
    std::FILE* stream = platform::openFileForWriting(file, reason);
    ASSERT_NE(stream, nullptr) << reason;
    std::fputs("new", stream);
    ASSERT_EQ(std::fclose(stream), 0);
    EXPECT_EQ(platform::readWholeFile(file), bytes);
}

// A step that fails says which file it could not do what to, and the system's reason; a
// step the test check refuses says what a full disk, a read-only one or a file without
// read permission says.
TEST(FileStepFailure, AFailedStepSaysWhichFileAndWhy)
{
    TempDir dir;
    const std::string file = dir.write("state.bin", "content");
    std::filesystem::create_directory(dir.path() / "folder");
    dir.write("full/inside.bin", "content");
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0644), 0);
    const std::vector<std::uint8_t> bytes{'x'};
    const std::string folder = dir.file("folder");
    const std::string pipe = dir.file("pipe");
    const std::string none = dir.file("none/state.bin");
    struct Case {
        const char* name;
        std::function<bool()> step;
        std::string failure;
    };
    const Case cases[] = {
        {"a read of no such file", [&] { return platform::readFile(none).outcome == FileReadOutcome::Read; },
         none + " cannot be read: No such file or directory"},
        {"a read of a folder", [&] { return platform::readWholeFile(folder).has_value(); },
         folder + " cannot be read: Is a directory"},
        {"a read of a pipe", [&] { return platform::readWholeFile(pipe).has_value(); },
         pipe + " cannot be read: Not a regular file"},
        {"a write into no folder", [&] { return platform::writeFileSynced(none, bytes); },
         none + " cannot be written: No such file or directory"},
        {"a write over a folder", [&] { return platform::writeFileSynced(folder, bytes); },
         folder + " cannot be written: Is a directory"},
        {"a write into a pipe", [&] { return platform::writeFileSynced(pipe, bytes); },
         pipe + " cannot be written: Not a regular file"},
        {"a rename over a folder that holds a file", [&] { return platform::renameFile(file, dir.file("full")); },
         file + " cannot be renamed to " + dir.file("full") + ": Is a directory"},
        {"a removal of a folder", [&] { return platform::removeFile(folder); },
         folder + " cannot be removed: Is a directory"},
        {"a sync of no folder", [&] { return platform::syncFolder(dir.file("none")); },
         dir.file("none") + " cannot be synced: No such file or directory"},
    };
    EXPECT_TRUE(finishesWithoutWaitingOn(pipe, [&] {
        for (const Case& c : cases) {
            EXPECT_FALSE(c.step()) << c.name;
            EXPECT_EQ(platform::lastFileStepFailure(), c.failure) << c.name;
        }
    }));

    platform::ScopedFileStepCheck refuseAll([](const FileStep&) { return false; });
    EXPECT_FALSE(platform::writeFileSynced(file, bytes));
    EXPECT_EQ(platform::lastFileStepFailure(), file + " cannot be written: No space left on device");
    EXPECT_FALSE(platform::renameFile(file, file + ".old"));
    EXPECT_EQ(platform::lastFileStepFailure(), file + " cannot be renamed to " + file + ".old: Read-only file system");
    EXPECT_FALSE(platform::readWholeFile(file).has_value());
    EXPECT_EQ(platform::lastFileStepFailure(), file + " cannot be read: Permission denied");
}

}  // namespace
