// What the value and label groups share: the texts of numbers, the column of lines beside a
// joint, the places of texts across a member, the turned font of member texts, and the
// culling of texts on the screen.
#pragma once

#include <string>

#include "editor/canvas/Canvas.h"
#include "editor/draw/DrawSettings.h"
#include "editor/geometry/MemberText.h"

class CKelElement;
class CKelJoint;
class CKelControl;

namespace kel {

class CKelViewCore;

// One value in a printf format of the model's settings; empty when the value is not a finite
// number (a damaged file), so that no "nan" or "inf" ever reaches the drawing.
std::string NumberText(const std::string& format, double value);

// The name of the result set the view shows: a load-case symbol or a combination text.
std::string DisplayedSetName(const CKelViewCore& view);

// Whether the texts standing beside a member (or beside a joint: a = b, logical units) can
// be seen: on the screen not when they would be smaller than about 4 pixels, nor when they
// cannot reach the exposed part; always on a printer or into a file.
bool TextsVisible(const Canvas& dc, CPoint a, CPoint b);
bool MemberTextsVisible(const Canvas& dc, const CKelElement& member);
bool JointTextsVisible(const Canvas& dc, const CKelJoint& joint);

// True on the screen while a group's texts (about `texts` of them) would cover the frame's
// part of the sheet several times over at this scale: they could not be read, only lie on
// top of each other, and the group leaves them out until the view is zoomed in.
bool TextsCrowded(const Canvas& dc, const CKelControl& model, double texts);
// How many texts the bits 1, 2, 4 of a value switch write per joint (one line each) and
// per member (three moments, two shears, two axial forces).
int JointLines(unsigned char bits);
int MemberForceTexts(unsigned char bits);

// Lines of text beside a joint: the first one's top-left corner 1 mm right of the joint at
// its height, each next one a line lower. A line that is switched off leaves no gap.
class JointTextColumn {
public:
    // At the joint, in lines of the selected font's height.
    JointTextColumn(Canvas& dc, const CKelJoint& joint);
    // The text in the colour, and the next line below it. An empty text (a value that is
    // not a number) still takes its line.
    void Line(const std::string& cp932, COLORREF colour);

private:
    Canvas& m_dc;
    int m_nX;
    int m_nY;
    int m_nTh;
};

// Places of texts across a member, from the frame of PrepareMemberText (along = 0).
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
    const MemberTextFrame& Frame() const { return m_frame; }
    // Along the member at place 0 to 4, in the colour; an empty text writes nothing.
    void Along(const std::string& cp932, int position, COLORREF colour);
    // Across the member.
    void Across(const std::string& cp932, AcrossPlace place, int row, COLORREF colour);

private:
    void Select();

    Canvas& m_dc;
    MemberTextFrame m_frame;
    LogFont m_turned;
    LogFont m_oldFont;
    bool m_bReady = false;
    bool m_bSelected = false;
};

// Member-end forces across the member in the signed force format: moments (bit 1, layer 7,
// colour 9) at both ends in row 0 and at the centre, shears (bit 2, layer 8, colour 10) in
// row 1, axial forces (bit 4, layer 9, colour 11) in row 2.
void WriteMemberForces(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                       MemberTextScope& text, unsigned char bits, const double M[3],
                       const double Q[2], const double N[2]);

}  // namespace kel
