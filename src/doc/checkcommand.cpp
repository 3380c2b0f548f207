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
#include <QLocale>

#include <mutex>
#include <utility>

namespace {
// Of each kind found more than once, this many are listed under the line that counts them.
constexpr std::size_t kListed = 100;

QString Count(std::size_t n) { return QLocale(QLocale::English, QLocale::UnitedStates).toString(qulonglong(n)); }

// The line that counts a kind found more than once.
QString GroupText(CGstFinding::Kind kind, std::size_t n)
{
    switch (kind) {
    case CGstFinding::zeroLength: return QStringLiteral("%1 segments have length zero").arg(Count(n));
    case CGstFinding::outOfRange: return QStringLiteral("%1 segments have a value outside -99 to 99").arg(Count(n));
    case CGstFinding::duplicate: return QStringLiteral("%1 segments repeat earlier ones").arg(Count(n));
    case CGstFinding::circleOutOfRange:
        return QStringLiteral("%1 circles have a value outside -99 to 99").arg(Count(n));
    default: return QStringLiteral("%1 more findings").arg(Count(n));
    }
}

// The problems of the file the document was read from, while it is still the document's file.
std::vector<CCheckSession::Finding> FileProblems()
{
    std::vector<CCheckSession::Finding> problems;
    if (g_strOpenPath.isEmpty() || g_strSavePath.isEmpty() || !AfxComparePath(g_strOpenPath, g_strSavePath))
        return problems;
    QFile file;
    if (!OpenRegularFile(file, g_strOpenPath))
        return problems;
    const CResult<QByteArray> contents = ReadOpenedFile(file);
    if (!contents)
        return problems;
    const QByteArray& text = contents.Value();
    const QString strName = QFileInfo(g_strOpenPath).fileName();
    const std::string_view view(text.constData(), std::size_t(text.size()));
    CGunsight read;
    ReadGunsightText(view, read);
    for (const CGstFinding& finding : CheckGstFile(view, read))
        if (finding.m_severity == CGstFinding::problem)
            problems.push_back({strName + QStringLiteral(": ") + QString::fromStdString(finding.m_strText), false, -1});
    return problems;
}

class CDocCheckSession : public CCheckSession {
public:
    explicit CDocCheckSession(CKestrovaDoc& doc) : m_doc(doc) {}

    bool Compute(const std::function<bool(double)>& pfnStop) override
    {
        {
            const std::lock_guard<std::mutex> lock(m_settledMutex);
            m_settled.clear();
        }
        if (pfnStop && pfnStop(0))
            return false;
        // The file is read again only while it is the document's; its share of the work is
        // taken as a tenth.
        m_fileProblems = FileProblems();
        std::vector<CGstFindingGroup> groups;
        std::size_t nRemovable = 0;
        const auto stop = [&pfnStop](double dDone) { return pfnStop && pfnStop(0.1 + 0.9 * dDone); };
        // A group's listed findings are certain once it has its hundred: the window's thread
        // may make their lines ready while the rest of the segments are looked at.
        const auto listed = [this](const CGstFindingGroup& group) {
            std::vector<Finding> settled;
            for (const CGstFinding& finding : group.m_first)
                settled.push_back(ListedFinding(finding));
            const std::lock_guard<std::mutex> lock(m_settledMutex);
            m_settled.insert(m_settled.end(), settled.begin(), settled.end());
        };
        if (!CheckGunsightGrouped(std::as_const(m_doc).GetGunsight(), groups, kListed, nRemovable, stop, listed))
            return false;
        m_findings = m_fileProblems;
        for (const CGstFindingGroup& group : groups) {
            if (group.m_nCount > 1)
                m_findings.push_back({GroupText(group.m_kind, group.m_nCount), true, -1});
            for (const CGstFinding& finding : group.m_first)
                m_findings.push_back(ListedFinding(finding));
            if (group.m_nCount > group.m_first.size())
                m_findings.push_back(
                    {QStringLiteral("... and %1 more").arg(Count(group.m_nCount - group.m_first.size())), true, -1});
        }
        m_nRemovable = int(nRemovable);
        return true;
    }

    std::vector<Finding> Findings() const override { return m_findings; }

    std::vector<Finding> TakeSettledFindings() override
    {
        const std::lock_guard<std::mutex> lock(m_settledMutex);
        return std::exchange(m_settled, {});
    }

    void Choose(int nSegment) override
    {
        if (!std::as_const(m_doc).GetLine(nSegment))
            return;
        // Choosing is not a change: Undo and Redo stay as they were.
        m_doc.SetSelLine(nSegment);
        m_doc.UpdateAllViews(nullptr, CKestrovaDoc::hintSelectionChosen);
    }

    int RemovableCount() const override { return m_nRemovable; }

    int Remove() override
    {
        std::vector<int> indices = RemovableSegments(m_doc.GetGunsight());
        if (indices.empty())
            return 0;
        int nRemoved = 0;
        {
            CChangeGroup group(m_doc, "Remove");
            nRemoved = m_doc.DeleteLines(std::move(indices));
            // Nothing is selected afterwards: the panel is ready for a new segment.
            m_doc.SetSelLine(m_doc.GetLineCount());
            m_doc.UpdateAllViews(nullptr, 0);
        }
        Compute({});
        return nRemoved;
    }

private:
    static Finding ListedFinding(const CGstFinding& finding)
    {
        return {QString::fromStdString(finding.m_strText), finding.m_severity == CGstFinding::warning,
                finding.m_nSegment};
    }

    CKestrovaDoc& m_doc;
    std::mutex m_settledMutex;
    std::vector<Finding> m_settled;  // what TakeSettledFindings has not given yet
    std::vector<Finding> m_fileProblems;
    std::vector<Finding> m_findings;
    int m_nRemovable = 0;
};
}  // namespace

void CKestrovaDoc::OnOptionsCheckGunsight()
{
    CDocCheckSession session(*this);
    DocPrompts().RunCheck(session);
}
