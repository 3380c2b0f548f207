#pragma once
// Lays a dialog template out as widgets. A horizontal dialog unit is a quarter of the dialog
// font's average character width and a vertical unit an eighth of its height; a position and a
// size are each rounded to the nearest pixel, like the platform the templates were drawn on.

#include "framework/widgets/dlgtemplate.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <map>

class QWidget;

class CDialogBuilder {
public:
    explicit CDialogBuilder(const CDialogTemplate& tmpl);

    // The font named by the template, with the platform's sans serif standing in for the
    // fonts the templates were written for.
    const QFont& GetFont() const { return m_font; }
    // Average character width and height of that font, in pixels.
    QSize GetBaseUnits() const { return m_baseUnits; }

    QRect MapDialogRect(int x, int y, int cx, int cy) const;
    QSize GetClientSize() const;

    // Creates the template's controls as children of pHost, in tab order, and gives pHost the
    // dialog font. Returns the controls by id (those with id -1 are left out).
    std::map<int, QWidget*> Build(QWidget* pHost) const;

private:
    QWidget* CreateItem(const CDlgItemTemplate& item, QWidget* pHost) const;

    const CDialogTemplate& m_tmpl;
    QFont m_font;
    QSize m_baseUnits;
};

// a * b / c rounded to the nearest integer, halves away from zero.
int AfxMulDiv(int a, int b, int c);
