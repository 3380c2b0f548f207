#include "framework/widgets/dlgbuilder.h"
#include "framework/widgets/resources.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

int AfxMulDiv(int a, int b, int c)
{
    const long long n = static_cast<long long>(a) * b;
    const long long d = c;
    const long long q = (std::llabs(n) + std::llabs(d) / 2) / std::llabs(d);
    return static_cast<int>(((n < 0) != (d < 0)) ? -q : q);
}

namespace {
#ifdef Q_OS_WIN
// Windows names its user-interface font by an alias ("MS Shell Dlg") that it resolves through its
// table of font substitutes; Qt's own matching does not, and would take some unrelated face.
QString WindowsFontFamily(const QString& strFamily)
{
    if (QFontDatabase::hasFamily(strFamily))
        return strFamily;
    const QSettings substitutes(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes"),
                                QSettings::NativeFormat);
    const QString strSubstitute = substitutes.value(strFamily).toString().section(u',', 0, 0);
    return strSubstitute.isEmpty() ? strFamily : strSubstitute;
}
#endif

QFont DialogFont(const CDialogTemplate& tmpl)
{
    // The templates name fonts of another desktop; what the layout needs is a plain sans serif
    // of that size, so every such name maps to the platform's own.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
#ifdef Q_OS_WIN
    font.setFamily(WindowsFontFamily(font.family()));
#endif
    const QString& strName = tmpl.strFontName;
    if (!strName.isEmpty() && !strName.startsWith(u"MS ") && strName != u"System")
        font.setFamily(strName);
    font.setPointSize(tmpl.nPointSize > 0 ? tmpl.nPointSize : 8);
    return font;
}

Qt::Alignment TextAlignment(unsigned nStyle)
{
    if (nStyle & CtlStyle::Center)
        return Qt::AlignHCenter;
    if (nStyle & CtlStyle::Right)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}
}  // namespace

CDialogBuilder::CDialogBuilder(const CDialogTemplate& tmpl) : m_tmpl(tmpl), m_font(DialogFont(tmpl))
{
    const QFontMetrics fm(m_font);
#ifdef Q_OS_WIN
    // As Windows measures a dialog font: half the width of the 52 letters over 26, rounded.
    const int nAlphabet = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseUnits = QSize((nAlphabet / 26 + 1) / 2, fm.height());
#else
    m_baseUnits = QSize(fm.averageCharWidth(), fm.height());
#endif
}

QRect CDialogBuilder::MapDialogRect(int x, int y, int cx, int cy) const
{
    // Position and size convert each on its own, as the dialogs the templates come from do.
    return QRect(AfxMulDiv(x, m_baseUnits.width(), 4), AfxMulDiv(y, m_baseUnits.height(), 8),
                 AfxMulDiv(cx, m_baseUnits.width(), 4), AfxMulDiv(cy, m_baseUnits.height(), 8));
}

QSize CDialogBuilder::GetClientSize() const { return MapDialogRect(0, 0, m_tmpl.cx, m_tmpl.cy).size(); }

std::map<int, QWidget*> CDialogBuilder::Build(QWidget* pHost) const
{
    pHost->setFont(m_font);
    std::map<int, QWidget*> items;
    std::vector<QWidget*> background;
    for (const CDlgItemTemplate& item : m_tmpl.items) {
        QWidget* pWidget = CreateItem(item, pHost);
        if (item.nStyle & CtlStyle::Disabled)
            pWidget->setEnabled(false);
        if (item.nID != -1)
            items[item.nID] = pWidget;
        if (item.kind == CDlgItemKind::GroupBox || item.kind == CDlgItemKind::BlackFrame)
            background.push_back(pWidget);
    }
    // Group boxes and frames come after the controls they surround; kept on top they would
    // take the clicks meant for those controls.
    for (QWidget* pWidget : background) {
        pWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
        pWidget->lower();
    }
    return items;
}

QWidget* CDialogBuilder::CreateItem(const CDlgItemTemplate& item, QWidget* pHost) const
{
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
        const int nWordWidth = QFontMetrics(m_font).horizontalAdvance(item.strText);
        QRect rcLabel = rc;
        if (!item.strText.contains(u' ') && nWordWidth > rc.width()) {
            const int nExtra = nWordWidth - rc.width();
            if (item.nStyle & CtlStyle::Center)
                rcLabel.adjust(-nExtra / 2, 0, nExtra - nExtra / 2, 0);
            else if (item.nStyle & CtlStyle::Right)
                rcLabel.adjust(-nExtra, 0, 0, 0);
            else
                rcLabel.adjust(0, 0, nExtra, 0);
        }
        pLabel->setGeometry(rcLabel);
        return pLabel;
    }
    case CDlgItemKind::GroupBox:
        pWidget = new QGroupBox(item.strText, pHost);
        break;
    case CDlgItemKind::BlackFrame: {
        auto* pFrame = new QFrame(pHost);
        pFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
        pFrame->setLineWidth(1);
        QPalette pal = pFrame->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        pFrame->setPalette(pal);
        pWidget = pFrame;
        break;
    }
    case CDlgItemKind::DropDownList: {
        auto* pCombo = new QComboBox(pHost);
        pCombo->setEditable(false);
        pCombo->setFont(m_font);
        // The template's height includes the open list; the closed box keeps its own height.
        const int nClosed = pCombo->sizeHint().height();
        const int nItem = QFontMetrics(m_font).height() + 2;
        pCombo->setMaxVisibleItems(std::max(1, (rc.height() - nClosed) / nItem));
        pCombo->setGeometry(rc.x(), rc.y(), rc.width(), nClosed);
        pCombo->setFocusPolicy((item.nStyle & CtlStyle::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
        return pCombo;
    }
    case CDlgItemKind::ListBox: {
        auto* pList = new QListWidget(pHost);
        pList->setFont(m_font);
        pList->setGeometry(rc);
        pList->setFocusPolicy((item.nStyle & CtlStyle::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
        return pList;
    }
    case CDlgItemKind::Picture: {
        auto* pLabel = new QLabel(pHost);
        const QImage image = AfxLoadBitmap(item.nImageID);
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
    if (pWidget->focusPolicy() != Qt::NoFocus && !(item.nStyle & CtlStyle::TabStop))
        pWidget->setFocusPolicy(Qt::ClickFocus);
    return pWidget;
}
