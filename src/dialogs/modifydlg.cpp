#include "modifydlg.h"

#include "framework/widgets/stdids.h"

int RunModifyDialog(CModifyData&) { return IDCANCEL; }
