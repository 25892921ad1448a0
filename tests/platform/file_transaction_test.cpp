// Files replaced whole: a set of files committed as one, stopped or failing at each step (saying which file failed and why) and recovered (itself stopped at each step, or with a file it cannot read), and one file replaced alone (saying why when it is not).
#include "platform/file_steps.h"
#include "platform/file_transaction.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

using platform::FileSetState;
using platform::FileStep;
using platform::FileStepKind;

namespace {

using Bytes = std::vector<std::uint8_t>;
// Every file of a folder by name: what a program started afresh would find there.
using Folder = std::map<std::string, Bytes>;

constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

// Thrown by a step check: the program stops there, as a killed one does.
struct Stopped {};

Bytes bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

Folder readFolder(const std::filesystem::path& folder)
{
    Folder files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] = *platform::readWholeFile(entry.path().string());
    return files;
}

void writeFolder(const std::filesystem::path& folder, const Folder& files)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
    for (const auto& [name, content] : files) {
        std::ofstream out(folder / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    }
}

// The steps that change the disk as the work takes them; it is stopped before step stopAt,
// and step failAt fails. Reads are not counted: stopped before a read, the disk holds what
// it holds before the next change.
std::vector<FileStep> runSteps(const std::function<void()>& work, std::size_t stopAt = kNever,
                               std::size_t failAt = kNever)
{
    std::vector<FileStep> steps;
    platform::ScopedFileStepCheck check([&](const FileStep& step) {
        if (step.kind == FileStepKind::Read)
            return true;
        if (steps.size() == stopAt)
            throw Stopped{};
        steps.push_back(step);
        return steps.size() - 1 != failAt;
    });
    try {
        work();
    } catch (const Stopped&) {
    }
    return steps;
}

class FileSetCommit : public testing::Test {
protected:
    // The three files of the set with the given contents, and nothing else in the folder.
    Folder setOf(const std::vector<Bytes>& contents) const
    {
        Folder files;
        for (std::size_t i = 0; i < contents.size(); ++i)
            files[set.names[i]] = contents[i];
        return files;
    }

    bool commit(const std::vector<Bytes>& contents) const { return platform::commitFileSet(set, contents); }

    // The steps of a whole commit of the new contents over `start`, which is put back.
    std::vector<FileStep> stepsOfACommit(const Folder& start) const
    {
        writeFolder(dir.path(), start);
        const std::vector<FileStep> steps = runSteps([&] { EXPECT_TRUE(commit(next)); });
        writeFolder(dir.path(), start);
        return steps;
    }

    // Where the commit record is put into place: before that step the old set stands.
    std::size_t commitPoint(const std::vector<FileStep>& steps) const
    {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].kind == FileStepKind::Rename &&
                steps[i].path == platform::temporaryPathFor(set.pathOf(set.recordName)))
                return i;
        }
        ADD_FAILURE() << "no commit record was put into place";
        return kNever;
    }

    TempDir dir;
    platform::FileSet set{dir.path().string(), "set.commit", {"state.bin", "scenario.bin", "map.bin"}};
    const std::vector<Bytes> previous{bytes("previous state"), bytes("previous scenario"), bytes("map")};
    // The map is the same in both: a file a commit leaves as it was.
    const std::vector<Bytes> next{bytes("next state, longer"), bytes("next scenario"), bytes("map")};
};

TEST_F(FileSetCommit, ACommitReplacesEveryFileAndLeavesNothingElse)
{
    for (const Folder& start : {Folder{}, setOf(previous)}) {
        writeFolder(dir.path(), start);
        ASSERT_TRUE(commit(next));
        EXPECT_EQ(readFolder(dir.path()), setOf(next));
        EXPECT_EQ(platform::recoverFileSet(set), FileSetState::Settled);
        EXPECT_EQ(readFolder(dir.path()), setOf(next));
    }
}

// The new files are read back under their temporary names before the commit record: a
// check that refuses what it reads there keeps the old set, with nothing of the new one
// left; one that accepts it commits the set.
TEST_F(FileSetCommit, TheWrittenFilesAreCheckedBeforeTheCommit)
{
    for (const bool accepted : {false, true}) {
        writeFolder(dir.path(), setOf(previous));
        std::vector<Bytes> seen;
        const auto check = [&] {
            for (const std::string& name : set.names)
                seen.push_back(platform::readWholeFile(platform::temporaryPathFor(set.pathOf(name))).value_or(Bytes{}));
            EXPECT_FALSE(std::filesystem::exists(set.pathOf(set.recordName)));
            return accepted;
        };
        std::string failure = "not set";
        EXPECT_EQ(platform::commitFileSet(set, next, check, &failure), accepted);
        // A refusal of the check is told by the check itself.
        EXPECT_EQ(failure, accepted ? "not set" : "");
        EXPECT_EQ(seen, next);
        EXPECT_EQ(readFolder(dir.path()), setOf(accepted ? next : previous));
    }
}

// A program killed before any step of a save, and then killed again before any step of
// the recovery at its next start, finds the old set or the new one whole at the start
// after: the old one until the commit record is in place, the new one from then on. The
// old set is none at the first commit, and the one a commit cut short after its record
// would have given when the recovery before this commit could not finish it.
TEST_F(FileSetCommit, ACommitStoppedAtAnyStepIsRecoveredToTheOldOrTheNewSet)
{
    writeFolder(dir.path(), setOf({bytes("older state"), bytes("older scenario"), bytes("older map")}));
    runSteps([&] { commit(previous); }, commitPoint(stepsOfACommit(readFolder(dir.path()))) + 1);
    const Folder pending = readFolder(dir.path());
    ASSERT_EQ(pending.count("set.commit"), 1u);
    for (const Folder& start : {Folder{}, setOf(previous), pending}) {
        const std::vector<FileStep> steps = stepsOfACommit(start);
        const std::size_t committed = commitPoint(steps);
        for (std::size_t stop = 0; stop < steps.size(); ++stop) {
            writeFolder(dir.path(), start);
            runSteps([&] { commit(next); }, stop);
            const Folder expected = stop <= committed ? (start == pending ? setOf(previous) : start) : setOf(next);
            const Folder cutShort = readFolder(dir.path());
            const std::vector<FileStep> recoverySteps = runSteps([&] { platform::recoverFileSet(set); });
            for (std::size_t recoveryStop = 0; recoveryStop <= recoverySteps.size(); ++recoveryStop) {
                writeFolder(dir.path(), cutShort);
                runSteps([&] { platform::recoverFileSet(set); }, recoveryStop);
                EXPECT_EQ(platform::recoverFileSet(set), FileSetState::Settled);
                EXPECT_EQ(readFolder(dir.path()), expected)
                    << "stopped before step " << stop << " and the recovery before step " << recoveryStop << " of "
                    << (start.empty() ? "the first commit" : start == pending ? "a commit over one pending" : "a commit");
            }
        }
    }
}

// What a power cut may lose: the folder is synced after the writes before the record is
// put into place, after the record before any file is renamed over an old one, and after
// the renames before the record goes.
TEST_F(FileSetCommit, TheFolderIsSyncedBetweenStepsThatDependOnTheOnesBefore)
{
    const std::vector<FileStep> steps = stepsOfACommit(setOf(previous));
    const std::size_t committed = commitPoint(steps);
    auto syncedBetween = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from + 1; i < to; ++i) {
            if (steps[i].kind == FileStepKind::SyncFolder && steps[i].path == set.folder)
                return true;
        }
        return false;
    };
    std::size_t lastWrite = 0;
    std::size_t firstRename = steps.size();
    std::size_t lastRename = 0;
    std::size_t recordRemoved = steps.size();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].kind == FileStepKind::Write)
            lastWrite = i;
        if (steps[i].kind == FileStepKind::Rename && i != committed) {
            firstRename = std::min(firstRename, i);
            lastRename = i;
        }
        if (steps[i].kind == FileStepKind::Remove && steps[i].path == set.pathOf(set.recordName))
            recordRemoved = i;
    }
    ASSERT_LT(lastWrite, committed);
    ASSERT_LT(committed, firstRename);
    ASSERT_LT(lastRename, recordRemoved);
    ASSERT_LT(recordRemoved, steps.size());
    EXPECT_TRUE(syncedBetween(lastWrite, committed));
    EXPECT_TRUE(syncedBetween(committed, firstRename));
    EXPECT_TRUE(syncedBetween(lastRename, recordRemoved));
}

// A step the disk refuses: before the commit record is in place the commit fails and
// the old set stays, with no temporary file left; after it the commit has succeeded and
// what is left undone, the next recovery finishes.
TEST_F(FileSetCommit, ACommitWithAFailingStepKeepsTheOldSetOrIsFinishedLater)
{
    const Folder start = setOf(previous);
    const std::vector<FileStep> steps = stepsOfACommit(start);
    const std::size_t committed = commitPoint(steps);
    for (std::size_t fail = 0; fail < steps.size(); ++fail) {
        writeFolder(dir.path(), start);
        bool result = false;
        std::string failure;
        runSteps([&] { result = platform::commitFileSet(set, next, {}, &failure); }, kNever, fail);
        EXPECT_EQ(result, fail > committed) << "step " << fail << " failed";
        if (!result) {
            EXPECT_EQ(readFolder(dir.path()), start) << "step " << fail << " failed";
            // The failure names the file of the step that failed.
            EXPECT_EQ(failure.rfind(steps[fail].path + " cannot be ", 0), 0u) << failure;
        }
        EXPECT_EQ(platform::recoverFileSet(set), FileSetState::Settled);
        EXPECT_EQ(readFolder(dir.path()), result ? setOf(next) : start) << "step " << fail << " failed";
    }

    // A real disk's refusal: a folder stands where a temporary file is to be written. It
    // is what the failure names, not the removal of the folder that follows, which is left.
    writeFolder(dir.path(), start);
    const std::string folder = platform::temporaryPathFor(set.pathOf("map.bin"));
    std::filesystem::create_directory(folder);
    std::string failure;
    EXPECT_FALSE(platform::commitFileSet(set, next, {}, &failure));
    EXPECT_EQ(failure, folder + " cannot be written: Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    std::filesystem::remove(folder);
    EXPECT_EQ(readFolder(dir.path()), start);
}

// A commit cut short after its record, then changed from outside or damaged before the
// next start: the recovery never puts two commits' files together silently.
TEST_F(FileSetCommit, ARecoveryKeepsOneSetWhenTheFilesChangedAfterTheCut)
{
    const Folder start = setOf(previous);
    const std::vector<FileStep> steps = stepsOfACommit(start);
    const std::size_t committed = commitPoint(steps);
    const std::string record = set.pathOf(set.recordName);
    const Folder copied = setOf({bytes("copied state"), bytes("copied scenario"), bytes("copied map")});
    struct Case {
        const char* name;
        std::size_t stop;  // steps after the commit point
        std::function<void()> change;
        FileSetState state;
        Folder expected;  // the folder after the recovery; empty: as it was left
    };
    const Case cases[] = {
        {"a temporary file damaged before any rename", 1, [&] { dir.write("state.bin.tmp", "torn"); },
         FileSetState::Settled, start},
        {"three files copied in before any rename", 1, [&] { writeFolder(dir.path(), copied); },
         FileSetState::Settled, copied},
        {"three files copied in after a rename", 3,
         [&] {
             Folder files = readFolder(dir.path());
             for (const auto& [name, content] : copied)
                 files[name] = content;
             writeFolder(dir.path(), files);
         },
         FileSetState::Settled, copied},
        {"a temporary file gone after a rename", 3,
         [&] { std::filesystem::remove(platform::temporaryPathFor(set.pathOf("scenario.bin"))); },
         FileSetState::Mixed, {}},
        {"a damaged record", 3, [&] { dir.write("set.commit", std::string(40, 'x')); }, FileSetState::Mixed, {}},
        {"a record cut short", 1, [&] { std::filesystem::resize_file(record, 20); }, FileSetState::Mixed, {}},
    };
    for (const Case& c : cases) {
        writeFolder(dir.path(), start);
        runSteps([&] { commit(next); }, committed + c.stop);
        c.change();
        const Folder left = readFolder(dir.path());
        EXPECT_EQ(platform::recoverFileSet(set), c.state) << c.name;
        EXPECT_EQ(readFolder(dir.path()), c.expected.empty() ? left : c.expected) << c.name;
        // Files that are not one set are replaced whole by the next commit.
        ASSERT_TRUE(commit(next)) << c.name;
        EXPECT_EQ(readFolder(dir.path()), setOf(next)) << c.name;
    }
}

// Reads of the path are refused as a file without read permission refuses them (EACCES),
// whether a file is there or not; every other step runs.
platform::FileStepCheck refusingReadsOf(const std::string& path)
{
    return [path](const FileStep& step) { return step.kind != FileStepKind::Read || step.path != path; };
}

// A file that cannot be read is never taken for a missing one. A commit cut short at any
// step, then recovered while one file the recovery may look at cannot be read (the record,
// a file of the set, a temporary): with a record in place, or when the record's own read
// is refused, nothing on the disk changes and the answer is Failed; a commit tried then
// writes nothing, nor one that cannot read an old file for its record. Once the read
// works, the recovery ends with the old set or the new one whole, never a mix.
TEST_F(FileSetCommit, AFileThatCannotBeReadLeavesEverythingAsItIsUntilItCan)
{
    const Folder start = setOf(previous);
    const std::vector<FileStep> steps = stepsOfACommit(start);
    const std::size_t committed = commitPoint(steps);
    const std::string record = set.pathOf(set.recordName);
    std::vector<std::string> unreadable{record};
    for (const std::string& name : set.names) {
        unreadable.push_back(set.pathOf(name));
        unreadable.push_back(platform::temporaryPathFor(set.pathOf(name)));
    }
    // Every state a commit can be cut short in, up to the one it completes.
    for (std::size_t stop = 0; stop <= steps.size(); ++stop) {
        writeFolder(dir.path(), start);
        runSteps([&] { commit(next); }, stop);
        const Folder cutShort = readFolder(dir.path());
        const bool pending = cutShort.count(set.recordName) == 1;
        const Folder whole = stop <= committed ? start : setOf(next);
        for (const std::string& path : unreadable) {
            const bool undecided = pending || path == record;
            const bool oldFile = std::any_of(set.names.begin(), set.names.end(),
                                             [&](const std::string& name) { return path == set.pathOf(name); });
            const std::string what = "a commit stopped before step " + std::to_string(stop) + ", " + path +
                                     " cannot be read";

            writeFolder(dir.path(), cutShort);
            {
                platform::ScopedFileStepCheck refused(refusingReadsOf(path));
                EXPECT_EQ(platform::recoverFileSet(set), undecided ? FileSetState::Failed : FileSetState::Settled)
                    << what;
            }
            EXPECT_EQ(readFolder(dir.path()), undecided ? cutShort : whole) << what;
            EXPECT_EQ(platform::recoverFileSet(set), FileSetState::Settled) << what;
            EXPECT_EQ(readFolder(dir.path()), whole) << what;

            writeFolder(dir.path(), cutShort);
            bool committedNext = false;
            std::string failure;
            {
                platform::ScopedFileStepCheck refused(refusingReadsOf(path));
                committedNext = platform::commitFileSet(set, next, {}, &failure);
            }
            EXPECT_EQ(committedNext, !undecided && !oldFile) << what;
            if (!committedNext) {
                EXPECT_EQ(failure, path + " cannot be read: Permission denied") << what;
            }
            EXPECT_EQ(readFolder(dir.path()), committedNext ? setOf(next) : undecided ? cutShort : whole) << what;
        }
    }
}

// One file alone: it is the old one until the rename, the new one after, and a refused
// step leaves no temporary file.
TEST(FileReplace, AFileIsReplacedWholeOrKept)
{
    TempDir dir;
    const std::string path = dir.write("settings.cfg", "old");
    const std::vector<FileStep> steps =
        runSteps([&] { EXPECT_TRUE(platform::replaceFile(path, bytes("new settings"))); });
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[1].kind, FileStepKind::Rename);
    for (std::size_t fail = 0; fail < steps.size(); ++fail) {
        dir.write("settings.cfg", "old");
        bool result = false;
        runSteps([&] { result = platform::replaceFile(path, bytes("new settings")); }, kNever, fail);
        EXPECT_EQ(result, fail > 1) << fail;
        EXPECT_EQ(readFolder(dir.path()), (Folder{{"settings.cfg", bytes(result ? "new settings" : "old")}})) << fail;
    }
}

// A replacement that fails says which step on which file failed and why: the step that
// failed, also when the removal of the temporary file after it is refused too.
TEST(FileReplace, AFailedReplacementSaysWhichFileAndWhy)
{
    TempDir dir;
    const std::string path = dir.write("settings.cfg", "old");
    const std::string temporary = platform::temporaryPathFor(path);
    const std::string renameRefused = temporary + " cannot be renamed to " + path + ": Read-only file system";
    struct Case {
        const char* what;
        std::vector<FileStepKind> refused;
        std::string failure;
    };
    const Case cases[] = {
        {"the write", {FileStepKind::Write}, temporary + " cannot be written: No space left on device"},
        {"the rename", {FileStepKind::Rename}, renameRefused},
        {"the rename and the removal after it", {FileStepKind::Rename, FileStepKind::Remove}, renameRefused},
    };
    for (const Case& c : cases) {
        std::string failure;
        {
            platform::ScopedFileStepCheck check([&](const FileStep& step) {
                return std::find(c.refused.begin(), c.refused.end(), step.kind) == c.refused.end();
            });
            EXPECT_FALSE(platform::replaceFile(path, bytes("new settings"), &failure)) << c.what;
        }
        EXPECT_EQ(failure, c.failure) << c.what;
        EXPECT_EQ(*platform::readWholeFile(path), bytes("old")) << c.what;
        std::filesystem::remove(temporary);
    }
}

}  // namespace
