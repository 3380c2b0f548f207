#pragma once
// The Modify Line/Circle dialog.

#include "doc/docprompts.h"

// Runs the dialog on data; IDOK or IDCANCEL.
int RunModifyDialog(CModifyData& data);
