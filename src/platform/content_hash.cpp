// The FNV-1a fingerprint of a run of bytes.
#include "platform/content_hash.h"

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

}  // namespace platform
