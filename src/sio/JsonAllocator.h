#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>

namespace sio::detail {

// The storage of Json values: every string, array and object of a Json is a
// block of its own, and an event of a few hundred values takes and gives back
// a few hundred of them. Small blocks go back to a free list of their size on
// the thread that gives them back and are taken from there again, so a steady
// stream of events no longer goes through malloc and free for each one. Each
// list keeps at most kCacheBytes; the rest is freed. A block may be given back
// on another thread than the one that took it (it joins that thread's list).
// Built with AddressSanitizer, every block goes straight to malloc and free so
// that use after free is still caught.
struct BlockCache {
    static constexpr std::size_t kStep = 16;
    static constexpr std::size_t kClasses = 32; // blocks of 16 to 512 bytes
    static constexpr std::size_t kCacheBytes = 64 * 1024;
    enum State : unsigned char { Fresh, Active, Closed };

    void *heads[kClasses];
    unsigned counts[kClasses];
    State state;

    static constexpr unsigned limit(std::size_t cls) { return unsigned(kCacheBytes / ((cls + 1) * kStep)); }
};

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kCacheBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kCacheBlocks = false;
#else
inline constexpr bool kCacheBlocks = true;
#endif
#else
inline constexpr bool kCacheBlocks = true;
#endif

inline constinit thread_local BlockCache tlsBlockCache{};

// Out of line: the first block of a thread (which arranges for the thread's
// lists to be freed when it ends) and blocks given back after that.
void cacheBlockSlow(void *block, std::size_t cls) noexcept;
[[noreturn]] void throwBadAlloc();

inline std::size_t blockClass(std::size_t bytes)
{
    return bytes == 0 ? 0 : (bytes - 1) / BlockCache::kStep;
}

inline void *takeBlock(std::size_t bytes)
{
    const std::size_t cls = blockClass(bytes);
    if (kCacheBlocks && cls < BlockCache::kClasses) {
        BlockCache &cache = tlsBlockCache;
        if (void *block = cache.heads[cls]) {
            cache.heads[cls] = *static_cast<void **>(block);
            --cache.counts[cls];
            return block;
        }
        // Taken at its class's full size, so it can serve any request of it.
        bytes = (cls + 1) * BlockCache::kStep;
    }
    void *block = std::malloc(bytes == 0 ? 1 : bytes);
    if (!block)
        throwBadAlloc();
    return block;
}

inline void giveBackBlock(void *block, std::size_t bytes) noexcept
{
    const std::size_t cls = blockClass(bytes);
    if (kCacheBlocks && cls < BlockCache::kClasses) {
        BlockCache &cache = tlsBlockCache;
        if (cache.state == BlockCache::Active && cache.counts[cls] < BlockCache::limit(cls)) {
            *static_cast<void **>(block) = cache.heads[cls];
            cache.heads[cls] = block;
            ++cache.counts[cls];
            return;
        }
        if (cache.state == BlockCache::Fresh) {
            cacheBlockSlow(block, cls);
            return;
        }
    }
    std::free(block);
}

// The allocator of sio::Json (stateless: all instances are interchangeable).
template <class T>
struct JsonAllocator {
    using value_type = T;
    using is_always_equal = std::true_type;

    JsonAllocator() noexcept = default;
    template <class U>
    JsonAllocator(const JsonAllocator<U> &) noexcept {}

    T *allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throwBadAlloc();
        return static_cast<T *>(takeBlock(n * sizeof(T)));
    }
    void deallocate(T *p, std::size_t n) noexcept { giveBackBlock(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const JsonAllocator<U> &) const noexcept
    {
        return true;
    }
};

} // namespace sio::detail
