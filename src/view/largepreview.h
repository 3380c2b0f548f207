#pragma once
// View > Large Preview: a window of its own beside the main one that shows the drawing with the
// view's renderer, background, grid and country colour, as large as the window allows (zoom to
// fit) or at a zoom of the user's (the wheel, + and -; 0 or F fits again). It paints afresh
// whenever the view paints its drawing, so it follows every change. The window's place and size
// are kept in the settings. The editor's own drawing area stays as it is.

#include "doc/gunsight/selection.h"
#include "render/displayoptions.h"

#include <QImage>
#include <QSize>
#include <QWidget>
#include <cstdint>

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

    CKestrovaView& m_view;
    int m_nChosenZoom = 0;
    bool m_bPlaced = false;
};
