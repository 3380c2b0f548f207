// Times an input in the real editor on an X server, from the event to the moment the screen
// shows its effect: a rectangle of the screen is read, then the event is sent through the XTEST
// extension and the rectangle is read again and again until it differs.
//
//   clickprobe X Y LEFT TOP RIGHT BOTTOM [TIMEOUT_MS]
//       a left click on (X, Y), timed from the press
//   clickprobe release X1 Y1 X2 Y2 LEFT TOP RIGHT BOTTOM [TIMEOUT_MS]
//       a left-button drag from (X1, Y1) to (X2, Y2) in small moves; once the rectangle has
//       stopped changing, the button is let go, timed from the release
//   clickprobe key KEYSYM LEFT TOP RIGHT BOTTOM [TIMEOUT_MS]
//       a key with Ctrl held (KEYSYM as X names it: z, y, Delete), timed from the key's press
//   clickprobe find RRGGBB LEFT TOP RIGHT BOTTOM
//       prints "X Y", the middle of the pixels of that colour in the rectangle; exits 1 when
//       there are none
//
// Prints the milliseconds from the event to the last change of the pixels (once they have stayed
// the same for 150 ms), or "timeout"; exits 1 then.
// Rectangles are inclusive, in screen pixels. libXtst is loaded at run time, so only its shared
// library is needed, not its headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using FakeButton = int (*)(Display*, unsigned int, Bool, unsigned long);
using FakeMotion = int (*)(Display*, int, int, int, unsigned long);
using FakeKey = int (*)(Display*, unsigned int, Bool, unsigned long);

struct CRect {
    int l = 0, t = 0, w = 0, h = 0;
};

CRect RectOf(char** argv)
{
    const int l = std::atoi(argv[0]), t = std::atoi(argv[1]);
    return {l, t, std::atoi(argv[2]) - l + 1, std::atoi(argv[3]) - t + 1};
}

std::vector<unsigned long> ReadRect(Display* pDisplay, const CRect& rc)
{
    std::vector<unsigned long> pixels;
    XImage* pImage = XGetImage(pDisplay, DefaultRootWindow(pDisplay), rc.l, rc.t, unsigned(rc.w), unsigned(rc.h),
                               AllPlanes, ZPixmap);
    if (!pImage)
        return pixels;
    pixels.reserve(std::size_t(rc.w) * std::size_t(rc.h));
    for (int y = 0; y < rc.h; ++y)
        for (int x = 0; x < rc.w; ++x)
            pixels.push_back(XGetPixel(pImage, x, y));
    XDestroyImage(pImage);
    return pixels;
}

double MsSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Reads the rectangle until it differs from before, and on until it has stayed the same for
// kQuietMs: an effect shown in more than one paint counts until its last. Prints the time from
// t0 to the last change.
int WaitForChange(Display* pDisplay, const CRect& rc, const std::vector<unsigned long>& before,
                  std::chrono::steady_clock::time_point t0, int nTimeoutMs)
{
    constexpr double kQuietMs = 150;
    std::vector<unsigned long> last = before;
    double dLastChangeMs = -1;
    for (;;) {
        const double dMs = MsSince(t0);
        std::vector<unsigned long> now = ReadRect(pDisplay, rc);
        if (now != last) {
            dLastChangeMs = dMs;
            last = std::move(now);
        } else if (dLastChangeMs >= 0 && dMs - dLastChangeMs > kQuietMs) {
            std::printf("%.1f\n", dLastChangeMs);
            return 0;
        }
        if (dMs > nTimeoutMs) {
            std::printf("timeout\n");
            return 1;
        }
    }
}

// The rectangle once it has shown the same pixels for nQuietMs (at most nTimeoutMs in all).
std::vector<unsigned long> ReadSettled(Display* pDisplay, const CRect& rc, int nQuietMs, int nTimeoutMs)
{
    const auto tStart = std::chrono::steady_clock::now();
    std::vector<unsigned long> last = ReadRect(pDisplay, rc);
    auto tSame = std::chrono::steady_clock::now();
    while (MsSince(tSame) < nQuietMs && MsSince(tStart) < nTimeoutMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::vector<unsigned long> now = ReadRect(pDisplay, rc);
        if (now != last) {
            last = std::move(now);
            tSame = std::chrono::steady_clock::now();
        }
    }
    return last;
}

int Find(Display* pDisplay, const char* pszColour, const CRect& rc)
{
    const unsigned long nColour = std::strtoul(pszColour, nullptr, 16);
    const std::vector<unsigned long> pixels = ReadRect(pDisplay, rc);
    long long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < rc.h; ++y)
        for (int x = 0; x < rc.w; ++x)
            if ((pixels[std::size_t(y) * std::size_t(rc.w) + std::size_t(x)] & 0xFFFFFF) == nColour)
                sx += x, sy += y, ++n;
    if (n == 0)
        return 1;
    std::printf("%lld %lld\n", rc.l + sx / n, rc.t + sy / n);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string strMode = argc > 1 ? argv[1] : "";
    const bool bRelease = strMode == "release", bKey = strMode == "key", bFind = strMode == "find";
    const int nRectAt = bRelease ? 6 : 3;  // where the rectangle's arguments begin
    if (argc < nRectAt + 4) {
        std::fprintf(stderr, "usage: clickprobe X Y LEFT TOP RIGHT BOTTOM [TIMEOUT_MS]\n"
                             "       clickprobe release X1 Y1 X2 Y2 LEFT TOP RIGHT BOTTOM [TIMEOUT_MS]\n"
                             "       clickprobe key KEYSYM LEFT TOP RIGHT BOTTOM [TIMEOUT_MS]\n"
                             "       clickprobe find RRGGBB LEFT TOP RIGHT BOTTOM\n");
        return 2;
    }
    const CRect rc = RectOf(argv + nRectAt);
    const int nTimeoutMs = argc > nRectAt + 4 ? std::atoi(argv[nRectAt + 4]) : 10000;

    void* pXtst = dlopen("libXtst.so.6", RTLD_NOW);
    auto fakeButton = pXtst ? reinterpret_cast<FakeButton>(dlsym(pXtst, "XTestFakeButtonEvent")) : nullptr;
    auto fakeMotion = pXtst ? reinterpret_cast<FakeMotion>(dlsym(pXtst, "XTestFakeMotionEvent")) : nullptr;
    auto fakeKey = pXtst ? reinterpret_cast<FakeKey>(dlsym(pXtst, "XTestFakeKeyEvent")) : nullptr;
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!fakeButton || !fakeMotion || !fakeKey || !pDisplay || rc.w <= 0 || rc.h <= 0) {
        std::fprintf(stderr, "clickprobe: no display, no XTEST or an empty rectangle\n");
        return 2;
    }
    if (bFind)
        return Find(pDisplay, argv[2], rc);

    if (bKey) {
        const KeySym sym = XStringToKeysym(argv[2]);
        const unsigned nKey = sym != NoSymbol ? XKeysymToKeycode(pDisplay, sym) : 0;
        const unsigned nCtrl = XKeysymToKeycode(pDisplay, XK_Control_L);
        if (nKey == 0 || nCtrl == 0) {
            std::fprintf(stderr, "clickprobe: no key for '%s'\n", argv[2]);
            return 2;
        }
        const std::vector<unsigned long> before = ReadRect(pDisplay, rc);
        fakeKey(pDisplay, nCtrl, True, CurrentTime);
        XSync(pDisplay, False);
        const auto t0 = std::chrono::steady_clock::now();
        fakeKey(pDisplay, nKey, True, CurrentTime);
        fakeKey(pDisplay, nKey, False, CurrentTime);
        fakeKey(pDisplay, nCtrl, False, CurrentTime);
        XFlush(pDisplay);
        return WaitForChange(pDisplay, rc, before, t0, nTimeoutMs);
    }

    const int nScreen = DefaultScreen(pDisplay);
    const int x = std::atoi(argv[bRelease ? 2 : 1]), y = std::atoi(argv[bRelease ? 3 : 2]);
    fakeMotion(pDisplay, nScreen, x, y, CurrentTime);
    XSync(pDisplay, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    if (!bRelease) {
        const std::vector<unsigned long> before = ReadRect(pDisplay, rc);
        const auto t0 = std::chrono::steady_clock::now();
        fakeButton(pDisplay, 1, True, CurrentTime);
        fakeButton(pDisplay, 1, False, CurrentTime);
        XFlush(pDisplay);
        return WaitForChange(pDisplay, rc, before, t0, nTimeoutMs);
    }

    // The drag: pressed, moved in steps of a few pixels as a hand moves, then left alone until
    // the band on the screen is still.
    const int x2 = std::atoi(argv[4]), y2 = std::atoi(argv[5]);
    fakeButton(pDisplay, 1, True, CurrentTime);
    XSync(pDisplay, False);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        fakeMotion(pDisplay, nScreen, x + (x2 - x) * i / kSteps, y + (y2 - y) * i / kSteps, CurrentTime);
        XSync(pDisplay, False);
    }
    const std::vector<unsigned long> before = ReadSettled(pDisplay, rc, 300, nTimeoutMs);
    const auto t0 = std::chrono::steady_clock::now();
    fakeButton(pDisplay, 1, False, CurrentTime);
    XFlush(pDisplay);
    return WaitForChange(pDisplay, rc, before, t0, nTimeoutMs);
}
