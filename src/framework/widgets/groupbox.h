#pragma once
// The group box of a form or dialog built from a template. When a control inside it changes (a
// readout's text), Qt paints again whatever lies under the control: the box, which lays out its
// title and looks up its frame picture afresh each time, and the host's background under it.
// This box paints the host's background under itself, so nothing under it is painted again, and
// keeps the pixels it painted into the window: a later paint of a part already kept copies those
// pixels back. Whatever the box's state, style, palette, font, size or the window's pixel format
// and scale change, it paints afresh. The pixels are the very ones the box paints.
//
// It relies on what a template's host is: a widget that fills its background with one colour
// and paints nothing else, with the box lying under the controls it surrounds. Where the host
// fills with anything but one opaque colour, or another control lies under the box, the box
// paints as a plain QGroupBox.

#include <QGroupBox>
#include <QImage>
#include <QRegion>
#include <QStyleOptionGroupBox>

class CGroupBox : public QGroupBox {
public:
    explicit CGroupBox(const QString& strTitle, QWidget* pParent = nullptr);

protected:
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    // What the kept pixels were painted from.
    struct CKey {
        QStyleOptionGroupBox option;
        const QStyle* pStyle = nullptr;
        QColor background;
        QImage::Format format = QImage::Format_Invalid;
        qreal dDevicePixelRatio = 0;
        bool operator==(const CKey& other) const;
    };

    // The host's one colour under the box, or an invalid colour where the box must let the host
    // and any control under it show through.
    QColor HostBackground() const;
    void UpdateOpaque();

    QImage m_picture;   // in the window's pixels, the box's size times its scale
    QRegion m_kept;     // the part of m_picture painted under m_key, in the box's coordinates
    CKey m_key;
};
