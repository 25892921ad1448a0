// Files replaced whole: one file by a temporary name and a rename; several files of one folder as one commit that the next start finishes or undoes when a program is cut short.
#pragma once

#include "platform/content_hash.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

std::string temporaryPathFor(const std::string& path);

// One file replaced whole: written under its temporary name, synced, renamed into place.
// False when it could not be written; the old file is kept then, and `failure` (when
// given) says which file could not be had and why.
bool replaceFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* failure = nullptr);

// Files of one folder that are only ever replaced together, and the name of their commit
// record (in the same folder) that a commit keeps while it puts them into place.
struct FileSet {
    std::string folder;
    std::string recordName;
    std::vector<std::string> names;

    std::string pathOf(const std::string& name) const { return folder + "/" + name; }
};

enum class FileSetState {
    Settled,  // no commit is pending: the files are those of the last commit that reached its record
    Mixed,    // a commit cut short can neither be finished nor undone: its files are of two commits
    Failed,   // a commit cut short may still be pending: the disk refused a step of finishing it,
              // or the read of the record, a file or a temporary one (then nothing was touched)
};

// Puts the set in order after a program was cut short: a commit whose record was written
// is finished (its files renamed into place), one cut short before that is undone (its
// temporary files removed). Undone too is a commit whose files were replaced from outside
// since: those files are kept. A file that cannot be read is never taken for a missing
// one. Safe to cut short itself and to run again.
FileSetState recoverFileSet(const FileSet& set);

// Replaces the set's files with contents (in the order of its names) as one. Each new file
// is written and synced under its temporary name; acceptWritten (when given) may then read
// them there (temporaryPathFor) and refuse them. Then the commit record, naming the new
// and the old content of each file, is put in place (the commit point) before the files
// are renamed over the old ones and the record is removed. A program cut short at any
// moment leaves either the old files or, after recoverFileSet, the new ones.
// False when the new files could not be written or were refused, or an old file or a
// pending commit could not be read: the old ones are kept then, and no temporary file.
// `failure` (when given) then says which file could not be had and why, or stays empty
// when acceptWritten refused the files, which says its own reason.
bool commitFileSet(const FileSet& set, const std::vector<std::vector<std::uint8_t>>& contents,
                   const std::function<bool()>& acceptWritten = {}, std::string* failure = nullptr);

}  // namespace platform
