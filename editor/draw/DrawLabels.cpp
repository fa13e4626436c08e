// Member property labels and joint labels. Not drawn yet: the label drawing fills these in.
#include "editor/draw/Drawing.h"

namespace kel {

void DrawSectionLabel(DrawPass&, const CKelElement&) {}
void DrawMaterialConstLabel(DrawPass&, const CKelElement&) {}
void DrawStiffnessFactorLabel(DrawPass&, const CKelElement&) {}
void DrawRigidZoneLabel(DrawPass&, const CKelElement&) {}
void DrawEndConditionLabel(DrawPass&, const CKelElement&) {}
void DrawKindLabel(DrawPass&, const CKelElement&) {}
void DrawLbLabel(DrawPass&, const CKelElement&) {}
void DrawLkLabel(DrawPass&, const CKelElement&) {}
void DrawCFactorLabel(DrawPass&, const CKelElement&) {}
void DrawMaterialLabel(DrawPass&, const CKelElement&) {}
void DrawIncreaseLabel(DrawPass&, const CKelElement&) {}
void DrawSectionLossLabel(DrawPass&, const CKelElement&) {}
void DrawSupportValues(DrawPass&, const CKelJoint&) {}
void DrawCoordinates(DrawPass&, const CKelJoint&) {}

}  // namespace kel
