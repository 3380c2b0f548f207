// Every text of every dialog and of the form shows whole: each label, button, group box title
// and check box measured with its own font against the rectangle it is drawn in, and the
// messages of the Notice and Warning dialogs with the texts the program shows in them. The test
// runs at each scale factor the tests are registered with.

#include "dialogs/noticedlg.h"
#include "dialogs/warningdlg.h"
#include "res/kestrovares.h"
#include "res/resource.h"

#include "framework/widgets/dlgbuilder.h"
#include "framework/widgets/resources.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

namespace {
// Measures whether texts fit the rectangles they are drawn in. A test builds a real window, shows
// it and waits until it is exposed, then TextsCutIn walks the direct children and returns one line
// for each fault, so that an empty list means success. Button, group box and check box texts first
// pass through Shown, which takes out the mnemonic marks because they have no width of their own:
// "&OK" becomes "OK", and "A && B" becomes "A & B", since an ampersand followed by another is
// kept.
QString Shown(QString strText) { return strText.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

// Labels a fault with the widget's class and text, as in QLabel "Radius". An empty text is fine
// and leaves the class with empty quotes, as for a covering control.
QString Name(const QWidget* pWidget, const QString& strText)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(pWidget->metaObject()->className()), strText);
}

// What does not fit, one line each; empty when everything shows whole.
QStringList TextsCutIn(const QWidget& host)
{
    QStringList faults;
    // Direct children only: the inner widgets of a compound control, such as a combo box's, belong
    // to that control and are not measured.
    const auto children = host.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Finds the first sibling that overlaps a text, or null. The rectangle must be in the host's
    // coordinates, as geometry() is. Labels and widgets that let the mouse through are passed over
    // as well.
    const auto covered = [&](const QWidget* pWidget, const QRect& rcText) {
        // A control that would hide part of the text; group boxes and frames lie under it.
        for (const QWidget* pOther : children)
            if (pOther != pWidget && pOther->isVisible() && !qobject_cast<const QGroupBox*>(pOther) &&
                !pOther->testAttribute(Qt::WA_TransparentForMouseEvents) &&
                qobject_cast<const QLabel*>(pOther) == nullptr && pOther->geometry().intersects(rcText))
                return pOther;
        // Both returns of the lambda must have one type; a bare nullptr would make them differ and
        // not compile.
        return static_cast<const QWidget*>(nullptr);
    };
    for (const QWidget* pWidget : children) {
        // Hidden widgets are skipped, so the host has to be shown before the call. On a host not
        // yet shown every child would be skipped and the list would be empty for the wrong reason.
        if (!pWidget->isVisible())
            continue;
        const QFontMetrics metrics = pWidget->fontMetrics();
        if (const auto* pLabel = qobject_cast<const QLabel*>(pWidget)) {
            if (pLabel->text().isEmpty())
                continue;
            // The contents rectangle leaves out the label's frame and margins, where no text is
            // drawn.
            const QRect rc = pLabel->contentsRect();
            const int nFlags = int(pLabel->alignment()) | (pLabel->wordWrap() ? Qt::TextWordWrap : 0);
            // The great height lets wrapped text run down as far as it needs, so the width alone
            // decides where lines break and the resulting height can be compared with the label's.
            const QRect need = metrics.boundingRect(QRect(rc.left(), rc.top(), rc.width(), 100000), nFlags,
                                                    pLabel->text());
            // The width can be too great even with word wrap on, when a piece that cannot be
            // broken is wider than the label.
            if (need.height() > rc.height() || need.width() > rc.width())
                faults << QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                              .arg(Name(pLabel, pLabel->text()))
                              .arg(need.width())
                              .arg(need.height())
                              .arg(rc.width())
                              .arg(rc.height());
            const QRect rcText = need.translated(pLabel->pos()) & pLabel->geometry();
            if (const QWidget* pOver = covered(pLabel, rcText))
                faults << QStringLiteral("%1 lies under %2").arg(Name(pLabel, pLabel->text()), Name(pOver, QString()));
        } else if (const auto* pButton = qobject_cast<const QPushButton*>(pWidget)) {
            // The rectangle the style draws a button's text in.
            const QString strText = Shown(pButton->text());
            // The style works out the contents rectangle from this option, so it gets the button's
            // state and font and the text without its mark. The button's full size would also
            // count the borders.
            QStyleOptionButton option;
            option.initFrom(pButton);
            option.text = strText;
            const QRect rc = pButton->style()->subElementRect(QStyle::SE_PushButtonContents, &option, pButton);
            if (metrics.horizontalAdvance(strText) > rc.width() || metrics.height() > rc.height())
                faults << QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                              .arg(Name(pButton, strText))
                              .arg(metrics.horizontalAdvance(strText))
                              .arg(metrics.height())
                              .arg(rc.width())
                              .arg(rc.height());
        } else if (const auto* pBox = qobject_cast<const QGroupBox*>(pWidget)) {
            // Eight pixels are allowed beyond the title: one that is 93 wide needs a box of at
            // least 101. A box without a title has nothing to cut.
            if (!pBox->title().isEmpty() && metrics.horizontalAdvance(Shown(pBox->title())) + 8 > pBox->width())
                faults << QStringLiteral("%1 is wider than its box").arg(Name(pBox, pBox->title()));
        } else if (const auto* pCheck = qobject_cast<const QCheckBox*>(pWidget)) {
            // The text begins after the indicator and a gap, both set by the style. With 13 for
            // the indicator, 6 for the gap and 80 of text, the check box must be at least 99 wide.
            const int nIndicator = pCheck->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, pCheck) +
                                   pCheck->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, pCheck);
            if (nIndicator + metrics.horizontalAdvance(Shown(pCheck->text())) > pCheck->width())
                faults << QStringLiteral("%1 is wider than its box").arg(Name(pCheck, pCheck->text()));
        }
    }
    return faults;
}
}  // namespace

class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InitKestrovaResources(); }
    void templatesShowTheirTextsWhole_data();
    void templatesShowTheirTextsWhole();
    void messagesShowWhole_data();
    void messagesShowWhole();
};

void TestLayout::templatesShowTheirTextsWhole_data()
{
    QTest::addColumn<unsigned>("id");
    const CResourceSet* pResources = AfxGetResources();
    QVERIFY(pResources);
    // One row comes from each template in the resources, so a new dialog is measured without a
    // change here. The number in the row's name keeps templates with the same caption apart.
    for (const auto& [nID, tmpl] : pResources->dialogs)
        QTest::addRow("%u %s", nID, qPrintable(tmpl.strCaption)) << nID;
}

void TestLayout::templatesShowTheirTextsWhole()
{
    QFETCH(unsigned, id);
    // Without a font, Qt draws every letter as a box the size of the font, wider than any face.
    if (const QFontMetrics metrics(QApplication::font());
        metrics.horizontalAdvance(u'i') == metrics.horizontalAdvance(u'W'))
        QSKIP("no fonts here: every letter is a box of one width");
    const CDialogTemplate* pTemplate = AfxFindDialogTemplate(id);
    QVERIFY(pTemplate);
    QWidget host;
    const CDialogBuilder builder(*pTemplate);
    // The controls are built on a plain widget, so the template is measured as it stands, without
    // code from a dialog class.
    builder.Build(&host);
    // The client size is fixed before showing, so that the window system cannot give the controls
    // more or less room than the template does.
    host.setFixedSize(builder.GetClientSize());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QStringList faults = TextsCutIn(host);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestLayout::messagesShowWhole_data()
{
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("message");
    QTest::newRow("install") << true
                             << "Your current default custom gunsight will be backed up once. Are you sure you want "
                                "to save this new one?";
    QTest::newRow("restore") << true
                             << "The backups in /home/player/Games/Warbirds will become the Warbirds default gunsight "
                                "again, and the current default its backup. Are you sure you want to restore them?";
    // The message takes in a folder of the user's, so its length varies; this row is the longest
    // text of the table.
    QTest::newRow("restore, a long folder")
        << true
        << "The backups in /home/player/.wine/drive_c/Program_Files/Interactive_Magic/Warbirds_2.77 will become the "
           "Warbirds default gunsight again, and the current default its backup. Are you sure you want to restore "
           "them?";
    QTest::newRow("pan") << false
                         << "This background does not perform well with panning. Please switch to a Black or White "
                            "background for proper pan viewing.";
    QTest::newRow("no line") << false << "No Line Selected! You must first select a line.";
}

void TestLayout::messagesShowWhole()
{
    QFETCH(bool, warning);
    QFETCH(QString, message);
    CNoticeDlg notice;
    CWarningDlg question;
    // The cast gives both branches the common base type; the two dialog classes alone have none
    // the conditional could choose.
    CDialog& dlg = warning ? static_cast<CDialog&>(question) : notice;
    // Both dialogs take the message, but only the one chosen above is created and shown.
    notice.m_strMessage = message;
    question.m_strMessage = message;
    QVERIFY(dlg.Create());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    const QStringList faults = TextsCutIn(dlg);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // TextsCutIn compares a text with its own control. This catches a control that itself reaches
    // beyond the dialog's edge.
    for (const QWidget* pChild : dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(dlg.rect().contains(pChild->geometry()), pChild->metaObject()->className());
    dlg.hide();
}

QTEST_MAIN(TestLayout)
#include "test_layout.moc"
