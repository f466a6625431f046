// The numbers by which the program finds its resources and controls.
#pragma once

// Dialog templates.
inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDD_CLIPDLG = 101;

// Icon 2: INET above an envelope, the program's icon.
inline constexpr int IDI_KAIMOJI = 2;

// The string table. 57344 is the application title the framework takes when
// the application gives it no name (AFX_IDS_APP_TITLE).
inline constexpr unsigned IDS_APP_TITLE = 57344;
inline constexpr unsigned IDS_MEMORY_ERROR = 57345;

// The controls of template 101. The About box's help text box is 111 too.
inline constexpr int IDC_PASTE = 102;
inline constexpr int IDC_COPY = 103;
inline constexpr int IDC_CONV = 104;
inline constexpr int IDC_SAVE = 105;
inline constexpr int IDC_ABOUT = 106;
inline constexpr int IDC_QUIT = 107;
inline constexpr int IDC_EDIT1 = 111;
inline constexpr int IDC_HELPTEXT = 111;
