/*
 * Holds what a file or folder dialog is to ask and leaves the asking to the modal seam, which gets
 * the dialog object itself and can read its settings and store the chosen path through its
 * setters.
 */
#include "framework/widgets/filedialog.h"
#include "framework/widgets/modalseam.h"

#include <QStringList>

CFileDialog::CFileDialog(bool bOpenFileDialog, const QString& strDefExt, const QString& strFileName, unsigned nFlags,
                         const QString& strFilter, QWidget* pParent)
    : m_bOpenFileDialog(bOpenFileDialog), m_strDefExt(strDefExt), m_strFileName(strFileName), m_nFlags(nFlags),
      m_strFilter(strFilter), m_pParent(pParent)
{}

int CFileDialog::DoModal() { return AfxGetModalSeam().RunFileDialog(*this); }

QString CFileDialog::GetNameFilters() const
{
    // Pairs of display name and pattern, the list ended by an empty field.
    const QStringList fields = m_strFilter.split(u'|');
    QStringList filters;
    // "Text|*.txt;*.log||" gives the one filter "Text (*.txt *.log)"; a last name without a
    // pattern field is dropped.
    for (qsizetype i = 0; i + 1 < fields.size() && !fields[i].isEmpty(); i += 2) {
        QString strPatterns = fields[i + 1];
        strPatterns.replace(u';', u' ');
        // A name that already has a parenthesis is taken to show its patterns and goes in
        // unchanged.
        filters << (fields[i].contains(u'(') ? fields[i] : QStringLiteral("%1 (%2)").arg(fields[i], strPatterns));
    }
    return filters.join(QStringLiteral(";;"));
}

QString CFileDialog::GetDefaultSuffix() const
{
    QString strSuffix = m_strDefExt;
    if (strSuffix.startsWith(u'.'))
        strSuffix.remove(0, 1);
    return strSuffix.toLower();
}

CFolderDialog::CFolderDialog(const QString& strInstruction, QWidget* pParent)
    : m_strInstruction(strInstruction), m_pParent(pParent)
{}

int CFolderDialog::DoModal() { return AfxGetModalSeam().RunFolderDialog(*this); }
