// The read of a whole file and the look for a name: only a path that can hold no file is missing, any other failure is a refusal.
#include "platform/file_steps.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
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
    for (const Case& c : cases) {
        const platform::FileContent content = platform::readFile(c.path);
        EXPECT_EQ(content.outcome, c.read) << c.name;
        EXPECT_EQ(std::string(content.bytes.begin(), content.bytes.end()), c.content) << c.name;
        EXPECT_EQ(platform::readWholeFile(c.path).has_value(), c.read == FileReadOutcome::Read) << c.name;
        EXPECT_EQ(platform::presenceOf(c.path), c.presence) << c.name;
    }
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

}  // namespace
