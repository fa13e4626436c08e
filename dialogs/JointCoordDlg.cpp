#include "dialogs/JointCoordDlg.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/qt/MessageBox.h"

namespace {

const QString kOverlap = QStringLiteral("節点が重なるためこの設定は出来ません");

struct Position {
    double x, y;
};

// Joints at one place, as a member drawn between two points finds them.
bool SamePlace(Position a, Position b) {
    return std::fabs(a.x - b.x) < 1e-10 && std::fabs(a.y - b.y) < 1e-10;
}

}  // namespace

CJointCoordDlg::CJointCoordDlg(QWidget* parent)
    : FieldTableDialog(parent, "CJointCoordDlg", QStringLiteral("節点座標")) {
    real("coordX", QStringLiteral("X座標"), m_dX).unit(kel::UnitLabel::length);
    real("coordY", QStringLiteral("Y座標"), m_dY).unit(kel::UnitLabel::length);
    radios("target", QStringLiteral("設定対象"),
           {QStringLiteral("両座標"), QStringLiteral("Ｘ座標"), QStringLiteral("Ｙ座標")},
           m_nTarget);
    check("add", QStringLiteral("現在の座標に加算する"), m_bAdd);
}

void CJointCoordDlg::load() {
    if (!m_pJoint) return;
    m_dX = m_pJoint->m_dCoord[0];
    m_dY = m_pJoint->m_dCoord[1];
}

bool CJointCoordDlg::initDialog() {
    FieldTableDialog::initDialog();
    // One joint always takes both coordinates; the add box serves both cases.
    row("target")->control()->setEnabled(m_bMultiple != 0);
    return true;
}

void CJointCoordDlg::ApplyTo(CKelJoint& joint) const {
    if (m_nTarget == 0 || m_nTarget == 1) joint.m_dCoord[0] = m_bAdd ? joint.m_dCoord[0] + m_dX : m_dX;
    if (m_nTarget == 0 || m_nTarget == 2) joint.m_dCoord[1] = m_bAdd ? joint.m_dCoord[1] + m_dY : m_dY;
}

// A joint moved onto another joint (moved or not) that was elsewhere before: the two would be
// one point of the frame that is not one joint, and a member between them would have no length.
bool CJointCoordDlg::WouldOverlap() const {
    if (!m_pAllJoints) return false;
    std::vector<const CKelJoint*> moved;
    if (m_bMultiple) moved.assign(m_selection.begin(), m_selection.end());
    else if (m_pJoint) moved.push_back(m_pJoint);
    if (moved.empty()) return false;

    std::unordered_map<const CKelJoint*, Position> after;
    for (const CKelJoint* j : moved) {
        CKelJoint probe;
        probe.m_dCoord[0] = j->m_dCoord[0];
        probe.m_dCoord[1] = j->m_dCoord[1];
        ApplyTo(probe);
        after[j] = {probe.m_dCoord[0], probe.m_dCoord[1]};
    }
    auto before = [](const CKelJoint* j) { return Position{j->m_dCoord[0], j->m_dCoord[1]}; };
    auto now = [&](const CKelJoint* j) {
        auto it = after.find(j);
        return it != after.end() ? it->second : before(j);
    };
    for (const CKelJoint* m : moved) {
        for (const CKelJoint* other : *m_pAllJoints) {
            if (other == m) continue;
            if (SamePlace(now(m), now(other)) && !SamePlace(before(m), before(other))) return true;
        }
    }
    return false;
}

void CJointCoordDlg::onOK() {
    if (!updateData(true)) return;
    // Every joint of a range at one point.
    const bool allOnOnePoint = m_bMultiple && m_nTarget == 0 && !m_bAdd;
    if (allOnOnePoint || WouldOverlap()) {
        kel::ShowMessage(kOverlap, kel::MsgButtons::ok, kel::MsgIcon::warning, this);
        return;
    }
    store();
    endDialog(kel::IDOK);
}

void CJointCoordDlg::store() {
    if (m_pJoint) ApplyTo(*m_pJoint);
}
