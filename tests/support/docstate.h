#pragma once
// States of the document that no command sets directly: an undo marker or a circle counter of the
// test's choosing, a Warbirds folder without wbdir.ini. A test starts from them to show what an
// operation changes and what it leaves alone.

#include "doc/kestrovadoc.h"

#include <QString>

struct CKestrovaDocState {
    static void SetLastAdd(CKestrovaDoc& doc, int nLastAdd) { doc.m_history.SetMarker(nLastAdd); }
    static void SetCircleCounter(CKestrovaDoc& doc, int nCounter) { doc.m_gunsight.SetCircleCounter(nCounter); }
    static void SetWBDir(CKestrovaDoc& doc, const QString& strDir) { doc.m_strWBDir = strDir; }
};
