// Members and auxiliary lines added by drawing: the model side of the member chain and of the
// auxiliary-line modes. The caller tells the user of a refusal and marks the document.
#pragma once

class CKelControl;
class CKelElement;

namespace kel {

enum class AddMemberResult {
    added,
    tooShort,   // both coordinate differences under 10 mm
    duplicate,  // a member already runs from the start point to the end point
};

// A member from (x1, y1) to (x2, y2) (mm), on the joints already at those points (within
// 1e-10 mm) or on new joints with the next joint numbers; the member takes the next member
// number and the constructor's section and material. Sets the calculation status to 0 when
// it adds. *added gets the new member.
AddMemberResult AddMember(CKelControl& m, double x1, double y1, double x2, double y2,
                          CKelElement** added = nullptr);

// Auxiliary-line kinds.
inline constexpr int kVerticalSubLine = 0;
inline constexpr int kHorizontalSubLine = 1;

// Appends an auxiliary line of the kind at the position (mm) unless one of the same kind lies
// within 1e-10 mm of it (reference axes do not count). Whether it was added.
bool AddSubLine(CKelControl& m, double position, int kind);

}  // namespace kel
