// Finds the editor's drawing frame on the X screen, so the end-to-end run can aim its pointer
// events at it without hard-coding the heights of the menu bar and tool bar.
//
//   screenprobe frame   prints "left top right bottom" (inclusive pixels, screen coordinates) of
//                       the largest rectangle outlined by one-pixel pure black lines whose
//                       outside neighbours are not black; exits 1 when there is none.
//   screenprobe count RRGGBB LEFT TOP RIGHT BOTTOM
//                       prints how many pixels of that colour the inclusive rectangle holds.
//   screenprobe digest LEFT TOP RIGHT BOTTOM
//                       prints a checksum of the inclusive rectangle's pixels, so that two
//                       windows can be seen to show the same text there.
//   screenprobe close WINDOW
//                       asks the window to close as a window manager would (WM_DELETE_WINDOW),
//                       which xdotool of Debian 12 cannot do.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <X11/Xlib.h>

namespace {

bool IsBlack(const QImage& image, int x, int y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return false;
    return (image.pixel(x, y) & 0xFFFFFF) == 0;
}

struct Frame {
    int left = 0, top = 0, right = -1, bottom = -1;
    long long Area() const { return static_cast<long long>(right - left + 1) * (bottom - top + 1); }
};

// A frame corner is a black pixel with no black to its left or above; the outline must then
// close on all four sides. The picture inside the frame has dark edges, which is why the
// outside neighbours, not the inside ones, decide.
bool FrameAt(const QImage& image, int x, int y, Frame& frame)
{
    if (!IsBlack(image, x, y) || IsBlack(image, x - 1, y) || IsBlack(image, x, y - 1))
        return false;
    int right = x;
    while (IsBlack(image, right + 1, y))
        ++right;
    int bottom = y;
    while (IsBlack(image, x, bottom + 1))
        ++bottom;
    constexpr int kMinSide = 40;
    if (right - x < kMinSide || bottom - y < kMinSide || IsBlack(image, x + 1, y + 1))
        return false;
    for (int yy = y; yy <= bottom; ++yy)
        if (!IsBlack(image, right, yy) || IsBlack(image, right + 1, yy) || IsBlack(image, x - 1, yy))
            return false;
    for (int xx = x; xx <= right; ++xx)
        if (!IsBlack(image, xx, bottom) || IsBlack(image, xx, bottom + 1) || IsBlack(image, xx, y - 1))
            return false;
    frame = {x, y, right, bottom};
    return true;
}

}  // namespace

namespace {

QImage GrabScreen()
{
    QScreen* pScreen = QGuiApplication::primaryScreen();
    if (!pScreen)
        return {};
    return pScreen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

int PrintFrame()
{
    const QImage image = GrabScreen();
    Frame best;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            Frame frame;
            if (FrameAt(image, x, y, frame) && frame.Area() > best.Area())
                best = frame;
        }
    if (best.Area() <= 0) {
        std::fprintf(stderr, "screenprobe: no black frame on the screen\n");
        return 1;
    }
    std::printf("%d %d %d %d\n", best.left, best.top, best.right, best.bottom);
    return 0;
}

int PrintCount(char** argv)
{
    const QRgb colour = static_cast<QRgb>(std::strtoul(argv[0], nullptr, 16)) & 0xFFFFFF;
    const int left = std::atoi(argv[1]), top = std::atoi(argv[2]);
    const int right = std::atoi(argv[3]), bottom = std::atoi(argv[4]);
    const QImage image = GrabScreen();
    long count = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (image.valid(x, y) && (image.pixel(x, y) & 0xFFFFFF) == colour)
                ++count;
    std::printf("%ld\n", count);
    return 0;
}

int PrintDigest(char** argv)
{
    const int left = std::atoi(argv[0]), top = std::atoi(argv[1]);
    const int right = std::atoi(argv[2]), bottom = std::atoi(argv[3]);
    const QImage image = GrabScreen();
    unsigned long long hash = 1469598103934665603ULL;  // FNV-1a over the pixels, row by row
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            hash ^= image.valid(x, y) ? (image.pixel(x, y) & 0xFFFFFF) : 0x1000000;
            hash *= 1099511628211ULL;
        }
    std::printf("%016llx\n", hash);
    return 0;
}

int CloseWindow(const char* pszWindow)
{
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay) {
        std::fprintf(stderr, "screenprobe: cannot open the display\n");
        return 2;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(std::strtoul(pszWindow, nullptr, 0));
    event.xclient.message_type = XInternAtom(pDisplay, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(pDisplay, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(pDisplay, event.xclient.window, False, NoEventMask, &event);
    XSync(pDisplay, False);
    XCloseDisplay(pDisplay);
    return sent ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "close") == 0)
        return CloseWindow(argv[2]);
    const bool bFrame = argc == 2 && std::strcmp(argv[1], "frame") == 0;
    const bool bCount = argc == 7 && std::strcmp(argv[1], "count") == 0;
    const bool bDigest = argc == 6 && std::strcmp(argv[1], "digest") == 0;
    if (!bFrame && !bCount && !bDigest) {
        std::fprintf(stderr, "usage: screenprobe frame | count RRGGBB L T R B | digest L T R B | close WINDOW\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    if (bDigest)
        return PrintDigest(argv + 2);
    return bFrame ? PrintFrame() : PrintCount(argv + 2);
}
