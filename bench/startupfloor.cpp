// The start-up floors, each ended at its main window's first paint:
//   (no argument)  a minimal Qt Widgets program showing an empty main window;
//   --menu         the same window with a menu bar of one menu, which makes Qt load the
//                  system's fonts, as any window with text must;
//   --plain        the editor's window built plainly with Qt: a QMainWindow with the same menus,
//                  a tool bar of the same 17 buttons with their pictures, a status bar with its
//                  panes, and the form's controls where the form puts them. Only the data (menu
//                  texts, button pictures, the form's layout) comes from the editor's resources;
//                  no command routing, no update handlers, no drawing.

#include "firstpaint.h"

#include "framework/widgets/resources.h"
#include "res/kestrovares.h"
#include "res/resource.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <cstring>

namespace {

void AddItems(QMenu* pMenu, const std::vector<CMenuItemResource>& items)
{
    for (const CMenuItemResource& item : items) {
        if (item.kind == CMenuItemResource::Separator) {
            pMenu->addSeparator();
        } else if (item.kind == CMenuItemResource::Popup) {
            AddItems(pMenu->addMenu(item.strText), item.items);
        } else {
            const QStringList parts = item.strText.split(u'\t');
            QAction* pAction = pMenu->addAction(parts.front());
            if (parts.size() > 1)
                pAction->setShortcut(QKeySequence(parts.back()));
            pAction->setEnabled(!item.bGrayed);
        }
    }
}

// Dialog units at the form's font, as the form is laid out here: 6 pixels across four, 13 down
// eight.
QRect FromUnits(const CDlgItemTemplate& item)
{
    return QRect(item.x * 6 / 4, item.y * 13 / 8, item.cx * 6 / 4, item.cy * 13 / 8);
}

QWidget* MakeForm(const CDialogTemplate& form)
{
    auto* pForm = new QWidget;
    pForm->setFixedSize(form.cx * 6 / 4, form.cy * 13 / 8);
    for (const CDlgItemTemplate& item : form.items) {
        QWidget* pControl = nullptr;
        switch (item.kind) {
        case CDlgItemKind::PushButton:
        case CDlgItemKind::DefPushButton: pControl = new QPushButton(item.strText, pForm); break;
        case CDlgItemKind::Edit: pControl = new QLineEdit(pForm); break;
        case CDlgItemKind::GroupBox: pControl = new QGroupBox(item.strText, pForm); break;
        case CDlgItemKind::BlackFrame: {
            auto* pFrame = new QFrame(pForm);
            pFrame->setFrameShape(QFrame::Box);
            pControl = pFrame;
            break;
        }
        default: {
            auto* pLabel = new QLabel(item.strText, pForm);
            pLabel->setWordWrap(true);
            pControl = pLabel;
            break;
        }
        }
        pControl->setGeometry(FromUnits(item));
    }
    return pForm;
}

void BuildPlainEditorWindow(QMainWindow& window)
{
    if (const CMenuResource* pMenu = AfxFindMenu(IDR_MAINFRAME))
        for (const CMenuItemResource& popup : pMenu->popups)
            AddItems(window.menuBar()->addMenu(popup.strText), popup.items);

    if (const CToolBarResource* pBar = AfxFindToolBar(IDR_MAINFRAME)) {
        QToolBar* pToolBar = window.addToolBar(QStringLiteral("Standard"));
        const QImage strip = AfxLoadBitmap(IDR_MAINFRAME);
        const int w = pBar->imageSize.width();
        int nImage = 0;
        for (unsigned nID : pBar->buttons) {
            if (nID == 0) {
                pToolBar->addSeparator();
                continue;
            }
            const QPixmap picture = QPixmap::fromImage(strip.copy(nImage++ * w, 0, w, pBar->imageSize.height()));
            pToolBar->addAction(QIcon(picture), QString());
        }
    }

    window.statusBar()->showMessage(QStringLiteral("For Help, press F1"));
    for (const char* pszPane : {"CAP", "NUM", "SCRL"})
        window.statusBar()->addPermanentWidget(new QLabel(QString::fromLatin1(pszPane)));

    if (const CDialogTemplate* pForm = AfxFindDialogTemplate(IDD_KESTROVA_FORM))
        window.setCentralWidget(MakeForm(*pForm));
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    CFirstPaintExit exitAtFirstPaint(app);
    QMainWindow window;
    if (argc > 1 && std::strcmp(argv[1], "--menu") == 0)
        window.menuBar()->addMenu(QStringLiteral("&File"));
    if (argc > 1 && std::strcmp(argv[1], "--plain") == 0) {
        InitKestrovaResources();
        BuildPlainEditorWindow(window);
    }
    window.show();
    return app.exec();
}
