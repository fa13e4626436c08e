/*
 * Edits a joint's support states and spring constants on working copies: m_work for the values
 * common to all load cases, m_records for those of single cases. load fills both from the joint
 * and store writes both back. In between, a keystroke changes only the copy the check box selects,
 * and ShowValues puts the selected copy into the boxes whenever the check box or the case changes.
 * The helpers at the top define how per-case records are found, created, copied and merged, for
 * the dialog and for MergeCaseSupports alike.
 */
#include "dialogs/SupportDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cctype>
#include <climits>
#include <memory>
#include <vector>

#include "dialogs/DialogLayout.h"
#include "dialogs/LoadCaseChoice.h"
#include "platform/core/Format.h"
#include "platform/qt/MessageBox.h"

namespace {

const char* const kStateNames[3] = {"stateX", "stateY", "stateR"};
const char* const kSpringNames[3] = {"springX", "springY", "springR"};

// The integer a state text begins with (blanks and a sign allowed), 0 when it begins with none;
// beyond the int range it stops at the bound.
int LeadingInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // The sign is consumed here, so a lone "-" leaves no digits and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        v = v * 10 + (text[i] - '0');
        // Stops long before v * 10 could overflow. The bound is one above INT_MAX so that
        // "-2147483648" is still read in full and gives INT_MIN; without the minus sign the same
        // digits end at INT_MAX below.
        if (v > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Leaves the name and everything else in the target as it was. Both merges into a joint's own
// records rely on this.
void CopySupports(const CJointDisp& from, CJointDisp& to) {
    for (int k = 0; k < 3; ++k) {
        to.m_nSupport[k] = from.m_nSupport[k];
        to.m_dSpring[k] = from.m_dSpring[k];
    }
}

// Per-case support records by case name. CJointDisp cannot be copied: a copy is a new record
// of the name with the states and springs. New records start from `start` (or zero).
kel::KeyedRecordPolicy<CJointDisp> SupportRecords(const CKelJoint* start) {
    kel::KeyedRecordPolicy<CJointDisp> p;
    p.key = [](const CJointDisp& r) { return r.m_strName; };
    // Holds the pointer, not the values: a record takes the joint-level states and springs as they
    // stand when it is created, including edits made in the dialog by then. The joint must
    // therefore outlive the policy.
    p.create = [start](const std::string& name) {
        auto r = std::make_unique<CJointDisp>();
        r->SetName(name);
        if (start) {
            for (int k = 0; k < 3; ++k) {
                r->m_nSupport[k] = start->m_nSupport[k];
                r->m_dSpring[k] = start->m_dSpring[k];
            }
        }
        return r;
    };
    p.copy = [](const CJointDisp& r) {
        // Whatever else the source record holds is not carried over; the copy keeps the defaults
        // there.
        auto c = std::make_unique<CJointDisp>();
        c->SetName(r.m_strName);
        CopySupports(r, *c);
        return c;
    };
    return p;
}

}  // namespace

void CSupportDlg::MergeCaseSupports(const CKelJoint& source, CKelJoint& target) {
    // No starting joint is needed here, since CopySupports supplies the states and springs from
    // the source record.
    kel::MergeByKey(source.m_listCaseDisp, target.m_listCaseDisp, SupportRecords(nullptr),
                    CopySupports);
}

// The record policy keeps the address of m_work, which is declared before m_records and so is
// built earlier and destroyed later. Keep that order of the members.
CSupportDlg::CSupportDlg(QWidget* parent)
    : FieldTableDialog(parent, "CSupportDlg", QStringLiteral("支持条件")),
      m_records(SupportRecords(&m_work)) {
    const kel::UnitLabel units[3] = {kel::UnitLabel::springPerLength,
                                     kel::UnitLabel::springPerLength,
                                     kel::UnitLabel::springPerRadian};
    for (int k = 0; k < 3; ++k) {
        text(kStateNames[k], QString(), m_strState[k]);
        auto* edit = controlAs<QLineEdit>(kStateNames[k]);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 6);
        // textEdited is emitted for the user's typing but not for setText, so filling the boxes
        // from code does not come back as an edit.
        onUser(edit, &QLineEdit::textEdited, [this, k] { OnStateChange(k); });
    }
    for (int k = 0; k < 3; ++k) {
        real(kSpringNames[k], QString(), m_dSpring[k]).unit(units[k]);
        onUser(controlAs<QLineEdit>(kSpringNames[k]), &QLineEdit::textEdited,
               [this, k] { OnSpringChange(k); });
    }
    check("perCase", QStringLiteral("荷重条件別に設定"), m_bPerCase);
    onUser(controlAs<QCheckBox>("perCase"), &QCheckBox::clicked, [this] { OnPerCase(); });
    dropDown("caseIndex", QString(), {}, m_nCaseIndex);
    onUser(controlAs<QComboBox>("caseIndex"), &QComboBox::activated, [this] { OnCaseSelChange(); });
}

void CSupportDlg::buildLayout() {
    auto* top = new QHBoxLayout;
    top->addWidget(row("perCase")->control());
    top->addWidget(row("caseIndex")->control(), 1);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("状態"), this), 0, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("バネ定数"), this), 0, 2, Qt::AlignHCenter);
    const QString captions[3] = {QStringLiteral("水平"), QStringLiteral("鉛直"),
                                 QStringLiteral("回転")};
    for (int k = 0; k < 3; ++k) {
        auto* caption = new QLabel(captions[k], this);
        caption->setBuddy(row(kStateNames[k])->control());
        grid->addWidget(caption, k + 1, 0);
        grid->addWidget(row(kStateNames[k])->control(), k + 1, 1);
        grid->addWidget(row(kSpringNames[k])->control(), k + 1, 2);
        grid->addWidget(row(kSpringNames[k])->unit(), k + 1, 3);
    }
    // Spare width goes to the spring boxes; the state boxes have a fixed width.
    grid->setColumnStretch(2, 1);

    auto* content = new QVBoxLayout;
    content->addLayout(top);
    content->addLayout(grid);
    content->addWidget(new QLabel(QStringLiteral("0=自由 / 1=固定 / 2=バネ"), this));
    content->addWidget(new QLabel(QStringLiteral("-ｎ=従属変位（ｎ：節点番号）"), this));

    PlaceBesideButtons(*this, content);

    // Row by row, then the per-case choice.
    std::vector<QWidget*> chain;
    for (int k = 0; k < 3; ++k) {
        chain.push_back(row(kStateNames[k])->control());
        chain.push_back(row(kSpringNames[k])->control());
    }
    chain.insert(chain.end(), {row("perCase")->control(), row("caseIndex")->control(),
                               okButton(), cancelButton()});
    // setTabOrder links one pair at a time, so the pairs must be set from front to back for the
    // chain to hold.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) setTabOrder(chain[i], chain[i + 1]);
}

void CSupportDlg::load() {
    {
        Lockout lock(*this);
        kel::FillCaseDropDown(controlAs<QComboBox>("caseIndex"), m_pCases);
    }
    // Without a joint the case list is still filled, but the working copies keep their initial
    // values.
    if (!m_pJoint) return;
    m_bPerCase = m_pJoint->m_bCaseSupport;
    for (int k = 0; k < 3; ++k) {
        m_work.m_nSupport[k] = m_pJoint->m_nSupport[k];
        m_work.m_dSpring[k] = m_pJoint->m_dSpring[k];
    }
    m_records.load(m_pJoint->m_listCaseDisp);
}

bool CSupportDlg::initDialog() {
    FieldTableDialog::initDialog();
    // Runs after the base set-up, to show the values that match the loaded tick and case and to
    // enable the controls accordingly.
    OnPerCase();
    return true;
}

void CSupportDlg::ShowValues() {
    // Brings the new tick and case index into the members before they are used to pick the record.
    // The states and springs read along with them are overwritten below; they need no saving here
    // because each keystroke has already stored its value.
    updateData(true);
    const CJointDisp* record = m_bPerCase ? m_records.select(kel::CaseSymbolAt(m_pCases, m_nCaseIndex)) : nullptr;
    // Without a case to show (there are none) the joint's own values stay in the disabled boxes.
    const int* states = record ? record->m_nSupport : m_work.m_nSupport;
    const double* springs = record ? record->m_dSpring : m_work.m_dSpring;
    for (int k = 0; k < 3; ++k) {
        // States pass through text because their boxes also have to hold unfinished input such as
        // a lone minus sign.
        m_strState[k] = kel::Format("%d", states[k]);
        m_dSpring[k] = springs[k];
    }
    updateData(false);
    EnableControls();
}

void CSupportDlg::EnableControls() {
    // With no load case there is nothing to set per case; a tick already there can be cleared.
    controlAs<QCheckBox>("perCase")->setEnabled(HasCases() || m_bPerCase);
    controlAs<QComboBox>("caseIndex")->setEnabled(m_bPerCase && HasCases());
    // Joint-level values can always be edited; per-case values only while a record is current to
    // receive them.
    const bool editable = !m_bPerCase || m_records.current();
    for (int k = 0; k < 3; ++k) {
        row(kStateNames[k])->control()->setEnabled(editable);
        row(kSpringNames[k])->control()->setEnabled(editable);
    }
}

void CSupportDlg::OnPerCase() { ShowValues(); }

void CSupportDlg::OnCaseSelChange() { ShowValues(); }

void CSupportDlg::OnStateChange(int dof) {
    // Must be taken before updateData, while the member still holds the text from before this
    // keystroke. Typing 3 after "2" gives "23", which is refused, and "2" is put back.
    const std::string previous = m_strState[dof];
    updateData(true);
    if (LeadingInt(m_strState[dof]) > 2) {
        kel::ShowMessage(QStringLiteral("支持状態は2以下です"), kel::MsgButtons::ok,
                         kel::MsgIcon::warning, this);
        m_strState[dof] = previous;
        updateData(false);
    }
    // No lower bound: -n makes the degree of freedom follow joint n.
    const int state = LeadingInt(m_strState[dof]);
    // Each intermediate text is stored: typing "-12" stores 0, then -1, then -12. An emptied box
    // stores 0. The state is read again above because a refused text has been replaced by the
    // previous one.
    if (m_bPerCase) m_records.edit([&](CJointDisp& r) { r.m_nSupport[dof] = state; });
    else m_work.m_nSupport[dof] = state;
}

void CSupportDlg::OnSpringChange(int dof) {
    updateData(true);
    const double spring = m_dSpring[dof];
    // Only the edited degree of freedom is written, to the copy currently shown.
    if (m_bPerCase) m_records.edit([&](CJointDisp& r) { r.m_dSpring[dof] = spring; });
    else m_work.m_dSpring[dof] = spring;
}

void CSupportDlg::store() {
    if (!m_pJoint) return;
    // The joint-level values and the per-case records shown are both written, whatever the tick.
    m_pJoint->m_bCaseSupport = m_bPerCase;
    for (int k = 0; k < 3; ++k) {
        m_pJoint->m_nSupport[k] = m_work.m_nSupport[k];
        m_pJoint->m_dSpring[k] = m_work.m_dSpring[k];
    }
    // Merges instead of replacing the list: CopySupports carries over only states and springs, so
    // result values in the joint's existing records survive.
    m_records.mergeInto(m_pJoint->m_listCaseDisp, CopySupports);
}
