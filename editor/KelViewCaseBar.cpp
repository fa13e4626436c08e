// The dialog bar: which load case or combination the view shows, and how range rectangles
// pick members. The bar's controls live in the main frame; the view finds them by id each
// time and listens only to what the user does with them (clicked, activated, textEdited), so
// the lists it refills itself never echo back as a choice.
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "app/Commands.h"
#include "app/KelDoc.h"
#include "app/MainFrame.h"
#include "editor/KelView.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/core/DialogNumbers.h"
#include "platform/core/Format.h"
#include "platform/qt/DocManager.h"
#include "platform/qt/QtText.h"

namespace {

// The load modes draw the loads of one load case: combinations cannot be chosen in them.
constexpr int kJointLoadMode = 1;
constexpr int kMemberLoadMode = 6;

template <class T>
T* ControlOf(CDialogBar* bar, int id) {
    return bar ? qobject_cast<T*>(bar->Control(id)) : nullptr;
}

}  // namespace

CDialogBar* CKelView::CaseBar() {
    CDialogBar* bar = FindDialogBar(this);
    if (!bar || bar == m_pConnectedBar) return bar;
    m_pConnectedBar = bar;
    auto radio = [&](int id, void (CKelView::*handler)()) {
        if (auto* b = ControlOf<QRadioButton>(bar, id)) connect(b, &QAbstractButton::clicked, this, handler);
    };
    radio(kel::IDC_CASE_BASIC, &CKelView::OnCaseBasic);
    radio(kel::IDC_CASE_LONG, &CKelView::OnCaseLong);
    radio(kel::IDC_CASE_SHORT, &CKelView::OnCaseShort);
    radio(kel::IDC_RANGE_ALL, &CKelView::OnRangeAll);
    radio(kel::IDC_RANGE_ANGLE, &CKelView::OnRangeAngle);
    if (auto* list = ControlOf<QComboBox>(bar, kel::IDC_CASE_LIST))
        connect(list, &QComboBox::activated, this, &CKelView::OnCaseSelChange);
    if (auto* from = ControlOf<QLineEdit>(bar, kel::IDC_ANGLE_FROM))
        connect(from, &QLineEdit::textEdited, this, &CKelView::OnAngleFromChange);
    if (auto* to = ControlOf<QLineEdit>(bar, kel::IDC_ANGLE_TO))
        connect(to, &QLineEdit::textEdited, this, &CKelView::OnAngleToChange);
    // The mode and the active pane change through commands and focus; the router's update
    // after each of them brings the bar along.
    kel::CommandRouter* router = GetDocument() && GetDocument()->Manager()
                                     ? GetDocument()->Manager()->Router()
                                     : kel::CommandRouter::Instance();
    if (router)
        connect(router, &kel::CommandRouter::ActionsUpdated, this, &CKelView::EnableCaseBarControls,
                Qt::UniqueConnection);
    return bar;
}

std::vector<std::string> CKelView::CaseListEntries(int category) const {
    std::vector<std::string> entries;
    const CKelControl* m = Model();
    if (!m) return entries;
    if (category == 0) {
        for (const CStressName* c : m->m_listCases)
            entries.push_back(kel::Format(CP932("%s：%s").c_str(), c->m_strSymbol.c_str(), c->m_strName.c_str()));
    } else {
        for (const CStringTable* t : category == 1 ? m->m_listLongComb : m->m_listShortComb)
            entries.push_back(t->m_strText);
    }
    return entries;
}

void CKelView::SetCaseBarChecks(CDialogBar* bar) {
    const struct {
        int id;
        bool on;
    } checks[] = {
        {kel::IDC_CASE_BASIC, m_nCategory == 0}, {kel::IDC_CASE_LONG, m_nCategory == 1},
        {kel::IDC_CASE_SHORT, m_nCategory == 2}, {kel::IDC_RANGE_ALL, m_nRangeMode == 0},
        {kel::IDC_RANGE_ANGLE, m_nRangeMode == 1},
    };
    // An exclusive group keeps one button checked; a value outside the table checks none.
    std::vector<QButtonGroup*> exclusive;
    for (const auto& c : checks)
        if (auto* b = ControlOf<QRadioButton>(bar, c.id))
            if (QButtonGroup* g = b->group(); g && g->exclusive()) {
                g->setExclusive(false);
                exclusive.push_back(g);
            }
    for (const auto& c : checks)
        if (auto* b = ControlOf<QRadioButton>(bar, c.id)) b->setChecked(c.on);
    for (QButtonGroup* g : exclusive) g->setExclusive(true);
}

void CKelView::ShowCategory(int category) {
    m_nCategory = category;
    m_nCaseIndex = m_nRemembered[category];
    if (CDialogBar* bar = CaseBar()) {
        SetCaseBarChecks(bar);
        if (auto* list = ControlOf<QComboBox>(bar, kel::IDC_CASE_LIST)) {
            const QSignalBlocker quiet(list);
            list->clear();
            for (const std::string& entry : CaseListEntries(category)) list->addItem(kel::FromCp932(entry));
            // A remembered index the list no longer has selects nothing.
            list->setCurrentIndex(m_nCaseIndex >= 0 && m_nCaseIndex < list->count() ? m_nCaseIndex : -1);
        }
        EnableCaseBarControls();
    }
    InvalidateFrame();
}

void CKelView::OnCaseBasic() { ShowCategory(0); }
void CKelView::OnCaseLong() { ShowCategory(1); }
void CKelView::OnCaseShort() { ShowCategory(2); }

void CKelView::OnCaseSelChange() {
    auto* list = ControlOf<QComboBox>(CaseBar(), kel::IDC_CASE_LIST);
    if (!list) return;
    m_nCaseIndex = list->currentIndex();
    if (m_nCategory >= 0 && m_nCategory < 3) m_nRemembered[m_nCategory] = m_nCaseIndex;
    InvalidateFrame();
}

void CKelView::SetRangeMode(int mode) {
    // A rectangle opened under the other filter would pick what the bar no longer says.
    if (mode != m_nRangeMode) CancelBand();
    m_nRangeMode = mode;
    if (CDialogBar* bar = CaseBar()) {
        SetCaseBarChecks(bar);
        EnableCaseBarControls();
    }
}

void CKelView::OnRangeAll() { SetRangeMode(0); }
void CKelView::OnRangeAngle() { SetRangeMode(1); }

void CKelView::OnAngleFromChange() {
    if (auto* edit = ControlOf<QLineEdit>(CaseBar(), kel::IDC_ANGLE_FROM))
        m_dAngleFrom = kel::LeadingDouble(edit->text().toStdString());
}

void CKelView::OnAngleToChange() {
    if (auto* edit = ControlOf<QLineEdit>(CaseBar(), kel::IDC_ANGLE_TO))
        m_dAngleTo = kel::LeadingDouble(edit->text().toStdString());
}

void CKelView::RefreshCaseBar() {
    if (m_nCategory == 0)
        OnCaseBasic();
    else if (m_nCategory == 1)
        OnCaseLong();
    else
        OnCaseShort();
    if (m_nRangeMode != 0)
        OnRangeAngle();
    else
        OnRangeAll();
}

bool CKelView::CaseBarActive() const {
    // The frame hears of a new active pane only after the pane's own focus event.
    if (m_bTakingFocus) return true;
    const auto* frame = qobject_cast<const CMainFrame*>(window());
    return !frame || frame->Pane(frame->ActivePane()) == this;
}

void CKelView::EnableCaseBarControls() {
    CDialogBar* bar = CaseBar();
    if (!bar) return;
    const bool active = CaseBarActive();
    const bool combinations = active && m_nMode != kJointLoadMode && m_nMode != kMemberLoadMode;
    const bool angles = active && m_nRangeMode != 0;
    const struct {
        int id;
        bool on;
    } rule[] = {
        {kel::IDC_CASE_BASIC, active},      {kel::IDC_CASE_LONG, combinations},
        {kel::IDC_CASE_SHORT, combinations}, {kel::IDC_CASE_LIST, active},
        {kel::IDC_RANGE_ALL, active},       {kel::IDC_RANGE_ANGLE, active},
        {kel::IDC_ANGLE_FROM, angles},      {kel::IDC_ANGLE_TO, angles},
    };
    for (const auto& r : rule)
        if (QWidget* w = bar->Control(r.id)) w->setEnabled(r.on);
}

void CKelView::OnSetFocus() {
    m_bTakingFocus = true;
    if (CDialogBar* bar = CaseBar()) bar->EnableControls(true);
    RefreshCaseBar();
    m_bTakingFocus = false;
}

void CKelView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    OnSetFocus();
}
