/*
 * Offers gallery entries as rendered pictures and hands back the one chosen. RunGalleryDialog
 * reads the entries, sets the texts for the use at hand, runs the dialog and copies out the
 * result. Inside the dialog a list row, an index into m_entries and m_nChosen are the same number,
 * so the rows must stay in the order of the entries. RenderEntry draws each picture from a
 * temporary document, leaving the user's own untouched.
 */
#include "dialogs/gallerydlg.h"

#include "doc/gunsight/editor.h"
#include "res/resource.h"
#include "render/gunsightrenderer.h"

#include "framework/widgets/ddx.h"
#include "framework/widgets/modalseam.h"
#include "framework/widgets/winapp.h"

#include <QListWidget>
#include <QPixmap>

// An empty drawing area, with a width or height of zero or less, is replaced by 147 by 154, so
// there is a usable size for the icons and the grid.
CGalleryDlg::CGalleryDlg(std::vector<CGalleryEntry> entries, const CDisplayOptions& options, const QImage& picture,
                         QSize drawSize, QWidget* pParent)
    : CDialog(IDD_GALLERY, pParent), m_entries(std::move(entries)), m_options(options), m_picture(picture),
      m_drawSize(drawSize.isEmpty() ? QSize(147, 154) : drawSize)
{}

QImage CGalleryDlg::RenderEntry(const CGalleryEntry& entry, QSize size, const CDisplayOptions& options,
                                const QImage& picture)
{
    CGunsightEditor doc;
    // The null image returned here becomes an empty icon in OnInitDialog; the entry still gets its
    // row, which keeps the row numbers in step with m_entries.
    if (!ReadGalleryEntry(doc, entry))
        return {};
    // Zoom and pan are reset on a copy; background, grid and colours stay as the caller gave them.
    CDisplayOptions shown = options;
    shown.m_nZoom = 1;
    shown.m_nPanX = 0;
    shown.m_nPanY = 0;
    return RenderDrawing(doc, CRect(0, 0, size.width(), size.height()), shown, picture);
}

bool CGalleryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_strCaption.isEmpty())
        setWindowTitle(m_strCaption);
    if (!m_strChooseText.isEmpty())
        SetDlgItemText(IDOK, m_strChooseText);
    m_pList = qobject_cast<QListWidget*>(GetDlgItem(IDC_GALLERY_LIST));
    if (!m_pList)
        return true;
    const QSize size = m_drawSize;
    m_pList->setViewMode(QListView::IconMode);
    m_pList->setMovement(QListView::Static);
    m_pList->setResizeMode(QListView::Adjust);
    m_pList->setWrapping(true);
    m_pList->setWordWrap(true);
    m_pList->setUniformItemSizes(true);
    m_pList->setIconSize(size);
    // Leaves room for two lines of title and a small margin. With a font 16 pixels high that is
    // 38, so a picture of 147 by 154 gets a cell of 163 by 192.
    const int nTextHeight = 2 * m_pList->fontMetrics().height() + 6;
    m_pList->setGridSize(QSize(size.width() + 16, size.height() + nTextHeight));
    for (const CGalleryEntry& entry : m_entries) {
        // The chosen entry's picture is not tinted: it shows as the drawing area would.
        const QPixmap pixmap = QPixmap::fromImage(RenderEntry(entry, size, m_options, m_picture));
        QIcon icon;
        // The same pixmap is given for the selected state, because Qt would otherwise derive a
        // tinted one from the normal picture.
        icon.addPixmap(pixmap, QIcon::Normal);
        icon.addPixmap(pixmap, QIcon::Selected);
        // Passing the list as parent appends the item to it and gives the list ownership.
        auto* pItem = new QListWidgetItem(icon, entry.m_strTitle, m_pList);
        pItem->setToolTip(entry.m_strNote);
        pItem->setData(Qt::UserRole, entry.m_strName);
    }
    // Connected after the rows are in, so adding them does not call ShowNote; the call further
    // down sets the first note even if the current row does not change.
    connect(m_pList, &QListWidget::currentRowChanged, this, [this](int nRow) { ShowNote(nRow); });
    connect(m_pList, &QListWidget::itemActivated, this, [this] { OnOK(); });
    // A preset outside the list is not applied; if that leaves no current row, the choosing button
    // is disabled below.
    if (m_nChosen >= 0 && m_nChosen < m_pList->count())
        m_pList->setCurrentRow(m_nChosen);
    ShowNote(m_pList->currentRow());
    EnableDlgItem(IDOK, m_pList->currentRow() >= 0);
    m_pList->setFocus();
    return false;
}

void CGalleryDlg::ShowNote(int nRow)
{
    // The button follows the selection, so it cannot be pressed while no row is current.
    EnableDlgItem(IDOK, nRow >= 0);
    if (nRow < 0 || nRow >= int(m_entries.size())) {
        SetDlgItemText(IDC_GALLERY_NOTE, QString());
        return;
    }
    const CGalleryEntry& entry = m_entries[std::size_t(nRow)];
    SetDlgItemText(IDC_GALLERY_NOTE, entry.m_strNote.isEmpty()
                                         ? entry.m_strTitle
                                         : entry.m_strTitle + QStringLiteral(": ") + entry.m_strNote);
}

void CGalleryDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The list pointer is null until OnInitDialog has looked it up, and stays null if the control
    // is missing; m_nChosen then keeps its value. With no current row it becomes -1, which
    // RunGalleryDialog treats as no choice.
    if (pDX->m_bSaveAndValidate && m_pList)
        m_nChosen = m_pList->currentRow();
}

namespace {
const QString kGallerySection = QStringLiteral("Gallery");
const QString kGalleryFolder = QStringLiteral("Folder");
}  // namespace

QString GetGalleryFolderSetting()
{
    const CWinApp* pApp = AfxGetApp();
    // Without an application object there are no settings to read, and the result is the same as
    // for no folder.
    return pApp ? pApp->GetProfileString(kGallerySection, kGalleryFolder) : QString();
}

bool WriteGalleryFolderSetting(const QString& strFolder)
{
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->WriteProfileString(kGallerySection, kGalleryFolder, strFolder);
}

bool RunGalleryDialog(CGalleryUse use, const CDisplayOptions& options, const QImage& picture, QSize drawSize,
                      CGalleryEntry& chosen)
{
    std::vector<CGalleryEntry> entries = ReadGallery(GetGalleryFolderSetting());
    if (entries.empty()) {
        AfxMessageBox(QStringLiteral("The gallery has no sights. It is looked for in the folder \"gallery\" beside "
                                     "the program and in share/kestrova/gallery beside its folder, and in the "
                                     "folder named with Options > Gallery Folder."),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The entries are moved into the dialog, so from here on they are reached through
    // dlg.Entries().
    CGalleryDlg dlg(std::move(entries), options, picture, drawSize);
    if (use == CGalleryUse::insert) {
        dlg.m_strCaption = QStringLiteral("Insert from Gallery");
        dlg.m_strChooseText = QStringLiteral("Insert");
    } else {
        dlg.m_strCaption = QStringLiteral("New from Gallery");
    }
    // The index is checked again even after IDOK, since m_nChosen can be -1. When false is
    // returned, chosen has not been touched.
    if (dlg.DoModal() != IDOK || dlg.m_nChosen < 0 || dlg.m_nChosen >= int(dlg.Entries().size()))
        return false;
    chosen = dlg.Entries()[std::size_t(dlg.m_nChosen)];
    return true;
}
