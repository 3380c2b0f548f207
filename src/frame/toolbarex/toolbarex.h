#pragma once
// The main frame's tool bar, drawn flat: no border on a button until the pointer rests on it,
// raised under the pointer, sunken on a lighter background when checked, embossed images when
// disabled, etched separators and a two-ridge grip at the leading edge while docked.
//
// Qt's tool bar keeps the buttons (one QToolButton per action), their layout, docking,
// floating, tool-tips and status tips; this class only paints them, makes room for the grip
// and tracks the hot button. It knows nothing of the commands it shows.
//
// Floating, the bar is a small tool window of its own: a caption along its top shows the bar's
// title and a close box, and dragging the caption moves the window and docks it again on any
// side (the caption is then what Qt drags the bar by, as the grip is while docked). Its buttons
// wrap into rows, and dragging the window's right, bottom or top edge reshapes it (width picks
// the columns, height the rows). Docked again, it is one row or one column as before.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QToolBar>

#include <vector>

class QMouseEvent;
class QPainter;
class QToolButton;
class CToolBarExStyle;

class CToolBarEx : public QToolBar {
    Q_OBJECT
public:
    explicit CToolBarEx(QWidget* pParent = nullptr);
    ~CToolBarEx() override;

    // Button and image sizes: every button of the bar gets the button size, and setIconSize
    // sets the image size alone. Without a call the images are 16 x 15 and the buttons 23 x 22.
    void SetSizes(QSize sizeButton, QSize sizeImage);
    QSize ButtonSize() const { return m_sizeButton; }
    QSize ImageSize() const { return m_sizeImage; }

    // The strip of button images, already mapped to the system colours, one cell of sizeImage
    // per button (separators take no cell), left to right. A button whose action has an icon
    // shows that icon instead. Call again with a re-mapped strip after the palette changes.
    void SetButtonImages(const QImage& strip, QSize sizeImage);

    // The index in actions() of the button remembered as hot, or -1.
    int HotIndex() const { return m_nHotIndex; }

    // Hot tracking checks the pointer this often once it has left the buttons.
    static constexpr int kHotTimerPeriod = 250;

    // The floating shape whose rows fit a width (as many buttons a row as fit, at least one),
    // and the one whose height comes nearest to a height (the wider on a tie). Both fit the
    // buttons exactly.
    QSize FloatingSizeForWidth(int nWidth) const;
    QSize FloatingSizeForHeight(int nHeight) const;

    // How far in from the floating window's edge a press starts reshaping it.
    static constexpr int kResizeEdge = 4;

    // The floating window's caption: its height, and (empty while docked) the whole caption,
    // the close box at its right and the part that drags the window: the caption less the
    // close box and the reshaping edges.
    static constexpr int kCaptionHeight = 16;
    int CaptionHeight() const { return isFloating() ? kCaptionHeight : 0; }
    QRect CaptionRect() const;
    QRect CloseBoxRect() const;
    QRect CaptionDragRect() const;

signals:
    // The close box was clicked. With nothing connected, the bar hides itself.
    void closeClicked();

protected:
    bool event(QEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void actionEvent(QActionEvent* pEvent) override;
    void timerEvent(QTimerEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void ReadColours();
    QPoint ImageOffset(QSize sizeButton) const;
    void AdoptWidget(QAction* pAction);
    bool HasCaptions() const;
    bool HasImages() const;
    QImage ButtonImage(QAction* pAction) const;
    void BuildImageList() const;
    QImage RenderButton(QToolButton* pButton) const;
    void PaintEtchedSeparator(QPainter& dc, const QRect& rc) const;
    void PaintGrip(QPainter& dc) const;
    bool ShowsGrip() const;
    QPoint PointerPos() const;
    void OnMouseMove(const QPoint& point);
    void OnUpdateCmdUI(QAction* pAction);
    static unsigned StyleWord(const QAction* pAction);

    void OnTopLevelChanged(bool bFloating);
    void SetWrapped(bool bWrapped);
    void KeepPaletteShape();
    QSize FlowSize(int nSpace) const;
    int FlowExtra() const;
    bool IsRowEnd(const QWidget* pWidget) const;
    Qt::Edges ResizeEdgesAt(const QPoint& point) const;
    void UpdateResizeCursor(const QPoint& point);
    bool OnResizeMouse(QMouseEvent* pEvent);
    void PaintCaption(QPainter& dc) const;
    void PlaceBelowCaption();
    bool OnCloseBoxMouse(QMouseEvent* pEvent);

    CToolBarExStyle* m_pStyle = nullptr;
    QSize m_sizeButton;
    QSize m_sizeImage;
    QColor m_crFace;
    QColor m_crHighlight;
    QColor m_crShadow;
    QColor m_crLight;
    int m_nHotIndex = -1;
    int m_nHotTimer = 0;
    QHash<const QAction*, unsigned> m_oldStyles;
    QFont m_fontCaption;

    QImage m_imgStrip;
    // Cells of the strip with the face colour made transparent; rebuilt when the strip or the
    // face colour changes.
    mutable std::vector<QImage> m_imageList;
    mutable bool m_bImageListDirty = true;

    // Floating: the buttons wrap into rows, the width the user last gave the palette (0 before
    // the first reshape: one row), and the edges of a reshape in progress with where it began.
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
