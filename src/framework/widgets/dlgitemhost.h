#pragma once
// Access to the controls of a window built from a dialog template, by their ids: what dialogs
// and form views share.

#include <QString>
#include <map>

class QWidget;
struct CDialogTemplate;

class CDlgItemHost {
public:
    virtual ~CDlgItemHost() = default;

    QWidget* GetDlgItem(int nID) const;

    void SetDlgItemText(int nID, const QString& strText);
    QString GetDlgItemText(int nID) const;

    // Writes the number as decimal text, signed or as an unsigned 32-bit value.
    void SetDlgItemInt(int nID, int nValue, bool bSigned = true);
    // Reads the control's text: leading blanks are skipped, then (when signed) an optional
    // minus sign, then decimal digits up to the first other character. Text without a number,
    // or one that does not fit, reads as 0 with *pTranslated false.
    int GetDlgItemInt(int nID, bool* pTranslated = nullptr, bool bSigned = true) const;

    // A control that is disabled while it has the focus hands it to the focus fallback when
    // there is one; otherwise Qt moves it on to the next control in tab order.
    void EnableDlgItem(int nID, bool bEnable = true);
    bool IsDlgItemEnabled(int nID) const;
    // The control that takes the focus from a control being disabled; 0 for none.
    void SetFocusFallback(int nID) { m_nFocusFallbackID = nID; }

    // The reading rule of GetDlgItemInt on a string.
    static int ParseDlgItemInt(const QString& strText, bool* pTranslated, bool bSigned = true);

protected:
    // Builds the template's controls on pHost; false when the template is missing.
    bool CreateDlgItems(unsigned nIDTemplate, QWidget* pHost);
    const CDialogTemplate* m_pTemplate = nullptr;

private:
    std::map<int, QWidget*> m_items;
    int m_nFocusFallbackID = 0;
};
