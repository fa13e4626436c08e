// Renumbering of joints and members: automatically by position, or one picked object at a time.
// The caller marks the results invalid (SetCalcStatus (0)) and the document modified.
#pragma once

#include <cstddef>
#include <vector>

class CKelControl;
class CKelElement;
class CKelJoint;

namespace kel {

// A joint at its coordinates or a member at its midpoint; index is its position in the list.
struct NumberSortRecord {
    double x = 0.0;
    double y = 0.0;
    std::size_t index = 0;
};

// Ascending on x (key 0) or y (any other key), exact comparison; equal keys keep their order,
// so sorting by one key and then by the other orders by the second and, among equals, by the
// first. Records with a key that is not a number come last.
void StableSortByKey(std::vector<NumberSortRecord>& records, int key);

// Directions of the automatic renumbering.
inline constexpr int kNumberByColumns = 0;  // ascending x, each column from bottom to top
inline constexpr int kNumberByRows = 1;     // ascending y, each row from left to right

// Gives every joint the number start + its place in the order; the members' joint numbers and
// every dependent support state (-n, also in the per-case records) follow their joints;
// m_nNextJointNo := start + count. False, nothing changed, for a model without joints or when
// the numbers would pass the int range.
bool AutoNumberJoints(CKelControl& model, int direction, int start);

// The same for the members, ordered by their midpoints; m_nNextElementNo := start + count.
bool AutoNumberMembers(CKelControl& model, int direction, int start);

// A click of the manual renumbering: the joint gets number and loses its selection; the first
// other joint that held number gets the joint's old one. Members' joint numbers and dependent
// supports follow; m_nNextJointNo := the largest joint number + 1.
void ExchangeJointNumber(CKelControl& model, CKelJoint& joint, int number);

// The same for a member; m_nNextElementNo := the largest member number + 1.
void ExchangeMemberNumber(CKelControl& model, CKelElement& member, int number);

}  // namespace kel
