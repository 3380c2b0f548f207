/*
 * Builds a tool bar from a resource that pairs a list of command numbers with one bitmap strip.
 * AfxLoadToolBar adds the actions and separators and then sets the images; AfxSetToolBarImages
 * repeats the image step alone. Both end in SetImages, which recolours the strip through
 * AfxLoadSysColorBitmap and cuts a cell for each command. The icons are set on the frame's
 * actions, not on the bar, so they appear wherever those actions are shown.
 */
#include "framework/widgets/toolbarres.h"
#include "framework/widgets/framewnd.h"
#include "framework/widgets/resources.h"

#include <QAction>
#include <QIcon>
#include <QPixmap>
#include <QToolBar>

namespace {
QRgb MappedColor(QRgb rgb, const QPalette& palette)
{
    // The alpha byte is masked off, so a grey matches whatever its alpha; the callers set alpha to
    // opaque afterwards.
    switch (rgb & 0xFFFFFF) {
    case 0x000000: return palette.color(QPalette::ButtonText).rgb();
    case 0x808080: return palette.color(QPalette::Dark).rgb();
    case 0xC0C0C0: return palette.color(QPalette::Button).rgb();
    case 0xFFFFFF: return palette.color(QPalette::Light).rgb();
    default: return rgb;
    }
}

// The buttons' images from the resource's strip, decoded once by the caller.
void SetImages(CFrameWnd& frame, const QToolBar& bar, const CToolBarResource& res, const QImage& bitmap,
               QImage* pStrip);
}  // namespace

QImage AfxLoadSysColorBitmap(const QImage& bitmap, const QPalette& palette)
{
    QImage image = bitmap;
    if (image.colorCount() > 0) {
        // A palette image: mapping its entries maps every pixel at once.
        QList<QRgb> colors = image.colorTable();
        for (QRgb& rgb : colors)
            rgb = MappedColor(rgb, palette) | 0xFF000000u;
        image.setColorTable(colors);
        return image;
    }
    // At 32 bits a pixel a scan line can be read and written as an array of QRgb.
    image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            pLine[x] = MappedColor(pLine[x], palette) | 0xFF000000u;
    }
    return image;
}

bool AfxLoadToolBar(CFrameWnd& frame, QToolBar& bar, unsigned nIDResource, QImage* pStrip)
{
    const CToolBarResource* pRes = AfxFindToolBar(nIDResource);
    // A missing layout also leaves the bitmap null, so the one test below covers both and pRes is
    // valid after it.
    const QImage bitmap = pRes ? AfxLoadBitmap(nIDResource) : QImage();
    if (bitmap.isNull())
        return false;
    bar.setIconSize(pRes->imageSize);
    for (unsigned nID : pRes->buttons) {
        if (nID == 0) {
            bar.addSeparator();
            continue;
        }
        QAction* pAction = frame.GetCommandAction(nID);
        bar.addAction(pAction);
        if (QWidget* pButton = bar.widgetForAction(pAction))
            pButton->setFixedSize(pRes->buttonSize);
    }
    SetImages(frame, bar, *pRes, bitmap, pStrip);
    return true;
}

bool AfxSetToolBarImages(CFrameWnd& frame, const QToolBar& bar, unsigned nIDResource, QImage* pStrip)
{
    const CToolBarResource* pRes = AfxFindToolBar(nIDResource);
    const QImage bitmap = pRes ? AfxLoadBitmap(nIDResource) : QImage();
    if (bitmap.isNull())
        return false;
    SetImages(frame, bar, *pRes, bitmap, pStrip);
    return true;
}

namespace {
void SetImages(CFrameWnd& frame, const QToolBar& bar, const CToolBarResource& res, const QImage& bitmap, QImage* pStrip)
{
    const QImage strip = AfxLoadSysColorBitmap(bitmap, bar.palette());
    if (pStrip)
        *pStrip = strip;
    const QColor face = bar.palette().color(QPalette::Button);
    // Counts buttons only, since separators have no cell: with 16-pixel images the layout A, 0, B
    // takes A from x = 0 and B from x = 16.
    int nImage = 0;
    for (unsigned nID : res.buttons) {
        if (nID == 0)
            continue;
        // The face colour is the images' background; transparent, it lets the button's own
        // background show in every state.
        QImage cell = strip.copy(nImage * res.imageSize.width(), 0, res.imageSize.width(), res.imageSize.height())
                          .convertToFormat(QImage::Format_ARGB32);
        // The test works because strip and face come from the same palette: with a face of
        // 0xF0F0F0, a 0xC0C0C0 pixel was mapped to 0xF0F0F0 and is cleared here.
        for (int y = 0; y < cell.height(); ++y)
            for (int x = 0; x < cell.width(); ++x)
                if ((cell.pixel(x, y) & 0xFFFFFF) == (face.rgb() & 0xFFFFFF))
                    cell.setPixel(x, y, 0);
        ++nImage;
        frame.GetCommandAction(nID)->setIcon(QIcon(QPixmap::fromImage(cell)));
    }
}
}  // namespace
