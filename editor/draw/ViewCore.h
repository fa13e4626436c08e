// The graphical view's own state, without Qt: what the editing, the dialog bar and the
// drawing work on. CKelView (the Qt widget) derives from it.
#pragma once

#include "editor/draw/DrawSettings.h"
#include "editor/geometry/Geometry.h"
#include "editor/geometry/ViewTransform.h"

class CKelControl;

namespace kel {

inline constexpr int kIdleMode = 24;

class CKelViewCore {
public:
    explicit CKelViewCore(CKelControl* model = nullptr) : m_pModel(model), m_transform(model) {}
    virtual ~CKelViewCore() = default;

    CKelControl* Model() const { return m_pModel; }
    void SetModel(CKelControl* model) {
        m_pModel = model;
        m_transform.SetModel(model);
    }

    // The screen's transform; it holds the scale S. Drawing code uses its canvas's
    // transform instead (the same one, or a copy for printing and export).
    CViewTransform& Transform() { return m_transform; }
    const CViewTransform& Transform() const { return m_transform; }
    int GetScale() const { return m_transform.Scale(); }
    void SetScale(int s) { m_transform.SetScale(s); }

    // Switches 0 to 22 of the working copy off; 23 (the numbers) keeps its value.
    void ClearDisplaySwitches();

    int m_nMode = kIdleMode;  // editing mode 0 to 23, or 24 idle
    CDrawPoint m_ptBandStart;
    CDrawPoint m_ptBandCurrent;
    int m_nBandKind = 0;    // 0 none, 1 line band, 2 range rectangle
    int m_bBandHidden = 1;  // 1 while the band is not drawn
    int m_nCategory = 0;    // 0 load cases, 1 long-term, 2 short-term combinations
    int m_nCaseIndex = 0;   // within the category's list
    int m_nRemembered[3] = {0, 0, 0};  // last case index per category
    int m_nRigidZoneMode = 0;          // the model's, copied by the drawing
    int m_nNextNumber = 0;             // next number of manual renumbering
    int m_nRangeMode = 0;              // 1: range selections filter members by angle
    double m_dMaxDisp = 0.0;           // scale references of the diagrams, set by the drawing
    double m_dMaxStress = 0.0;
    double m_dLastSubLine = 0.0;  // position of the last auxiliary line added, mm
    double m_dAngleFrom = 0.0;    // the angle filter, degrees
    double m_dAngleTo = 0.0;
    CSize m_sizeSavedOrigin;      // the model's origin while printing
    // Working copy of the document's first 24 display switches (DisplaySwitch order).
    unsigned char m_bySwitch[kViewSwitchCount] = {};

private:
    CKelControl* m_pModel;
    CViewTransform m_transform;
};

}  // namespace kel
