// The FNV-1a fingerprint and the XXH3 check of a run of bytes.
#include "platform/content_hash.h"

#include <xxhash.h>

namespace platform {

std::uint64_t contentHash(std::span<const std::uint8_t> bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const std::uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::uint64_t contentCheck(std::span<const std::uint8_t> bytes)
{
    return XXH3_64bits(bytes.data(), bytes.size());
}

}  // namespace platform
