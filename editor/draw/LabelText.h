// What the value and label groups share: the texts of numbers, the culling of texts on the
// screen, the column of lines beside a joint, the places of texts across a member, and the
// turned font of member texts.
#pragma once

#include <string>

#include "editor/draw/Drawing.h"
#include "editor/geometry/MemberText.h"

namespace kel {

// One value in a printf format of the model's settings; empty when the value is not a finite
// number (a damaged file), so that no "nan" or "inf" ever reaches the drawing.
std::string NumberText(const std::string& format, double value);

// Whether the texts standing beside a member (or beside a joint: a = b, logical units) can
// be seen: on the screen not when they are too small to read, nor when they cannot reach
// the exposed part; always on a printer or into a file.
bool TextsVisible(const Canvas& dc, CPoint a, CPoint b);
bool MemberTextsVisible(const Canvas& dc, const CKelElement& member);
bool JointTextsVisible(const Canvas& dc, const CKelJoint& joint);

// True on the screen while about `texts` texts of the selected font would cover the frame's
// part of the sheet several times over at this scale: they could not be read, only lie on
// top of each other, and their group leaves them out until the view is zoomed in.
bool TextsCrowded(DrawPass& pass, double texts);
// The same for the group of a display switch, decided once per pass: count() gives how
// many texts the group would write.
template <class Count>
bool GroupCrowded(DrawPass& pass, int sw, Count count) {
    if (!pass.dc.screen()) return false;
    signed char& crowded = pass.crowded[sw];
    if (crowded < 0) crowded = TextsCrowded(pass, count()) ? 1 : 0;
    return crowded == 1;
}
// How many texts the bits 1, 2, 4 of a value switch write per joint (one line each) and
// per member (three moments, two shears, two axial forces).
int JointLines(unsigned char bits);
int MemberForceTexts(unsigned char bits);

// The three lines beside a joint (horizontal, vertical, rotation): their DXF layers and
// colour slots.
inline constexpr int kJointLineLayer[3] = {kLayerLabels, kLayerLabels + 1, kLayerLabels + 2};
inline constexpr int kJointLineColour[3] = {kColAxialText, kColShearText, kColMomentText};

// Lines of text beside a joint: the first one's top-left corner 1 mm right of the joint at
// its height, each next one a line of the selected font lower.
class JointTextColumn {
public:
    JointTextColumn(Canvas& dc, const CKelJoint& joint);
    // The text in the colour, and the next line below it. An empty text (a value that is
    // not a number) still takes its line; a line switched off is not asked for.
    void Line(const std::string& cp932, COLORREF colour);

private:
    Canvas& m_dc;
    int m_nX;
    int m_nY;
    int m_nTh;
    int m_nCw;
};

// Places of texts across a member, from the frame of PrepareMemberText (along = 0): at the
// start end on the right of the member's direction, at the far end on its left, rows going
// into the member from the joint; the centre on the side the upright text reads to.
enum class AcrossPlace { start, end, centre };
CPoint PlaceAcrossTextPoint(const MemberTextFrame& f, int bytes, AcrossPlace place, int row);

// A member text pass: prepares the frame and the turned font made from the value font,
// selects that font before the first text and puts the previous one back at the end.
// Nothing is to be written unless Ready() (an end joint is missing).
class MemberTextScope {
public:
    MemberTextScope(Canvas& dc, const CKelElement& member, const LogFont& valueFont, int along);
    ~MemberTextScope();
    MemberTextScope(const MemberTextScope&) = delete;
    MemberTextScope& operator=(const MemberTextScope&) = delete;

    bool Ready() const { return m_bReady; }
    // Along the member at place 0 to 4, in the colour; an empty text writes nothing.
    void Along(const std::string& cp932, int position, COLORREF colour);
    // Across the member.
    void Across(const std::string& cp932, AcrossPlace place, int row, COLORREF colour);

private:
    void Select();
    void Write(const std::string& cp932, CPoint at, COLORREF colour);

    Canvas& m_dc;
    MemberTextFrame m_frame;
    int m_nCw = 0;
    double m_dCos = 1.0;  // the texts' direction
    double m_dSin = 0.0;
    LogFont m_turned;
    LogFont m_oldFont;
    bool m_bReady = false;
    bool m_bSelected = false;
};

// Member-end forces across the member in the signed force format: moments (bit 1, layer 7,
// colour 9) at both ends in row 0 and at the centre, shears (bit 2, layer 8, colour 10) in
// row 1, axial forces (bit 4, layer 9, colour 11) in row 2.
void WriteMemberForces(DrawPass& pass, MemberTextScope& text, unsigned char bits, const double M[3],
                       const double Q[2], const double N[2]);

}  // namespace kel
