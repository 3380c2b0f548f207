#pragma once
// Every identifier of the program with its number: resources, commands, controls, dialogs.
// The framework's own (dialog results, bars, help, indicators) come from stdids.h.

#include "framework/stdids.h"

// Resource 128 names the main menu, the accelerators, the tool bar and its bitmap, the main
// icon and the document string together.
inline constexpr unsigned IDR_MAINFRAME = 128;
inline constexpr unsigned IDI_DOCUMENT = 129;
inline constexpr unsigned IDB_ABOUT_SIGHT = 134;
inline constexpr unsigned IDB_WARBIRDS = 139;

// Dialog templates.
inline constexpr unsigned IDD_ABOUT = 100;
inline constexpr unsigned IDD_KESTROVA_FORM = 101;
inline constexpr unsigned IDD_MODIFY = 141;
inline constexpr unsigned IDD_NOTICE = 143;
inline constexpr unsigned IDD_WARNING = 145;

// Strings.
inline constexpr unsigned IDS_APP_TITLE = AFX_IDS_APP_TITLE;
inline constexpr unsigned IDS_IDLE_MESSAGE = AFX_IDS_IDLEMESSAGE;
inline constexpr unsigned IDS_HELP_MODE_MESSAGE = AFX_IDS_HELPMODEMESSAGE;

// Commands: File.
inline constexpr unsigned ID_FILE_NEW = 57600;
inline constexpr unsigned ID_FILE_OPEN = 57601;
inline constexpr unsigned ID_FILE_SAVE = 57603;
inline constexpr unsigned ID_FILE_SAVE_AS = 57604;
inline constexpr unsigned ID_FILE_SAVE_WB_DEFAULT = 32786;
inline constexpr unsigned ID_FILE_PRINT_SETUP = 57606;
inline constexpr unsigned ID_FILE_PRINT = 57607;
inline constexpr unsigned ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr unsigned ID_FILE_MRU_FILE1 = 57616;
inline constexpr unsigned ID_FILE_MRU_FILE2 = 57617;
inline constexpr unsigned ID_FILE_MRU_FILE3 = 57618;
inline constexpr unsigned ID_FILE_MRU_FILE4 = 57619;
inline constexpr unsigned ID_FILE_MRU_LAST = 57631;  // the end of the range the framework reserves
inline constexpr unsigned ID_APP_EXIT = 57665;

// Edit.
inline constexpr unsigned ID_EDIT_UNDO = 57643;
inline constexpr unsigned ID_EDIT_CUT = 57635;
inline constexpr unsigned ID_EDIT_COPY = 57634;
inline constexpr unsigned ID_EDIT_PASTE = 57637;
inline constexpr unsigned ID_EDIT_MODIFY = 32810;

// View, grid lines and pan.
inline constexpr unsigned ID_GRID_NONE = 32794;
inline constexpr unsigned ID_GRID_COARSE = 32790;
inline constexpr unsigned ID_GRID_NORMAL = 32791;
inline constexpr unsigned ID_GRID_FINE = 32792;
inline constexpr unsigned ID_GRID_ULTRAFINE = 32815;
inline constexpr unsigned ID_VIEW_PAN = 32811;

// Options.
inline constexpr unsigned ID_OPTIONS_VIEW_SOURCE = 32813;
inline constexpr unsigned ID_OPTIONS_SELECT_WB_FOLDER = 32814;

// Zoom.
inline constexpr unsigned ID_ZOOM_100 = 32778;
inline constexpr unsigned ID_ZOOM_200 = 32779;
inline constexpr unsigned ID_ZOOM_300 = 32780;
inline constexpr unsigned ID_ZOOM_400 = 32782;
inline constexpr unsigned ID_ZOOM_500 = 32783;

// Tools.
inline constexpr unsigned ID_TOOLS_LINE = 32803;
inline constexpr unsigned ID_TOOLS_CIRCLE = 32804;

// Country.
inline constexpr unsigned ID_COUNTRY_PURPLE = 32771;
inline constexpr unsigned ID_COUNTRY_RED = 32772;
inline constexpr unsigned ID_COUNTRY_GREEN = 32773;
inline constexpr unsigned ID_COUNTRY_GOLD = 32774;

// Background.
inline constexpr unsigned ID_BACKGROUND_WHITE = 32784;
inline constexpr unsigned ID_BACKGROUND_BLACK = 32785;
inline constexpr unsigned ID_BACKGROUND_WARBIRDS = 32787;

// Help.
inline constexpr unsigned ID_APP_ABOUT = 57664;

// Reached by keys or by the program only.
inline constexpr unsigned ID_NEXT_PANE = 57680;
inline constexpr unsigned ID_PREV_PANE = 57681;
inline constexpr unsigned ID_MODIFY = 32807;

// Controls of the form (101).
inline constexpr int IDC_PREVIOUS_LINE = 1000;
inline constexpr int IDC_DELETE_LINE = 1001;
inline constexpr int IDC_ADD_LINE = 1002;
inline constexpr int IDC_NEXT_LINE = 1003;
inline constexpr int IDC_X1 = 1004;
inline constexpr int IDC_Y1 = 1005;
inline constexpr int IDC_Y2 = 1006;
inline constexpr int IDC_X2 = 1007;
inline constexpr int IDC_DEVELOPED_GUNSIGHT = 1008;
inline constexpr int IDC_LINE_COUNT = 1009;
inline constexpr int IDC_X_LABEL = 1010;
inline constexpr int IDC_Y_LABEL = 1011;
inline constexpr int IDC_CURRENT_X = 1012;
inline constexpr int IDC_CURRENT_Y = 1013;
inline constexpr int IDC_DRAW_AREA = 1014;
inline constexpr int IDC_MODIFY = 1015;
inline constexpr int IDC_CIRCLE_COUNT = 1028;
inline constexpr int IDC_RECENTER_PAN = 1031;
inline constexpr int IDC_REFRESH_SCREEN = 1032;

// Controls of the Modify dialog (141); the edits share their numbers with the form's.
inline constexpr int IDC_CIRCLE_X = 1008;
inline constexpr int IDC_CIRCLE_Y = 1009;
inline constexpr int IDC_CIRCLE_R = 1010;
inline constexpr int IDC_CIRCLE_LIST = 1026;

// Controls of the Notice (143) and Warning (145) dialogs.
inline constexpr int IDC_NOTICE_TEXT = 1027;
inline constexpr int IDC_WARNING_TEXT = 1033;

// Commands of the sight designer's tools, beyond the original editor's.
inline constexpr unsigned ID_EDIT_REDO = 57644;
inline constexpr unsigned ID_EDIT_MIRROR_LEFT_RIGHT = 32840;
inline constexpr unsigned ID_EDIT_MIRROR_UP_DOWN = 32841;
inline constexpr unsigned ID_EDIT_MIRROR_FOUR_WAYS = 32842;
inline constexpr unsigned ID_EDIT_INSERT_RING = 32843;
inline constexpr unsigned ID_TOOLS_SELECT = 32844;
inline constexpr unsigned ID_SYMMETRY_OFF = 32845;
inline constexpr unsigned ID_SYMMETRY_LEFT_RIGHT = 32846;
inline constexpr unsigned ID_SYMMETRY_FOUR_WAYS = 32847;
inline constexpr unsigned ID_SYMMETRY_EIGHT_WAYS = 32848;
inline constexpr unsigned ID_FILE_RESTORE_WB_DEFAULT = 32920;
inline constexpr unsigned ID_OPTIONS_CHECK_GUNSIGHT = 32921;
inline constexpr unsigned ID_FILE_EXPORT_PICTURE = 32922;
inline constexpr unsigned ID_FILE_RESTORE_WB_ORIGINAL = 32923;

// The designer's commands on a selection of many.
inline constexpr unsigned ID_EDIT_DELETE = 32930;
inline constexpr unsigned ID_EDIT_SELECT_ALL = 32931;
inline constexpr unsigned ID_EDIT_SELECT_NONE = 32932;
inline constexpr unsigned ID_EDIT_SELECT_JOINED = 32933;
inline constexpr unsigned ID_EDIT_DUPLICATE = 32934;
inline constexpr unsigned ID_EDIT_ROTATE_90_LEFT = 32935;
inline constexpr unsigned ID_EDIT_ROTATE_90_RIGHT = 32936;
inline constexpr unsigned ID_EDIT_ROTATE_45_LEFT = 32937;
inline constexpr unsigned ID_EDIT_ROTATE_45_RIGHT = 32938;
inline constexpr unsigned ID_EDIT_ROTATE_BY = 32939;
inline constexpr unsigned ID_EDIT_SCALE = 32940;
inline constexpr unsigned ID_EDIT_REPEAT = 32941;
inline constexpr unsigned ID_EDIT_INSERT_DOT = 32942;
inline constexpr unsigned ID_EDIT_INSERT_ARC = 32943;
inline constexpr unsigned ID_VIEW_RETICLE = 32944;
inline constexpr unsigned ID_VIEW_AXES = 32945;

// The dialogs of those commands, each a few whole numbers, and their controls.
inline constexpr unsigned IDD_ROTATE = 173;
inline constexpr unsigned IDD_SCALE = 175;
inline constexpr unsigned IDD_REPEAT = 177;
inline constexpr unsigned IDD_INSERT_DOT = 179;
inline constexpr unsigned IDD_INSERT_ARC = 181;
inline constexpr int IDC_VALUE_1 = 1110;
inline constexpr int IDC_VALUE_2 = 1111;
inline constexpr int IDC_VALUE_3 = 1112;
inline constexpr int IDC_VALUE_4 = 1113;
inline constexpr int IDC_VALUE_5 = 1114;
inline constexpr int IDC_ROTATE_ABOUT = 1115;

// The Check Gunsight dialog and its controls.
inline constexpr unsigned IDD_CHECK = 149;
inline constexpr int IDC_CHECK_SUMMARY = 1050;
inline constexpr int IDC_CHECK_LIST = 1051;
inline constexpr int IDC_CHECK_REMOVE = 1052;

// The Insert Ring dialog (147) and its controls.
inline constexpr unsigned IDD_INSERT_RING = 147;
inline constexpr int IDC_RING_X = 1040;
inline constexpr int IDC_RING_Y = 1041;
inline constexpr int IDC_RING_R = 1042;
inline constexpr int IDC_RING_STYLE = 1043;
inline constexpr int IDC_RING_TICK_ZOOM = 1044;
inline constexpr int IDC_RING_PREVIEW = 1045;

// A control nobody addresses.
// The Export Picture dialog (151) and its controls.
inline constexpr unsigned IDD_EXPORT = 151;
inline constexpr int IDC_EXPORT_ZOOM = 1060;
inline constexpr int IDC_EXPORT_BACKGROUND = 1061;
inline constexpr int IDC_EXPORT_GRID = 1062;
inline constexpr int IDC_EXPORT_COUNTRY = 1063;
inline constexpr int IDC_EXPORT_SCALE = 1064;

// The gallery, the large preview and a plane's own sight.
inline constexpr unsigned ID_FILE_NEW_FROM_GALLERY = 32960;
inline constexpr unsigned ID_OPTIONS_GALLERY_FOLDER = 32961;
inline constexpr unsigned ID_VIEW_LARGE_PREVIEW = 32962;
inline constexpr unsigned ID_FILE_INSTALL_FOR_PLANE = 32963;
inline constexpr unsigned ID_EDIT_INSERT_FROM_GALLERY = 32964;

// The gallery dialog (161) and its controls.
inline constexpr unsigned IDD_GALLERY = 161;
inline constexpr int IDC_GALLERY_LIST = 1090;
inline constexpr int IDC_GALLERY_NOTE = 1091;

// The Install for a Plane dialog (163) and its controls.
inline constexpr unsigned IDD_PLANE_INSTALL = 163;
inline constexpr int IDC_PLANE_NAME = 1095;
inline constexpr int IDC_PLANE_640 = 1096;
inline constexpr int IDC_PLANE_1024 = 1097;
inline constexpr int IDC_PLANE_FOLDER = 1098;
inline constexpr int IDC_PLANE_LIST = 1099;
inline constexpr int IDC_PLANE_REMOVE = 1100;

inline constexpr int IDC_STATIC = -1;
