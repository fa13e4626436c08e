// "部材荷重": the loads of a member, one per line, each of one of eight shapes and four
// directions for one load case, with a preview of the shape and the load's end terms.
//
// Caller: set m_pCases, m_pLoads and m_pElement (the picked member, or a blank CKelElement for a
// range), m_bMultiple and m_bAdd (both 1 for a range); run it. After OK, a single member's loads
// get their end terms recomputed on its geometry; on a range each selected member loses its
// loads unless m_bAdd, then gets a copy of each template load with the end terms computed on
// that member. m_nCaseIndex is the case last chosen.
#pragma once

#include <string>

#include "dialogs/LoadListDlg.h"
#include "model/KelElement.h"

class QLabel;

namespace kel {
class PictureLabel;
}

class CElementLoadDlg : public CLoadListDlg<CElementLoad> {
public:
    explicit CElementLoadDlg(QWidget* parent = nullptr);

    // Another shape was chosen: its picture; direct input is always LY.
    void OnShapeSelChange() { ShowShape(); }
    // Reads the fields back, shows the picture of the shape in the unit system, and enables the
    // directions for every shape but direct input, which it sets to LY.
    void ShowShape();
    // The information line of a load: for one member its end terms on that member (computed
    // into the load), for a range a note that they show only for one member. A load that does
    // not fit the member is named so, and with showMessage also in a box.
    void UpdateInfo(CElementLoad& load, bool showMessage);

    // The picture shown, for tests (-1 none).
    int PictureId() const;

    // Set by the caller besides the lists: the member (a picked one, or the blank template of
    // a range) and whether it stands for a range. Not owned.
    CKelElement* m_pElement = nullptr;
    int m_bMultiple = 0;

    // In exchange order (then the case, the add box, the comment and the information line).
    double m_dP[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    int m_nShape = 0;      // drop-down entry 0..7 (7 direct input, stored as 255); -1 none
    int m_nDirection = 0;  // 0 LY, 1 LX, 2 GY, 3 GX
    std::string m_strInfo;

protected:
    void FillValues(CElementLoad& load) override;
    void ShowValues(const CElementLoad& load) override;
    void ClearValues() override;
    void buildLayout() override;

private:
    QLabel* m_loadUnit = nullptr;
    kel::PictureLabel* m_picture = nullptr;
    // The stored code of the load shown, kept while the drop-down shows no entry for it.
    int m_nShownCode = 0;
};
