// The fuzzers' properties linked with exactly the libraries the fuzzers link, so that a test can
// hold that set to the gunsight library (without the framework's document) in every build, not
// only in the fuzzing build. Runs both checks once on a small input.

#include "gstchecks.h"

#include <cstdio>

int main()
{
    const std::string strRoundTrip = CheckGstRoundTrip("1\r\n1,2,3,4\r\n");
    const std::string strBuild = CheckBuildOps("addline 1 2 3 4\n", {});
    if (!strRoundTrip.empty() || !strBuild.empty()) {
        std::fprintf(stderr, "%s%s\n", strRoundTrip.c_str(), strBuild.c_str());
        return 1;
    }
    return 0;
}
