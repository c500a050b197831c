// Control ids of the installer's dialogs.
#pragma once

// MAIN_DLG
constexpr int ID_INSTALL = 102;
constexpr int ID_UNINSTALL = 103;
constexpr int ID_PRODUCT_ICON = 104;
// Ids need to differ only within one dialog: 104 is also the group box of INSTALL_DLG.
constexpr int ID_DEMO = 105;
// Equal to IDCANCEL, the command a Windows dialog sends for Escape, so that key and the button
// share one path.
constexpr int ID_EXIT = 2;

// INSTALL_DLG
constexpr int ID_COPY_FILES_GROUP = 104;
constexpr int ID_HELP = 106;
constexpr int ID_FROM = 1002;
constexpr int ID_TO = 1003;
constexpr int ID_SYNTAX_CALCULATOR = 1004;
constexpr int ID_SYNTAX_ADDING = 1005;
constexpr int ID_SYNTAX_RPN = 1006;
constexpr int ID_START_WITH_DESKTOP = 1007;

// MONITOR
constexpr int ID_STATUS_TEXT = 101;

// DEMO_DLG
constexpr int ID_DEMO_NEXT = 101;
constexpr int ID_DEMO_TEXT = 102;
constexpr int ID_DEMO_STOP = 2;
