/*
 * Edits the factors C of one member, combination by combination, on two working copies: index 0
 * long-term, index 1 short-term. Opening loads the copies and selects the combination the view
 * shows. A change of category or combination reads the controls, makes the matching record current
 * and then sets which boxes are enabled. Changes to the check box or a C box go into the current
 * record at once, but the member's own lists change only in store().
 */
#include "dialogs/MomentFactorDlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/DialogLayout.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/qt/QtText.h"

namespace {

// Indexed by end like m_dC and the captions: 0 start, 1 end, 2 centre.
const char* const kCNames[3] = {"startC", "endC", "centreC"};

// Null without a model, which the callers test for; a category other than 1 means the long-term
// list.
const kel::OwnedList<CStringTable>* Combinations(int category) {
    if (!g_pControl) return nullptr;
    return category == 1 ? &g_pControl->m_listShortComb : &g_pControl->m_listLongComb;
}

}  // namespace

CMomentFactorDlg::CMomentFactorDlg(QWidget* parent)
    : FieldTableDialog(parent, "CMomentFactorDlg", QStringLiteral("曲げモーメント修正係数C")) {
    // Laid out and tabbed through as chosen: the combination first, then its values.
    radios("category", QString(), {QStringLiteral("長期"), QStringLiteral("短期")}, m_nCategory,
           true);
    dropDown("combination", QString(), {}, m_nCombIndex);
    check("directInput", QStringLiteral("モーメント修正係数Cを直接入力する"), m_bDirectC);
    const QString captions[3] = {QStringLiteral("始端"), QStringLiteral("終端"),
                                 QStringLiteral("中央")};
    for (int end = 0; end < 3; ++end) real(kCNames[end], captions[end], m_dC[end]);
    setExchangeOrder({"directInput", "centreC", "startC", "endC", "combination", "category"});

    for (QAbstractButton* b : row(QStringLiteral("category"))->buttons()->buttons())
        onUser(b, &QAbstractButton::clicked, [this] { OnCategory(); });
    onUser(controlAs<QComboBox>(QStringLiteral("combination")), &QComboBox::activated,
           [this] { OnCombinationSelChange(); });
    onUser(controlAs<QCheckBox>(QStringLiteral("directInput")), &QCheckBox::clicked,
           [this] { OnDirectInput(); });
    for (int end = 0; end < 3; ++end)
        onUser(controlAs<QLineEdit>(QString::fromLatin1(kCNames[end])), &QLineEdit::textEdited,
               [this, end] { OnCChange(end); });
}

bool CMomentFactorDlg::initDialog() {
    FieldTableDialog::initDialog();
    // Stands in for a list the caller left null, so both editors are loaded either way.
    static const kel::OwnedList<CElementStress> none;
    for (int k = 0; k < 2; ++k) m_editor[k].load(m_pCombList[k] ? *m_pCombList[k] : none);
    // The view counts 0 load cases, 1 long-term, 2 short-term, the dialog 0 and 1. View category 2
    // becomes 1; 0 and 1 both become 0.
    m_nCategory = m_nResultCategory == 2 ? 1 : 0;
    FillCombinations();
    // Must follow FillCombinations(), which sets the position to 0. From the load cases the
    // position stays 0, because the view's index then counts load cases and not combinations.
    m_nCombIndex = m_nResultCategory != 0 ? m_nResultIndex : 0;
    ShowRecord();
    EnableEdits();
    return true;
}

void CMomentFactorDlg::FillCombinations() {
    auto* box = controlAs<QComboBox>(QStringLiteral("combination"));
    {
        Lockout lock(*this);
        box->clear();
        if (const auto* list = Combinations(m_nCategory))
            for (const CStringTable* c : *list) box->addItem(kel::FromCp932(c->m_strText));
    }
    m_nCombIndex = 0;
}

// Goes from position to combination text to record: records are found by the combination's text,
// not by its place in the list. A position without a combination leaves the name empty. With a
// negative position nothing changes, and the record that was current stays so.
void CMomentFactorDlg::ShowRecord() {
    if (m_nCombIndex < 0) return;
    std::string name;
    if (const auto* list = Combinations(m_nCategory))
        if (const CStringTable* c = list->GetAt(m_nCombIndex)) name = c->m_strText;
    if (const CElementStress* r = m_editor[m_nCategory].select(name)) {
        m_bDirectC = r->m_bDirectC;
        for (int end = 0; end < 3; ++end) m_dC[end] = r->m_dC[end];
    } else {
        // Nothing to edit: the values a new record would show, disabled.
        m_bDirectC = 0;
        for (double& c : m_dC) c = 1.0;
    }
    // Must come before the next updateData(true), which would otherwise read the previous
    // combination's values back from the controls.
    updateData(false);
}

void CMomentFactorDlg::EnableEdits() {
    // The controls are read first because the C boxes depend on m_bDirectC as it is marked now. A
    // caller that has changed the members must therefore have shown them already, as ShowRecord()
    // does.
    updateData(true);
    const bool record = CurrentRecord() != nullptr;
    row(QStringLiteral("directInput"))->control()->setEnabled(record);
    for (const char* name : kCNames)
        row(QString::fromLatin1(name))->control()->setEnabled(record && m_bDirectC);
}

void CMomentFactorDlg::OnDirectInput() {
    updateData(true);
    // Only the flag is written; the record keeps its three C values when direct input is switched
    // off.
    m_editor[m_nCategory].edit([this](CElementStress& r) { r.m_bDirectC = m_bDirectC; });
    EnableEdits();
}

void CMomentFactorDlg::OnCategory() {
    // Brings the clicked radio into m_nCategory, which the three calls below use to choose the
    // list and the editor.
    updateData(true);
    FillCombinations();
    ShowRecord();
    EnableEdits();
}

void CMomentFactorDlg::OnCombinationSelChange() {
    updateData(true);
    ShowRecord();
    EnableEdits();
}

void CMomentFactorDlg::OnCChange(int end) {
    // A box that holds no number at this moment is refused at once.
    if (!updateData(true)) return;
    // Only the edited end is written to the current record, so the other two values stay as they
    // are there.
    m_editor[m_nCategory].edit([this, end](CElementStress& r) { r.m_dC[end] = m_dC[end]; });
}

void CMomentFactorDlg::store() {
    for (int k = 0; k < 2; ++k)
        if (m_pCombList[k]) m_editor[k].replaceInto(*m_pCombList[k]);
    // Without a combination to show (none in the category) the view gets the first position.
    m_nResultIndex = CurrentRecord() ? m_nCombIndex : 0;
    // The reverse of the mapping in initDialog(): 0 becomes 1 and 1 becomes 2. The view therefore
    // leaves the load cases after OK, even when it was opened from them.
    m_nResultCategory = m_nCategory + 1;
}

void CMomentFactorDlg::CopyFromTemplate(const CKelElement& tmpl, CKelElement& target) {
    for (int k = 0; k < 2; ++k) CopyStressRecords(tmpl.m_listCombStress[k], target.m_listCombStress[k]);
}

void CMomentFactorDlg::buildLayout() {
    auto* choice = new QHBoxLayout;
    choice->addWidget(row(QStringLiteral("category"))->control());
    choice->addWidget(row(QStringLiteral("combination"))->control(), 1);
    auto* values = new QGridLayout;
    values->addWidget(row(QStringLiteral("directInput"))->control(), 0, 0, 1, 6);
    for (int end = 0; end < 3; ++end) {
        kel::FieldRow* r = row(QString::fromLatin1(kCNames[end]));
        // Captions take columns 0, 2 and 4, boxes 1, 3 and 5, hence the six columns the check box
        // spans above.
        values->addWidget(r->caption(), 1, 2 * end);
        values->addWidget(r->control(), 1, 2 * end + 1);
    }
    auto* content = new QVBoxLayout;
    content->addLayout(choice);
    content->addLayout(values);
    PlaceBesideButtons(*this, content);
}
