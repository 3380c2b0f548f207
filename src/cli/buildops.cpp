#include "buildops.h"

#include "doc/kestrovadoc.h"

#include "framework/fileexception.h"

#include <QFile>
#include <charconv>

namespace {
struct COpSyntax {
    std::string_view m_word;
    CBuildOp::Kind m_kind;
    int m_nArgs;                // -1: a file name
    std::string_view m_args;  // for messages
};

constexpr COpSyntax kOps[] = {
    {"origin", CBuildOp::origin, 2, "OX OY"},
    {"addline", CBuildOp::addline, 4, "X1 Y1 X2 Y2"},
    {"addcircle", CBuildOp::addcircle, 4, "PX PY RADIUS ZOOM"},
    {"circle", CBuildOp::circle, 3, "X Y R"},
    {"deleteline", CBuildOp::deleteline, 1, "I"},
    {"deletecircle", CBuildOp::deletecircle, 1, "I"},
    {"read", CBuildOp::read, -1, "FILE"},
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Cuts the next blank-separated word off the front of s.
std::string_view NextWord(std::string_view& s)
{
    s = Trim(s);
    std::size_t n = 0;
    while (n < s.size() && !IsBlank(s[n]))
        ++n;
    const std::string_view word = s.substr(0, n);
    s.remove_prefix(n);
    return word;
}

bool ParseInt(std::string_view word, int& nValue)
{
    if (!word.empty() && word.front() == '+')
        word.remove_prefix(1);
    if (word.empty() || word.front() == '+')
        return false;
    const auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), nValue);
    return ec == std::errc() && p == word.data() + word.size();
}

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }
}  // namespace

std::string CBuildError::ToString() const
{
    return m_nLine > 0 ? "line " + std::to_string(m_nLine) + ": " + m_strMessage : m_strMessage;
}

std::variant<std::vector<CBuildOp>, CBuildError> ParseBuildOps(std::string_view text)
{
    std::vector<CBuildOp> ops;
    int nLine = 0;
    while (!text.empty()) {
        ++nLine;
        const std::size_t nLf = text.find('\n');
        std::string_view rest = Trim(text.substr(0, nLf));
        text.remove_prefix(nLf == std::string_view::npos ? text.size() : nLf + 1);
        if (rest.empty() || rest.front() == '#')
            continue;

        const auto fail = [nLine](std::string strMessage) { return CBuildError{nLine, std::move(strMessage)}; };
        const std::string_view word = NextWord(rest);
        const COpSyntax* pSyntax = nullptr;
        for (const COpSyntax& syntax : kOps)
            if (syntax.m_word == word)
                pSyntax = &syntax;
        if (!pSyntax)
            return fail("unknown operation " + Quote(word));

        CBuildOp op;
        op.m_kind = pSyntax->m_kind;
        op.m_nLine = nLine;
        const std::string usage = std::string(word) + " " + std::string(pSyntax->m_args);
        if (pSyntax->m_nArgs < 0) {
            // The whole rest is the name, so names with blanks need no quoting.
            op.m_strFile = std::string(Trim(rest));
            if (op.m_strFile.empty())
                return fail("missing file name: " + usage);
        } else {
            int nCount = 0;
            for (std::string_view arg = NextWord(rest); !arg.empty(); arg = NextWord(rest)) {
                if (nCount == pSyntax->m_nArgs)
                    return fail("too many values: " + usage);
                if (!ParseInt(arg, op.m_args[std::size_t(nCount)]))
                    return fail(Quote(arg) + " is not a whole number in the int range");
                ++nCount;
            }
            if (nCount < pSyntax->m_nArgs)
                return fail("too few values: " + usage);
            if (op.m_kind == CBuildOp::addcircle && (op.m_args[3] < 1 || op.m_args[3] > 5))
                return fail("zoom must be 1 to 5, not " + std::to_string(op.m_args[3]));
        }
        ops.push_back(std::move(op));
    }
    return ops;
}

std::variant<std::monostate, CBuildError> ApplyBuildOps(CKestrovaDoc& doc, const std::vector<CBuildOp>& ops)
{
    for (const CBuildOp& op : ops) {
        const auto& a = op.m_args;
        switch (op.m_kind) {
        case CBuildOp::origin:
            doc.SetOriginX(a[0]);
            doc.SetOriginY(a[1]);
            break;
        case CBuildOp::addline:
            doc.AddLine(a[0], a[1], a[2], a[3]);
            break;
        case CBuildOp::addcircle:
            doc.AddCircle(a[0], a[1], a[2], a[3]);
            break;
        case CBuildOp::circle:
            doc.AddCircle(int(qint64(doc.m_nOriginX) + a[0]), int(qint64(doc.m_nOriginY) - a[1]), a[2], 1);
            break;
        case CBuildOp::deleteline:
            doc.DeleteLine(a[0]);
            break;
        case CBuildOp::deletecircle:
            doc.DeleteCircle(a[0]);
            break;
        case CBuildOp::read: {
            const QString strPath = QFile::decodeName(QByteArray::fromStdString(op.m_strFile));
            doc.DeleteContents();
            try {
                QString strReason;
                if (!doc.ReadGunsight(strPath, &strReason))
                    return CBuildError{op.m_nLine, "cannot read " + op.m_strFile + (strReason.isEmpty() ? "" : ": " + strReason.toStdString())};
            } catch (const CFileException& e) {
                return CBuildError{op.m_nLine, e.GetErrorMessage().toStdString()};
            }
            doc.SetSelLine(doc.GetLineCount());
            doc.SetModifiedFlag(false);
            break;
        }
        }
    }
    return std::monostate();
}
