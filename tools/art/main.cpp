// kestrova-art [FOLDER]: draws every picture of the program into FOLDER (by default the
// source tree's src/res/images) and lists what it wrote.
#include "art.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// Draws each picture in turn, writes it into one existing folder and prints a line for it. The two
// save functions report a failed write on stderr and set this flag, so the remaining pictures are
// still attempted. main() turns the flag into the exit status at the end.
bool g_bFailed = false;

void save(const QImage& image, const QDir& dir, const QString& name, const char* format)
{
    const QString path = dir.filePath(name);
    if (!image.save(path, format)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        g_bFailed = true;
        return;
    }
    // Reports the palette size for indexed images, which shows how many colours quantize() really
    // used.
    std::printf("%-28s %4d x %-4d %s\n", qPrintable(name), image.width(), image.height(),
                image.format() == QImage::Format_Indexed8 ? qPrintable(QString("%1 colours").arg(image.colorCount()))
                                                          : "true colour");
}

void saveText(const QString& text, const QDir& dir, const QString& name)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(file.fileName()));
        g_bFailed = true;
        return;
    }
    std::printf("%-28s scalable\n", qPrintable(name));
}

}  // namespace

int main(int argc, char* argv[])
{
    // Without an argument the pictures go into the current directory. The folder is not created if
    // it is missing.
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    if (!dir.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", qPrintable(dir.path()));
        return 1;
    }

    save(art::drawToolBar(), dir, "toolbar.bmp", "BMP");
    save(art::quantize(art::drawAboutSight(), 256), dir, "about.bmp", "BMP");
    save(art::quantize(art::drawReflectorGlass(), 256), dir, "warbirds.bmp", "BMP");
    // These sizes reach each form of the main icon: no letters up to 24, 5-high letters at 32 and
    // 40, 7-high letters at 48 and 64, and scaled strokes above.
    for (int size : {16, 20, 24, 32, 40, 48, 64, 128, 256}) {
        save(art::drawMainIcon(size), dir, QString("kestrova-%1.png").arg(size), "PNG");
        save(art::drawDocumentIcon(size), dir, QString("kestrova-document-%1.png").arg(size), "PNG");
    }
    save(art::drawSetupSide(), dir, "setup-side.bmp", "BMP");
    saveText(art::mainIconSvg(), dir, "kestrova.svg");
    saveText(art::documentIconSvg(), dir, "kestrova-document.svg");
    return g_bFailed ? 1 : 0;
}
