#pragma once
// The state of the lock keys, where the window system tells it.

struct CLockKeyState {
    bool bCaps = false;
    bool bNum = false;
    bool bScroll = false;
};

// False when the platform gives no way to read the keyboard's indicators (the panes then stay
// blank).
bool AfxGetLockKeyState(CLockKeyState& state);
