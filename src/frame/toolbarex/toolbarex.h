#pragma once
// The main frame's tool bar, drawn flat.

#include <QToolBar>

class CToolBarEx : public QToolBar {
    Q_OBJECT
public:
    explicit CToolBarEx(QWidget* pParent = nullptr);
};
