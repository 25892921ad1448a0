// A 64-bit fingerprint of a run of bytes (FNV-1a), for telling one content from another.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

// Two contents with the same fingerprint are taken to be the same.
std::uint64_t contentHash(std::span<const std::uint8_t> bytes);

}  // namespace platform
