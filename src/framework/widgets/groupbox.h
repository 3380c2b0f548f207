#pragma once
// A dialog's or form's group box. Its style measures the title and looks its frame picture up
// on every paint, and a control inside it (a readout whose text follows the pointer) has the
// group box painted under it on every change. This one keeps what it painted, over its host's
// background, and copies that back where nothing else lies under it; anywhere else, and where
// its host's background is not one flat colour, it is the style's paint as before.
//
// A control over it may also be shown opaque (ShowUnder): the group box then paints what lies
// under the control into the control's own paint, and Qt repaints neither the host nor the
// group box when only the control changes.
//
// The kept picture assumes that the host paints nothing of its own under the group box but its
// background, as dialogs and forms built from a template do.

#include <QColor>
#include <QGroupBox>
#include <QImage>
#include <QPointer>
#include <vector>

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

    QImage m_imgKept;  // the host's background and the style's paint, in device pixels (ratio 1)
    CKey m_key;
    bool m_bKeep = true;
    std::vector<QPointer<QWidget>> m_over;  // the controls shown by ShowUnder
};
