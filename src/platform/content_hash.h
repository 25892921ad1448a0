// 64-bit fingerprints of a run of bytes: FNV-1a, for telling one content from another, and XXH3, for checking large files fast.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

// Two contents with the same fingerprint are taken to be the same. FNV-1a, byte at a
// time: the data files' fingerprints and the commit record keep it, so it never changes.
std::uint64_t contentHash(std::span<const std::uint8_t> bytes);

// A check that tells a damaged file from the one written (XXH3, 64 bits): a few bytes
// per instruction, where contentHash takes one byte in several, so a save can check its
// files whole for little.
std::uint64_t contentCheck(std::span<const std::uint8_t> bytes);

}  // namespace platform
