#include "sio/JsonAllocator.h"

namespace sio::detail {

namespace {

// Frees a thread's lists when the thread ends; blocks given back after that
// (by values destroyed later, statics of the main thread among them) are
// freed at once.
struct CacheOwner {
    ~CacheOwner()
    {
        BlockCache &cache = tlsBlockCache;
        cache.state = BlockCache::Closed;
        for (std::size_t cls = 0; cls < BlockCache::kClasses; ++cls) {
            void *block = cache.heads[cls];
            while (block) {
                void *next = *static_cast<void **>(block);
                std::free(block);
                block = next;
            }
            cache.heads[cls] = nullptr;
            cache.counts[cls] = 0;
        }
    }
};

} // namespace

void cacheBlockSlow(void *block, std::size_t cls) noexcept
{
    thread_local CacheOwner owner;
    (void)owner;
    BlockCache &cache = tlsBlockCache;
    cache.state = BlockCache::Active;
    *static_cast<void **>(block) = cache.heads[cls];
    cache.heads[cls] = block;
    ++cache.counts[cls];
}

void throwBadAlloc()
{
    throw std::bad_alloc();
}

} // namespace sio::detail
