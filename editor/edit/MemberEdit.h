// Turning and deleting members on the model: the model side of the view's swap-ends and
// delete modes. The caller asks the user, marks the results invalid and the document modified.
#pragma once

#include <string>
#include <vector>

class CKelControl;
class CKelElement;
class CKelJoint;

namespace kel {

// Length and direction from the end joints, then the end terms of every load of the member on
// that geometry.
void UpdateMemberGeometry(CKelElement& member);

// The start and end joints and joint numbers exchanged, then the geometry. Every other per-end
// value (conditions, springs, rigid zones, sections, materials, buckling lengths, loads) keeps
// its index, so it now belongs to the other joint.
void SwapMemberEnds(CKelElement& member);

// What deleting the members in this order takes along: the end joints that no member outside
// the list uses, and the remaining joints whose support states (own or per case) depend on one
// of them (-n) and would be set free.
struct MemberDeletion {
    std::vector<CKelJoint*> joints;
    std::vector<CKelJoint*> dependents;
};
MemberDeletion PlanMemberDeletion(const CKelControl& model, const std::vector<CKelElement*>& members);

// Removes and deletes the member and each end joint that no other member uses (by joint
// number). States of other joints that depended on a deleted joint become free, unless another
// joint still carries its number.
void DeleteMember(CKelControl& model, CKelElement* member);

// The joint numbers of the list as the user reads them: "3、5、12".
std::string JointNumberList(const std::vector<CKelJoint*>& joints);

}  // namespace kel
