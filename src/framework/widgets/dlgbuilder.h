#pragma once
// Lays a dialog template out as widgets, at the places CDialogUnits measures.

#include "framework/widgets/dlgunits.h"

#include <map>

class QWidget;

class CDialogBuilder : public CDialogUnits {
public:
    explicit CDialogBuilder(const CDialogTemplate& tmpl);

    // Creates the template's controls as children of pHost, in tab order, and gives pHost the
    // dialog font. Returns the controls by id (those with id -1 are left out).
    std::map<int, QWidget*> Build(QWidget* pHost) const;

private:
    QWidget* CreateItem(const CDlgItemTemplate& item, QWidget* pHost) const;
};
