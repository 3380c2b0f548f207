// Any text as the operations of `kestrova-cli build`: parsed, applied to a document (a bounded
// number of them), written and read back. A `read` reads one fixed small gunsight, whatever
// name the input gives: the file system is not the target.

#include "gstchecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <fcntl.h>
#include <unistd.h>

namespace {
std::string g_strReadDir;
std::string g_strReadFile;

constexpr char kSmallGunsight[] = "3\r\n1,2,3,4\r\n5,0,10,0\r\n-10,0,-5,0\r\n"
                                  "! This is a KestrovaV2.6b generated gunsight file.\r\n"
                                  "CIRCLES= 0,LINES_EACH= 0\r\n";
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // In a folder of its own, so that nothing else in /tmp can stand in its way.
    char szDir[] = "/tmp/kestrova-fuzz-XXXXXX";
    if (!mkdtemp(szDir)) {
        std::perror("fuzz_build_ops: cannot make its folder");
        std::abort();
    }
    g_strReadDir = szDir;
    g_strReadFile = g_strReadDir + "/read.gst";
    const int fd = open(g_strReadFile.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0 || write(fd, kSmallGunsight, sizeof kSmallGunsight - 1) != sizeof kSmallGunsight - 1) {
        std::perror("fuzz_build_ops: cannot write its gunsight");
        std::abort();
    }
    close(fd);
    std::atexit([] {
        unlink(g_strReadFile.c_str());
        rmdir(g_strReadDir.c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    const std::string strError = CheckBuildOps(std::string_view(reinterpret_cast<const char*>(pData), nSize),
                                               g_strReadFile);
    if (!strError.empty()) {
        std::fprintf(stderr, "build operations: %s\n", strError.c_str());
        std::abort();
    }
    return 0;
}
