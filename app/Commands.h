// The program's own command ids: the menus, the toolbar and the handlers share them.
#pragma once

namespace kel {

enum DocumentCommand : int {
    ID_VIEW_FONT_2 = 142,  // shares the font handler; no menu entry carries it
    ID_SET_BASIC_CONDITION = 32771,
    ID_REGISTER_SECTION = 32782,
    ID_VIEW_COLOR = 32789,
    ID_VIEW_FONT = 32794,
    ID_UNIT_SI = 32798,
    ID_UNIT_GRAVITY = 32799,
    ID_SET_LOAD_CONDITION = 32800,
    ID_SET_BUILDING_NAME = 32801,
    ID_FILE_PRINT_PAGE_SETUP = 32802,
    ID_REGISTER_MATERIAL = 32810,
    ID_SAVE_DEFAULTS = 32825,
};

// Served by the graphical view.
enum ViewCommand : int {
    ID_JOINT_SUPPORT = 32772,
    ID_JOINT_LOAD = 32773,
    ID_ELEMENT_END_CONDITION = 32774,
    ID_ELEMENT_RIGID_ZONE = 32775,
    ID_ELEMENT_LOAD = 32776,
    ID_ELEMENT_SECTION = 32777,
    ID_CALC_NORMAL = 32778,
    ID_JOINT_COORD = 32779,
    ID_DRAW_MEMBER = 32780,
    ID_DELETE_MEMBER = 32781,
    ID_ELEMENT_STIFFNESS = 32783,
    ID_VIEW_DISPLAY = 32784,
    ID_SUBLINE_VERTICAL = 32785,
    ID_SUBLINE_HORIZONTAL = 32786,
    ID_DELETE_SUBLINE = 32787,
    ID_ELEMENT_MATERIAL_CONST = 32788,
    ID_JOINT_NUMBER = 32790,
    ID_ELEMENT_NUMBER = 32791,
    ID_ELEMENT_SWAP_ENDS = 32795,
    ID_FILE_SAVE_DXF = 32796,
    ID_ELEMENT_KIND = 32803,
    ID_ELEMENT_LB = 32804,
    ID_ELEMENT_LK = 32805,
    ID_ELEMENT_STEEL = 32806,
    ID_ELEMENT_MOMENT_FACTOR = 32807,
    ID_ELEMENT_STRESS_INCREASE = 32808,
    ID_ELEMENT_SECTION_LOSS = 32809,
    ID_CALC_TENSION_ONLY = 32822,
};

// Served by the report view.
enum TextViewCommand : int {
    ID_FILE_SAVE_TEXT = 32797,
};

// Controls of the dialog bar (the graphical view handles them).
enum DialogBarControl : int {
    IDC_CASE_BASIC = 1142,
    IDC_CASE_LONG = 1143,
    IDC_CASE_SHORT = 1144,
    IDC_CASE_LIST = 1145,
    IDC_RANGE_ALL = 1167,
    IDC_RANGE_ANGLE = 1168,
    IDC_ANGLE_FROM = 1169,
    IDC_ANGLE_TO = 1055,
};

}  // namespace kel
