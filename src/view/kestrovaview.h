#pragma once
// The editor's one view: the form of template IDD_KESTROVA_FORM with the line panel on the left
// and the drawing area on the right. It paints the gunsight into that area, draws segments and
// circles and pans with the mouse, and answers the line panel and the display option commands.
//
// The drawing area lives in an image of its own: the paint redraws it from scratch after an
// invalidation, the mouse handlers draw their rubber bands into it between paints, and a
// surface widget over the area only copies it to the screen. Painting a Qt widget outside a
// paint event is not possible, and a rubber band erased by inversion needs the very pixels it
// was drawn on.
//
// Which file holds which part: src/view/README.md.

#include "render/counteddrawing.h"
#include "render/displayoptions.h"

#include "doc/gunsight/mirror.h"
#include "doc/gunsight/ring.h"
#include "doc/gunsight/selection.h"

#include "framework/dc/dc.h"
#include "framework/widgets/formview.h"

#include "view/pickindex.h"

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <cstdint>
#include <vector>

class CKestrovaDoc;
class CLine;
class CGunsightRenderer;
class CDrawSurface;
class CLargePreview;

class CKestrovaView : public CFormView {
    Q_OBJECT
public:
    CKestrovaView();
    ~CKestrovaView() override;

    CKestrovaDoc* GetDocument() const;

    // Measures the drawing rectangle, hands its centre to the document as the origin, disables
    // Previous and Next and zeroes the readouts. Runs for every New and open by name.
    void OnInitialUpdate() override;
    // A document notification repaints the whole form.
    void OnUpdate(CViewBase* pSender, long lHint) override;

    // The paint of the drawing area; pDC draws in the form's client pixels.
    virtual void OnDraw(CDC* pDC);
    void DrawGrid(CDC* pDC);
    void DrawCircles(CDC* pDC);

    // Mouse messages, in the form's client pixels.
    void OnMouseMove(QPoint point);
    void OnLButtonDown(QPoint point);
    void OnLButtonUp(QPoint point);

    // Repaint requests: the drawing rectangle (what the other handlers ask for) or the whole form.
    void InvalidateDrawRect();
    void InvalidateForm();
    // Asks for the drawing to be painted afresh, as after a change the document does not know
    // of (a view's own overlay, say): the picture kept between paints is not used for it.
    void InvalidateDrawing();
    // Runs a pending paint of the drawing area now, as a paint message would.
    void UpdateWindow();
    // The drawing area as last painted, rubber bands included; pixel (0, 0) is m_rcDraw's corner.
    const QImage& GetDrawImage() const { return m_imgDraw; }
    bool IsDrawPending() const { return m_bDrawPending; }

    // The display options as the renderer reads them.
    CDisplayOptions GetDisplayOptions() const;

    // Option commands and their update handlers.
    void OnCountry(unsigned nID);
    void OnUpdateCountry(CCmdUI* pCmdUI) const;
    void OnZoom(unsigned nID);
    void OnUpdateZoom(CCmdUI* pCmdUI) const;
    void OnBackground(unsigned nID);
    void OnUpdateBackground(CCmdUI* pCmdUI) const;
    void OnGrid(unsigned nID);
    void OnUpdateGrid(CCmdUI* pCmdUI) const;
    void OnTool(unsigned nID);
    void OnUpdateTool(CCmdUI* pCmdUI) const;
    void OnViewPan();
    void OnUpdateViewPan(CCmdUI* pCmdUI) const;
    // Tools > Symmetry: while on, every segment added with the mouse or the panel brings its
    // mirror images along, and the axes are shown (in the view only).
    void OnSymmetry(unsigned nID);
    void OnUpdateSymmetry(CCmdUI* pCmdUI) const;
    EMirror GetSymmetry() const;
    // The mirror axes through the pixel of unit 0, dashed evenly about it; nothing when off.
    void DrawSymmetryAxes(CDC* pDC);
    // The Select tool's click: the segment drawn nearest to the point, within 3 pixels, becomes
    // the selected one as Previous and Next would make it. False when none is that near.
    bool SelectSegmentAt(QPoint point);
    // True when the segment's drawn ends (in units from the display origin, as the display
    // rule adjusts them) both lie more than r beyond (ux, uy) on one side: then no point of it
    // is within r of there.
    static bool FarFromPoint(const CLine& line, double ux, double uy, double r);
    // How near, in pixels, a click must come to a segment or tick to pick it.
    static constexpr double kPickDistance = 3.0;
    // The distance from p to the segment a-b, in pixels.
    static double PixelDistance(QPointF p, QPointF a, QPointF b);
    // The segment nearest to point within dBest pixels (ties to the lower index, which the paint
    // draws on top), or -1; dBest becomes its distance.
    int NearestLineAt(QPoint point, double& dBest) const;
    // Edit > Insert Ring: the dialog, opened on the values of the last ring inserted.
    void OnEditInsertRing();
    // The designer's commands on the selection of many (viewdesign.cpp): the Edit menu's
    // Delete, Select, Duplicate, Rotate, Scale, Repeat Around Centre, Insert Mark, Cut, Copy and
    // Paste, and the View menu's guides.
    void MapDesignCommands();
    void OnEditDelete();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditDuplicate();
    void OnEditRotate(unsigned nID);
    void OnEditScale();
    void OnEditRepeat();
    void OnEditInsertDot();
    void OnEditInsertArc();
    void OnViewGuide(unsigned nID);
    // The selection moved by the arrow keys: one drawn step, ten with Shift.
    void MoveSelectionBy(int dx, int dy);
    // What Duplicate offsets its copy by: one step of the grid shown, or one drawn step.
    int DuplicateStep() const;
    // The Select tool's pick under a point: a segment or a circle by one of its ticks.
    struct CPick {
        int m_nLine = -1;
        int m_nCircle = -1;
        bool IsEmpty() const { return m_nLine < 0 && m_nCircle < 0; }
    };
    CPick PickAt(QPoint point) const;
    // The units box of the pixels between two points, both ends included.
    CUnitBox UnitBoxOf(QPoint a, QPoint b, bool& bEmpty) const;
    // The Select tool's drag and release.
    void OnPickMove(QPoint point);
    void OnPickRelease(QPoint point);
    // Pixels to whole zoom steps, to the nearest.
    int RoundSteps(int nPixels) const;
    // File > Export Picture: the options (the view's own to begin with), then the file's name;
    // a PNG or an SVG as `kestrova-cli render` writes it.
    void OnFileExportPicture();

    // Edit > Insert from Gallery: the gallery's dialog, then the chosen entry added to the
    // drawing as one change, about the aiming point as drawn there, and chosen as the selection.
    void OnEditInsertFromGallery();
    // View > Large Preview: shows the large preview window, or hides it when it is shown;
    // checked while it is shown.
    void OnViewLargePreview();
    void OnUpdateViewLargePreview(CCmdUI* pCmdUI) const;
    // The large preview window; null until it was first opened.
    CLargePreview* GetLargePreview() const { return m_pLargePreview; }

    // The line panel's buttons.
    void OnAddLine();
    void OnPreviousLine();
    void OnNextLine();
    void OnDeleteLine();
    void OnModifyButton();
    void OnRecenterPan();
    void OnRefreshScreen();

    // State of the view, in the order the editor's documentation lists it.
    int m_nPanY = 0;  // positive moves the drawing up
    int m_nPanX = 0;  // positive moves the drawing left
    bool m_bPan = false;  // a left drag pans instead of drawing
    int m_nRadius = 0;  // of the circle being dragged; signed
    unsigned m_nTool = ID_TOOLS_LINE;
    int m_nLeft = 0, m_nTop = 0, m_nRight = 0, m_nBottom = 0;  // always m_rcDraw's edges
    int m_nZoom = 1;  // pixels per unit, 1 to 5
    CRect m_rcDraw;  // the drawing area in the form's client pixels
    unsigned m_nGrid = ID_GRID_NONE;
    COLORREF m_crSelect = RGB(0, 0, 255);
    COLORREF m_crLine = RGB(128, 0, 128);
    COLORREF m_crBackground = RGB(255, 255, 255);
    unsigned m_nCountry = ID_COUNTRY_PURPLE;
    unsigned m_nBackground = ID_BACKGROUND_WARBIRDS;
    QCursor m_hArrowCursor{Qt::ArrowCursor};
    bool m_bDragging = false;
    QPoint m_ptCenter;  // the pixel of unit 0 when not panned
    QPoint m_ptLast;  // end of the rubber band last drawn
    QPoint m_ptStart;  // where the drag began
    QImage m_bmpWarbirds;  // the reflector glass, bitmap 139
    int m_nBmpHeight = 0;
    int m_nBmpWidth = 0;
    unsigned m_nSymmetry = ID_SYMMETRY_OFF;
    bool m_bPicking = false;  // a press of the Select tool, waiting to see whether it is a click
    // What the Select tool's press does on release: choose what was clicked, choose what a
    // dragged box holds, or move the selection it was pressed on.
    enum class EPickDrag { click, box, move };
    EPickDrag m_nPickDrag = EPickDrag::click;
    Qt::KeyboardModifiers m_nPressModifiers;
    QPoint m_ptSelShift;  // drawn steps the selection is dragged by
    bool m_bShowReticle = true;  // View > Reference Reticle, kept in the settings
    bool m_bShowAxes = true;  // View > Symmetry Axes, kept in the settings
    CRing m_ring;  // what Insert Ring last inserted

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    // The designer's keys, for the form's controls other than the panel's edit boxes.
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    friend class CDrawSurface;
    // Copies the drawing image to its surface, painting it first when a repaint is pending.
    void PaintDrawSurface(QWidget* pSurface, QPaintEvent* pEvent);
    // Where the drawing image lands in device pixels: each of its pixels covers a whole number
    // of device pixels, so a one-pixel stroke is as thick as any other at a fractional scale
    // factor. ptOrigin and ptEnd are the surface's corners in the device's pixels.
    struct CBlit {
        QPoint m_ptTopLeft;  // device pixel of the image's top left
        int m_nFactor = 1;  // device pixels across one image pixel
    };
    CBlit PlaceDrawImage(QPointF ptOrigin, QPointF ptEnd) const;
    CBlit PlaceDrawImageOnScreen(qreal* pRatio, QPointF* pOrigin) const;
    // A mouse point of the form, in logical pixels, as the form pixel of the drawing image under
    // it; and back, to the middle of that pixel's device pixels.
    QPoint FormPointFromMouse(QPointF point) const;
    QPoint MouseFromFormPoint(QPoint point) const;

    // The form's parent frame is resized so that its client area shows the form exactly.
    void ResizeParentToFit();
    // The frame control's window rectangle in the form's client pixels.
    CRect GetDrawAreaRect() const;
    bool IsInside(QPoint point) const;
    // The units a mouse point stands for (the readout's), and the pixel those units are drawn at.
    QPoint UnitsAt(QPoint point) const;
    QPoint PixelOf(QPoint units) const;
    // A line drag's segments if it ended at point: the one drawn and, with Symmetry on, the
    // images that come with it.
    std::vector<CLine> BandSegments(QPoint point) const;
    // A drag's rubber band drawn (or, drawn again, erased) where the stored figure will show;
    // returns the pixels it covers, without the pen's width.
    QRect DrawLineBand(CDC& dc, QPoint point) const;
    QRect DrawCircleBand(CDC& dc, QPoint point) const;
    // Where the pointer is held during a drag: inside the frame control.
    QPoint Confine(QPoint point) const;
    void ConfinePointer(QPoint& point);
    CGunsightRenderer MakeRenderer() const;
    // The paint's counters and button states.
    void UpdatePaintedControls(const CKestrovaDoc& doc);
    // Everything the paint draws before the selection: background, grid, the symmetry axes,
    // segments, circles. Whatever else the view draws there belongs in the key below too.
    void DrawUnderSelection(const CGunsightRenderer& renderer, CDC& dc);
    // The part of it that depends on the display options only: background, grid, axes.
    void DrawBackdrop(const CGunsightRenderer& renderer, CDC& dc);
    // Puts the backdrop into image (of the drawing's size), from the copy kept for these options.
    void CopyBackdrop(const CGunsightRenderer& renderer, QImage& image);
    struct CBackdropKey {
        CDisplayOptions m_options;
        CRect m_rcDraw;
        unsigned m_nSymmetry = 0;
        bool operator==(const CBackdropKey&) const = default;
    };
    // What the kept picture of the drawing was painted from.
    struct CDrawingKey {
        std::uint64_t m_nRevision = 0;
        int m_nLines = 0;
        int m_nCircles = 0;
        CDisplayOptions m_options;
        CRect m_rcDraw;
        unsigned m_nSymmetry = 0;
        bool operator==(const CDrawingKey&) const = default;
    };
    CDrawingKey MakeDrawingKey(const CKestrovaDoc& doc) const;
    // The pixels of the drawing image that segment nIndex can cover; empty when it has none.
    QRect SegmentRect(const CKestrovaDoc& doc, int nIndex) const;
    QRect LineRect(const CLine& line) const;
    // Brings the kept drawing up to the document when all that changed since it was drawn are
    // edits of a few segments (the gunsight's noted line edits); false when it must be drawn
    // afresh.
    bool FollowLineEdits(const CKestrovaDoc& doc, const CDrawingKey& key);
    // Copies that part of the kept drawing into the drawing image.
    void RestoreDrawing(const QRect& rc);
    // Paints the drawing image if a repaint is pending; true when it did.
    bool DrawPending();
    // Asks for the drawing image to be copied to the screen, as it is: all of it, or only the
    // part rcChanged (in the view's coordinates) that changed.
    void ShowDrawImage();
    void ShowDrawImage(const QRect& rcChanged);
    // Posts one call that paints the pending drawing, unless one is posted already.
    void ScheduleDraw();
    // The panel's X1, Y1, X2 and Y2 boxes: a segment's values written in, or emptied.
    void ShowLine(const CLine& line);
    void ClearLineEdits();
    // A counter's text, on one line and whole: the label grows from its place in the form as
    // far as the text needs, on the side away from its alignment, and stays inside the form.
    void ShowCounter(int nID, const QString& strText);
    void ConnectLineEditKeys();

    QImage m_imgDraw;
    CDrawSurface* m_pSurface = nullptr;  // shows m_imgDraw over the group box around it
    bool m_bDrawPending = false;
    bool m_bDrawScheduled = false;
    // The drawing without the selection, kept between paints, and what it shows.
    QImage m_imgDrawing;
    CDrawingKey m_drawingKey;
    QImage m_imgBackdrop;  // what CopyBackdrop copies, and what it shows
    CBackdropKey m_backdropKey;
    bool m_bDrawingValid = false;
    int m_nShownSel = -1;  // the selection drawn over it in the drawing image
    CSelection m_shownSelection;  // the selection of many drawn over it, and its drag
    QPoint m_ptShownShift;
    bool m_bBandsDrawn = false;  // a rubber band has been drawn into the drawing image since
    CRect m_rcClip;  // the pointer's confinement during a drag; empty when free
    CLargePreview* m_pLargePreview = nullptr;  // a window of its own, a child of the view

    // The kept drawing's segments and ticks with the count of the strokes over each pixel, made
    // by every full paint of it, so that it follows edits in place.
    CCountedDrawing m_counted;

    // The pointer's readouts keep the size the form gave them, so that a new text asks the form
    // for no layout on every move of the pointer.
    void KeepReadoutSizes();

    // The Select tool's pick: the distinct segments by where they are drawn, brought up to the
    // document when a pick needs it (built on the first).
    mutable CPickIndex m_pickIndex;
};
