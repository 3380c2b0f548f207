#pragma once
// Loading a tool-bar resource: the button images cut from the resource's bitmap strip with its
// four grey roles mapped to the button colours of the palette, one action per button.

#include <QImage>
#include <QPalette>

class CFrameWnd;
class QToolBar;

// Replaces black, dark grey (128,128,128), light grey (192,192,192) and white by the palette's
// button text, shadow, face and highlight colours; other colours stay.
QImage AfxLoadSysColorBitmap(const QImage& bitmap, const QPalette& palette);

// Fills the bar with the buttons of tool-bar resource nIDResource, in order, each the frame's
// action for its command with its image, at the resource's button size. The colour-mapped
// strip goes to *pStrip. False when the layout or its bitmap is missing.
bool AfxLoadToolBar(CFrameWnd& frame, QToolBar& bar, unsigned nIDResource, QImage* pStrip = nullptr);

// Maps the resource's strip to the bar's palette as it is now and gives each button's action
// its image again: what a change of the system colours needs. False as AfxLoadToolBar.
bool AfxSetToolBarImages(CFrameWnd& frame, const QToolBar& bar, unsigned nIDResource, QImage* pStrip = nullptr);
