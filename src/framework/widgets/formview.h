#pragma once
// A view whose controls come from a dialog template. Its size is the template's; a button sends
// its control id as a command to the view and then to the document.

#include "framework/widgets/dlgitemhost.h"
#include "framework/widgets/view.h"

class CFormView : public CView, public CDlgItemHost {
    Q_OBJECT
public:
    explicit CFormView(unsigned nIDTemplate, QWidget* pParent = nullptr);

    unsigned GetTemplateID() const { return m_nIDTemplate; }
    // The template's client size in pixels.
    QSize GetFormSize() const { return m_formSize; }
    // Converts a rectangle in the form's dialog units to pixels.
    QRect MapDialogRect(const QRect& rcUnits) const;

    QSize sizeHint() const override { return m_formSize; }

protected:
    // A click on the button nID: offered to the view, then to its document.
    virtual void OnControlCommand(unsigned nID);

private:
    unsigned m_nIDTemplate;
    QSize m_formSize;
};
