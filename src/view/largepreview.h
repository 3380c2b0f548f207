#pragma once
// View > Large Preview: a window of its own beside the main one that shows the drawing with the
// view's renderer, background, grid and country colour, as large as the window allows (zoom to
// fit) or at a zoom of the user's (the wheel, + and -; 0 or F fits again). It paints whenever
// the view paints its drawing, so it follows every change; an edit of a few segments it follows
// in place, as the view does. The window's place and size are kept in the settings. The
// editor's own drawing area stays as it is.

#include "doc/gunsight/selection.h"
#include "render/counteddrawing.h"
#include "render/displayoptions.h"

#include <QImage>
#include <QSize>
#include <QWidget>
#include <cstdint>

class CKestrovaDoc;
class CKestrovaView;

class CLargePreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxZoom = 16;

    // A window of its own, owned by the view.
    explicit CLargePreview(CKestrovaView& view);
    ~CLargePreview() override;

    // Shows the window where it was last, or beside the main window the first time.
    void Open();
    // The zoom in use: the chosen one, or the largest that shows the whole drawing.
    int Zoom() const;
    // 0 for zoom to fit, else 1 to kMaxZoom.
    int ChosenZoom() const { return m_nChosenZoom; }
    void SetChosenZoom(int nZoom);
    // The largest zoom at which every segment and tick lies inside the window with a margin;
    // for an empty drawing, the zoom that shows the editor's drawing area.
    int FitZoom() const;
    // The window's picture: the renderer's over the whole window at Zoom(), unpanned. The paint
    // shows the last one again while nothing it is drawn from has changed.
    QImage Render() const;
    CDisplayOptions Options() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;

private:
    void UpdateTitle();
    void SaveGeometry() const;

    // What the kept picture was painted from: it is painted again only when one of these
    // changed, as the view keeps its drawing.
    struct CPictureKey {
        std::uint64_t m_nRevision = 0;
        int m_nLines = 0;
        int m_nCircles = 0;
        int m_nSelLine = 0;
        CSelection m_selection;
        CDisplayOptions m_options;
        QSize m_size;
        bool operator==(const CPictureKey&) const = default;
    };
    CPictureKey m_key;
    QImage m_picture;
    // Brings m_picture up to the document and options: the kept drawing under the selection
    // followed through the document's line edits or drawn afresh, then the selection over it.
    void UpdatePicture(const CKestrovaDoc& doc, const CDisplayOptions& options);
    // The picture under the selection, kept between paints as the view keeps its own, the
    // backdrop under it (background and grid), and what each was drawn from.
    struct CDrawingKey {
        std::uint64_t m_nRevision = 0;
        int m_nLines = 0;
        int m_nCircles = 0;
        CDisplayOptions m_options;
        QSize m_size;
        bool operator==(const CDrawingKey&) const = default;
    };
    CDrawingKey m_drawingKey;
    bool m_bDrawingValid = false;
    QImage m_imgDrawing;
    CCountedDrawing m_counted;
    QImage m_imgBackdrop;
    CDisplayOptions m_backdropOptions;
    // How far the drawing reaches from the aiming point, for zoom to fit, and the revision it
    // was measured at: a paint asks for it more than once, an edit of a few segments is followed.
    struct CReach {
        std::int64_t m_nX = 0;
        std::int64_t m_nY = 0;
        std::uint64_t m_nRevision = 0;
        int m_nLines = -1;
        int m_nCircles = -1;
    };
    mutable CReach m_reach;
    const CReach& Reach() const;

    CKestrovaView& m_view;
    int m_nChosenZoom = 0;
    bool m_bPlaced = false;
};
