// Options > Check Gunsight: what kestrova-cli check finds, for the document being edited. The
// problems of the file it was read from come first (they are the file's, not the document's),
// then the segments worth a second look, each of which selects its segment when chosen.

#include "kestrovadoc.h"

#include "docpaths.h"
#include "docprompts.h"

#include "gunsight/gstcheck.h"

#include "framework/fileio.h"
#include "framework/filepath.h"

#include <QFile>
#include <QFileInfo>

namespace {
class CDocCheckSession : public CCheckSession {
public:
    CDocCheckSession(CKestrovaDoc& doc, std::vector<Finding> fileProblems)
        : m_doc(doc), m_fileProblems(std::move(fileProblems))
    {}

    std::vector<Finding> Findings() const override
    {
        std::vector<Finding> findings = m_fileProblems;
        for (const CGstFinding& finding : CheckGunsight(m_doc.GetGunsight()))
            findings.push_back({QString::fromStdString(finding.m_strText), finding.m_severity == CGstFinding::warning,
                                finding.m_nSegment});
        return findings;
    }

    void Choose(int nSegment) override
    {
        if (!m_doc.GetLine(nSegment))
            return;
        // Choosing is not a change: Undo and Redo stay as they were.
        m_doc.SetSelLine(nSegment);
        m_doc.UpdateAllViews(nullptr, CKestrovaDoc::hintSelectionChosen);
    }

    int RemovableCount() const override { return int(RemovableSegments(m_doc.GetGunsight()).size()); }

    int Remove() override
    {
        std::vector<int> indices = RemovableSegments(m_doc.GetGunsight());
        if (indices.empty())
            return 0;
        CChangeGroup group(m_doc, "Remove");
        const int nRemoved = m_doc.DeleteLines(std::move(indices));
        // Nothing is selected afterwards: the panel is ready for a new segment.
        m_doc.SetSelLine(m_doc.GetLineCount());
        m_doc.UpdateAllViews(nullptr, 0);
        return nRemoved;
    }

private:
    CKestrovaDoc& m_doc;
    std::vector<Finding> m_fileProblems;
};

// The problems of the file the document was read from, while it is still the document's file.
std::vector<CCheckSession::Finding> FileProblems()
{
    std::vector<CCheckSession::Finding> problems;
    if (g_strOpenPath.isEmpty() || g_strSavePath.isEmpty() || !AfxComparePath(g_strOpenPath, g_strSavePath))
        return problems;
    QFile file;
    QString strReason;
    QByteArray text;
    if (OpenRegularFile(file, g_strOpenPath, strReason) != CReadRefusal::none || !ReadOpenedFile(file, text))
        return problems;
    const QString strName = QFileInfo(g_strOpenPath).fileName();
    for (const CGstFinding& finding : CheckGstText(std::string_view(text.constData(), std::size_t(text.size()))))
        if (finding.m_severity == CGstFinding::problem)
            problems.push_back({strName + QStringLiteral(": ") + QString::fromStdString(finding.m_strText), false, -1});
    return problems;
}
}  // namespace

void CKestrovaDoc::OnOptionsCheckGunsight()
{
    CDocCheckSession session(*this, FileProblems());
    DocPrompts().RunCheck(session);
}
