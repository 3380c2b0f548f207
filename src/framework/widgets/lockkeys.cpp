#include "framework/widgets/lockkeys.h"

#include <QGuiApplication>

#ifdef KESTROVA_HAVE_X11
#include <X11/XKBlib.h>
#endif

bool AfxGetLockKeyState(CLockKeyState& state)
{
#ifdef KESTROVA_HAVE_X11
    auto* pX11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* pDisplay = pX11 ? pX11->display() : nullptr;
    if (!pDisplay)
        return false;
    const auto isOn = [pDisplay](const char* pszName) {
        Bool bOn = False;
        const Atom atom = XInternAtom(pDisplay, pszName, True);
        return atom != None && XkbGetNamedIndicator(pDisplay, atom, nullptr, &bOn, nullptr, nullptr) && bOn;
    };
    state.bCaps = isOn("Caps Lock");
    state.bNum = isOn("Num Lock");
    state.bScroll = isOn("Scroll Lock");
    return true;
#else
    (void)state;
    return false;
#endif
}
