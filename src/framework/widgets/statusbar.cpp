/*
 * Builds the bar from an array of ids, each becoming a Pane that ties the id, its text and its
 * label together; the place in the vector is the index the accessors take. A lock pane's text is
 * kept in the Pane because its label is blank while the lock is off. UpdateKeyIndicators rewrites
 * those labels from the keyboard state, on the timer and whenever the bar is shown, so text set on
 * a lock pane from outside lasts only until the next update.
 */
#include "framework/widgets/statusbar.h"
#include "framework/widgets/framewnd.h"
#include "framework/widgets/lockkeys.h"
#include "framework/widgets/resources.h"
#include "framework/stdids.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace {
// The message pane: as wide as the bar leaves it, whatever its text. A prompt longer than the
// pane is cut short with an ellipsis instead of widening the window.
class CMessagePane : public QLabel {
public:
    explicit CMessagePane(QWidget* pParent) : QLabel(pParent)
    {
        // With the width ignored here and zero in both size hints, a long text cannot push the
        // layout wider; the height still comes from QLabel.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The text is shortened while painting, so text() keeps the whole prompt and a wider pane
        // shows more of it.
        const QRect rc = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
        const QString strShown = fontMetrics().elidedText(text(), Qt::ElideRight, rc.width());
        style()->drawItemText(&painter, rc, int(alignment()), palette(), isEnabled(), strShown, foregroundRole());
    }
};
}  // namespace

CStatusBar::CStatusBar(QWidget* pParent) : QStatusBar(pParent)
{
    // A lock can change while another program has the keyboard; a slow poll catches that.
    m_keyTimer.setInterval(250);
    // Connected but not started: SetIndicators starts the timer once a lock pane exists.
    connect(&m_keyTimer, &QTimer::timeout, this, &CStatusBar::UpdateKeyIndicators);
}

bool CStatusBar::Create(CFrameWnd* pParentWnd, unsigned nID)
{
    if (!pParentWnd)
        return false;
    pParentWnd->setStatusBar(this);
    pParentWnd->RegisterControlBar(nID, this);
    return true;
}

bool CStatusBar::SetIndicators(const unsigned* pIDArray, int nIDCount)
{
    // A second call replaces the panes. removeWidget only takes a label out of the bar, so it must
    // be deleted as well.
    for (Pane& pane : m_panes) {
        removeWidget(pane.pLabel);
        delete pane.pLabel;
    }
    m_panes.clear();
    bool bOk = true;
    bool bLockPanes = false;
    for (int i = 0; i < nIDCount; ++i) {
        const unsigned nID = pIDArray[i];
        QLabel* pLabel = nID == ID_SEPARATOR ? new CMessagePane(this) : new QLabel(this);
        QString strText;
        if (nID == ID_SEPARATOR) {
            pLabel->setFrameStyle(QFrame::NoFrame);
            // The stretch gives this pane the free width; the other panes are permanent widgets at
            // the right end.
            addWidget(pLabel, 1);
        } else {
            bool bFound = false;
            strText = AfxLoadString(nID, &bFound);
            // A missing string makes the result false, but its pane is still added, so that pane
            // indexes match pIDArray.
            bOk = bOk && bFound;
            pLabel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            pLabel->setAlignment(Qt::AlignCenter);
            // The width is fixed from the full text, so blanking a pane does not shift its
            // neighbours. With a frame of 1 pixel the margins are 2 * (1 + 3) = 8, and a text 30
            // wide gets a pane of 38.
            const int nMargins = 2 * (pLabel->frameWidth() + 3);
            pLabel->setFixedWidth(QFontMetrics(pLabel->font()).horizontalAdvance(strText) + nMargins);
            addPermanentWidget(pLabel);
            bLockPanes = bLockPanes || nID == ID_INDICATOR_CAPS || nID == ID_INDICATOR_NUM || nID == ID_INDICATOR_SCRL;
        }
        m_panes.push_back({nID, strText, pLabel});
    }
    if (bLockPanes)
        m_keyTimer.start();
    UpdateKeyIndicators();
    return bOk;
}

int CStatusBar::CommandToIndex(unsigned nID) const
{
    // When an id occurs twice, the first pane is found.
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].nID == nID)
            return static_cast<int>(i);
    return -1;
}

unsigned CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[nIndex].nID : 0;
}

void CStatusBar::SetPaneText(int nIndex, const QString& strText)
{
    if (QLabel* pLabel = GetPane(nIndex))
        pLabel->setText(strText);
}

QString CStatusBar::GetPaneText(int nIndex) const
{
    const QLabel* pLabel = GetPane(nIndex);
    return pLabel ? pLabel->text() : QString();
}

QLabel* CStatusBar::GetPane(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[nIndex].pLabel : nullptr;
}

void CStatusBar::UpdateKeyIndicators()
{
    CLockKeyState state;
    const bool bKnown = AfxGetLockKeyState(state);
    for (const Pane& pane : m_panes) {
        bool bOn = false;
        if (pane.nID == ID_INDICATOR_CAPS)
            bOn = state.bCaps;
        else if (pane.nID == ID_INDICATOR_NUM)
            bOn = state.bNum;
        else if (pane.nID == ID_INDICATOR_SCRL)
            bOn = state.bScroll;
        else
            continue;
        // An unknown keyboard state blanks the pane just as a lock that is off does.
        pane.pLabel->setText(bKnown && bOn ? pane.strText : QString());
    }
}

bool CStatusBar::event(QEvent* pEvent)
{
    // Brings the panes up to date at once instead of at the next timer tick.
    if (pEvent->type() == QEvent::Show)
        UpdateKeyIndicators();
    return QStatusBar::event(pEvent);
}
