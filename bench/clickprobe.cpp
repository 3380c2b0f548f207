// Times a click in the real editor on an X server, from the button's press to the moment the
// screen shows its effect: the pointer is put on (X, Y), a rectangle of the screen is read,
// then a left click is sent through the XTEST extension and the rectangle is read again and
// again until it differs.
//
//   clickprobe X Y LEFT TOP RIGHT BOTTOM [TIMEOUT_MS]
//
// Prints the milliseconds from the press to the changed pixels, or "timeout"; exits 1 then.
// The rectangle is inclusive, in screen pixels. libXtst is loaded at run time, so only its
// shared library is needed, not its headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <thread>
#include <vector>

namespace {

using FakeButton = int (*)(Display*, unsigned int, Bool, unsigned long);

std::vector<unsigned long> ReadRect(Display* pDisplay, int l, int t, int w, int h)
{
    std::vector<unsigned long> pixels;
    XImage* pImage = XGetImage(pDisplay, DefaultRootWindow(pDisplay), l, t, unsigned(w), unsigned(h), AllPlanes,
                               ZPixmap);
    if (!pImage)
        return pixels;
    pixels.reserve(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels.push_back(XGetPixel(pImage, x, y));
    XDestroyImage(pImage);
    return pixels;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 7) {
        std::fprintf(stderr, "usage: clickprobe X Y LEFT TOP RIGHT BOTTOM [TIMEOUT_MS]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const int l = std::atoi(argv[3]), t = std::atoi(argv[4]);
    const int w = std::atoi(argv[5]) - l + 1, h = std::atoi(argv[6]) - t + 1;
    const int nTimeoutMs = argc > 7 ? std::atoi(argv[7]) : 10000;

    void* pXtst = dlopen("libXtst.so.6", RTLD_NOW);
    auto fakeButton = pXtst ? reinterpret_cast<FakeButton>(dlsym(pXtst, "XTestFakeButtonEvent")) : nullptr;
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!fakeButton || !pDisplay || w <= 0 || h <= 0) {
        std::fprintf(stderr, "clickprobe: no display, no XTEST or an empty rectangle\n");
        return 2;
    }

    XWarpPointer(pDisplay, None, DefaultRootWindow(pDisplay), 0, 0, 0, 0, x, y);
    XSync(pDisplay, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const std::vector<unsigned long> before = ReadRect(pDisplay, l, t, w, h);

    const auto t0 = std::chrono::steady_clock::now();
    fakeButton(pDisplay, 1, True, CurrentTime);
    fakeButton(pDisplay, 1, False, CurrentTime);
    XFlush(pDisplay);
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        const double dMs = std::chrono::duration<double, std::milli>(now - t0).count();
        if (ReadRect(pDisplay, l, t, w, h) != before) {
            std::printf("%.1f\n", dMs);
            return 0;
        }
        if (dMs > nTimeoutMs) {
            std::printf("timeout\n");
            return 1;
        }
    }
}
