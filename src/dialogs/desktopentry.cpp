/*
 * Works out a program and its arguments for opening a file in a text editor. TextEditorCommand
 * asks xdg-mime for the default application's id, finds that id's desktop file, reads its Exec
 * value and splits it into words with the file put in. An empty result from one of these steps
 * leads on to the list of known editors. Unescaping and splitting are separate passes: DesktopExec
 * undoes the value escapes first, and ExecCommand then applies the quoting rules to what is left.
 */
#include "desktopentry.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {
// Editors tried when the desktop names no default for plain text; each takes a file argument.
const char* const kKnownEditors[] = {"gnome-text-editor", "gedit",   "kate", "kwrite", "mousepad", "xed", "pluma",
                                     "featherpad",        "leafpad", "geany"};

// The desktop's default application for plain text, as a desktop-file id ("org.gnome.gedit.desktop").
QString DefaultTextEditorId()
{
    const QString strXdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (strXdgMime.isEmpty())
        return {};
    QProcess query;
    query.start(strXdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/plain")});
    // The caller is blocked for up to 3 seconds here. Failing to start, running out of time,
    // crashing and a non-zero exit code all count as having no default.
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        query.kill();
        // Gives the killed process up to a second to end, before the QProcess object is destroyed
        // on return.
        query.waitForFinished(1000);
        return {};
    }
    // Keeps the first line of the output without surrounding blanks; if nothing was printed the id
    // is empty.
    return QString::fromUtf8(query.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
}

// The desktop file of an id; "kde-kate.desktop" may also live at kde/kate.desktop.
QString FindDesktopFile(const QString& strId)
{
    // One more dash becomes a slash on each pass, from the left: a-b-c.desktop is tried as it
    // stands, then as a/b-c.desktop, then as a/b/c.desktop. The loop ends because each pass leaves
    // one dash fewer.
    QString strCandidate = strId;
    for (;;) {
        const QString strPath = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, strCandidate);
        if (!strPath.isEmpty())
            return strPath;
        const qsizetype nDash = strCandidate.indexOf(u'-');
        if (nDash < 0)
            return {};
        strCandidate[nDash] = u'/';
    }
}
}  // namespace

QString DesktopExec(const QString& strDesktopFile)
{
    QFile file(strDesktopFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    bool bInEntry = false;
    while (!file.atEnd()) {
        const QString strLine = QString::fromUtf8(file.readLine()).trimmed();
        if (strLine.startsWith(u'[')) {
            // Another group header switches this off again, so an Exec key in an action's group is
            // not taken for the main one.
            bInEntry = strLine == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!bInEntry || !strLine.startsWith(QLatin1String("Exec")))
            continue;
        // The prefix test also lets longer keys through, so the whole key is compared here.
        // Trimming it accepts "Exec = gedit %U" as well.
        const QString strKey = strLine.section(u'=', 0, 0).trimmed();
        if (strKey != QLatin1String("Exec"))
            continue;
        // Takes everything after the first equals sign, so an argument such as --mode=edit keeps
        // its own.
        const QString strRaw = strLine.section(u'=', 1).trimmed();
        QString strValue;
        for (qsizetype i = 0; i < strRaw.size(); ++i) {
            if (strRaw[i] == u'\\' && i + 1 < strRaw.size()) {
                // Stepping i past the escaped character keeps it from being read again: two
                // backslashes give one, and the pair does not start another escape. A character
                // with no special meaning stands for itself.
                const QChar c = strRaw[++i];
                strValue += c == u's'   ? QChar(u' ')
                            : c == u'n' ? QChar(u'\n')
                            : c == u't' ? QChar(u'\t')
                            : c == u'r' ? QChar(u'\r')
                                        : c;
            } else {
                strValue += strRaw[i];
            }
        }
        return strValue;
    }
    return {};
}

QStringList ExecCommand(const QString& strExec, const QString& strFile)
{
    QStringList words;
    QString strWord;
    // bWord says that a word has begun, even if it has no characters yet; bFileGiven remembers
    // that a file or URL code has been met.
    bool bWord = false, bQuoted = false, bFileGiven = false;
    for (qsizetype i = 0; i < strExec.size(); ++i) {
        const QChar c = strExec[i];
        // Inside quotes blanks and percent signs are plain text; a backslash takes the next
        // character literally, so an escaped quote does not end the quoting.
        if (bQuoted) {
            if (c == u'"') {
                bQuoted = false;
            } else if (c == u'\\' && i + 1 < strExec.size()) {
                strWord += strExec[++i];
            } else {
                strWord += c;
            }
            continue;
        }
        if (c == u' ' || c == u'\t') {
            if (bWord)
                words << strWord;
            strWord.clear();
            bWord = false;
            continue;
        }
        bWord = true;
        if (c == u'"') {
            bQuoted = true;
        } else if (c == u'%' && i + 1 < strExec.size()) {
            // With /tmp/a.txt as the file, "gedit --wait %U" becomes gedit, --wait, /tmp/a.txt. A
            // second file code adds nothing, so the file is passed once.
            const QChar code = strExec[++i];
            if (code == u'%') {
                strWord += u'%';
            } else if (code == u'f' || code == u'F' || code == u'u' || code == u'U') {
                // A field code stands alone as its word; the file is that whole argument.
                if (!bFileGiven)
                    strWord += strFile;
                bFileGiven = true;
            }
            // Other field codes (icon, name, the file's own location) are left out.
        } else {
            strWord += c;
        }
    }
    // A quote left open makes the whole line unusable.
    if (bQuoted)
        return {};
    if (bWord)
        words << strWord;
    // A word made of nothing but a dropped code, such as %i, is empty by now and must not reach
    // the program as an argument.
    words.removeIf([](const QString& str) { return str.isEmpty(); });
    if (words.isEmpty())
        return {};
    if (!bFileGiven)
        words << strFile;
    return words;
}

QStringList TextEditorCommand(const QString& strFile)
{
    const QString strId = DefaultTextEditorId();
    if (!strId.isEmpty()) {
        const QString strDesktopFile = FindDesktopFile(strId);
        if (!strDesktopFile.isEmpty()) {
            QStringList command = ExecCommand(DesktopExec(strDesktopFile), strFile);
            // An entry whose program cannot be found is passed over in favour of the known
            // editors.
            if (!command.isEmpty() && !QStandardPaths::findExecutable(command.first()).isEmpty())
                return command;
        }
    }
    // Terminal editors ($VISUAL, $EDITOR) are no use to a program started without a terminal.
    for (const char* pszEditor : kKnownEditors) {
        const QString strProgram = QStandardPaths::findExecutable(QLatin1String(pszEditor));
        if (!strProgram.isEmpty())
            return {strProgram, strFile};
    }
    return {};
}

QStringList TextEditorsLookedFor()
{
    QStringList names{QStringLiteral("the desktop's default text editor")};
    for (const char* pszEditor : kKnownEditors)
        names << QLatin1String(pszEditor);
    return names;
}
