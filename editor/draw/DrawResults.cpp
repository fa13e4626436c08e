// Result diagrams and values. Not drawn yet: the result drawing fills these in.
#include "editor/draw/Drawing.h"

namespace kel {

void DrawSafetyRatio(DrawPass&, const CKelElement&) {}
void DrawDeformationAngle(DrawPass&, const CKelElement&) {}
void DrawDisplacedMember(DrawPass&, const CKelElement&) {}
void DrawDisplacementValues(DrawPass&, const CKelJoint&) {}
void DrawMomentDiagram(DrawPass&, const CKelElement&) {}
void DrawStressValues(DrawPass&, const CKelElement&) {}

}  // namespace kel
