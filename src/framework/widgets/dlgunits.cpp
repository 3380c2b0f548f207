#include "framework/widgets/dlgunits.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <QSettings>
#endif

int AfxMulDiv(int a, int b, int c)
{
    const long long n = static_cast<long long>(a) * b;
    const long long d = c;
    const long long q = (std::llabs(n) + std::llabs(d) / 2) / std::llabs(d);
    return static_cast<int>(((n < 0) != (d < 0)) ? -q : q);
}

namespace {
#ifdef Q_OS_WIN
// Windows names its user-interface font by an alias ("MS Shell Dlg") that it resolves through its
// table of font substitutes; Qt's own matching does not, and would take some unrelated face.
QString WindowsFontFamily(const QString& strFamily)
{
    if (QFontDatabase::hasFamily(strFamily))
        return strFamily;
    const QSettings substitutes(
        QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes"),
        QSettings::NativeFormat);
    const QString strSubstitute = substitutes.value(strFamily).toString().section(u',', 0, 0);
    return strSubstitute.isEmpty() ? strFamily : strSubstitute;
}
#endif

QFont DialogFont(const CDialogTemplate& tmpl)
{
    // The templates name fonts of another desktop; what the layout needs is a plain sans serif
    // of that size, so every such name maps to the platform's own.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
#ifdef Q_OS_WIN
    font.setFamily(WindowsFontFamily(font.family()));
#endif
    const QString& strName = tmpl.strFontName;
    if (!strName.isEmpty() && !strName.startsWith(u"MS ") && strName != u"System")
        font.setFamily(strName);
    font.setPointSize(tmpl.nPointSize > 0 ? tmpl.nPointSize : 8);
    return font;
}
}  // namespace

CDialogUnits::CDialogUnits(const CDialogTemplate& tmpl) : m_tmpl(tmpl), m_font(DialogFont(tmpl))
{
    const QFontMetrics fm(m_font);
#ifdef Q_OS_WIN
    // As Windows measures a dialog font: half the width of the 52 letters over 26, rounded.
    const int nAlphabet = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseUnits = QSize((nAlphabet / 26 + 1) / 2, fm.height());
#else
    m_baseUnits = QSize(fm.averageCharWidth(), fm.height());
#endif
}

CDialogUnits::CDialogUnits(const CDialogTemplate& tmpl, QSize baseUnits)
    : m_tmpl(tmpl), m_font(DialogFont(tmpl)), m_baseUnits(baseUnits)
{}

QRect CDialogUnits::MapDialogRect(int x, int y, int cx, int cy) const
{
    // Position and size convert each on its own, as the dialogs the templates come from do.
    return QRect(AfxMulDiv(x, m_baseUnits.width(), 4), AfxMulDiv(y, m_baseUnits.height(), 8),
                 AfxMulDiv(cx, m_baseUnits.width(), 4), AfxMulDiv(cy, m_baseUnits.height(), 8));
}

QSize CDialogUnits::GetClientSize() const { return MapDialogRect(0, 0, m_tmpl.cx, m_tmpl.cy).size(); }
