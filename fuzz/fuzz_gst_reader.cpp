// Any bytes as a .gst file: read as the editor's Open reads, written back, read again. Besides
// the properties of CheckGstRoundTrip, the memory that opening and writing back take at their
// peak must stay within a small multiple of the input's size.

#include "gstchecks.h"

#include <sanitizer/allocator_interface.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
// A one-byte line can make a segment: 24 bytes in the document, half as much again while its
// array grows, and about 10 in the written text.
constexpr std::size_t kBytesPerInputByte = 48;
constexpr std::size_t kFixedAllowance = 256 * 1024;

bool g_bCounting = false;
std::int64_t g_nLive = 0;
std::int64_t g_nPeak = 0;

void OnMalloc(const volatile void*, std::size_t nSize)
{
    if (!g_bCounting)
        return;
    g_nLive += std::int64_t(nSize);
    if (g_nLive > g_nPeak)
        g_nPeak = g_nLive;
}

void OnFree(const volatile void* p)
{
    if (g_bCounting && p)
        g_nLive -= std::int64_t(__sanitizer_get_allocated_size(const_cast<const void*>(p)));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    g_nLive = g_nPeak = 0;
    g_bCounting = true;
    const std::string strError = CheckGstRoundTrip(std::string_view(reinterpret_cast<const char*>(pData), nSize),
                                                   [] { g_bCounting = false; });
    g_bCounting = false;
    if (!strError.empty()) {
        std::fprintf(stderr, "gst round trip: %s\n", strError.c_str());
        std::abort();
    }
    const std::size_t nAllowed = kFixedAllowance + kBytesPerInputByte * nSize;
    if (std::size_t(g_nPeak) > nAllowed) {
        std::fprintf(stderr, "gst round trip: %lld bytes at the peak for %zu bytes of input\n", (long long)g_nPeak,
                     nSize);
        std::abort();
    }
    return 0;
}
