#pragma once
// The Modify Line/Circle dialog: the selected segment on the left, one circle chosen from a list
// on the right, every value a whole number from -99 to 99. It changes nothing itself; the caller
// reads the values back after IDOK and rebuilds what changed.
//
// The dialog is given the circles it lists instead of looking for the active document: the list
// must show the document's circles in their order, and a copy taken just before DoModal is that.

#include "doc/docprompts.h"

#include "framework/widgets/dialog.h"

#include <vector>

class QComboBox;

class CModifyDlg : public CDialog {
    Q_OBJECT
public:
    using Mode = CModifyData::Mode;

    explicit CModifyDlg(QWidget* pParent = nullptr);

    // 1 when the circle edits no longer held the values of the circle chosen in the list as the
    // window went away. Only ever set from 0 to 1.
    int m_bCircleChanged = 0;
    // Index of the circle chosen in the list; follows every choice.
    int m_nSelCircle = 0;
    // Which sides can be edited; set before DoModal.
    Mode m_nMode = CModifyData::modeBoth;
    QComboBox* m_circleList = nullptr;
    int m_nX1 = 0;
    int m_nX2 = 0;
    int m_nY1 = 0;
    int m_nY2 = 0;
    int m_nCircleX = 0;
    int m_nCircleY = 0;
    int m_nCircleR = 0;

    // The circles in the document's order: list item k is circle k. Set before DoModal.
    std::vector<CModifyData::Circle> m_circles;

    // The text of list item nIndex (from 0) for a circle.
    static QString FormatCircleItem(int nIndex, const CModifyData::Circle& circle);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnSelchangeCircleList();
    void OnDestroy() override;

private:
    const CModifyData::Circle* CircleAt(int nIndex) const;
    void ShowCircle(const CModifyData::Circle& circle);
};

// Runs the dialog on data: the mode, the circles and the line values go in; after IDOK the seven
// values, the chosen circle and the change flag come back. Returns IDOK or IDCANCEL.
int RunModifyDialog(CModifyData& data);
