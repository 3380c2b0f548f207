/*
 * Defines malloc, free and their relatives on top of glibc's own __libc_ functions and keeps two
 * process-wide totals. Blocks handed out go through Counted, which raises the live total and, when
 * passed, the peak; blocks given back go through Uncounted. To measure a step, call ResetPeak
 * before it and compare Peak with the Live of that moment.
 */
#include "countingalloc.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <malloc.h>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {
std::atomic<std::int64_t> g_nLive{0};
std::atomic<std::int64_t> g_nPeak{0};

void* Counted(void* p)
{
    if (p) {
        // The usable size, not the requested one: free is given only a pointer and must take off
        // the same number.
        const std::int64_t nSize = std::int64_t(malloc_usable_size(p));
        const std::int64_t nLive = g_nLive.fetch_add(nSize, std::memory_order_relaxed) + nSize;
        std::int64_t nPeak = g_nPeak.load(std::memory_order_relaxed);
        // A failed exchange reloads nPeak, so the loop ends once another thread has stored a peak
        // as high.
        while (nLive > nPeak && !g_nPeak.compare_exchange_weak(nPeak, nLive, std::memory_order_relaxed)) {}
    }
    return p;
}

void Uncounted(void* p)
{
    if (p)
        g_nLive.fetch_sub(std::int64_t(malloc_usable_size(p)), std::memory_order_relaxed);
}
}  // namespace

namespace heap {
std::int64_t Live() { return g_nLive.load(); }
void ResetPeak() { g_nPeak.store(g_nLive.load()); }
std::int64_t Peak() { return g_nPeak.load(); }
}  // namespace heap

extern "C" {
void* malloc(std::size_t n) { return Counted(__libc_malloc(n)); }
void* calloc(std::size_t n, std::size_t size) { return Counted(__libc_calloc(n, size)); }
void free(void* p)
{
    // Before the release, since the block's size can't be read afterwards.
    Uncounted(p);
    __libc_free(p);
}
void* realloc(void* p, std::size_t n)
{
    // The old block is gone once realloc succeeds, whether it moved or not.
    const std::int64_t nOld = p ? std::int64_t(malloc_usable_size(p)) : 0;
    void* pNew = __libc_realloc(p, n);
    if (pNew || n == 0)
        g_nLive.fetch_sub(nOld, std::memory_order_relaxed);
    // The old size is already off: growing 100 usable bytes to 200 adds 100, and the peak doesn't
    // count both blocks.
    return Counted(pNew);
}
void* memalign(std::size_t align, std::size_t n) { return Counted(__libc_memalign(align, n)); }
void* aligned_alloc(std::size_t align, std::size_t n) { return Counted(__libc_memalign(align, n)); }
int posix_memalign(void** pp, std::size_t align, std::size_t n)
{
    void* p = Counted(__libc_memalign(align, n));
    if (!p)
        return ENOMEM;
    *pp = p;
    return 0;
}
void* valloc(std::size_t n) { return Counted(__libc_memalign(4096, n)); }
void* pvalloc(std::size_t n) { return Counted(__libc_memalign(4096, (n + 4095) & ~std::size_t(4095))); }
}
