#pragma once

// The framework's standard command and string numbers. A program's own numbers lie outside
// these ranges; its menus and string table use both.

// The message pane of the status bar, first in a frame's pane list.
inline constexpr int ID_SEPARATOR = 0;

// Standard commands.
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_CLOSE = 57602;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_SAVE_AS = 57604;
// The recent-file entries; a menu item with the first one is the list's placeholder.
inline constexpr int ID_FILE_MRU_FILE1 = 57616;
inline constexpr int ID_FILE_MRU_FILE4 = 57619;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_WINDOW_ARRANGE = 57649;
// The popup that holds this item lists the open document windows after its own items.
inline constexpr int ID_WINDOW_CASCADE = 57650;
inline constexpr int ID_WINDOW_TILE_HORZ = 57651;
inline constexpr int ID_WINDOW_TILE_VERT = 57652;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
inline constexpr int ID_VIEW_TOOLBAR = 59392;
inline constexpr int ID_VIEW_STATUS_BAR = 59393;

// Standard strings: the program supplies the first, the framework the others.
inline constexpr int AFX_IDS_APP_TITLE = 57344;
inline constexpr int AFX_IDS_IDLEMESSAGE = 57345;
inline constexpr int AFX_IDS_ALLFILTER = 61442;
// The kinds of entries the file dialog lists that are not files.
inline constexpr int AFX_IDS_FILE_DRIVE = 61504;
inline constexpr int AFX_IDS_FILE_FOLDER = 61505;
inline constexpr int AFX_IDS_FILE_LINK = 61506;
inline constexpr int AFX_IDS_FILE_UNKNOWN = 61507;
inline constexpr int AFX_IDP_FAILED_TO_OPEN_DOC = 61697;
inline constexpr int AFX_IDP_FAILED_TO_SAVE_DOC = 61698;
inline constexpr int AFX_IDP_FAILED_TO_CREATE_DOC = 61700;
inline constexpr int AFX_IDP_PARSE_INT = 61712;
inline constexpr int AFX_IDP_PARSE_REAL = 61713;
inline constexpr int AFX_IDP_PARSE_INT_RANGE = 61714;
inline constexpr int AFX_IDP_PARSE_REAL_RANGE = 61715;
inline constexpr int AFX_IDP_ARCH_BADINDEX = 61728;
