// battle.sav's last block: the fingerprint of the data in data/xml that the battle was made with, found from the file's end before the rest is read.
#pragma once

#include "database/data_fingerprint.h"
#include "platform/binary_io.h"

#include <cstddef>
#include <optional>

// The block follows the computer opponent's, the last of the battle state:
//   "data/xml" (8 bytes), int32 count, count x (string file, uint64 fingerprint),
//   int32 the bytes of the block up to here, "data/xml" (8 bytes).
// Its size and closing tag end the file, so that a reader finds it from the end even when
// what comes before it no longer reads with the data in data/xml.
void writeDataFingerprint(platform::BinaryWriter& out, const DataFingerprint& fingerprint);

// Reads past the block where the battle state's read has come to it. The end of the file
// there is a save made before the block was kept; bytes that do not open the block are
// left for the caller to refuse. A block cut short or damaged is refused.
void readDataFingerprint(platform::BinaryReader& in);

// The bytes the block takes at the end of a battle file, by its size and closing tag; 0
// for a file that does not end with one.
std::size_t dataFingerprintSize(const platform::BinaryReader& file);

// The fingerprint a battle file ends with, whole; nothing for a file without one.
std::optional<DataFingerprint> dataFingerprintOfSave(const platform::BinaryReader& file);
