#pragma once
// The real editor for a test: the one template's document, main frame and view, shown
// offscreen, with a scripted seam that answers (and records) every modal interaction, so no
// test waits on a real modal loop. A test class derives from it, calls OpenEditor() in init()
// and CloseEditor() in cleanup().

#include "doc/kestrovadoc.h"
#include "frame/mainframe.h"
#include "framework/widgets/doctemplate.h"
#include "res/resource.h"
#include "support/scriptedseam.h"
#include "view/kestrovaview.h"

#include <QtTest>
#include <memory>

class CEditorFixture {
protected:
    void OpenEditor()
    {
        m_pSeam = std::make_unique<CScriptedModalSeam>();
        m_pTemplate = CSingleDocTemplate::Make<CKestrovaDoc, CMainFrame, CKestrovaView>(IDR_MAINFRAME);
        m_pDoc = dynamic_cast<CKestrovaDoc*>(m_pTemplate->OpenDocumentFile(QString()));
        QVERIFY(m_pDoc);
        m_pFrame = qobject_cast<CMainFrame*>(m_pTemplate->GetFrame());
        QVERIFY(m_pFrame);
        m_pView = qobject_cast<CKestrovaView*>(m_pFrame->GetActiveView());
        QVERIFY(m_pView);
        QVERIFY(QTest::qWaitForWindowExposed(m_pFrame));
    }

    // Fails the test when the seam met an interaction nobody answered.
    void CloseEditor()
    {
        QVERIFY2(m_pSeam->Failures().isEmpty(), qPrintable(m_pSeam->Failures().join('\n')));
        m_pTemplate.reset();
        m_pSeam.reset();
        m_pDoc = nullptr;
        m_pFrame = nullptr;
        m_pView = nullptr;
    }

    std::unique_ptr<CScriptedModalSeam> m_pSeam;
    std::unique_ptr<CSingleDocTemplate> m_pTemplate;
    CKestrovaDoc* m_pDoc = nullptr;
    CMainFrame* m_pFrame = nullptr;
    CKestrovaView* m_pView = nullptr;
};
