/*
 * Turns a dialog template into child widgets of a host window. Build goes through the entries in
 * template order, and CreateItem converts each one's dialog units to pixels and makes the widget
 * for its kind. The host owns the widgets as their Qt parent; the returned map only refers to
 * them. Kinds with their own size or focus rule return early from CreateItem, and the rest share
 * the code at its end.
 */
#include "framework/widgets/dlgbuilder.h"
#include "framework/widgets/groupbox.h"
#include "framework/widgets/resources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>

namespace {
// A black frame control is its outline only: Qt repaints it when something under its inside
// changes only if the change touches the outline.
class CBlackFrame : public QFrame {
public:
    explicit CBlackFrame(QWidget* pParent) : QFrame(pParent)
    {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        setPalette(pal);
    }

protected:
    void resizeEvent(QResizeEvent* pEvent) override
    {
        QFrame::resizeEvent(pEvent);
        // Cuts the inside out of the widget: a 100 x 50 frame keeps a one-pixel ring around a 98 x
        // 48 hole. The mask depends on the size, so it has to be rebuilt on each resize.
        setMask(QRegion(rect()).subtracted(QRegion(contentsRect())));
    }
};

// Center wins when both style bits are set, and neither bit means left.
Qt::Alignment TextAlignment(unsigned nStyle)
{
    if (nStyle & CtlStyle::Center)
        return Qt::AlignHCenter;
    if (nStyle & CtlStyle::Right)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}
}  // namespace

CDialogBuilder::CDialogBuilder(const CDialogTemplate& tmpl) : CDialogUnits(tmpl) {}

std::map<int, QWidget*> CDialogBuilder::Build(QWidget* pHost) const
{
    // The base units behind the control positions come from this font, so text in a wider one
    // could outgrow its control.
    pHost->setFont(GetFont());
    std::map<int, QWidget*> items;
    std::vector<QWidget*> background;
    for (const CDlgItemTemplate& item : m_tmpl.items) {
        QWidget* pWidget = CreateItem(item, pHost);
        if (item.nStyle & CtlStyle::Disabled)
            pWidget->setEnabled(false);
        // Should two entries share an id, both widgets exist but the map keeps the later one.
        if (item.nID != -1)
            items[item.nID] = pWidget;
        if (item.kind == CDlgItemKind::GroupBox || item.kind == CDlgItemKind::BlackFrame)
            background.push_back(pWidget);
    }
    // Group boxes and frames come after the controls they surround; kept on top they would
    // take the clicks meant for those controls.
    for (QWidget* pWidget : background) {
        pWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Each call goes to the very bottom, so of two overlapping boxes the one later in the
        // template ends up underneath.
        pWidget->lower();
    }
    return items;
}

QWidget* CDialogBuilder::CreateItem(const CDlgItemTemplate& item, QWidget* pHost) const
{
    // With base units of 6 x 13, a control of 50 x 14 dialog units becomes 75 x 23 pixels, 22.75
    // being rounded up.
    const QRect rc = MapDialogRect(item.x, item.y, item.cx, item.cy);
    QWidget* pWidget = nullptr;
    switch (item.kind) {
    case CDlgItemKind::PushButton:
    case CDlgItemKind::DefPushButton: {
        auto* pButton = new QPushButton(item.strText, pHost);
        pButton->setDefault(item.kind == CDlgItemKind::DefPushButton);
        pWidget = pButton;
        break;
    }
    case CDlgItemKind::Edit: {
        auto* pEdit = new QLineEdit(item.strText, pHost);
        pEdit->setFrame(item.nStyle & CtlStyle::Border);
        pWidget = pEdit;
        break;
    }
    case CDlgItemKind::Static: {
        auto* pLabel = new QLabel(item.strText, pHost);
        pLabel->setTextFormat(Qt::PlainText);
        pLabel->setWordWrap(true);
        pLabel->setAlignment(TextAlignment(item.nStyle) | Qt::AlignTop);
        // A single word cannot wrap; where this font sets it wider than the font the template
        // was drawn for, it is shown whole, reaching out on the side away from its alignment.
        const int nWordWidth = item.strText.contains(u' ') ? 0
                                                           : QFontMetrics(GetFont()).horizontalAdvance(item.strText);
        QRect rcLabel = rc;
        if (nWordWidth > rc.width()) {
            // For a 57-pixel word in a 50-pixel label nExtra is 7: centred text gains 3 pixels on
            // the left and 4 on the right, right-aligned text 7 on the left, other text 7 on the
            // right.
            const int nExtra = nWordWidth - rc.width();
            if (item.nStyle & CtlStyle::Center)
                rcLabel.adjust(-nExtra / 2, 0, nExtra - nExtra / 2, 0);
            else if (item.nStyle & CtlStyle::Right)
                rcLabel.adjust(-nExtra, 0, 0, 0);
            else
                rcLabel.adjust(0, 0, nExtra, 0);
        }
        pLabel->setGeometry(rcLabel);
        // Returns here because the shared code below would set the template's rectangle again and
        // undo the widening.
        return pLabel;
    }
    case CDlgItemKind::GroupBox: pWidget = new CGroupBox(item.strText, pHost); break;
    case CDlgItemKind::BlackFrame: pWidget = new CBlackFrame(pHost); break;
    case CDlgItemKind::DropDownList: {
        auto* pCombo = new QComboBox(pHost);
        pCombo->setEditable(false);
        pCombo->setFont(GetFont());
        // The template's height includes the open list; the closed box keeps its own height.
        const int nClosed = pCombo->sizeHint().height();
        const int nItem = QFontMetrics(GetFont()).height() + 2;
        // With a template height of 100 pixels, a closed box of 24 and items of 19, the list shows
        // 76 / 19 = 4 items. A height with no room for an item still gives one.
        pCombo->setMaxVisibleItems(std::max(1, (rc.height() - nClosed) / nItem));
        pCombo->setGeometry(rc.x(), rc.y(), rc.width(), nClosed);
        pCombo->setFocusPolicy((item.nStyle & CtlStyle::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
        return pCombo;
    }
    case CDlgItemKind::CheckBox: pWidget = new QCheckBox(item.strText, pHost); break;
    case CDlgItemKind::ListBox: {
        auto* pList = new QListWidget(pHost);
        pList->setFont(GetFont());
        pList->setGeometry(rc);
        pList->setFocusPolicy((item.nStyle & CtlStyle::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
        return pList;
    }
    case CDlgItemKind::Picture: {
        auto* pLabel = new QLabel(pHost);
        const QImage image = AfxLoadBitmap(item.nImageID);
        // A loaded bitmap keeps its own pixel size and takes only its position from the template;
        // the template's size counts when there is no image.
        if (!image.isNull()) {
            pLabel->setPixmap(QPixmap::fromImage(image));
            pLabel->setGeometry(QRect(rc.topLeft(), image.size()));
        } else {
            pLabel->setGeometry(rc);
        }
        return pLabel;
    }
    }
    pWidget->setGeometry(rc);
    // Without TabStop a control leaves the tab order but still takes the focus on a click. Widgets
    // with NoFocus, such as a plain QFrame, are passed over, since ClickFocus would make them
    // focusable.
    if (pWidget->focusPolicy() != Qt::NoFocus && !(item.nStyle & CtlStyle::TabStop))
        pWidget->setFocusPolicy(Qt::ClickFocus);
    return pWidget;
}
