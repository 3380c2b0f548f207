// The child of the crash-safe saving test: builds a large gunsight and says "ready"; on a line
// from standard input it saves the gunsight over TARGET and says "saved", then waits for the end
// of its input. The parent kills it somewhere along the way.
//   kestrova_save_child TARGET SEED

#include "savedocument.h"

#include <QFile>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {
void Say(const char* pszWord)
{
    std::fputs(pszWord, stdout);
    std::fflush(stdout);
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestrova_save_child TARGET SEED\n");
        return 2;
    }
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);  // "ready\n" as it is, not with a CR
#endif
    CKestrovaDoc doc;
    BuildLargeGunsight(doc, std::atoi(argv[2]));
    Say("ready\n");
    char szLine[16];
    if (!std::fgets(szLine, sizeof szLine, stdin))
        return 1;
    if (!doc.WriteGunsight(QFile::decodeName(argv[1])))
        return 1;
    Say("saved\n");
    while (std::fgets(szLine, sizeof szLine, stdin)) {}
    return 0;
}
