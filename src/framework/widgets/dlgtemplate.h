#pragma once
// A dialog template as data: the caption, the size and every control in dialog units, in tab
// order. CDialogBuilder turns one into widgets.

#include <QString>
#include <vector>

// Styles of the dialog window itself.
namespace DlgStyle {
inline constexpr unsigned Child = 0x01;  // a form inside another window: no frame, no caption
inline constexpr unsigned Caption = 0x02;  // a title bar
inline constexpr unsigned SysMenu = 0x04;  // a close box (the system menu)
inline constexpr unsigned ModalFrame = 0x08;  // a dialog frame that cannot be resized
}  // namespace DlgStyle

enum class CDlgItemKind {
    PushButton,
    DefPushButton,  // the button that Enter chooses
    Edit,
    Static,  // text, word-wrapped inside its rectangle
    GroupBox,
    BlackFrame,  // a black rectangle outline
    DropDownList,  // a combo box to pick from, no typing; its height includes the open list
    Picture,  // a bitmap resource, shown at its own size
    ListBox,  // a list of text lines, one of which can be chosen
    CheckBox,  // a box that is ticked or not, its text beside it
};

// Styles of one control; the ones that do not apply to a kind are ignored.
namespace CtlStyle {
inline constexpr unsigned TabStop = 0x001;
inline constexpr unsigned Center = 0x002;  // text centred horizontally
inline constexpr unsigned Right = 0x004;
inline constexpr unsigned Border = 0x008;  // an edit's frame
inline constexpr unsigned AutoHScroll = 0x010;
inline constexpr unsigned VScroll = 0x020;
inline constexpr unsigned NoPrefix = 0x040;  // "&" shown as it is
inline constexpr unsigned Disabled = 0x080;
}  // namespace CtlStyle

struct CDlgItemTemplate {
    CDlgItemKind kind;
    int nID;  // -1 for a control nobody addresses
    QString strText;
    int x, y, cx, cy;  // dialog units
    unsigned nStyle = 0;
    unsigned nImageID = 0;  // bitmap of a Picture
};

struct CDialogTemplate {
    unsigned nID = 0;
    QString strCaption;
    int cx = 0, cy = 0;  // client size in dialog units
    QString strFontName;
    int nPointSize = 8;
    unsigned nStyle = 0;
    std::vector<CDlgItemTemplate> items;
};
