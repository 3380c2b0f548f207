#pragma once
// The program's help viewer: the help file, an HTML page with one section per topic, shown in
// a window of the program's own and scrolled to the topic's anchor.

#include <QTextBrowser>

class CHelpWindow : public QTextBrowser {
    Q_OBJECT
public:
    explicit CHelpWindow(QWidget* pOwner);

    // strHelpFile is a path or a Qt resource path; false when it does not exist.
    bool ShowTopic(const QString& strHelpFile, const QString& strTopic);
    const QString& GetTopic() const { return m_strTopic; }

private:
    QString m_strTopic;
};
