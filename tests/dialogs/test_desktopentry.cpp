// The text editor's command line from a desktop entry: the Exec line split by its own quoting
// rules with the file as one whole argument, and the Exec value found in its group.
#include "dialogs/desktopentry.h"
#include "dialogs/docpromptsui.h"

#include "support/scriptedseam.h"
#include "support/testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

// Checks how a desktop entry's command line turns into a program with its arguments, and how that
// line is found in the entry. The tables run in Qt Test's data-driven way: a slot ending in _data
// adds the rows, and the slot of the same name runs once for each, reading the columns back by
// name and type. The splitting is tested on strings alone and the lookup on a real file in a
// temporary directory. Outside Windows a last case leaves no editor to be found and catches the
// message through the scripted seam.
class TestDesktopEntry : public QObject {
    Q_OBJECT
private slots:
    void execCommand_data();
    void execCommand();
    void desktopExec_data();
    void desktopExec();
#ifndef Q_OS_WIN
    void noEditorIsSaid();
#endif
};

void TestDesktopEntry::execCommand_data()
{
    // Blanks, both kinds of quote and a "%f" are in the name on purpose. The result must hold it
    // unchanged as one argument, which fails if the file is put in before the line is split or its
    // codes are expanded.
    const QString strFile = QStringLiteral("/home/pilot/it's \"my\" sight %f.gst");
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("command");
    QTest::newRow("file code") << "gedit %U" << strFile << QStringList{"gedit", strFile};
    QTest::newRow("options before the code") << "kate -b %f" << strFile << QStringList{"kate", "-b", strFile};
    QTest::newRow("no code: the file is appended") << "mousepad" << strFile << QStringList{"mousepad", strFile};
    QTest::newRow("quoted program with blanks") << "\"/opt/My Editor/ed\" --new-window %F" << strFile
                                                << QStringList{"/opt/My Editor/ed", "--new-window", strFile};
    QTest::newRow("escapes inside quotes") << R"(ed "say \"hi\" \\ now")"
                                           << "f" << QStringList{"ed", R"(say "hi" \ now)", "f"};
    QTest::newRow("%% is a percent sign") << "ed 100%% %f"
                                          << "f" << QStringList{"ed", "100%", "f"};
    // A dropped code leaves no empty argument behind: five words after "ed" come down to "--x" and
    // "f".
    QTest::newRow("other codes are left out") << "ed %i %c %k --x %f"
                                              << "f" << QStringList{"ed", "--x", "f"};
    QTest::newRow("only the first file code takes the file") << "ed %f %F"
                                                             << "f" << QStringList{"ed", "f"};
    QTest::newRow("tabs and runs of blanks") << "ed\t  -a   %f"
                                             << "f" << QStringList{"ed", "-a", "f"};
    // An empty list is the sign of refusal. The file is not appended to it, so a caller cannot
    // mistake the file for a program.
    QTest::newRow("an unterminated quote cannot be used") << "ed \"open %f"
                                                          << "f" << QStringList();
    QTest::newRow("an empty line cannot be used") << ""
                                                  << "f" << QStringList();
    // Once the codes are dropped no program is left, and appending the file here would make the
    // file itself the command.
    QTest::newRow("codes only cannot be used") << "%i %c"
                                               << "f" << QStringList();
}

void TestDesktopEntry::execCommand()
{
    QFETCH(QString, exec);
    QFETCH(QString, file);
    QFETCH(QStringList, command);
    QCOMPARE(ExecCommand(exec, file), command);
}

void TestDesktopEntry::desktopExec_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("exec");
    // The action group stands first with an Exec of its own, so a search that ignored groups would
    // return "ed --other %F". The blanks around the equals sign are not part of the key or the
    // value.
    QTest::newRow("the entry's own group")
        << QByteArray("[Desktop Action New]\nExec=ed --other %F\n[Desktop Entry]\nName=Ed\nExec = ed --new %F\n")
        << "ed --new %F";
    QTest::newRow("a longer key is not Exec") << QByteArray("[Desktop Entry]\nExecutable=no\nExec=ed\n") << "ed";
    // In the file these are \s and \\, which become a blank and one backslash. The quotes stay in
    // the value because splitting by them is ExecCommand's work.
    QTest::newRow("value escapes") << QByteArray("[Desktop Entry]\nExec=\"/opt/My\\sEditor/ed\" a\\\\b\n")
                                   << "\"/opt/My Editor/ed\" a\\b";
    QTest::newRow("no Exec") << QByteArray("[Desktop Entry]\nName=Ed\n") << QString();
}

void TestDesktopEntry::desktopExec()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, exec);
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("ed.desktop"));
    QVERIFY(WriteAll(strPath, entry));
    QCOMPARE(DesktopExec(strPath), exec);
    // A file that cannot be opened gives the same empty value as an entry without Exec.
    QCOMPARE(DesktopExec(dir.filePath(QStringLiteral("missing.desktop"))), QString());
}

#ifndef Q_OS_WIN
// View Source with no text editor anywhere: a message names the file and what was looked for.
void TestDesktopEntry::noEditorIsSaid()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The old values are kept here and written back before the checks below, because a failing
    // check returns at once and would leave the changed environment to whatever runs next.
    const QByteArray oldPath = qgetenv("PATH");
    const QByteArray oldData = qgetenv("XDG_DATA_DIRS");
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // All four names point at one directory with nothing in it, so neither programs nor desktop
    // entries turn up there.
    for (const char* pszName : {"PATH", "XDG_DATA_DIRS", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
        qputenv(pszName, dir.path().toLocal8Bit());
    CScriptedModalSeam seam;
    // The answer has to be queued first, since the box opens inside StartTextViewer.
    seam.AnswerMessageBox(IDOK);
    CDocPromptsUi prompts;
    const QString strFile = dir.filePath("sight.gst");
    prompts.StartTextViewer(strFile);
    qputenv("PATH", oldPath);
    qputenv("XDG_DATA_DIRS", oldData);
    qputenv("XDG_DATA_HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    // Exactly one box is expected, and reading the first record below depends on there being one.
    QCOMPARE(seam.Shown().size(), std::size_t(1));
    const QString strText = seam.Shown()[0].strText;
    QVERIFY2(strText.startsWith(QStringLiteral("No text editor was found to show %1.").arg(strFile)),
             qPrintable(strText));
    for (const char* pszName : {"the desktop's default text editor", "gedit", "kate", "mousepad"})
        QVERIFY2(strText.contains(QLatin1String(pszName)), pszName);
}
#endif

// This main creates no application object, so a case that builds a real widget cannot be added
// here without changing it.
QTEST_APPLESS_MAIN(TestDesktopEntry)
#include "test_desktopentry.moc"
