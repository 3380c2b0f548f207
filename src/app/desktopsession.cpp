/*
 * Decides from the environment and the arguments alone, without a QApplication, whether to return
 * an empty string or the message that sends the user to the command-line tool.
 */
#include "app/desktopsession.h"

#include <QtGlobal>
#include <cstring>

QString NoDesktopSessionMessage(int argc, char* argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // A variable that is set but empty counts as not set.
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return {};
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return {};
    // The command-line tool is installed and built beside the editor.
    QString strCli = QStringLiteral("kestrova-cli");
    if (argc > 0) {
        const QString strProgram = QString::fromLocal8Bit(argv[0]);
        // "/opt/bin/kestrova" gives "/opt/bin/kestrova-cli"; a name without a slash leaves the
        // bare tool name, to be found through PATH.
        if (const qsizetype nSlash = strProgram.lastIndexOf(QLatin1Char('/')); nSlash >= 0)
            strCli.prepend(strProgram.left(nSlash + 1));
    }
    return QStringLiteral("kestrova: the editor needs a desktop session (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                          "without one, try the command-line tool: %1 --help")
        .arg(strCli);
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return {};
#endif
}
