// The frame drawing, written once against the canvas: the same calls draw the screen, the
// printed page, the DXF file and the tests' recordings. The drawing order also decides the
// DXF layer of every entity.
#pragma once

#include <string>

#include "editor/canvas/Canvas.h"
#include "editor/draw/DrawSettings.h"
#include "editor/draw/ViewCore.h"
#include "editor/geometry/Glyphs.h"

class CKelControl;
class CKelElement;
class CKelJoint;
class CJointDisp;

namespace kel {

// DXF layers (0 to 15) and line types of the drawing groups.
enum DxfLayer : int {
    kLayerAxes = 0,       // reference axes and auxiliary lines
    kLayerFrame = 1,      // members, rigid zones, hinges, direction marks, joints, supports, title
    kLayerLoads = 2,      // load diagrams and the moment diagram
    kLayerDisplaced = 3,  // the displacement diagram
    kLayerNumbers = 6,    // joint and member numbers
    kLayerLabels = 7,     // labels and values (values of a second and third kind: 8, 9)
};
enum DxfLineType : int { kLineContinuous = 0, kLineDot = 1, kLinePhantom = 4 };

// Colour slots of the document's table.
enum ColourSlot : int {
    kColFrame = 0,
    kColDisp = 1,
    kColMoment = 2,
    kColJointLoad = 3,
    kColMemberLoad = 4,
    kColCompression = 5,
    kColTension = 6,
    kColExcluded = 7,
    kColNumbers = 8,
    kColMomentText = 9,
    kColShearText = 10,
    kColAxialText = 11,
    kColOtherText = 12,
    kColGrid = 14,
    kColAxes = 15,
    kColSubLine = 16,
    kColSelected = 17,
};

// One pass of the drawing: the canvas, the view's state, the document's settings and what
// every group looks up once (the names of the shown result set and of the basic load case
// whose supports are drawn).
struct DrawPass {
    DrawPass(Canvas& canvas, CKelViewCore& viewCore, const DocDrawSettings& settings);

    COLORREF Colour(int slot) const { return doc.colours[slot]; }
    // The view's working copy (switches 0 to 23).
    int ViewSwitch(int sw) const { return view.m_bySwitch[sw]; }
    bool Results() const;

    Canvas& dc;
    CKelViewCore& view;
    const DocDrawSettings& doc;
    const CKelControl& model;
    std::string shownSet;     // the load case or combination shown
    std::string supportCase;  // the load case remembered for category 0
    // The signed formats of the value texts and their scales (forces, moments, lengths).
    std::string forceFormat;
    std::string dispFormat;
    double forceScale = 1.0;
    double momentScale = 1.0;
    double lengthScale = 1.0;
    // Per display switch, whether its texts would only cover each other on the screen
    // (-1: not asked yet), and the frame's part of the sheet they are measured against.
    signed char crowded[kViewSwitchCount];
    double textRoom = -1.0;
};

// The whole drawing of the view's model, in the drawing order; it sets the view's working
// values (rigid-zone mode, largest displacement and moment) on the way. Nothing without a
// model.
void DrawAll(Canvas& dc, CKelViewCore& view, const DocDrawSettings& doc);

// --- Background: axes, auxiliary lines, grid ------------------------------------------------
// The model is the one of the canvas's transform.

// The two reference axes through the world origin, across the whole sheet.
void DrawAxes(const DocDrawSettings& doc, Canvas& dc);
// The auxiliary lines (not the reference axes) in the auxiliary-line pens.
void DrawAuxLines(const DocDrawSettings& doc, Canvas& dc);
// One line across the whole sheet through logical p: kind 20 vertical, else horizontal.
void DrawAuxLine(Canvas& dc, CPointD p, int kind);
// Grid dots from the sheet's lower-left corner; only those in the exposed part, none when
// they would lie closer than 2 screen pixels, none for a pitch that is not positive.
void DrawGrid(const DocDrawSettings& doc, Canvas& dc);

// --- Members -------------------------------------------------------------------------------

// The colour slot of a member: selected 17; with results and colouring by axial force, by
// its record of the shown set (excluded in a load case 7, compression 5, tension 6); else 0.
int MemberColourSlot(const CKelElement& member, bool results, bool axialColour,
                     const std::string& shownSet, int category);
// A member with its rigid zones, hinges and direction mark, in its colour.
void DrawMember(DrawPass& pass, const CKelElement& member);
// One end (0 start, 1 end) with rigid-zone mode: the rigid-zone band and the hinge circle;
// returns where the member line starts at that end (logical, unrounded).
CPointD DrawMemberEnd(Canvas& dc, const CKelElement& member, const CKelJoint& joint, int end,
                      int rigidZoneMode);
// The chevron a quarter along the line from P1 towards P2, when the marks are switched on.
void DrawDirectionMark(DrawPass& pass, const CKelElement& member, CPointD p1, CPointD p2);

// --- Joints --------------------------------------------------------------------------------

// 4 X + 2 Y + rotation, each restrained when fixed or a spring (a dependent state is free).
int SupportCode(const CKelJoint& joint, const CJointDisp* caseRecord);
struct SupportGlyph {
    const GlyphRecord* table;  // none for code 0
    double sine;
    double cosine;
};
SupportGlyph SupportGlyphOf(int code);
// The dot, the selection mark and the support symbol of the basic case remembered.
void DrawJoint(DrawPass& pass, const CKelJoint& joint);

// --- Texts ---------------------------------------------------------------------------------

// The frame name with its first "%s" replaced by the set's name; nothing else is touched.
std::string TitleText(const std::string& frameName, const std::string& setName);
void DrawTitle(DrawPass& pass);
void DrawMemberNumber(DrawPass& pass, const CKelElement& member);
void DrawJointNumber(DrawPass& pass, const CKelJoint& joint);
// True on the screen for a text whose line height is under 3 pixels: not worth drawing.
bool TooSmallToRead(const Canvas& dc, int textHeight);

// --- Loads of the shown basic load case (DrawLoads.cpp) ------------------------------------
// Pen and value font selected by DrawAll; a combination shows no loads. All loads of the case
// on one object are summed.

// The moment diagram of the summed fixed-end terms, to the scale of the moment results.
void DrawMemberLoadDiagram(DrawPass& pass, const CKelElement& member);
void DrawMemberLoadValues(DrawPass& pass, const CKelElement& member);
// Arrows for the forces (500 * |S|^0.25 mm long) and an arc for the moment.
void DrawJointLoad(DrawPass& pass, const CKelJoint& joint);
void DrawJointLoadValues(DrawPass& pass, const CKelJoint& joint);

// --- Labels (DrawLabels.cpp) ---------------------------------------------------------------
// Member labels, in the order DrawAll calls them, written along the member.
void DrawSectionLabel(DrawPass& pass, const CKelElement& member);
void DrawMaterialConstLabel(DrawPass& pass, const CKelElement& member);
void DrawStiffnessFactorLabel(DrawPass& pass, const CKelElement& member);
void DrawRigidZoneLabel(DrawPass& pass, const CKelElement& member);
void DrawEndConditionLabel(DrawPass& pass, const CKelElement& member);
void DrawKindLabel(DrawPass& pass, const CKelElement& member);
void DrawLbLabel(DrawPass& pass, const CKelElement& member);
void DrawLkLabel(DrawPass& pass, const CKelElement& member);
void DrawCFactorLabel(DrawPass& pass, const CKelElement& member);
void DrawMaterialLabel(DrawPass& pass, const CKelElement& member);
void DrawIncreaseLabel(DrawPass& pass, const CKelElement& member);
void DrawSectionLossLabel(DrawPass& pass, const CKelElement& member);
// Joint labels: the support codes of the basic case remembered, and the coordinates.
void DrawSupportValues(DrawPass& pass, const CKelJoint& joint);
void DrawCoordinates(DrawPass& pass, const CKelJoint& joint);

// --- Results of the shown set (DrawResults.cpp) ----------------------------------------------
// Only while the results are valid (DrawAll's test). An object without a record of the shown
// set draws nothing.

// Diagram ordinates in world mm of a displacement (m) and of a moment: the largest one (the
// view's working copy) is drawn at the model's diagram size; with a largest of zero, v times
// the size (displacements) or a hundredth (SI) or tenth (gravitational) of it (moments).
double ScaleDisplacement(const CKelViewCore& view, double v);
double ScaleMoment(const CKelViewCore& view, double v);
// A diagram with ordinates (world mm, positive to the left of the member's direction) vi at
// the start, vj at the end and vc at the centre: end ordinates, then a straight closing line
// or the parabola through the three in steps of 2 mm on paper (at least 4). Nothing for a
// member of no length or ordinates that are not numbers.
void DrawMomentCurve(Canvas& dc, const CKelElement& member, double vi, double vj, double vc);

// Safety ratios, combinations only (not for rectangle and circle sections); red above 1.0.
void DrawSafetyRatio(DrawPass& pass, const CKelElement& member);
// Deformation angles of columns and beams; red beyond 1/200 and 1/250.
void DrawDeformationAngle(DrawPass& pass, const CKelElement& member);
// One member of the displaced shape; fixed degrees of freedom stay where they are.
void DrawDisplacedMember(DrawPass& pass, const CKelElement& member);
// Displacements, or the reaction followed by "S" where the degree of freedom is fixed.
void DrawDisplacementValues(DrawPass& pass, const CKelJoint& joint);
void DrawMomentDiagram(DrawPass& pass, const CKelElement& member);
void DrawStressValues(DrawPass& pass, const CKelElement& member);

}  // namespace kel
