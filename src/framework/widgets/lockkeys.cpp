/*
 * Reads the Caps, Num and Scroll Lock lights into the caller's structure, through Xkb on X11 or
 * GetKeyState on Windows, and leaves the structure untouched when it returns false.
 */
#include "framework/widgets/lockkeys.h"

#include <QGuiApplication>

#ifdef KESTROVA_HAVE_X11
#include <X11/XKBlib.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

bool AfxGetLockKeyState(CLockKeyState& state)
{
#ifdef KESTROVA_HAVE_X11
    // Null before the application object exists or when Qt does not run on X11. The display
    // belongs to Qt and is not closed here.
    auto* pX11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* pDisplay = pX11 ? pX11->display() : nullptr;
    if (!pDisplay)
        return false;
    const auto isOn = [pDisplay](const char* pszName) {
        Bool bOn = False;
        const Atom atom = XInternAtom(pDisplay, pszName, True);
        // A name the server has never interned gives None and counts as off.
        return atom != None && XkbGetNamedIndicator(pDisplay, atom, nullptr, &bOn, nullptr, nullptr) && bOn;
    };
    state.bCaps = isOn("Caps Lock");
    state.bNum = isOn("Num Lock");
    state.bScroll = isOn("Scroll Lock");
    return true;
#elif defined(Q_OS_WIN)
    // The low bit of a toggle key's state is its light.
    state.bCaps = (::GetKeyState(VK_CAPITAL) & 1) != 0;
    state.bNum = (::GetKeyState(VK_NUMLOCK) & 1) != 0;
    state.bScroll = (::GetKeyState(VK_SCROLL) & 1) != 0;
    return true;
#else
    (void)state;
    return false;
#endif
}
