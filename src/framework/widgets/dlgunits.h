#pragma once
// Measures a dialog template without making it: a horizontal dialog unit is a quarter of the
// dialog font's average character width and a vertical unit an eighth of its height; a position
// and a size are each rounded to the nearest pixel, like the platform the templates were drawn
// on. Qt Gui only, so that a program without widgets can place what the dialog would show.

#include "framework/widgets/dlgtemplate.h"

#include <QFont>
#include <QRect>
#include <QSize>

class CDialogUnits {
public:
    explicit CDialogUnits(const CDialogTemplate& tmpl);
    // With the given base units in place of the font's: the same layout on every system.
    CDialogUnits(const CDialogTemplate& tmpl, QSize baseUnits);

    // The base units of the font the templates were drawn in, MS Sans Serif 8 at 96 dots an inch,
    // as Windows measures it: 6 x 13 pixels.
    static QSize TemplateFontBaseUnits() { return QSize(6, 13); }

    // The font named by the template, with the platform's sans serif standing in for the
    // fonts the templates were written for.
    const QFont& GetFont() const { return m_font; }
    // Average character width and height of that font, in pixels.
    QSize GetBaseUnits() const { return m_baseUnits; }

    QRect MapDialogRect(int x, int y, int cx, int cy) const;
    QSize GetClientSize() const;

protected:
    const CDialogTemplate& m_tmpl;

private:
    QFont m_font;
    QSize m_baseUnits;
};

// a * b / c rounded to the nearest integer, halves away from zero.
int AfxMulDiv(int a, int b, int c);
