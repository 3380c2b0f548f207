/*
 * Builds the program's dialogs as data and files them in a resource set under their identifiers. A
 * builder function describes one dialog as a list of items made by Item and wrapped by Template,
 * while Numbers works out the layout of the simple entry dialogs from their labels.
 * AddDialogTemplates runs the builders and stores the results, so a dialog is available after that
 * call and not before. List order is tab order, which is why input fields tend to stand ahead of
 * the labels that describe them.
 */
#include "res/kestrovares.h"
#include "res/resource.h"

#include "framework/widgets/resources.h"

// Positions and sizes in dialog units; controls in tab order.

namespace {
using K = CDlgItemKind;
namespace S = CtlStyle;

// Shared by the edit boxes of all the dialogs here, so a change to it reaches every one of them.
constexpr unsigned kEdit = S::Border | S::TabStop | S::AutoHScroll;

// Gives the dialogs one common font, 8 point MS Sans Serif. Dialog units are measured from the
// font, so changing it here resizes all the dialogs and the drawing area in them. The items are
// taken by value and moved on, so a caller can hand over a temporary list without a copy.
CDialogTemplate Template(unsigned nID, const char* pszCaption, int cx, int cy, unsigned nStyle,
                         std::vector<CDlgItemTemplate> items)
{
    // The values are matched to the fields by position alone, so their order must follow the
    // declaration of CDialogTemplate.
    return {nID, QString::fromLatin1(pszCaption), cx, cy, QStringLiteral("MS Sans Serif"), 8, nStyle, std::move(items)};
}

// Texts are read as Latin-1, one byte to a character, so a literal with characters beyond that set
// would come out wrong. Style and image default to 0, which suits plain labels; the picture in the
// About box is the one item that passes an image.
CDlgItemTemplate Item(K kind, int nID, const char* pszText, int x, int y, int cx, int cy, unsigned nStyle = 0,
                      unsigned nImageID = 0)
{
    return {kind, nID, QString::fromLatin1(pszText), x, y, cx, cy, nStyle, nImageID};
}

// Items that share IDC_STATIC cannot be told apart by identifier, so a text that code has to
// change needs an identifier of its own. The OK button ends at 196 + 32 = 228, which leaves the
// margin of 7 units that several dialogs here keep.
CDialogTemplate About()
{
    return Template(IDD_ABOUT, "About Kestrova", 235, 193, DlgStyle::ModalFrame | DlgStyle::Caption | DlgStyle::SysMenu,
                    {
                        Item(K::Picture, IDC_STATIC, "", 11, 17, 33, 30, 0, IDB_ABOUT_SIGHT),
                        Item(K::Static, IDC_STATIC, "Kestrova Version 2.7, rev6", 60, 16, 115, 11, S::NoPrefix),
                        Item(K::Static, IDC_STATIC, "Last Revision: 23 January 1998", 60, 41, 121, 13),
                        Item(K::DefPushButton, IDOK, "OK", 196, 7, 32, 14, S::TabStop),
                        Item(K::Static, IDC_STATIC,
                             "Kestrova is a workbench for Warbirds gunsights: put lines and circles together, "
                             "look at them at any zoom over the sky or a plain background, and keep trying "
                             "combinations until the sight suits the way you fly.",
                             18, 75, 199, 48),
                        Item(K::Static, IDC_STATIC,
                             "Comments and suggestions are always welcome. If a sight you made deserves to be "
                             "shared, or the editor could help you better, please let us know.",
                             18, 127, 199, 40),
                    });
}

// A child form without caption or frame, meant to lie inside another window. Tab order differs
// from the look of the button row: on screen Modify stands between Add Line and Delete Line, but
// it comes later in the list and is reached after Next Line. The row is spaced 66 units apart, at
// 4, 70, 136, 202 and 268. The axis labels sit just outside the drawing area, +y above it and -y
// below, matching units that grow upwards. The 98 by 95 size of IDC_DRAW_AREA is repeated by the
// Insert Ring preview, so the two must change together.
CDialogTemplate Form()
{
    return Template(IDD_KESTROVA_FORM, "", 333, 203, DlgStyle::Child,
                    {
                        Item(K::Edit, IDC_X1, "", 51, 29, 36, 15, kEdit),
                        Item(K::Edit, IDC_Y1, "", 51, 50, 36, 15, kEdit),
                        Item(K::Edit, IDC_X2, "", 51, 95, 36, 15, kEdit),
                        Item(K::Edit, IDC_Y2, "", 51, 117, 36, 15, kEdit),
                        Item(K::PushButton, IDC_ADD_LINE, "Add Line", 70, 181, 58, 17, S::TabStop),
                        Item(K::PushButton, IDC_PREVIOUS_LINE, "Previous Line", 4, 181, 58, 17, S::TabStop),
                        Item(K::PushButton, IDC_DELETE_LINE, "Delete Line", 202, 181, 58, 17, S::TabStop),
                        Item(K::PushButton, IDC_NEXT_LINE, "Next Line", 268, 181, 58, 17, S::TabStop),
                        Item(K::GroupBox, IDC_DEVELOPED_GUNSIGHT, "Developed Gunsight", 172, 13, 155, 128),
                        Item(K::Static, IDC_STATIC, "X1", 33, 34, 10, 10),
                        Item(K::Static, IDC_STATIC, "Y1", 33, 55, 10, 10),
                        Item(K::Static, IDC_STATIC, "X2", 33, 98, 10, 10),
                        Item(K::Static, IDC_STATIC, "Y2", 33, 122, 10, 10),
                        Item(K::Static, IDC_LINE_COUNT, "0 Lines", 181, 129, 32, 9, S::Center),
                        Item(K::GroupBox, IDC_STATIC, "1st Point of Line", 7, 13, 143, 61),
                        Item(K::GroupBox, IDC_STATIC, "2nd Point of Line", 7, 78, 143, 63),
                        Item(K::Static, IDC_STATIC, "+x", 299, 72, 8, 8),
                        Item(K::Static, IDC_STATIC, "+y", 247, 20, 8, 8),
                        Item(K::Static, IDC_STATIC, "-y", 247, 127, 8, 9),
                        Item(K::Static, IDC_STATIC, "-x", 188, 71, 8, 9),
                        Item(K::GroupBox, IDC_STATIC, "Current Coordinate", 172, 145, 155, 28),
                        Item(K::Static, IDC_X_LABEL, "X :", 198, 156, 15, 13),
                        Item(K::Static, IDC_Y_LABEL, "Y :", 252, 156, 15, 13),
                        Item(K::Static, IDC_CURRENT_Y, "Static", 268, 156, 32, 13),
                        Item(K::Static, IDC_CURRENT_X, "Static", 214, 156, 28, 13),
                        Item(K::BlackFrame, IDC_DRAW_AREA, "", 198, 31, 98, 95),
                        Item(K::Static, IDC_CIRCLE_COUNT, "0 Circles", 279, 130, 36, 10),
                        Item(K::PushButton, IDC_MODIFY, "Modify", 136, 181, 58, 17, S::TabStop),
                        Item(K::GroupBox, IDC_STATIC, "", 7, 145, 143, 28),
                        Item(K::PushButton, IDC_RECENTER_PAN, "Recenter Pan", 14, 156, 56, 11, S::TabStop),
                        Item(K::PushButton, IDC_REFRESH_SCREEN, "Refresh Screen", 83, 156, 60, 11, S::TabStop),
                    });
}

// The line's fields fill the left group and the circle's the right one, with a single Apply for
// both. The four line fields reuse the identifiers of the main form, so an identifier is unique
// only within its dialog and a lookup must start from the right window. The circle list stands
// last and is therefore the last tab stop. Its height of 121 would cover the circle fields below
// it: as usual in Windows dialog templates, it counts the opened list and not just the closed box.
CDialogTemplate Modify()
{
    return Template(IDD_MODIFY, "Modify Line/Circle", 257, 194,
                    DlgStyle::ModalFrame | DlgStyle::Caption | DlgStyle::SysMenu,
                    {
                        Item(K::Edit, IDC_X1, "", 51, 39, 36, 15, kEdit),
                        Item(K::Edit, IDC_Y1, "", 51, 60, 36, 15, kEdit),
                        Item(K::Edit, IDC_X2, "", 51, 105, 36, 15, kEdit),
                        Item(K::Edit, IDC_Y2, "", 51, 127, 36, 15, kEdit),
                        Item(K::DefPushButton, IDOK, "Apply", 153, 168, 50, 14, S::TabStop),
                        Item(K::Edit, IDC_CIRCLE_X, "", 169, 76, 36, 15, kEdit),
                        Item(K::Edit, IDC_CIRCLE_Y, "", 169, 98, 36, 15, kEdit),
                        Item(K::Edit, IDC_CIRCLE_R, "", 169, 130, 36, 15, kEdit),
                        Item(K::PushButton, IDCANCEL, "Cancel", 39, 168, 50, 14, S::TabStop),
                        Item(K::Static, IDC_STATIC, "X1", 33, 44, 10, 10),
                        Item(K::Static, IDC_STATIC, "Y1", 33, 65, 10, 10),
                        Item(K::Static, IDC_STATIC, "X2", 33, 109, 10, 10),
                        Item(K::Static, IDC_STATIC, "Y2", 33, 132, 10, 10),
                        Item(K::GroupBox, IDC_STATIC, "1st Point of Line", 25, 23, 72, 61),
                        Item(K::GroupBox, IDC_STATIC, "2nd Point of Line", 25, 89, 72, 60),
                        Item(K::GroupBox, IDC_STATIC, "Modify Selected Line", 13, 13, 97, 149),
                        Item(K::Static, IDC_STATIC, "X", 151, 82, 10, 10),
                        Item(K::Static, IDC_STATIC, "Y", 151, 103, 10, 10),
                        Item(K::Static, IDC_STATIC, "Radius", 142, 133, 23, 12),
                        Item(K::Static, IDC_STATIC, "Select:", 125, 24, 67, 11),
                        Item(K::GroupBox, IDC_STATIC, "Modify Circle", 119, 13, 122, 149),
                        Item(K::GroupBox, IDC_STATIC, "Center Point", 143, 60, 72, 61),
                        Item(K::DropDownList, IDC_CIRCLE_LIST, "", 127, 36, 108, 121, S::VScroll | S::TabStop),
                    });
}

// A message with a single button. The text has its own identifier, so one template can serve for
// different messages; 178 by 27 units is the room a message has.
CDialogTemplate Notice()
{
    return Template(IDD_NOTICE, "Notice:", 213, 74, DlgStyle::ModalFrame | DlgStyle::Caption | DlgStyle::SysMenu,
                    {
                        Item(K::DefPushButton, IDOK, "OK", 80, 47, 50, 14, S::TabStop),
                        Item(K::Static, IDC_NOTICE_TEXT, "Static", 17, 14, 178, 27, S::Center),
                    });
}

// Differs from the notice by offering a choice, and by having no system menu, which the other
// captioned dialogs here do have. OK is the default button, so Enter accepts the warned-about
// action.
CDialogTemplate Warning()
{
    return Template(IDD_WARNING, "Warning!", 216, 73, DlgStyle::ModalFrame | DlgStyle::Caption,
                    {
                        Item(K::DefPushButton, IDOK, "OK", 29, 47, 50, 14, S::TabStop),
                        Item(K::PushButton, IDCANCEL, "Cancel", 128, 47, 50, 14, S::TabStop),
                        Item(K::Static, IDC_WARNING_TEXT, "Static", 18, 14, 172, 26, S::Center),
                    });
}
// The preview frame has the drawing area's size, so that it shows the ring as the view does at
// 100 %.
CDialogTemplate InsertRing()
{
    // The preview repeats the 98 by 95 units of IDC_DRAW_AREA in the main form; with the same font
    // in both, equal units give equal pixels. The style list, 60 high from 96, reaches down over
    // the tick list at 133, which is harmless because the height counts the opened list.
    return Template(IDD_INSERT_RING, "Insert Ring", 230, 160,
                    DlgStyle::ModalFrame | DlgStyle::Caption | DlgStyle::SysMenu,
                    {
                        Item(K::Edit, IDC_RING_X, "", 33, 21, 36, 15, kEdit),
                        Item(K::Edit, IDC_RING_Y, "", 33, 41, 36, 15, kEdit),
                        Item(K::Edit, IDC_RING_R, "", 43, 66, 36, 15, kEdit),
                        Item(K::DropDownList, IDC_RING_STYLE, "", 7, 96, 100, 60, S::VScroll | S::TabStop),
                        Item(K::DropDownList, IDC_RING_TICK_ZOOM, "", 7, 133, 100, 80, S::VScroll | S::TabStop),
                        Item(K::DefPushButton, IDOK, "Insert", 117, 139, 50, 14, S::TabStop),
                        Item(K::PushButton, IDCANCEL, "Cancel", 173, 139, 50, 14, S::TabStop),
                        Item(K::GroupBox, IDC_STATIC, "Center Point", 7, 7, 100, 54),
                        Item(K::Static, IDC_STATIC, "X", 17, 24, 10, 10),
                        Item(K::Static, IDC_STATIC, "Y", 17, 44, 10, 10),
                        Item(K::Static, IDC_STATIC, "Radius", 9, 69, 30, 10),
                        Item(K::Static, IDC_STATIC, "Style:", 7, 86, 60, 10),
                        Item(K::Static, IDC_STATIC, "Ticks as the Circle tool draws at:", 7, 113, 100, 18),
                        Item(K::GroupBox, IDC_STATIC, "Preview", 113, 7, 110, 125),
                        Item(K::BlackFrame, IDC_RING_PREVIEW, "", 119, 22, 98, 95),
                    });
}

// The button named Close carries IDOK and is the default, so Enter closes the dialog and does not
// remove anything. There is no Cancel button. The list is 286 wide in a dialog of 300, which
// leaves 7 units on either side.
CDialogTemplate Check()
{
    return Template(IDD_CHECK, "Check Gunsight", 300, 180, DlgStyle::ModalFrame | DlgStyle::Caption | DlgStyle::SysMenu,
                    {
                        Item(K::Static, IDC_CHECK_SUMMARY, "", 7, 7, 286, 10),
                        Item(K::ListBox, IDC_CHECK_LIST, "", 7, 20, 286, 130, S::TabStop | S::VScroll),
                        Item(K::PushButton, IDC_CHECK_REMOVE, "Remove", 7, 158, 100, 14, S::TabStop),
                        Item(K::DefPushButton, IDOK, "Close", 243, 158, 50, 14, S::TabStop),
                    });
}
}  // namespace

// The list is 350 by 232 units: three drawing areas of 98 take 294 of the width and two of 95 take
// 190 of the height, and the rest is left for spacing and the like. The note has NoPrefix so that
// an ampersand in its text shows as itself and does not underline the next letter. This builder
// and the ones after it stand outside the unnamed namespace, so their names must not clash with
// others in the program.
CDialogTemplate Gallery()
{
    // Room for three pictures of the drawing area side by side and two rows of them.
    return Template(IDD_GALLERY, "Gallery", 364, 292, DlgStyle::ModalFrame | DlgStyle::Caption | DlgStyle::SysMenu,
                    {
                        Item(K::ListBox, IDC_GALLERY_LIST, "", 7, 7, 350, 232, S::VScroll | S::TabStop),
                        Item(K::Static, IDC_GALLERY_NOTE, "", 7, 244, 350, 24, S::NoPrefix),
                        Item(K::DefPushButton, IDOK, "Open", 252, 272, 50, 14, S::TabStop),
                        Item(K::PushButton, IDCANCEL, "Cancel", 307, 272, 50, 14, S::TabStop),
                    });
}

// The folder line has NoPrefix because a folder name may contain an ampersand, which would
// otherwise vanish from the display. Install is the default button, so Enter in the name field
// installs; Remove Plane Sight has to be chosen on purpose. The button row ends at 203 + 50 = 253,
// in line with the right edge of the list above.
CDialogTemplate PlaneInstall()
{
    return Template(IDD_PLANE_INSTALL, "Install for a Plane", 260, 190,
                    DlgStyle::ModalFrame | DlgStyle::Caption | DlgStyle::SysMenu,
                    {
                        Item(K::Static, IDC_STATIC, "Plane's art-file name (such as p38):", 7, 10, 150, 10),
                        Item(K::Edit, IDC_PLANE_NAME, "", 160, 7, 60, 14, kEdit),
                        Item(K::CheckBox, IDC_PLANE_640, "640", 7, 28, 120, 12, S::TabStop),
                        Item(K::CheckBox, IDC_PLANE_1024, "1024", 130, 28, 123, 12, S::TabStop),
                        Item(K::Static, IDC_PLANE_FOLDER, "", 7, 46, 246, 18, S::NoPrefix),
                        Item(K::ListBox, IDC_PLANE_LIST, "", 7, 66, 246, 70, S::VScroll | S::TabStop),
                        Item(K::Static, IDC_STATIC,
                             "The same drawing is written for each resolution, so it looks smaller at 1024 "
                             "than at 640.",
                             7, 142, 246, 18),
                        Item(K::DefPushButton, IDOK, "Install", 63, 168, 50, 14, S::TabStop),
                        Item(K::PushButton, IDC_PLANE_REMOVE, "Remove Plane Sight", 118, 168, 80, 14, S::TabStop),
                        Item(K::PushButton, IDCANCEL, "Cancel", 203, 168, 50, 14, S::TabStop),
                    });
}

// Two texts here repeat rules kept elsewhere and do not follow them by themselves: the range 1-16
// must match kMaxExportScale, and the note about .svg must match IsSvgName. The range is only a
// label, since the template puts no limit on what is typed. Rows are 20 units apart, with the
// labels of the lists set 2 units lower than the boxes to line up with their text.
CDialogTemplate Export()
{
    return Template(IDD_EXPORT, "Export Picture", 200, 146,
                    DlgStyle::ModalFrame | DlgStyle::Caption | DlgStyle::SysMenu,
                    {
                        Item(K::DropDownList, IDC_EXPORT_ZOOM, "", 80, 7, 113, 80, S::VScroll | S::TabStop),
                        Item(K::DropDownList, IDC_EXPORT_BACKGROUND, "", 80, 27, 113, 60, S::VScroll | S::TabStop),
                        Item(K::DropDownList, IDC_EXPORT_GRID, "", 80, 47, 113, 80, S::VScroll | S::TabStop),
                        Item(K::DropDownList, IDC_EXPORT_COUNTRY, "", 80, 67, 113, 70, S::VScroll | S::TabStop),
                        Item(K::Edit, IDC_EXPORT_SCALE, "", 120, 87, 36, 15, kEdit),
                        Item(K::DefPushButton, IDOK, "Export...", 87, 125, 50, 14, S::TabStop),
                        Item(K::PushButton, IDCANCEL, "Cancel", 143, 125, 50, 14, S::TabStop),
                        Item(K::Static, IDC_STATIC, "Zoom:", 7, 9, 70, 10),
                        Item(K::Static, IDC_STATIC, "Background:", 7, 29, 70, 10),
                        Item(K::Static, IDC_STATIC, "Grid:", 7, 49, 70, 10),
                        Item(K::Static, IDC_STATIC, "Country:", 7, 69, 70, 10),
                        Item(K::Static, IDC_STATIC, "Scale factor (1-16):", 7, 90, 110, 10),
                        Item(K::Static, IDC_STATIC,
                             "A file name ending in .svg is written as an SVG drawing, any other as a PNG picture.", 7,
                             106, 186, 18),
                    });
}

// A few whole numbers, one a line with its label, and OK and Cancel under them.
CDialogTemplate Numbers(unsigned nID, const char* pszCaption, std::vector<const char*> labels,
                        std::vector<CDlgItemTemplate> more = {})
{
    // Filled in tab order: number fields, extra items, OK and Cancel, and the labels last.
    std::vector<CDlgItemTemplate> items;
    int y = 7;
    // The fields get consecutive identifiers from IDC_VALUE_1 on, in the order of the labels, so a
    // dialog with five labels needs the four identifiers after IDC_VALUE_1 kept free for it.
    for (std::size_t i = 0; i < labels.size(); ++i, y += 20)
        items.push_back(Item(K::Edit, IDC_VALUE_1 + int(i), "", 125, y, 40, 15, kEdit));
    for (CDlgItemTemplate& item : more) {
        // The row is decided here, so whatever y the caller gave is overwritten; Rotate passes 0.
        // An extra item takes one row of 20 units however tall it says it is, which suits a
        // drop-down list whose height counts the opened part.
        item.y = y;
        y += 20;
        items.push_back(std::move(item));
    }
    // Follows from the number of rows. Insert Arc has five, so y ends at 7 + 5 * 20 = 107, the
    // buttons stand at 111 and the dialog is 132 high. Rotate has one field and one list, which
    // gives 47, 51 and 72.
    const int yButtons = y + 4;
    items.push_back(Item(K::DefPushButton, IDOK, "OK", 59, yButtons, 50, 14, S::TabStop));
    items.push_back(Item(K::PushButton, IDCANCEL, "Cancel", 115, yButtons, 50, 14, S::TabStop));
    // The labels start over from the top, which works because the number fields took the first
    // rows. Start and step must stay the same as in the loop that placed the fields, or labels and
    // boxes drift apart.
    y = 7;
    for (const char* pszLabel : labels) {
        // Three units lower than the box, so that the text sits level with the number in it. The
        // label ends at 7 + 115 = 122, just short of the box at 125.
        items.push_back(Item(K::Static, IDC_STATIC, pszLabel, 7, y + 3, 115, 10));
        y += 20;
    }
    // The 21 units are the button's height of 14 and a bottom margin of 7. The width of 172 leaves
    // the same 7 beside the boxes and the Cancel button, which both end at 165.
    return Template(nID, pszCaption, 172, yButtons + 21, DlgStyle::ModalFrame | DlgStyle::Caption | DlgStyle::SysMenu,
                    std::move(items));
}

// A template whose identifier is already in the set replaces the earlier one. A new builder takes
// effect once it is added to the list below.
void AddDialogTemplates(CResourceSet& res)
{
    // The loop takes a copy because the elements of a braced list are const and cannot be moved
    // from; the copy is then moved into the set. Limits such as 2-72 for the copies are label text
    // only, and nothing in the template enforces them.
    for (CDialogTemplate tmpl :
         {About(), Form(), Modify(), Notice(), Warning(), InsertRing(), Check(), Export(), Gallery(), PlaneInstall(),
          Numbers(IDD_ROTATE, "Rotate", {"Degrees, counter-clockwise:"},
                  {Item(K::DropDownList, IDC_ROTATE_ABOUT, "", 7, 0, 158, 50, S::VScroll | S::TabStop)}),
          Numbers(IDD_SCALE, "Scale", {"Multiply by:", "Divide by:"}),
          Numbers(IDD_REPEAT, "Repeat Around Centre", {"Copies in all (2-72):"}),
          Numbers(IDD_INSERT_DOT, "Insert Dot", {"X:", "Y:"}),
          Numbers(IDD_INSERT_ARC, "Insert Arc", {"Center X:", "Center Y:", "Radius:", "From degrees:", "To degrees:"})})
        res.dialogs[tmpl.nID] = std::move(tmpl);
}
