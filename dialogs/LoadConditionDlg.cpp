/*
 * Edits three ordered lists, the load cases and the long-term and short-term combinations, and
 * writes them to the model only on OK. The constructor builds the widgets and gives each list an
 * editor with a policy: small functions that format a record, fill it from the edit strings, show
 * it and find duplicates. The records stay in the editors between load and store, so the region
 * buttons change working data alone. onOK reads the edits, counts what would be lost with the
 * cases that are gone, asks if there is anything, then stores and closes.
 */
#include "dialogs/LoadConditionDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <set>

#include "model/KelControl.h"
#include "platform/core/Format.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtText.h"

namespace {

const QString kDuplicate = QStringLiteral("同じ符号が登録されています。");

// The symbol as far as its list line tells it apart: up to the first ":".
std::string LineKey(const std::string& symbol) { return symbol.substr(0, symbol.find(':')); }

// The widgets of one group, gathered only while the constructor runs; their Qt parents own them.
// The buttons are unset until AddButtons has run, and their order is the one in which they are
// handed to connectButtons.
struct ListBox {
    QGroupBox* box;
    kel::SingleSelectList* list;
    QPushButton* buttons[5];  // add, modify, delete, up, down
};

// A group with its list, then the caller's edits, then the five buttons in a row.
ListBox MakeListBox(kel::Dialog& dlg, const QString& title, const char* prefix) {
    ListBox b;
    b.box = new QGroupBox(title, &dlg);
    b.list = new kel::SingleSelectList(b.box);
    b.list->setObjectName(QStringLiteral("list") + QString::fromLatin1(prefix));
    b.list->setMinimumHeight(b.list->fontMetrics().lineSpacing() * 10);
    return b;
}

void AddButtons(kel::Dialog& dlg, ListBox& b, const char* prefix, QVBoxLayout* column) {
    static const char* const kNames[5] = {"Add", "Modify", "Delete", "Up", "Down"};
    static const char* const kCaptions[5] = {"登録", "修正", "削除", "↑", "↓"};
    auto* row = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        b.buttons[i] = new QPushButton(QString::fromUtf8(kCaptions[i]), &dlg);
        b.buttons[i]->setObjectName(QStringLiteral("btn") + QString::fromLatin1(prefix) +
                                    QString::fromLatin1(kNames[i]));
        // Indexes 3 and 4 are the arrows, which are kept narrow; the captioned buttons keep their
        // natural width.
        if (i >= 3) b.buttons[i]->setMaximumWidth(b.buttons[i]->fontMetrics().height() * 2 + 8);
        row->addWidget(b.buttons[i]);
    }
    column->addLayout(row);
}

QLineEdit* Edit(kel::Dialog& dlg, const char* name) {
    auto* e = new QLineEdit(&dlg);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// The policy shared by the long-term and short-term lists. It holds `text` by reference, so the
// string must outlive the editor that receives the policy. The constructor passes m_strLong and
// m_strShort, which are declared before the editors and therefore destroyed after them.
kel::OrderedListPolicy<CStringTable> CombinationPolicy(std::string& text,
                                                       std::function<void()> showText) {
    kel::OrderedListPolicy<CStringTable> p;
    p.line = [](const CStringTable& r) { return kel::FromCp932(r.m_strText); };
    p.write = [&text](CStringTable& r) { r.m_strText = text; };
    p.show = [&text, showText](const CStringTable* r) {
        if (!r) return;  // the edit keeps its last text
        text = r->m_strText;
        showText();
    };
    // A new record starts blank because `write` supplies its text.
    p.create = [] { return std::make_unique<CStringTable>(std::string(), 0, 0.0); };
    p.key = [](const CStringTable& r) { return r.m_strText; };
    p.typedKey = [&text] { return text; };
    p.duplicateMessage = kDuplicate;
    // Retyping a combination's own text is refused too.
    p.modifyCheck = kel::KeyCheck::always;
    return p;
}

}  // namespace

CLoadConditionDlg::CLoadConditionDlg(QWidget* parent)
    : Dialog(parent, "CLoadConditionDlg", QStringLiteral("荷重条件の設定")) {
    // Made in tab order: each group's list, edits and buttons, then the region buttons, then
    // OK and Cancel.
    auto* groups = new QHBoxLayout;

    ListBox cases = MakeListBox(*this, QStringLiteral("基本荷重リスト"), "Cases");
    {
        auto* column = new QVBoxLayout(cases.box);
        column->addWidget(cases.list, 1);
        auto* grid = new QGridLayout;
        grid->addWidget(new QLabel(QStringLiteral("符号"), cases.box), 0, 0);
        grid->addWidget(new QLabel(QStringLiteral("名称"), cases.box), 0, 1);
        m_pSymbol = Edit(*this, "symbol");
        m_pName = Edit(*this, "name");
        m_pSymbol->setMaximumWidth(m_pSymbol->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8);
        grid->addWidget(m_pSymbol, 1, 0);
        grid->addWidget(m_pName, 1, 1);
        column->addLayout(grid);
        AddButtons(*this, cases, "Case", column);
    }
    groups->addWidget(cases.box);

    const QString textLabel = QStringLiteral("文字列 (半角英数字、+、-、*)");
    ListBox longs = MakeListBox(*this, QStringLiteral("長期組み合わせリスト"), "Long");
    {
        auto* column = new QVBoxLayout(longs.box);
        column->addWidget(longs.list, 1);
        column->addWidget(new QLabel(textLabel, longs.box));
        m_pLong = Edit(*this, "longText");
        column->addWidget(m_pLong);
        AddButtons(*this, longs, "Long", column);
    }
    groups->addWidget(longs.box);

    ListBox shorts = MakeListBox(*this, QStringLiteral("短期組み合わせリスト"), "Short");
    {
        auto* column = new QVBoxLayout(shorts.box);
        column->addWidget(shorts.list, 1);
        column->addWidget(new QLabel(textLabel, shorts.box));
        m_pShort = Edit(*this, "shortText");
        column->addWidget(m_pShort);
        AddButtons(*this, shorts, "Short", column);
    }
    groups->addWidget(shorts.box);

    QPushButton* general = addButton(QStringLiteral("btnGeneral"), QStringLiteral("一般地域"),
                                     [this] { OnGeneralRegion(); });
    QPushButton* snow = addButton(QStringLiteral("btnHeavySnow"), QStringLiteral("多雪地域"),
                                  [this] { OnHeavySnowRegion(); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(general);
    bottom->addWidget(snow);
    bottom->addStretch(1);
    bottom->addWidget(okButton());
    bottom->addWidget(cancelButton());
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(groups);
    outer->addLayout(bottom);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // A case is listed as symbol, ASCII colon, name. A symbol that itself holds a colon can
    // therefore give the same line as another pair: "A:B" named "C" and "A" named "B:C" both read
    // "A:B:C".
    kel::OrderedListPolicy<CStressName> p;
    p.line = [](const CStressName& r) { return kel::FromCp932(r.m_strSymbol + ":" + r.m_strName); };
    p.write = [this](CStressName& r) {
        r.m_strSymbol = m_strSymbol;
        r.m_strName = m_strName;
        // The dialog has no edits for the factors, so each write sets all three to 1.0, also when
        // an existing case is modified.
        r.m_dMomentFactor = r.m_dShearFactor = r.m_dAxialFactor = 1.0;
    };
    p.show = [this](const CStressName* r) {
        if (!r) return;
        m_strSymbol = r->m_strSymbol;
        m_strName = r->m_strName;
        ShowEdit(m_pSymbol, m_strSymbol);
        ShowEdit(m_pName, m_strName);
    };
    p.create = [] { return std::make_unique<CStressName>(std::string(), std::string(), 1.0, 1.0, 1.0); };
    p.key = [](const CStressName& r) { return r.m_strSymbol; };
    p.typedKey = [this] { return m_strSymbol; };
    // A case is told apart by its line up to the first ":", and by its whole symbol, so that
    // neither "A" beside "A:B" nor a second "A:B" can be listed.
    p.clashes = [](const CStressName& r, const std::string& typed) {
        // LineKey turns "A:B" into "A" and leaves a symbol without a colon whole, since find then
        // gives npos. A colon byte is never the second byte of a CP932 character, so the cut
        // cannot split one.
        return LineKey(r.m_strSymbol) == typed || r.m_strSymbol == typed;
    };
    p.duplicateMessage = kDuplicate;
    m_cases = std::make_unique<kel::OrderedListEditor<CStressName>>(*this, cases.list, std::move(p));
    m_long = std::make_unique<kel::OrderedListEditor<CStringTable>>(
        *this, longs.list, CombinationPolicy(m_strLong, [this] { ShowEdit(m_pLong, m_strLong); }));
    m_short = std::make_unique<kel::OrderedListEditor<CStringTable>>(
        *this, shorts.list,
        CombinationPolicy(m_strShort, [this] { ShowEdit(m_pShort, m_strShort); }));
    // Generic because the editors hold different record types. It can run only after AddButtons
    // has filled the buttons of each group.
    auto wire = [](auto& editor, ListBox& b) {
        editor->connectButtons(b.buttons[0], b.buttons[1], b.buttons[2], b.buttons[3], b.buttons[4]);
    };
    wire(m_cases, cases);
    wire(m_long, longs);
    wire(m_short, shorts);
}

CLoadConditionDlg::~CLoadConditionDlg() = default;

// Moves the four edit strings in either direction. The lists take no part in it: they go through
// load and store.
void CLoadConditionDlg::exchange(kel::Exchange& dx) {
    dx.text(m_pSymbol, m_strSymbol);
    dx.text(m_pLong, m_strLong);
    dx.text(m_pName, m_strName);
    dx.text(m_pShort, m_strShort);
}

// Writes a single edit. A full updateData(false) would run exchange over all four and replace text
// typed in the others with their older member strings.
void CLoadConditionDlg::ShowEdit(QLineEdit* edit, std::string& value) {
    Lockout lock(*this);
    kel::Exchange dx(*this, false);
    dx.text(edit, value);
}

void CLoadConditionDlg::load() {
    if (!m_pControl) return;
    m_cases->load(m_pControl->m_listCases);
    m_long->load(m_pControl->m_listLongComb);
    m_short->load(m_pControl->m_listShortComb);
}

// Old entries are deleted before the working lists are written. DeleteCombinations covers the
// combinations as a whole, so it has to come before both the long-term and the short-term write.
void CLoadConditionDlg::store() {
    if (!m_pControl) return;
    m_pControl->DeleteLoadCases();
    m_cases->storeInto(m_pControl->m_listCases);
    m_pControl->DeleteCombinations();
    m_long->storeInto(m_pControl->m_listLongComb);
    m_short->storeInto(m_pControl->m_listShortComb);
}

// Any answer but OK returns before the first Clear, so the working lists are either all replaced
// or all left alone.
void CLoadConditionDlg::ResetLists(int heavySnow) {
    const QString prompt =
        heavySnow ? QStringLiteral("多雪地域に初期化します") : QStringLiteral("一般地域に初期化します");
    if (kel::ShowMessage(prompt, kel::MsgButtons::okCancel, kel::MsgIcon::question, this) !=
        kel::MsgAnswer::ok)
        return;
    m_cases->records().Clear();
    m_long->records().Clear();
    m_short->records().Clear();
    // The standard sets go into the working lists only; the model is not touched.
    CKelControl standard;
    standard.SetDefaultLoadCases(&m_cases->records(), &m_long->records(), &m_short->records(),
                                 heavySnow);
    // The records were replaced directly and not through the editors, so each editor has to
    // rebuild its list from them.
    m_cases->reload();
    m_long->reload();
    m_short->reload();
}

// Cases are matched by symbol alone. With G, P and S in the model and G, P and K kept, `gone` ends
// as S; renaming S to K thus counts as losing S, while changing only a case's name loses nothing.
// This only counts: neither the model nor `kept` is changed.
CLoadConditionDlg::Loss CLoadConditionDlg::CountLostCaseData(
    const CKelControl& model, const kel::OwnedList<CStressName>& kept) {
    std::set<std::string> gone;
    for (const CStressName* c : model.m_listCases) gone.insert(c->m_strSymbol);
    for (const CStressName* c : kept) gone.erase(c->m_strSymbol);
    Loss loss;
    if (gone.empty()) return loss;
    for (const CKelJoint* j : model.m_listJoints) {
        // Per-case entries of a joint without the per-case flag are not in use and do not count.
        if (!j->m_bCaseSupport) continue;
        for (const CJointDisp* d : j->m_listCaseDisp)
            if (gone.count(d->m_strName)) {
                // One lost entry is enough. Leaving the loop here makes the result a number of
                // joints, not of entries; the member loop below does the same.
                ++loss.joints;
                break;
            }
    }
    for (const CKelElement* e : model.m_listElements) {
        for (const CElementStress* s : e->m_listCaseStress) {
            // Ratios that are all 1.0 increase nothing, so a member holding only those for a lost
            // case is left out of the question. The exact comparison works because 1.0 has an
            // exact double value.
            const bool increased =
                s->m_dIncrease[0] != 1.0 || s->m_dIncrease[1] != 1.0 || s->m_dIncrease[2] != 1.0;
            if (increased && gone.count(s->m_strName)) {
                ++loss.members;
                break;
            }
        }
    }
    return loss;
}

// The order matters: a refused edit returns first, the question comes next, and only then is the
// model written. What gets written is the editors' records, not the text standing in the edits.
void CLoadConditionDlg::onOK() {
    if (!updateData(true)) return;
    if (m_pControl) {
        // The comparison has to precede store, which replaces the model's cases; afterwards no
        // symbol would be missing and the count would be zero.
        const Loss loss = CountLostCaseData(*m_pControl, m_cases->records());
        if (loss.joints > 0 || loss.members > 0) {
            const QString text = QString::fromStdString(kel::Format(
                "変更または削除した荷重条件の、節点 %d 箇所の荷重条件別支持条件と部材 %d "
                "本の応力割増率が削除されます。よろしいですか？",
                loss.joints, loss.members));
            if (kel::ShowMessage(text, kel::MsgButtons::okCancel, kel::MsgIcon::warning, this) !=
                kel::MsgAnswer::ok)
                return;
        }
    }
    store();
    endDialog(kel::IDOK);
}
