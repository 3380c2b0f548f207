/*
 * Shows an HTML help file in its own window, loading it only when it is not already on display,
 * then scrolls to the topic's anchor.
 */
#include "framework/widgets/helpwnd.h"

#include <QFile>
#include <QUrl>

CHelpWindow::CHelpWindow(QWidget* pOwner) : QTextBrowser(pOwner)
{
    // A window of its own that stays with the main window and never keeps the program running.
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_QuitOnClose, false);
    setOpenExternalLinks(true);
    resize(640, 560);
}

bool CHelpWindow::ShowTopic(const QString& strHelpFile, const QString& strTopic)
{
    if (!QFile::exists(strHelpFile))
        return false;
    // A resource path such as :/help.html becomes qrc:/help.html.
    QUrl url = strHelpFile.startsWith(u':') ? QUrl(QStringLiteral("qrc") + strHelpFile)
                                            : QUrl::fromLocalFile(strHelpFile);
    // A fragment in the current source must not make the same file look new.
    if (source().adjusted(QUrl::RemoveFragment) != url)
        setSource(url);
    if (!strTopic.isEmpty())
        scrollToAnchor(strTopic);
    m_strTopic = strTopic;
    setWindowTitle(documentTitle().isEmpty() ? QStringLiteral("Help") : documentTitle());
    show();
    raise();
    activateWindow();
    return true;
}
