// battle.sav's last block: the fingerprint of the data in data/xml that the battle was made with and the checks that tell a damaged file, found from the file's end before the rest is read.
#pragma once

#include "database/data_fingerprint.h"
#include "platform/binary_io.h"

#include <cstddef>
#include <optional>

// The block follows the computer opponent's, the last of the battle state:
//   "data/xml" (8 bytes), int32 count, count x (string file, uint64 fingerprint),
//   uint64 check of the file's bytes before the block, uint64 check of the block's bytes
//   before it, int32 the bytes of the block up to here, "data/xml" (8 bytes).
// The checks are FNV-1a, as the fingerprints are; a block written before they were kept
// has none, and its size says so. Its size and closing tag end the file, so that a reader
// finds it from the end even when what comes before it no longer reads with the data in
// data/xml, and the checks tell a file damaged since its save from one made with other
// data.
void writeDataFingerprint(platform::BinaryWriter& out, const DataFingerprint& fingerprint);

// Reads past the block where the battle state's read has come to it. The end of the file
// there is a save made before the block was kept; bytes that are not the block are left
// for the caller to refuse. A block cut short or damaged is refused.
void readDataFingerprint(platform::BinaryReader& in);

// The bytes the block takes at the end of a battle file, by its size and closing tag; 0
// for a file that does not end with one.
std::size_t dataFingerprintSize(const platform::BinaryReader& file);

// What the end of a battle file says of the data it was made with.
struct DataOfSave {
    // The fingerprint the file ends with; nothing for a file saved before it was kept, or
    // whose block has lost the close that finds it.
    std::optional<DataFingerprint> madeWith;
    // The file's records are not those the block's check was taken of: not as its save
    // wrote them, whatever the data and whatever their values.
    bool recordsDamaged = false;
    // The block's opening lies near the file's end without a close, which its read in its
    // place refuses.
    bool closeLost = false;

    // The file is damaged whatever the data.
    bool damaged() const { return recordsDamaged || closeLost; }
};

// Read from the end of a battle file before the rest. A block found there that does not
// hold what it says is refused at once (SavedBattleError), named.
DataOfSave dataOfSave(const platform::BinaryReader& file);
