// "建物名称の設定": building name, frame name, date and comment of the model. The caller copies
// the four texts in before the run and back after OK.
#pragma once

#include <string>

#include "platform/qt/FieldTable.h"

class CBuildingNameDlg : public kel::FieldTableDialog {
public:
    explicit CBuildingNameDlg(QWidget* parent = nullptr);

    // CP932; the comment's lines are separated by CR LF.
    std::string m_strComment;
    std::string m_strDate;
    std::string m_strBuildingName;
    std::string m_strFrameName;
};
