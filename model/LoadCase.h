// Load cases, load combinations and auxiliary lines.
#pragma once

#include <string>

#include "platform/core/Object.h"

// A named load case with a symbol and separate factors for moment, shear and axial force. It holds
// plain values, so it may be copied and assigned freely.
class CStressName : public CObject {
    KEL_DECLARE_SERIAL(CStressName)
public:
    CStressName() = default;
    CStressName(const std::string& symbol, const std::string& name, double momentFactor,
                double shearFactor, double axialFactor)
        : m_strSymbol(symbol),
          m_strName(name),
          m_dMomentFactor(momentFactor),
          m_dShearFactor(shearFactor),
          m_dAxialFactor(axialFactor) {}
    CStressName(const CStressName&) = default;
    CStressName& operator=(const CStressName&) = default;
    void Serialize(CArchive& ar) override;

    std::string m_strSymbol;
    std::string m_strName;
    // The factors start at 1.0, so a default-constructed case scales nothing.
    double m_dMomentFactor = 1.0;
    double m_dShearFactor = 1.0;
    double m_dAxialFactor = 1.0;
};

// A text entry with two extra values that the code here only stores and archives.
class CStringTable : public CObject {
    KEL_DECLARE_SERIAL(CStringTable)
public:
    CStringTable() = default;
    CStringTable(const std::string& text, int reserved, double reservedD)
        : m_strText(text), m_nReserved(reserved), m_dReserved(reservedD) {}
    CStringTable(const CStringTable&) = default;
    CStringTable& operator=(const CStringTable&) = default;
    void Serialize(CArchive& ar) override;

    std::string m_strText;
    // Both reserved values are part of the archived layout, so removing either would shift the
    // fields that follow.
    int m_nReserved = 0;
    double m_dReserved = 0.0;
};

// An auxiliary line given by one position and a kind. Unlike the other two classes it cannot be
// copied, so code must pass it by pointer or reference.
class CSubLine : public CObject {
    KEL_DECLARE_SERIAL(CSubLine)
public:
    CSubLine() = default;
    // The kind is stored as given; Serialize expects it within 0 to 3.
    CSubLine(double pos, int kind) : m_dPos(pos), m_nKind(kind) {}
    CSubLine(const CSubLine&) = delete;
    CSubLine& operator=(const CSubLine&) = delete;
    void Serialize(CArchive& ar) override;

    double GetPos() const { return m_dPos; }
    int GetKind() const { return m_nKind; }
    void SetKind(int k) { m_nKind = k; }
    int IsSelected() const { return m_bSelected; }
    void SetSelected(int b) { m_bSelected = b; }

    double m_dPos = 0.0;
    int m_nKind = 0;  // 0 vertical, 1 horizontal auxiliary line; 2, 3 reference axes
    int m_bSelected = 0;
};
