// Numbers a calculation cannot mean anything with: inputs that are not finite (a damaged file,
// an overflow), checked before the solve, and results that came out so, checked before they
// count. No member is ever rated on such a number.
#pragma once

#include <string>

class CKelControl;
class CKelElement;
class CElementStress;
class CSteel;

namespace kel {

// Adds an "E " line for every object with an input value that the calculation, the checks or
// the report use and that is not finite; -1 when there was any.
int CheckInputValues(CKelControl& m);
// -1 with an "E " line when the solution of the case in the work vector is not finite.
int CheckSolution(CKelControl& m, const std::string& caseName);
// -1 with an "E " line at the first per-case result (reactions, forces, deflections) that is
// not finite.
int CheckCaseResults(CKelControl& m);
// The same for the combination results.
int CheckCombinationResults(CKelControl& m);
// Whether what the check of a member rests on is finite: its sections, materials, buckling
// lengths and section loss, and the allowables and net properties worked out from them. (The
// allowables alone would not do: the caps of fb can turn a value that is not a number into
// one.)
bool MemberCheckValuesFinite(const CKelControl& m, const CKelElement& e,
                             const CSteel* const sections[3]);
// Whether the design forces, C, fb and ratios of a checked record are all finite.
bool RecordCheckValuesFinite(const CElementStress& r);

}  // namespace kel
