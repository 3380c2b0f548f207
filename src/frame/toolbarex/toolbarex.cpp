#include "toolbarex.h"

CToolBarEx::CToolBarEx(QWidget* pParent) : QToolBar(pParent) {}
