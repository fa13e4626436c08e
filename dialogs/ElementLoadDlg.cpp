/*
 * Edits the loads of a member through one set of fields: ShowValues and ClearValues fill the
 * fields, FillValues turns them back into a load. updateData keeps controls and members in step,
 * true reading the controls into the members and false writing the members out. ShowShape starts
 * with such a read, so new member values must be written out before it is called, or the old
 * control contents replace them. UpdateInfo ends with that write, after computing the end terms
 * for a single member.
 */
#include "dialogs/ElementLoadDlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/pictures/PictureLabel.h"
#include "dialogs/pictures/Pictures.h"
#include "model/Globals.h"
#include "platform/core/Cp932.h"
#include "platform/qt/MessageBox.h"

namespace {

// Row names in parameter order: the constructor ties p1 to m_dP[0] and p6 to m_dP[5], and
// buildLayout finds the rows again by the same names.
const char* const kParamNames[6] = {"p1", "p2", "p3", "p4", "p5", "p6"};

}  // namespace

CElementLoadDlg::CElementLoadDlg(QWidget* parent)
    : CLoadListDlg(parent, "CElementLoadDlg", QStringLiteral("部材荷重")) {
    for (int k = 0; k < 6; ++k)
        real(kParamNames[k], QStringLiteral("P%1").arg(k + 1), m_dP[k]);
    // The P ranges tell which parameters a shape reads; all six boxes stay enabled.
    dropDown("shape", QStringLiteral("荷重タイプ"),
             {QStringLiteral("等分布      P1"), QStringLiteral("３点集中    P1..6"),
              QStringLiteral("任意３角形 P1..2"), QStringLiteral("任意４角形 P1..4"),
              QStringLiteral("４角形中間 P1..4"), QStringLiteral("５角形中間 P1..6"),
              QStringLiteral("RCスラブ   P1..4"), QStringLiteral("直接入力   P1..5")},
             m_nShape);
    // activated fires on a user's choice only, not when updateData sets the entry, so ShowShape
    // does not trigger itself.
    onUser(controlAs<QComboBox>("shape"), &QComboBox::activated, [this] { OnShapeSelChange(); });
    // The button number goes into the load unchanged, so the order of the captions must match the
    // direction codes.
    radios("direction", QString(),
           {QStringLiteral("部材座標系鉛直(LY)"), QStringLiteral("部材座標系水平(LX)"),
            QStringLiteral("全体座標系鉛直(GY)"), QStringLiteral("全体座標系水平(GX)")},
           m_nDirection);
    addCaseRow();
    addAddRow();
    addCommentRow();
    text("info", QString(), m_strInfo);
    controlAs<QLineEdit>("info")->setReadOnly(true);
    controlAs<QLineEdit>("info")->setFocusPolicy(Qt::NoFocus);

    m_loadUnit = unitLabel(kel::UnitLabel::memberLoad, QStringLiteral("loadUnit"));
    m_picture = new kel::PictureLabel(this);
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setFixedSize(kel::MemberLoadPictureSize() + QSize(2, 2));
}

void CElementLoadDlg::buildLayout() {

    auto* choices = new QGridLayout;
    int line = 0;
    for (const char* name : {"caseIndex", "comment", "shape"}) {
        choices->addWidget(row(name)->caption(), line, 0);
        choices->addWidget(row(name)->control(), line, 1);
        ++line;
    }
    choices->setColumnStretch(1, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(listWithArrows(), 1);
    left->addLayout(choices);
    left->addWidget(m_picture, 0, Qt::AlignHCenter);

    // "荷重パラメータ　位置：mm／" runs on into the load units of the unit system.
    auto* heading = new QHBoxLayout;
    heading->setSpacing(0);
    heading->addWidget(new QLabel(QStringLiteral("荷重パラメータ　位置：mm／"), this));
    heading->addWidget(m_loadUnit);
    heading->addStretch(1);
    auto* params = new QGridLayout;
    for (int k = 0; k < 6; ++k) {
        params->addWidget(row(kParamNames[k])->caption(), k, 0);
        params->addWidget(row(kParamNames[k])->control(), k, 1);
    }
    params->setColumnStretch(1, 1);
    auto* directions = new QGroupBox(this);
    auto* directionBox = new QVBoxLayout(directions);
    directionBox->addWidget(row("direction")->control());

    auto* right = new QVBoxLayout;
    right->addLayout(heading);
    right->addLayout(params);
    right->addWidget(directions);
    right->addWidget(row("addToCurrent")->control());
    right->addStretch(1);


    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(8);
    columns->addLayout(right);
    columns->addSpacing(8);
    columns->addLayout(buttonColumn());
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(columns, 1);
    outer->addWidget(row("info")->control());
    outer->setSizeConstraint(QLayout::SetFixedSize);
    m_list->setMinimumHeight(110);

    // Tabs follow the layout, left column first, not the order of creation, which starts with the
    // parameters; the directions are entered at their first button.
    std::initializer_list<QWidget*> fields = {
        row("caseIndex")->control(), row("comment")->control(), row("shape")->control(),
        row("p1")->control(), row("p2")->control(), row("p3")->control(),
        row("p4")->control(), row("p5")->control(), row("p6")->control(),
        row("direction")->buttons()->button(0)};
    orderTabs(fields);
}

int CElementLoadDlg::PictureId() const { return m_picture->PictureId(); }

void CElementLoadDlg::ShowShape() {
    // Keeps what the user has typed: the write at the end would otherwise put older member values
    // over it.
    updateData(true);
    m_picture->SetPicture(kel::MemberLoadPictureId(m_nShape, g_nUnitSystem));
    const bool direct = m_nShape == kel::kDirectInputShapeIndex;
    // The direction chosen before is overwritten, so going from direct input back to another shape
    // leaves LY marked.
    if (direct) m_nDirection = 0;
    row("direction")->control()->setEnabled(!direct);
    updateData(false);
}

void CElementLoadDlg::UpdateInfo(CElementLoad& load, bool showMessage) {
    // A range has no single geometry to compute on, so the load's end terms stay as they were.
    if (m_bMultiple) {
        m_strInfo = CP932("個別指定時のみC,Mo,Qが表示されます");
    } else {
        // With no member set, CalcEndForces gets zero for length, sine and cosine.
        double L = 0.0, s = 0.0, c = 0.0;
        if (m_pElement) {
            m_pElement->CalcLength();
            L = m_pElement->GetLength();
            s = m_pElement->GetSin();
            c = m_pElement->GetCos();
        }
        if (load.CalcEndForces(L, s, c) != 0) {
            // Lengths are multiplied by 1000 for display: 6.0 shows as L=6000.0.
            m_strInfo = kel::Format("L=%.1f ", L * 1000.0) + CP932("荷重形状が異常です");
            if (showMessage)
                kel::ShowMessageCp932(m_strInfo, kel::MsgButtons::ok, kel::MsgIcon::warning, this);
        } else {
            m_strInfo = kel::Format("L=%.1f C=%.1f/%.1f Mo=%.1f Q=%.1f/%.1f N=%.1f/%.1f",
                                    L * 1000.0, load.m_dCi, load.m_dCj, load.m_dM0, load.m_dQi,
                                    load.m_dQj, load.m_dNi, load.m_dNj);
        }
    }
    updateData(false);
}

// The check at the end stops nothing: a load that does not fit brings a warning, but its values
// stay filled in. Shape entry 3 is stored as 3, entry 7 as 255, and -1 as the code last shown, so
// an unlisted 42 stays 42.
void CElementLoadDlg::FillValues(CElementLoad& load) {
    // No entry chosen (a stored code outside the table): the load keeps the code it showed.
    load.m_nShape = m_nShape == kel::kDirectInputShapeIndex ? kel::kDirectInputShapeCode
                    : m_nShape >= 0                         ? m_nShape
                                                            : m_nShownCode;
    load.m_nDirection = m_nDirection;
    for (int k = 0; k < 6; ++k) load.m_dP[k] = m_dP[k];
    UpdateInfo(load, true);
}

void CElementLoadDlg::ShowValues(const CElementLoad& load) {
    for (int k = 0; k < 6; ++k) m_dP[k] = load.m_dP[k];
    m_nShownCode = load.m_nShape;
    m_nShape = kel::MemberLoadShapeIndex(load.m_nShape);
    m_nDirection = load.m_nDirection;
    // The terms of the working copy are the caller's to recompute; showing only reads them.
    CElementLoad probe(load);
    // Has to come before ShowShape, because it writes the new values to the controls that
    // ShowShape reads.
    UpdateInfo(probe, false);
    ShowShape();
}

void CElementLoadDlg::ClearValues() {
    for (double& p : m_dP) p = 0.0;
    m_nShape = 0;
    m_nShownCode = 0;
    m_nDirection = 0;
    m_strInfo = CP932("未入力");
    // Without this write ShowShape would read the previous load back from the controls.
    updateData(false);
    ShowShape();
}
