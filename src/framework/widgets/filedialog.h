#pragma once
// The file dialogs and the folder picker. Both run through the modal seam, so a test answers
// them with a path (or a cancel) instead of a real dialog.

#include <QString>

class QWidget;

class CFileDialog {
public:
    // strFilter is "Name (*.ext)|*.ext|...|" as the resources write it.
    CFileDialog(bool bOpenFileDialog, const QString& strDefExt = {}, const QString& strFileName = {},
                unsigned nFlags = 0, const QString& strFilter = {}, QWidget* pParent = nullptr);

    int DoModal();  // IDOK or IDCANCEL
    const QString& GetPathName() const { return m_strPathName; }

    bool IsOpenDialog() const { return m_bOpenFileDialog; }
    const QString& GetDefExt() const { return m_strDefExt; }
    const QString& GetFileName() const { return m_strFileName; }
    unsigned GetFlags() const { return m_nFlags; }
    const QString& GetFilter() const { return m_strFilter; }
    QWidget* GetParent() const { return m_pParent; }
    // The filter in Qt's form: "Name (*.ext);;...".
    QString GetNameFilters() const;
    // The default extension added to a name typed without one: "gst" for ".GST" or "gst".
    QString GetDefaultSuffix() const;
    void SetPathName(const QString& strPath) { m_strPathName = strPath; }

private:
    bool m_bOpenFileDialog;
    QString m_strDefExt;
    QString m_strFileName;
    unsigned m_nFlags;
    QString m_strFilter;
    QWidget* m_pParent;
    QString m_strPathName;
};

class CFolderDialog {
public:
    // strInstruction tells the user what the folder is for.
    explicit CFolderDialog(const QString& strInstruction, QWidget* pParent = nullptr);

    int DoModal();  // IDOK or IDCANCEL
    const QString& GetFolderPath() const { return m_strFolderPath; }

    const QString& GetInstruction() const { return m_strInstruction; }
    QWidget* GetParent() const { return m_pParent; }
    void SetFolderPath(const QString& strPath) { m_strFolderPath = strPath; }

private:
    QString m_strInstruction;
    QWidget* m_pParent;
    QString m_strFolderPath;
};
