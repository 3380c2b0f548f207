#pragma once
// Command targets and their message maps. Each target keeps a table of command handlers and
// update handlers keyed by command id; the frame offers a command to a chain of targets
// (view, document, frame, application) and the first one with a handler takes it.

#include <QString>
#include <functional>
#include <map>

// The state of one user-interface item (menu item, tool-bar button) while it is being updated.
class CCmdUI {
public:
    virtual ~CCmdUI() = default;
    unsigned m_nID = 0;

    virtual void Enable(bool bOn = true) = 0;
    virtual void SetCheck(int nCheck = 1) = 0;  // 0 unchecked, 1 checked
    // The item's text, as a menu shows it ("&Undo Delete\tCtrl+Z"); items without text ignore it.
    virtual void SetText(const QString&) {}
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Runs the command handler for nID; false when this target has none.
    virtual bool OnCommand(unsigned nID);
    // Runs the update handler for pCmdUI->m_nID; false when this target has none.
    virtual bool OnUpdateCommand(CCmdUI* pCmdUI);

    bool HasCommandHandler(unsigned nID) const;
    bool HasUpdateHandler(unsigned nID) const;

protected:
    // Message-map entries, normally added in the constructor.
    void MapCommand(unsigned nID, std::function<void()> handler);
    void MapCommandRange(unsigned nFirst, unsigned nLast, std::function<void(unsigned)> handler);
    void MapUpdate(unsigned nID, std::function<void(CCmdUI*)> handler);
    void MapUpdateRange(unsigned nFirst, unsigned nLast, std::function<void(CCmdUI*)> handler);

private:
    std::map<unsigned, std::function<void(unsigned)>> m_commands;
    std::map<unsigned, std::function<void(CCmdUI*)>> m_updates;
};
