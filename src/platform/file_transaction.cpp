// Files replaced whole, alone or as a set of one folder with a commit record, the recovery of a set after a program cut short, and why a replacement or a commit failed.
#include "platform/file_transaction.h"

#include "platform/binary_io.h"
#include "platform/file_steps.h"

#include <optional>

namespace platform {

namespace {

// A file's content as the commit record names it: there or not, its size and fingerprint.
struct Fingerprint {
    bool present = false;
    std::uint64_t size = 0;
    std::uint64_t hash = 0;

    bool operator==(const Fingerprint&) const = default;
};

// One file of a commit: the content it gets and the content it had.
struct RecordEntry {
    std::string name;
    Fingerprint next;
    Fingerprint previous;

    template <class A>
    void fields(A& a)
    {
        a.field(name);
        for (Fingerprint* print : {&next, &previous}) {
            a.field(print->present);
            a.field(print->size);
            a.field(print->hash);
        }
    }
};

// A record ends with the fingerprint of everything before it, so a damaged one is never
// taken for a commit.
constexpr std::size_t kRecordHashBytes = 8;

Fingerprint fingerprintOf(const std::vector<std::uint8_t>& content) { return {true, content.size(), contentHash(content)}; }

// The file's content as a record names it; nothing when the file cannot be read now. Only
// a file that is surely not there is named absent: one that cannot be read would be
// neither the new nor the old content, and a commit would be taken for one replaced from
// outside and given up half done.
std::optional<Fingerprint> fingerprintOfFile(const std::string& path)
{
    const FileContent content = readFile(path);
    switch (content.outcome) {
    case FileReadOutcome::Read:
        return fingerprintOf(content.bytes);
    case FileReadOutcome::Missing:
        return Fingerprint{};
    case FileReadOutcome::Refused:
        break;
    }
    return std::nullopt;
}

std::string recordPath(const FileSet& set) { return set.pathOf(set.recordName); }

std::vector<std::uint8_t> encodeRecord(std::vector<RecordEntry>& entries)
{
    BinaryWriter out;
    out.write(static_cast<std::int32_t>(entries.size()));
    for (RecordEntry& entry : entries)
        entry.fields(out);
    out.write(contentHash(out.bytes()));
    return out.bytes();
}

// The record's entries, one for each file of the set in its order, or nothing when the
// record is damaged or belongs to other files.
std::optional<std::vector<RecordEntry>> decodeRecord(const FileSet& set, const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() < kRecordHashBytes)
        return std::nullopt;
    const std::vector<std::uint8_t> body(bytes.begin(), bytes.end() - kRecordHashBytes);
    BinaryReader in(bytes);
    std::int32_t count = 0;
    in.read(count);
    if (!in.ok() || count != static_cast<std::int32_t>(set.names.size()))
        return std::nullopt;
    std::vector<RecordEntry> entries(set.names.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].fields(in);
        if (!in.ok() || entries[i].name != set.names[i] || !entries[i].next.present)
            return std::nullopt;
    }
    std::uint64_t hash = 0;
    in.read(hash);
    if (!in.ok() || !in.atEnd() || hash != contentHash(body))
        return std::nullopt;
    return entries;
}

// What a commit cut short before its record left behind. Failures are of no weight: a
// stray temporary file is never taken for a new file without a record that names it.
void removeTemporaries(const FileSet& set)
{
    std::vector<std::string> temporaries{temporaryPathFor(recordPath(set))};
    for (const std::string& name : set.names)
        temporaries.push_back(temporaryPathFor(set.pathOf(name)));
    for (const std::string& temporary : temporaries) {
        if (presenceOf(temporary) != FilePresence::Missing)
            removeFile(temporary);
    }
}

// The pending commit is given up; the files stay as they are.
FileSetState dropCommit(const FileSet& set)
{
    if (!removeFile(recordPath(set)))
        return FileSetState::Failed;
    removeTemporaries(set);
    return FileSetState::Settled;
}

// Renames the new files that are still under their temporary names into place; the
// record goes only once every rename is on the disk.
FileSetState finishCommit(const FileSet& set, const std::vector<bool>& waiting)
{
    for (std::size_t i = 0; i < set.names.size(); ++i) {
        const std::string path = set.pathOf(set.names[i]);
        if (waiting[i] && !renameFile(temporaryPathFor(path), path))
            return FileSetState::Failed;
    }
    if (!syncFolder(set.folder))
        return FileSetState::Failed;
    return dropCommit(set);
}

}  // namespace

std::string temporaryPathFor(const std::string& path) { return path + ".tmp"; }

bool replaceFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* failure)
{
    // The reason is taken before the temporary file is removed: a refused removal would
    // replace it.
    const auto fail = [&] {
        if (failure != nullptr)
            *failure = lastFileStepFailure();
        return false;
    };
    const std::string temporary = temporaryPathFor(path);
    if (!writeFileSynced(temporary, bytes))
        return fail();
    if (!renameFile(temporary, path)) {
        fail();
        removeFile(temporary);
        return false;
    }
    // The new file is in place; the sync only makes its name outlast a power cut.
    syncFolder(folderOf(path));
    return true;
}

FileSetState recoverFileSet(const FileSet& set)
{
    // Nothing is touched while a file the decision rests on cannot be read: the commit
    // stays pending as it is until a later recovery can read them all.
    const FileContent record = readFile(recordPath(set));
    if (record.outcome == FileReadOutcome::Missing) {
        removeTemporaries(set);
        return FileSetState::Settled;
    }
    if (record.outcome == FileReadOutcome::Refused)
        return FileSetState::Failed;
    // A record that can be read was put in place whole: a damaged one says nothing of
    // which files were renamed.
    const std::optional<std::vector<RecordEntry>> entries = decodeRecord(set, record.bytes);
    if (!entries)
        return FileSetState::Mixed;
    bool replacedFromOutside = false;
    bool finishable = true;
    bool untouched = true;
    std::vector<bool> waiting(set.names.size(), false);  // the new content is under the temporary name
    for (std::size_t i = 0; i < set.names.size(); ++i) {
        const RecordEntry& entry = (*entries)[i];
        const std::string path = set.pathOf(set.names[i]);
        // Each read that is refused ends the look at once, so that it is the one the last
        // step's failure tells of.
        const std::optional<Fingerprint> file = fingerprintOfFile(path);
        if (!file)
            return FileSetState::Failed;
        const std::optional<Fingerprint> temporary = fingerprintOfFile(temporaryPathFor(path));
        if (!temporary)
            return FileSetState::Failed;
        const bool isNew = *file == entry.next;
        const bool isOld = *file == entry.previous;
        waiting[i] = *temporary == entry.next;
        replacedFromOutside = replacedFromOutside || (!isNew && !isOld);
        finishable = finishable && (waiting[i] || isNew);
        untouched = untouched && isOld;
    }
    if (replacedFromOutside)
        return dropCommit(set);
    if (finishable)
        return finishCommit(set, waiting);
    // The new files cannot all be had (a temporary file damaged before its rename):
    // while none was renamed yet, the old files are still one set.
    if (untouched)
        return dropCommit(set);
    return FileSetState::Mixed;
}

bool commitFileSet(const FileSet& set, const std::vector<std::vector<std::uint8_t>>& contents,
                   const std::function<bool()>& acceptWritten, std::string* failure)
{
    const auto fail = [&](std::string why) {
        if (failure != nullptr)
            *failure = std::move(why);
        return false;
    };
    // The reason is taken before the temporary files are removed: a removal refused there
    // (a folder in a temporary name's place, which is left as it is) would replace it.
    const auto giveUp = [&](std::string why) {
        removeTemporaries(set);
        return fail(std::move(why));
    };
    if (contents.size() != set.names.size())
        return fail("the contents given are not one for each file of the set");
    // No file of the set is written while a commit that can be finished is pending.
    if (recoverFileSet(set) == FileSetState::Failed)
        return fail(lastFileStepFailure());
    // An old file named absent while it is there would make the record's "previous" false,
    // and a recovery would give the commit up after a rename: nothing is written then.
    std::vector<RecordEntry> entries;
    for (std::size_t i = 0; i < set.names.size(); ++i) {
        const std::optional<Fingerprint> previous = fingerprintOfFile(set.pathOf(set.names[i]));
        if (!previous)
            return fail(lastFileStepFailure());
        entries.push_back({set.names[i], fingerprintOf(contents[i]), *previous});
    }
    for (std::size_t i = 0; i < set.names.size(); ++i) {
        if (!writeFileSynced(temporaryPathFor(set.pathOf(set.names[i])), contents[i]))
            return giveUp(lastFileStepFailure());
    }
    if (acceptWritten && !acceptWritten())
        return giveUp("");
    const std::string record = recordPath(set);
    if (!writeFileSynced(temporaryPathFor(record), encodeRecord(entries)) || !syncFolder(set.folder) ||
        !renameFile(temporaryPathFor(record), record))
        return giveUp(lastFileStepFailure());
    // The commit point is passed: from here on the new files are the set's, and what a
    // program cut short leaves undone the next recovery finishes. No file is renamed
    // before the record is sure to outlast a power cut.
    if (syncFolder(set.folder))
        finishCommit(set, std::vector<bool>(set.names.size(), true));
    return true;
}

}  // namespace platform
