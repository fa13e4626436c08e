// Load diagrams and values. Not drawn yet: the load drawing fills these in.
#include "editor/draw/Drawing.h"

namespace kel {

void DrawMemberLoadDiagram(DrawPass&, const CKelElement&) {}
void DrawMemberLoadValues(DrawPass&, const CKelElement&) {}
void DrawJointLoad(DrawPass&, const CKelJoint&) {}
void DrawJointLoadValues(DrawPass&, const CKelJoint&) {}

}  // namespace kel
