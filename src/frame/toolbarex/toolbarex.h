#pragma once
// The main frame's tool bar, drawn flat: no border on a button until the pointer rests on it,
// raised under the pointer, sunken on a lighter background when checked, embossed images when
// disabled, etched separators and a two-ridge grip at the leading edge while docked.
//
// Qt's tool bar keeps the buttons (one QToolButton per action), their layout, docking,
// floating, tool-tips and status tips; this class only paints them, makes room for the grip
// and tracks the hot button. It knows nothing of the commands it shows.
//
// Floating, the bar is a tool palette with a caption and a close box, whose buttons wrap into
// rows (floatingpalette.h). The flat look is drawn in toolbarex.cpp, the palette in
// floatingpalette.cpp.

#include "floatingpalette.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QToolBar>

#include <vector>

class QMouseEvent;
class QPainter;
class QStyleOptionToolBar;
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

    // The floating palette's shapes and caption (floatingpalette.h).
    static constexpr int kResizeEdge = CFloatingPalette::kResizeEdge;
    static constexpr int kCaptionHeight = CFloatingPalette::kCaptionHeight;
    QSize FloatingSizeForWidth(int nWidth) const { return m_palette.SizeForWidth(nWidth); }
    QSize FloatingSizeForHeight(int nHeight) const { return m_palette.SizeForHeight(nHeight); }
    int CaptionHeight() const { return m_palette.CaptionHeight(); }
    QRect CaptionRect() const { return m_palette.CaptionRect(); }
    QRect CloseBoxRect() const { return m_palette.CloseBoxRect(); }
    QRect CaptionDragRect() const { return m_palette.CaptionDragRect(); }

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
    void PaintButtonImage(QPainter& dc, const QRect& rc, const QImage& image) const;
    void PaintEtchedSeparator(QPainter& dc, const QRect& rc) const;
    void PaintGrip(QPainter& dc) const;
    bool ShowsGrip() const;
    QPoint PointerPos() const;
    void OnMouseMove(const QPoint& point);
    void OnUpdateCmdUI(QAction* pAction);
    static unsigned StyleWord(const QAction* pAction);

    // What the floating palette reaches of the bar: Qt's own handling of an event, the tool
    // bar's or only the widget's, the bar's style option, and a click on the close box.
    friend class CFloatingPalette;
    bool ToolBarEvent(QEvent* pEvent);
    bool WidgetEvent(QEvent* pEvent);
    QStyleOptionToolBar StyleOption() const;
    void OnCloseBoxClicked();

    CToolBarExStyle* m_pStyle = nullptr;
    CFloatingPalette m_palette;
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
};
