// The FNV-1a fingerprint and the XXH3 check of a run of bytes.
#include "platform/content_hash.h"

#include <xxhash.h>
#if defined(__x86_64__) || defined(__i386__)
// XXH3 on the widest vector unit the processor has (SSE2, AVX2, AVX-512), chosen as it
// runs; every one gives the same check.
#include <xxh_x86dispatch.h>
#endif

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
