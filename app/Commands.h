// The program's own command ids that the document serves.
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

}  // namespace kel
