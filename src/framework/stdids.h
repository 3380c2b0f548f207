#pragma once
// Identifiers and flags that belong to the framework itself rather than to one program: dialog
// results, message-box styles, the standard bars and help commands, and the numbers of the
// strings the framework looks up. A program's resource.h includes this and adds its own.

// Dialog and message-box results.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Message-box styles: one button set plus at most one icon.
inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_OKCANCEL = 0x01;
inline constexpr unsigned MB_YESNOCANCEL = 0x03;
inline constexpr unsigned MB_YESNO = 0x04;
inline constexpr unsigned MB_TYPEMASK = 0x0F;
inline constexpr unsigned MB_ICONHAND = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x30;
inline constexpr unsigned MB_ICONASTERISK = 0x40;
inline constexpr unsigned MB_ICONMASK = 0xF0;

// File-dialog flags.
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x0002;
inline constexpr unsigned OFN_HIDEREADONLY = 0x0004;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;

// A status-bar pane that shows the message text.
inline constexpr unsigned ID_SEPARATOR = 0;

// The standard bars; their window numbers double as the commands that toggle them.
inline constexpr unsigned AFX_IDW_TOOLBAR = 59392;
inline constexpr unsigned AFX_IDW_STATUS_BAR = 59393;
inline constexpr unsigned ID_VIEW_TOOLBAR = AFX_IDW_TOOLBAR;
inline constexpr unsigned ID_VIEW_STATUS_BAR = AFX_IDW_STATUS_BAR;

// Help commands answered by the frame.
inline constexpr unsigned ID_HELP_FINDER = 57667;
inline constexpr unsigned ID_CONTEXT_HELP = 57669;
inline constexpr unsigned ID_HELP = 57670;
inline constexpr unsigned ID_DEFAULT_HELP = 57671;

// Key-indicator panes of the status bar.
inline constexpr unsigned ID_INDICATOR_EXT = 59136;
inline constexpr unsigned ID_INDICATOR_CAPS = 59137;
inline constexpr unsigned ID_INDICATOR_NUM = 59138;
inline constexpr unsigned ID_INDICATOR_SCRL = 59139;
inline constexpr unsigned ID_INDICATOR_OVR = 59140;
inline constexpr unsigned ID_INDICATOR_REC = 59141;

// Print without showing the window, as the print switches of the command line ask.
inline constexpr unsigned ID_FILE_PRINT_DIRECT = 57608;

// Strings a program's string table supplies.
inline constexpr unsigned AFX_IDS_APP_TITLE = 57344;
inline constexpr unsigned AFX_IDS_IDLEMESSAGE = 57345;
inline constexpr unsigned AFX_IDS_HELPMODEMESSAGE = 57346;

// Strings the framework supplies itself when the program's table has none.
inline constexpr unsigned AFX_IDS_UNTITLED = 61443;
inline constexpr unsigned AFX_IDP_FAILED_TO_CREATE_DOC = 61704;
inline constexpr unsigned AFX_IDP_FAILED_TO_LAUNCH_HELP = 61698;
inline constexpr unsigned AFX_IDP_PARSE_INT = 61712;
inline constexpr unsigned AFX_IDP_PARSE_INT_RANGE = 61713;
