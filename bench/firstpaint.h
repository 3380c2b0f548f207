#pragma once
// Ends the process as soon as its main window has been painted for the first time: what the
// start-up benchmark times, for the editor and for its floor alike.

#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>
#include <cstdlib>

class CFirstPaintExit : public QObject {
public:
    explicit CFirstPaintExit(QCoreApplication& app) { app.installEventFilter(this); }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint && qobject_cast<QMainWindow*>(pObject) && !m_bSeen) {
            m_bSeen = true;
            // Once this round of painting and its copy to the screen are done; no teardown,
            // which neither program would show the user.
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    bool m_bSeen = false;
};
