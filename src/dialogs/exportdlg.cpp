/*
 * Lets the user set the scale and display options of a picture, working on m_request in both
 * directions. OnInitDialog fills the combo boxes and selects the entries that match the options;
 * DoDataExchange turns the selected positions back into command ids and colours when saving. Both
 * rely on the tables below, where an id and its name share the same index.
 */
#include "dialogs/exportdlg.h"

#include "framework/widgets/ddx.h"
#include "res/resource.h"

#include <QComboBox>

namespace {
// The order here is the order in the combo boxes. A new entry needs its name at the same place,
// and the fixed limits in OnInitDialog and DoDataExchange raised to match.
constexpr unsigned kBackgrounds[] = {ID_BACKGROUND_WHITE, ID_BACKGROUND_BLACK, ID_BACKGROUND_WARBIRDS};
constexpr const char* kBackgroundNames[] = {"White", "Black", "Warbirds"};
constexpr unsigned kGrids[] = {ID_GRID_NONE, ID_GRID_COARSE, ID_GRID_NORMAL, ID_GRID_FINE, ID_GRID_ULTRAFINE};
constexpr const char* kGridNames[] = {"None", "Coarse", "Normal", "Fine", "UltraFine"};
constexpr unsigned kCountries[] = {ID_COUNTRY_PURPLE, ID_COUNTRY_RED, ID_COUNTRY_GREEN, ID_COUNTRY_GOLD};
constexpr const char* kCountryNames[] = {"Purple", "Red", "Green", "Gold"};

template <std::size_t N>
int IndexOf(const unsigned (&ids)[N], unsigned nID)
{
    for (std::size_t i = 0; i < N; ++i)
        if (ids[i] == nID)
            return int(i);
    // An id that is not in the table selects the first entry; ID_GRID_FINE in kGrids gives 3.
    return 0;
}
}  // namespace

CExportDlg::CExportDlg(QWidget* pParent) : CDialog(IDD_EXPORT, pParent) {}

QComboBox* CExportDlg::Combo(int nID) const { return qobject_cast<QComboBox*>(GetDlgItem(nID)); }

bool CExportDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const CDisplayOptions& options = m_request.m_options;
    if (QComboBox* pZoom = Combo(IDC_EXPORT_ZOOM)) {
        for (int z = 1; z <= 5; ++z)
            pZoom->addItem(QStringLiteral("%1%").arg(100 * z));
        // Zoom steps start at 1 and combo positions at 0: a zoom of 3 selects position 2, "300%".
        pZoom->setCurrentIndex(std::clamp(options.m_nZoom, 1, 5) - 1);
    }
    auto fill = [this](int nID, const auto& names, int nCurrent) {
        if (QComboBox* pCombo = Combo(nID)) {
            for (const char* pszName : names)
                pCombo->addItem(QString::fromLatin1(pszName));
            pCombo->setCurrentIndex(nCurrent);
        }
    };
    fill(IDC_EXPORT_BACKGROUND, kBackgroundNames, IndexOf(kBackgrounds, options.m_nBackground));
    fill(IDC_EXPORT_GRID, kGridNames, IndexOf(kGrids, options.m_nGrid));
    // The options hold the line colour rather than a country id, so the country is found by
    // comparing colours. If none matches, the first stays selected.
    int nCountry = 0;
    for (int i = 0; i < 4; ++i)
        if (CountryColor(kCountries[i]) == options.m_crLine)
            nCountry = i;
    fill(IDC_EXPORT_COUNTRY, kCountryNames, nCountry);
    return true;
}

void CExportDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_EXPORT_SCALE, m_request.m_nScale);
    DDV_MinMaxInt(pDX, m_request.m_nScale, 1, kMaxExportScale);
    // The choices in the combo boxes are read back on saving; loading them is the work of
    // OnInitDialog.
    if (!pDX->m_bSaveAndValidate)
        return;
    CDisplayOptions& options = m_request.m_options;
    if (QComboBox* pZoom = Combo(IDC_EXPORT_ZOOM))
        options.m_nZoom = pZoom->currentIndex() + 1;
    if (options.m_nZoom == 1) {
        // As the 100 % command leaves the view: never panned there.
        options.m_nPanX = 0;
        options.m_nPanY = 0;
    }
    if (QComboBox* pBackground = Combo(IDC_EXPORT_BACKGROUND)) {
        // With nothing selected the position is -1, which the clamp turns into the first entry
        // instead of an index outside the table.
        options.m_nBackground = kBackgrounds[std::clamp(pBackground->currentIndex(), 0, 2)];
        // The id and the colour are stored separately in the options, so they are changed
        // together.
        options.m_crBackground = BackgroundColor(options.m_nBackground);
    }
    if (QComboBox* pGrid = Combo(IDC_EXPORT_GRID))
        options.m_nGrid = kGrids[std::clamp(pGrid->currentIndex(), 0, 4)];
    if (QComboBox* pCountry = Combo(IDC_EXPORT_COUNTRY))
        options.m_crLine = CountryColor(kCountries[std::clamp(pCountry->currentIndex(), 0, 3)]);
}
