#include "framework/widgets/profile.h"

#include "framework/fileio.h"
#include "framework/safesave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A new file's lines end as the platform's own settings files' do: CR LF on Windows. A file
// that is there keeps its own.
#ifdef Q_OS_WIN
constexpr char kLineEnd[] = "\r\n";
#else
constexpr char kLineEnd[] = "\n";
#endif
}  // namespace

// The tag comes from the decoded text, but the bytes are stored as given. "[ Main ]" becomes a
// header named Main, "Width = 640" a key named Width, and "; x=1" stays Other because the comment
// test comes before the search for "=".
CProfile::Line CProfile::ParseLine(const QByteArray& text, const QByteArray& eol)
{
    Line line;
    line.text = text;
    line.eol = eol;
    const QString strLine = QString::fromUtf8(text);
    const QString strTrimmed = strLine.trimmed();
    if (strTrimmed.isEmpty() || strTrimmed.startsWith(u';'))
        return line;
    if (strTrimmed.startsWith(u'[') && strTrimmed.endsWith(u']')) {
        line.kind = Line::Header;
        line.strName = strTrimmed.mid(1, strTrimmed.size() - 2).trimmed();
        return line;
    }
    const qsizetype nEq = strLine.indexOf(u'=');
    if (nEq >= 0) {
        line.kind = Line::Key;
        line.strName = strLine.left(nEq).trimmed();
    }
    return line;
}

bool CProfile::Load(const QString& strPath)
{
    m_lines.clear();
    m_eol = kLineEnd;
    m_original.clear();
    m_strRefusal.clear();
    QFile file;
    if (const CResult<> opened = OpenRegularFile(file, strPath); !opened) {
        if (opened.Failure().Kind() == EFailure::notRegular)
            m_strRefusal = AfxSentence(strPath + QStringLiteral(" is ") + opened.Failure().Message());
        return false;
    }
    if (file.size() > kMaxBytes) {
        m_strRefusal = QStringLiteral("%1 is larger than a settings file can be.").arg(strPath);
        return false;
    }
    CResult<QByteArray> read = ReadOpenedFile(file);
    if (!read)
        return false;
    m_original = std::move(read.Value());
    qsizetype nPos = 0;
    bool bFirstEol = true;
    while (nPos < m_original.size()) {
        const qsizetype nNewline = m_original.indexOf('\n', nPos);
        if (nNewline < 0) {
            m_lines.push_back(ParseLine(m_original.mid(nPos), QByteArray()));
            break;
        }
        QByteArray text = m_original.mid(nPos, nNewline - nPos);
        QByteArray eol = "\n";
        if (text.endsWith('\r')) {
            text.chop(1);
            eol = "\r\n";
        }
        if (bFirstEol) {
            m_eol = eol;
            bFirstEol = false;
        }
        m_lines.push_back(ParseLine(text, eol));
        nPos = nNewline + 1;
    }
    return true;
}

QByteArray CProfile::GetText() const
{
    QByteArray text;
    for (const Line& line : m_lines)
        if (!line.bRemovedHeader)
            text += line.text + line.eol;
    return text;
}

CResult<> CProfile::Save(const QString& strPath) const
{
    if (!m_strRefusal.isEmpty())
        return CFailure(EFailure::cannotRead, m_strRefusal);  // it is kept as it is
    const QByteArray text = GetText();
    if (text == m_original && (QFileInfo::exists(strPath) || text.isEmpty()))
        return {};
    QDir().mkpath(QFileInfo(strPath).absolutePath());
    CSafeSave file(strPath, CSafeSave::regularFileOnly);
    return file.Save(text);
}

qsizetype CProfile::FindHeader(const QString& strSection) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Line::Header && SameName(m_lines[i].strName, strSection))
            return qsizetype(i);
    return -1;
}

// A key above the first header is not found, since bInSection starts false. Of duplicate keys the
// first one wins.
qsizetype CProfile::FindKey(const QString& strSection, const QString& strKey) const
{
    // Every section of that name counts, in the order of the file.
    bool bInSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == Line::Header)
            bInSection = SameName(line.strName, strSection);
        else if (bInSection && line.kind == Line::Key && SameName(line.strName, strKey))
            return qsizetype(i);
    }
    return -1;
}

// Blank lines and comments after the last key stay below an added one. With the header at index 3,
// keys at 4 and 5 and a blank line at 6, the result is 6; a section without keys gives the index
// right after its header.
qsizetype CProfile::SectionKeysEnd(qsizetype nHeader) const
{
    qsizetype nEnd = nHeader + 1;
    for (qsizetype i = nHeader + 1; i < qsizetype(m_lines.size()) && m_lines[i].kind != Line::Header; ++i)
        if (m_lines[i].kind == Line::Key)
            nEnd = i + 1;
    return nEnd;
}

void CProfile::InsertLine(qsizetype nAt, const QByteArray& text)
{
    // A last line without its line end gets one before anything follows it.
    if (nAt == qsizetype(m_lines.size()) && !m_lines.empty() && m_lines.back().eol.isEmpty())
        m_lines.back().eol = m_eol;
    m_lines.insert(m_lines.begin() + nAt, ParseLine(text, m_eol));
}

QString CProfile::GetString(const QString& strSection, const QString& strKey, const QString& strDefault) const
{
    const qsizetype nLine = FindKey(strSection, strKey);
    if (nLine < 0)
        return strDefault;
    // The value is kept as written: a file name may begin or end with blanks.
    const QString strLine = QString::fromUtf8(m_lines[nLine].text);
    return strLine.mid(strLine.indexOf(u'=') + 1);
}

int CProfile::GetInt(const QString& strSection, const QString& strKey, int nDefault) const
{
    bool bOk = false;
    // A value that is missing, empty, not a number or too large for an int gives nDefault; blanks
    // around the number are ignored.
    const int nValue = GetString(strSection, strKey).trimmed().toInt(&bOk);
    return bOk ? nValue : nDefault;
}

void CProfile::WriteString(const QString& strSection, const QString& strKey, const QString& strValue)
{
    if (const qsizetype nLine = FindKey(strSection, strKey); nLine >= 0) {
        Line& line = m_lines[nLine];
        // The byte search finds the same "=" as a search in the decoded text, since UTF-8 never
        // uses that byte inside a longer character. Writing 800 over "Width = 640" gives "Width
        // =800": the blank after "=" was part of the old value.
        const qsizetype nEq = line.text.indexOf('=');
        const QByteArray text = line.text.left(nEq + 1) + strValue.toUtf8();
        if (text != line.text)
            line = ParseLine(text, line.eol);
        return;
    }
    const QByteArray keyLine = strKey.toUtf8() + '=' + strValue.toUtf8();
    if (const qsizetype nHeader = FindHeader(strSection); nHeader >= 0) {
        // A header flagged by RemoveSection is written out again once a key goes under it.
        m_lines[nHeader].bRemovedHeader = false;
        InsertLine(SectionKeysEnd(nHeader), keyLine);
        return;
    }
    // A new section at the end, after a blank line when something comes before it.
    if (!m_lines.empty() && !m_lines.back().text.trimmed().isEmpty())
        InsertLine(qsizetype(m_lines.size()), QByteArray());
    InsertLine(qsizetype(m_lines.size()), '[' + strSection.toUtf8() + ']');
    InsertLine(qsizetype(m_lines.size()), keyLine);
}

void CProfile::WriteInt(const QString& strSection, const QString& strKey, int nValue)
{
    // The same number, however it is spelt there, leaves the line as it is.
    bool bOk = false;
    // A failed conversion yields 0, so bOk is what tells it from a real 0. A stored "0640" equals
    // 640 and stays.
    if (FindKey(strSection, strKey) >= 0 && GetString(strSection, strKey).trimmed().toInt(&bOk) == nValue && bOk)
        return;
    WriteString(strSection, strKey, QString::number(nValue));
}

// Works on every section of that name. The headers are only flagged, so FindHeader still finds
// them while GetText leaves them out; comments and blank lines of the section are kept and still
// written.
void CProfile::RemoveSection(const QString& strSection)
{
    bool bInSection = false;
    std::vector<Line> kept;
    kept.reserve(m_lines.size());
    for (Line& line : m_lines) {
        if (line.kind == Line::Header) {
            bInSection = SameName(line.strName, strSection);
            if (bInSection)
                line.bRemovedHeader = true;
        } else if (bInSection && line.kind == Line::Key) {
            continue;
        }
        kept.push_back(std::move(line));
    }
    m_lines = std::move(kept);
}
