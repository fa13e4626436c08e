// Sections and materials typed in as a catalogue holds them, for the member-check tests.
#pragma once

#include <cstdint>
#include <string>

#include "model/KelControl.h"
#include "tests/report/ReportModels.h"

namespace kel::test {

// What the checks read of a section besides its dimensions (cm units).
struct CheckProperties {
    double an, awx, awy, ix, iy, ib, zx, zy;
};

// Dimensions in mm; the second moments stay as AddSection makes them.
inline CSteel* AddCheckSection(CKelControl& m, const std::string& name, std::uint8_t shape,
                               double h, double b, double tw, double tf,
                               const CheckProperties& p) {
    CSteel* s = AddSection(m, name, shape, h, b, tw, tf, 0.0);
    s->m_dAn = p.an;
    s->m_dAwx = p.awx;
    s->m_dAwy = p.awy;
    s->m_dix = p.ix;
    s->m_diy = p.iy;
    s->m_dib = p.ib;
    s->m_dZx = p.zx;
    s->m_dZy = p.zy;
    return s;
}

// F1 up to 40 mm, F2 beyond, in the unit of the current unit system's catalogue.
inline CSteelRaw* AddMaterial(CKelControl& m, const std::string& name, double f1, double f2) {
    CSteelRaw* mat = m.m_listMaterials.Emplace();
    mat->m_strName = name;
    mat->m_dF1 = f1;
    mat->m_dF2 = f2;
    return mat;
}

}  // namespace kel::test
