#pragma once
// The flat tool bar floating: a small tool window of its own. A caption along its top shows the
// bar's title and a close box, and dragging the caption moves the window and docks it again on
// any side (the caption is then what Qt drags the bar by, as the grip is while docked). Its
// buttons wrap into rows, and dragging the window's right, bottom or top edge reshapes it (width
// picks the columns, height the rows). Docked again, it is one row or one column as before.
//
// A palette belongs to one CToolBarEx, which hands it every event first (Event) and has it paint
// the caption. While the bar is docked the palette leaves everything to the bar.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class CToolBarEx;
class QEvent;
class QMouseEvent;
class QPainter;
class QToolBar;
class QWidget;

// Qt's tool bar layout already wraps its buttons into rows in the mode it shows its extension
// popup in. That mode is switched by the layout's slot setExpanded(bool), reached by name since
// the layout class is not public; this is the one place that calls it. False when the bar's
// layout has no such slot: a floating bar then stays one row.
bool SetToolBarLayoutExpanded(QToolBar& bar, bool bExpanded);

class CFloatingPalette {
public:
    // How far in from the window's edge a press starts reshaping it.
    static constexpr int kResizeEdge = 4;
    // The caption's height.
    static constexpr int kCaptionHeight = 16;

    explicit CFloatingPalette(CToolBarEx& bar);

    // The shape whose rows fit a width (as many buttons a row as fit, at least one), and the one
    // whose height comes nearest to a height (the wider on a tie). Both fit the buttons exactly.
    QSize SizeForWidth(int nWidth) const;
    QSize SizeForHeight(int nHeight) const;

    // The caption's height, the whole caption, the close box at its right and the part that drags
    // the window: the caption less the close box and the reshaping edges. Zero and empty while
    // the bar is docked.
    int CaptionHeight() const;
    QRect CaptionRect() const;
    QRect CloseBoxRect() const;
    QRect CaptionDragRect() const;

    // Whether pWidget is the last shown item of its row.
    bool EndsRow(const QWidget* pWidget) const;

    // The palette's share of the bar's events: its result when the palette has answered the
    // event (Qt's tool bar included, where it still has a part), nothing when the event is left
    // to the bar.
    std::optional<bool> Event(QEvent* pEvent);

    // The bar left its dock or docked again.
    void OnTopLevelChanged(bool bFloating);

    // The caption and its close box, in the bar's button colours.
    void PaintCaption(QPainter& dc, const QColor& crFace, const QColor& crHighlight, const QColor& crShadow) const;

private:
    void SetWrapped(bool bWrapped);
    void KeepShape();
    QSize FlowSize(int nSpace) const;
    int FlowExtra() const;
    Qt::Edges ResizeEdgesAt(const QPoint& point) const;
    void UpdateResizeCursor(const QPoint& point);
    bool OnResizeMouse(QMouseEvent* pEvent);
    void PlaceBelowCaption();
    bool OnCloseBoxMouse(QMouseEvent* pEvent);

    CToolBarEx& m_bar;

    // The buttons wrap into rows, the width the user last gave the palette (0 before the first
    // reshape: one row), and the edges of a reshape in progress with where it began.
    bool m_bWrapped = false;
    int m_nFloatingWidth = 0;
    Qt::Edges m_resizeEdges;
    QPoint m_ptResizeStart;
    QRect m_rcResizeStart;

    // A press on the close box, and whether the pointer is still on it.
    bool m_bCloseTracking = false;
    bool m_bCloseDown = false;
    QFont m_fontTitle;
};
