// battle.sav's last block: the fingerprint of the data in data/xml that the battle was made with and the checks of the saved battle's three files, found from the file's end before the rest is read.
#pragma once

#include "database/data_fingerprint.h"
#include "platform/binary_io.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// The checks of the saved battle's two other files, which the save writes first.
struct OtherFileChecks {
    std::uint64_t scenario = 0;  // battle.sce
    std::uint64_t map = 0;       // battle.map
};

// The check the block keeps of a file's bytes.
std::uint64_t savedFileCheck(std::span<const std::uint8_t> bytes);

// The block follows the computer opponent's, the last of the battle state:
//   "data/xml" (8 bytes), int32 count, count x (string file, uint64 fingerprint),
//   uint64 check of the file's bytes before the block, uint64 check of battle.sce,
//   uint64 check of battle.map, uint64 check of the block's bytes before it,
//   int32 the bytes of the block up to here, "data/xml" (8 bytes).
// The fingerprints are FNV-1a, as the data files' are; the checks XXH3 (contentCheck),
// which a save and its read-back take of all three files for little. Earlier saves wrote
// the block with two FNV-1a checks (of the file's records and of itself) or with none; the
// bytes after the fingerprints say which. Its size and closing tag end the file, so that a
// reader finds it from the end even when what comes before it no longer reads with the
// data in data/xml, and the checks tell a file damaged since its save from one made with
// other data.
void writeDataFingerprint(platform::BinaryWriter& out, const DataFingerprint& fingerprint,
                          const OtherFileChecks& others);

// Reads past the block where the battle state's read has come to it. The end of the file
// there is a save made before the block was kept; bytes that are not the block are left
// for the caller to refuse. A block cut short or damaged is refused.
void readDataFingerprint(platform::BinaryReader& in);

// The bytes the block takes at the end of a battle file, by its size and closing tag; 0
// for a file that does not end with one.
std::size_t dataFingerprintSize(const platform::BinaryReader& file);

// What the end of a battle file says of the data it was made with and of the three files.
struct DataOfSave {
    // The fingerprint the file ends with; nothing for a file saved before it was kept, or
    // whose block has lost the close that finds it.
    std::optional<DataFingerprint> madeWith;
    // A file whose check in the block fails: not as its save wrote it, whatever the data
    // and whatever its values. Saves that kept no check of a file never say so of it.
    bool recordsDamaged = false;   // battle.sav's bytes before the block
    bool scenarioDamaged = false;  // battle.sce
    bool mapDamaged = false;       // battle.map
    // The block's opening lies near the file's end without a close, which its read in its
    // place refuses.
    bool closeLost = false;

    // A file is damaged whatever the data.
    bool damaged() const { return recordsDamaged || scenarioDamaged || mapDamaged || closeLost; }
};

// Read from the end of battle.sav before the rest, with the checks of battle.sce's and
// battle.map's bytes. A block found there that does not hold what it says is refused at
// once (SavedBattleError), named.
DataOfSave dataOfSave(const platform::BinaryReader& state, std::span<const std::uint8_t> scenario,
                      std::span<const std::uint8_t> map);
