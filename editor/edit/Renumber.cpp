#include "editor/edit/Renumber.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

#include "model/KelControl.h"

namespace kel {

namespace {

// The joints as their numbers name them before a renumbering: the first joint of a number,
// as every lookup by number finds it.
class JointsByNumber {
public:
    explicit JointsByNumber(const CKelControl& model) {
        m_joints.reserve(model.m_listJoints.size());
        for (CKelJoint* j : model.m_listJoints) m_joints.emplace(j->m_nNo, j);
    }

    CKelJoint* Find(int number) const {
        auto it = m_joints.find(number);
        return it == m_joints.end() ? nullptr : it->second;
    }

    CKelJoint* EndOf(const CKelElement& e, int end) const {
        return e.m_pJoint[end] ? e.m_pJoint[end] : Find(e.m_nJointNo[end]);
    }

    // After the joints got their new numbers: every member end and every dependent support
    // state names the same joint as before. A dependency on a number that no joint held, or on
    // a joint whose new number a dependency cannot name (below 1), stays as it was.
    void FollowRenumbering(CKelControl& model) const {
        for (CKelElement* e : model.m_listElements)
            for (int end = 0; end < 2; ++end)
                if (const CKelJoint* j = EndOf(*e, end)) e->m_nJointNo[end] = j->m_nNo;
        for (CKelJoint* j : model.m_listJoints) {
            FollowStates(j->m_nSupport);
            for (CJointDisp* d : j->m_listCaseDisp) FollowStates(d->m_nSupport);
        }
    }

private:
    void FollowStates(int states[3]) const {
        for (int k = 0; k < 3; ++k) {
            if (states[k] >= 0 || states[k] == INT_MIN) continue;
            const CKelJoint* master = Find(-states[k]);
            if (master && master->m_nNo >= 1) states[k] = -master->m_nNo;
        }
    }

    std::unordered_map<int, CKelJoint*> m_joints;
};

void SortByDirection(std::vector<NumberSortRecord>& records, int direction) {
    // The second sort decides; the first orders the records that the second finds equal.
    const int second = direction == kNumberByColumns ? 0 : 1;
    StableSortByKey(records, 1 - second);
    StableSortByKey(records, second);
}

bool FitsNumbers(int start, std::size_t count) {
    return static_cast<long long>(start) + static_cast<long long>(count) <= INT_MAX;
}

// Largest number + 1, held within the int range.
template <class List>
int NextAfterLargest(const List& list) {
    long long largest = INT_MIN;
    for (const auto* item : list) largest = std::max<long long>(largest, item->m_nNo);
    return static_cast<int>(std::min<long long>(largest + 1, INT_MAX));
}

// The item takes number and the first other holder of it the item's old one.
template <class T>
void GiveNumber(const OwnedList<T>& list, T& item, int number) {
    const int old = item.m_nNo;
    item.m_nNo = number;
    item.m_bSelected = 0;
    for (T* other : list) {
        if (other != &item && other->m_nNo == number) {
            other->m_nNo = old;
            return;
        }
    }
}

}  // namespace

void StableSortByKey(std::vector<NumberSortRecord>& records, int key) {
    auto value = [key](const NumberSortRecord& r) { return key == 0 ? r.x : r.y; };
    std::stable_sort(records.begin(), records.end(),
                     [&](const NumberSortRecord& a, const NumberSortRecord& b) {
                         const double va = value(a), vb = value(b);
                         return !std::isnan(va) && (std::isnan(vb) || va < vb);
                     });
}

bool AutoNumberJoints(CKelControl& model, int direction, int start) {
    const std::size_t count = model.m_listJoints.size();
    if (count == 0 || !FitsNumbers(start, count)) return false;
    std::vector<NumberSortRecord> records(count);
    for (std::size_t i = 0; i < count; ++i) {
        const CKelJoint* j = model.m_listJoints[i];
        records[i] = {j->m_dCoord[0], j->m_dCoord[1], i};
    }
    SortByDirection(records, direction);

    const JointsByNumber before(model);
    for (std::size_t i = 0; i < count; ++i)
        model.m_listJoints[records[i].index]->m_nNo = start + static_cast<int>(i);
    before.FollowRenumbering(model);
    model.m_nNextJointNo = start + static_cast<int>(count);
    return true;
}

bool AutoNumberMembers(CKelControl& model, int direction, int start) {
    const std::size_t count = model.m_listElements.size();
    if (count == 0 || !FitsNumbers(start, count)) return false;
    const JointsByNumber joints(model);
    std::vector<NumberSortRecord> records(count);
    for (std::size_t i = 0; i < count; ++i) {
        const CKelElement* e = model.m_listElements[i];
        // A missing end joint stands at the other end; a member without joints at the origin.
        const CKelJoint* a = joints.EndOf(*e, 0);
        const CKelJoint* b = joints.EndOf(*e, 1);
        if (!a) a = b;
        if (!b) b = a;
        if (a)
            records[i] = {(a->m_dCoord[0] + b->m_dCoord[0]) / 2, (a->m_dCoord[1] + b->m_dCoord[1]) / 2, i};
        else
            records[i] = {0.0, 0.0, i};
    }
    SortByDirection(records, direction);

    for (std::size_t i = 0; i < count; ++i)
        model.m_listElements[records[i].index]->m_nNo = start + static_cast<int>(i);
    model.m_nNextElementNo = start + static_cast<int>(count);
    return true;
}

void ExchangeJointNumber(CKelControl& model, CKelJoint& joint, int number) {
    const JointsByNumber before(model);
    GiveNumber(model.m_listJoints, joint, number);
    before.FollowRenumbering(model);
    model.m_nNextJointNo = NextAfterLargest(model.m_listJoints);
}

void ExchangeMemberNumber(CKelControl& model, CKelElement& member, int number) {
    GiveNumber(model.m_listElements, member, number);
    model.m_nNextElementNo = NextAfterLargest(model.m_listElements);
}

}  // namespace kel
