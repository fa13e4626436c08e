// A recorded sheet with the view's state and the document's settings for the value and
// label groups: the value font selected (34 logical units, characters 17 wide on the fixed
// measurer), colour i = 0xC00000 + i, cases G and W, combinations G and G+W, results valid.
#pragma once

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "editor/draw/Drawing.h"
#include "editor/geometry/ViewTransform.h"
#include "model/Globals.h"

namespace kel::test {

inline COLORREF Colour(int i) { return 0xC00000 + COLORREF(i); }
inline constexpr COLORREF kRed = 0x0000FF;

struct DrawSheet : RecordedSheet {
    CKelViewCore view{&model};
    DocDrawSettings doc;

    explicit DrawSheet(int scale = 100) : RecordedSheet(scale) {
        ResetGlobals();
        g_pControl = &model;  // whose print unit the printed values take
        g_nUnitSystem = 1;
        for (int i = 0; i < kColourCount; ++i) doc.colours[i] = Colour(i);
        doc.stressFont.lfHeight = -13;  // 34 logical units
        SelectValueFont(dc);
        model.m_nCalcStatus = 1;
        model.m_listCases.Emplace("G", "G", 1.0, 1.0, 1.0);
        model.m_listCases.Emplace("W", "W", 1.0, 1.0, 1.0);
        model.m_listLongComb.Emplace("G", 0, 0.0);
        model.m_listShortComb.Emplace("G+W", 0, 0.0);
        dc.records.clear();
    }
    ~DrawSheet() {
        ResetGlobals();
        g_pControl = nullptr;
    }

    // A pass of the drawing as the view shows it now.
    DrawPass Pass() { return DrawPass(dc, view, doc); }
    DrawPass Pass(Canvas& c) { return DrawPass(c, view, doc); }

    // The unturned value font, as the drawing order selects it.
    void SelectValueFont(Canvas& c) const {
        LogFont f = doc.stressFont;
        f.lfHeight = FontHeightToLogical(doc.stressFont.lfHeight);
        c.SelectFont(f);
    }
    // Category 0 case G, 1 the long-term G, 2 the short-term G+W.
    void Show(int category) {
        view.m_nCategory = category;
        view.m_nCaseIndex = 0;
    }
    static const char* SetName(int category) { return category == 2 ? "G+W" : "G"; }

    CJointDisp* Disp(CKelJoint* j, int category = 0) {
        auto& list = category == 0 ? j->m_listCaseDisp : j->m_listCombDisp[category - 1];
        CJointDisp* d = list.Emplace();
        d->SetName(SetName(category));
        return d;
    }
    CElementStress* Stress(CKelElement* e, int category = 0) {
        auto& list = category == 0 ? e->m_listCaseStress : e->m_listCombStress[category - 1];
        CElementStress* r = list.Emplace();
        r->SetName(SetName(category));
        return r;
    }

    // What was drawn since the fixture was made.
    std::vector<CanvasRecord> Drawn() const { return dc.Drawn(); }
    // The lines drawn in a pen of the colour slot.
    std::vector<CanvasRecord> LinesIn(int slot) const {
        std::vector<CanvasRecord> out;
        for (const CanvasRecord& r : dc.records)
            if (r.kind == CanvasRecord::Kind::line && r.state.pen.colour == Colour(slot)) out.push_back(r);
        return out;
    }
    std::vector<CanvasRecord> Texts() const {
        std::vector<CanvasRecord> out;
        for (const CanvasRecord& r : dc.records)
            if (r.kind == CanvasRecord::Kind::text) out.push_back(r);
        return out;
    }
    std::vector<std::string> TextStrings() const {
        std::vector<std::string> out;
        for (const CanvasRecord& r : Texts()) out.push_back(r.text);
        return out;
    }
};

}  // namespace kel::test
