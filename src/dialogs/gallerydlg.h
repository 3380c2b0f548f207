#pragma once
// The gallery's entries to choose from (File > New from Gallery, Edit > Insert from Gallery): each as a picture of the
// drawing area as the editor shows it now, over its background and in its country colour at
// 100 %, with its title under it; the chosen entry's title and note under the list. Open, Enter
// or a double click chooses it. The dialog changes nothing itself.

#include "doc/gallery.h"
#include "render/displayoptions.h"

#include "framework/widgets/dialog.h"

#include <QImage>
#include <vector>

class QListWidget;

class CGalleryDlg : public CDialog {
    Q_OBJECT
public:
    // options, picture and the drawing area's size are the view's.
    CGalleryDlg(std::vector<CGalleryEntry> entries, const CDisplayOptions& options, const QImage& picture,
                QSize drawSize, QWidget* pParent = nullptr);

    // In and out: the entry chosen, or -1.
    int m_nChosen = 0;
    // Set before the dialog opens: its caption and the text of the button that chooses.
    QString m_strCaption;
    QString m_strChooseText;

    const std::vector<CGalleryEntry>& Entries() const { return m_entries; }
    // The picture of an entry: the drawing area of that size as the view paints it with the
    // options at 100 %, unpanned, nothing selected. Null when the entry cannot be read.
    static QImage RenderEntry(const CGalleryEntry& entry, QSize size, const CDisplayOptions& options,
                              const QImage& picture);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ShowNote(int nRow);

    std::vector<CGalleryEntry> m_entries;
    CDisplayOptions m_options;
    QImage m_picture;
    QSize m_drawSize;
    QListWidget* m_pList = nullptr;
};

// What the dialog is opened for: its caption and the button that chooses.
enum class CGalleryUse { newDocument, insert };

// The gallery's entries (the program's own, then the designer's folder named in the settings) in
// the dialog; true and the chosen entry after Open (or Insert). When there are none the user is
// told where they are looked for.
bool RunGalleryDialog(CGalleryUse use, const CDisplayOptions& options, const QImage& picture, QSize drawSize,
                      CGalleryEntry& chosen);

// The designer's own gallery folder, kept in the application's settings; empty when none.
QString GetGalleryFolderSetting();
bool WriteGalleryFolderSetting(const QString& strFolder);
