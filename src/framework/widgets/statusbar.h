#pragma once
// The status bar: pane 0 for messages and prompts, stretched over the free width, then panes
// for the key indicators, each as wide as its text and showing it only while its lock is on.

#include <QStatusBar>
#include <QTimer>
#include <vector>

class CFrameWnd;
class QLabel;

class CStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit CStatusBar(QWidget* pParent = nullptr);

    // Puts the bar at the bottom of the frame under window number nID.
    bool Create(CFrameWnd* pParentWnd, unsigned nID);
    // One pane per id: ID_SEPARATOR for the message pane, otherwise the id of the pane's string.
    // False when a pane's string is missing.
    bool SetIndicators(const unsigned* pIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(unsigned nID) const;
    unsigned GetItemID(int nIndex) const;
    void SetPaneText(int nIndex, const QString& strText);
    QString GetPaneText(int nIndex) const;
    QLabel* GetPane(int nIndex) const;

    // Shows or blanks the lock-key panes from the window system's indicators.
    void UpdateKeyIndicators();

protected:
    bool event(QEvent* pEvent) override;

private:
    struct Pane {
        unsigned nID;
        QString strText;
        QLabel* pLabel;
    };
    std::vector<Pane> m_panes;
    QTimer m_keyTimer;
};
