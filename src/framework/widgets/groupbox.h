#pragma once
// A dialog's or form's group box. Its style measures the title and looks its frame picture up
// on every paint, and a control inside it (a readout whose text follows the pointer) has the
// group box painted under it on every change. This one keeps what it painted, over its host's
// background, and copies that back where nothing else lies under it; anywhere else, and where
// its host's background is not one flat colour, it is the style's paint as before.
//
// A control over it may also be shown opaque (ShowUnder): the group box then paints what lies
// under the control into the control's own paint, and Qt repaints neither the host nor the
// group box when only the control changes. A label of plain text so shown has its last few
// pictures kept by their text, and a text shown again is copied back, not laid out again.
//
// The kept picture assumes that the host paints nothing of its own under the group box but its
// background, as dialogs and forms built from a template do.

#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QImage>
#include <QPointer>
#include <vector>

class QLabel;

class CGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit CGroupBox(const QString& strTitle, QWidget* pParent = nullptr);
    ~CGroupBox() override;

    // Off, every paint is the style's own and every control shown by ShowUnder is painted by Qt
    // over the group box again: for comparing what the two give.
    void SetKeepPicture(bool bKeep);
    // Makes pControl, a sibling above the group box, opaque: before each of its paints the host's
    // background and the group box are painted under it. False, and nothing changed, when the
    // host's background is not one flat colour or another sibling lies between the two.
    bool ShowUnder(QWidget* pControl);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    // What the kept picture was painted for, beside what the events that drop it change.
    struct CKey {
        QString m_strTitle;
        qreal m_dRatio = 0;
        QImage::Format m_nFormat = QImage::Format_Invalid;
        QRgb m_nBackground = 0;
        bool m_bFlat = false;
        Qt::Alignment m_nAlignment;
        bool m_bActive = false;
        bool operator==(const CKey&) const = default;
    };
    // The host's background under the group box when it is one opaque colour.
    bool FlatBackground(QColor& color) const;
    // True when a sibling under the group box shows inside rc (the group box's pixels).
    bool SiblingUnder(const QRect& rc) const;
    // The style's paint of the group box, as its paint event makes it, into painter.
    void PaintStyle(QPainter& painter);
    // The group box into painter, whose origin is the group box's corner, where rc (in the group
    // box's pixels) is repainted: the kept picture, host's background included, when it can be
    // copied pixel for pixel; false, and nothing painted, when it cannot.
    bool PaintKept(QPainter& painter, const QRect& rc);
    // What lies under pControl where rc (in its pixels) is repainted, into its painter.
    void PaintUnder(QWidget& control, QPainter& painter, const QRect& rc);

    // A control shown by ShowUnder and, for a label, its kept pictures, most recent first.
    struct CLabelKey {
        CKey m_under;  // the group box as the pictures show it
        unsigned m_nUnderDrops = 0;
        QSize m_size;
        qreal m_dRatio = 0;
        QImage::Format m_nFormat = QImage::Format_Invalid;
        qint64 m_nPalette = 0;
        QFont m_font;
        bool m_bEnabled = false;
        bool m_bActive = false;
        Qt::Alignment m_nAlignment;
        int m_nMargin = 0;
        int m_nIndent = 0;
        bool m_bWordWrap = false;
        Qt::LayoutDirection m_nDirection = Qt::LeftToRight;
        bool operator==(const CLabelKey&) const = default;
    };
    struct CPicture {
        QString m_strText;
        QImage m_image;  // in device pixels (ratio 1)
    };
    struct COver {
        QPointer<QWidget> m_pControl;
        CLabelKey m_key;
        std::vector<CPicture> m_pictures;
    };
    COver* FindOver(const QObject* pControl);
    // What a kept picture of label, painted with painter, shows, and the label's corner in the
    // device's pixels; false when the label or the paint is not one a copy can stand for.
    bool LabelPictureKey(const QLabel& label, QPainter& painter, CLabelKey& key, QPoint& ptDevice) const;

    QImage m_imgKept;  // the host's background and the style's paint, in device pixels (ratio 1)
    CKey m_key;
    unsigned m_nDrops = 0;  // how often the kept picture was dropped by a change
    bool m_bKeep = true;
    std::vector<COver> m_over;
};
