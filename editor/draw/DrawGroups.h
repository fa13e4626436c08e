// The result, load and label groups of the frame drawing: one routine per object (a member
// or a joint) as the drawing order calls them, and one per group of the drawing order that
// runs it over the model with its switch, pen and working values.
//
// doc is what the drawing reads of the document (colours, the value font, and the
// document's own switches where a routine asks for them); the view gives the model, the
// displayed result set and its working copy of the switches. The value font is selected in
// dc when these run. Files: DrawResults.cpp, DrawLoads.cpp, DrawLabels.cpp.
#pragma once

#include "editor/canvas/Canvas.h"
#include "editor/draw/DrawSettings.h"
#include "editor/draw/ViewCore.h"

class CKelElement;
class CKelJoint;

namespace kel {

// --- Results (DrawResults.cpp) --------------------------------------------------------------

// Diagram ordinates in world mm of a displacement (m) and of a moment, scaled so that the
// largest one (the view's working copy) is drawn at the model's diagram size.
double ScaleDisplacement(const CKelViewCore& view, double v);
double ScaleMoment(const CKelViewCore& view, double v);

// One member of the displaced shape: a straight line between the displaced ends; fixed
// degrees of freedom stay where they are.
void DrawDisplacedMember(Canvas& dc, const CKelViewCore& view, const CKelElement& member);
// Displacements, or reactions marked "S" where the degree of freedom is fixed.
void DrawDisplacementValues(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                            const CKelJoint& joint);
void DrawMomentDiagram(Canvas& dc, const CKelViewCore& view, const CKelElement& member);
// A diagram with ordinates (world mm, positive to the left of the member's direction) vi at
// the start, vj at the end and vc at the centre: end ordinates, then a straight closing line
// or the parabola through the three.
void DrawMomentCurve(Canvas& dc, const CKelElement& member, double vi, double vj, double vc);
void DrawStressValues(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                      const CKelElement& member);
// Combinations only; red above 1.0.
void DrawSafetyRatio(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                     const CKelElement& member);
// Columns and beams; red beyond 1/200 and 1/250.
void DrawDeformationAngle(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                          const CKelElement& member);

// --- Loads of the displayed load case (DrawLoads.cpp) ----------------------------------------

void DrawMemberLoadDiagram(Canvas& dc, const CKelViewCore& view, const CKelElement& member);
void DrawMemberLoadValues(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                          const CKelElement& member);
// Arrows for the forces and an arc for the moment.
void DrawJointLoad(Canvas& dc, const CKelViewCore& view, const CKelJoint& joint);
void DrawJointLoadValues(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                         const CKelJoint& joint);

// --- Labels (DrawLabels.cpp) ---------------------------------------------------------------

void DrawSectionLabel(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                      const CKelElement& member);
void DrawMaterialConstLabel(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                            const CKelElement& member);
void DrawStiffnessFactorLabel(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                              const CKelElement& member);
void DrawRigidZoneLabel(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                        const CKelElement& member);
void DrawEndConditionLabel(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                           const CKelElement& member);
void DrawKindLabel(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                   const CKelElement& member);
void DrawLbLabel(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                 const CKelElement& member);
void DrawLkLabel(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                 const CKelElement& member);
void DrawCFactorLabel(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                      const CKelElement& member);
void DrawMaterialLabel(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                       const CKelElement& member);
void DrawIncreaseLabel(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                       const CKelElement& member);
void DrawSectionLossLabel(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                          const CKelElement& member);
void DrawSupportValues(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                       const CKelJoint& joint);
void DrawCoordinates(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                     const CKelJoint& joint);

// --- The groups of the drawing order ----------------------------------------------------------
// Each tests its own switch of the view's working copy and does nothing when it is off; the
// layer changes between groups are DrawAll's.

// Member-load diagrams (pen colour 4; the largest moment copied into the view first).
void DrawMemberLoadDiagramGroup(Canvas& dc, CKelViewCore& view, const DocDrawSettings& doc);
void DrawMemberLoadValueGroup(Canvas& dc, CKelViewCore& view, const DocDrawSettings& doc);
// The twelve member labels, in their order.
void DrawMemberLabelGroup(Canvas& dc, CKelViewCore& view, const DocDrawSettings& doc);
// Safety ratios, then deformation angles; only with valid results.
void DrawCheckResultGroup(Canvas& dc, CKelViewCore& view, const DocDrawSettings& doc);
// Joint-load arrows (pen colour 3).
void DrawJointLoadGroup(Canvas& dc, CKelViewCore& view, const DocDrawSettings& doc);
void DrawJointLoadValueGroup(Canvas& dc, CKelViewCore& view, const DocDrawSettings& doc);
// Support values, then coordinates.
void DrawJointLabelGroup(Canvas& dc, CKelViewCore& view, const DocDrawSettings& doc);
// With valid results: the displaced shape (layer 3, dotted), displacement values, the
// moment diagram (layer 2) and the stress values, each with its switch.
void DrawResultGroup(Canvas& dc, CKelViewCore& view, const DocDrawSettings& doc);

}  // namespace kel
