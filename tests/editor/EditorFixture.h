// A default sheet (origin 2000, 2000; 29700 x 21000 mm) at 1/100 with a recording canvas on
// the fixed font measurer.
#pragma once

#include <ostream>
#include <vector>

#include "editor/canvas/RecordingCanvas.h"
#include "editor/geometry/ViewTransform.h"
#include "model/KelControl.h"
#include "tests/common/ModelFixture.h"

namespace kel {

// Readable failures.
inline std::ostream& operator<<(std::ostream& os, CPoint p) { return os << "(" << p.x << ", " << p.y << ")"; }
inline std::ostream& operator<<(std::ostream& os, CPointD p) { return os << "(" << p.x << ", " << p.y << ")"; }

}  // namespace kel

namespace kel::test {

// How many records of a kind.
inline int CountOf(const std::vector<CanvasRecord>& records, CanvasRecord::Kind kind) {
    int n = 0;
    for (const CanvasRecord& r : records) n += r.kind == kind;
    return n;
}

// A member between two joints, numbered after the members there are, with its direction.
inline CKelElement* AddMemberBetween(CKelControl& model, CKelJoint* a, CKelJoint* b) {
    CKelElement* e = model.m_listElements.Emplace();
    e->SetNumber(static_cast<int>(model.m_listElements.size()));
    e->SetJoint(0, a);
    e->SetJoint(1, b);
    e->SetJointNumber(0, a->m_nNo);
    e->SetJointNumber(1, b->m_nNo);
    e->CalcLength();
    return e;
}

struct RecordedSheet {
    CKelControl model;
    CViewTransform transform{&model};
    FixedFontMeasurer measurer;
    RecordingCanvas dc{transform, measurer};

    explicit RecordedSheet(int scale = 100) { transform.SetScale(scale); }

    CKelJoint* Joint(int no, double x, double y) { return AddFullJoint(model, no, x, y); }
    // A member between two new joints, with its direction.
    CKelElement* Member(double x1, double y1, double x2, double y2) {
        const int n = static_cast<int>(model.m_listJoints.size());
        CKelJoint* a = Joint(n + 1, x1, y1);
        return AddMemberBetween(model, a, Joint(n + 2, x2, y2));
    }
};

}  // namespace kel::test
