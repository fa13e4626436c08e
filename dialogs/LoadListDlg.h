// What the joint-load and member-load dialogs share: a working copy of one object's loads shown
// one line each ("%s %s": case symbol, comment), the load-case drop-down ("%s：%s"), the comment,
// the add box of a range, and add, modify, delete and the two moves. OK hands the working list
// back; Cancel leaves the object's list as it was.
#pragma once

#include <QBoxLayout>
#include <QComboBox>
#include <QPushButton>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/LoadCaseChoice.h"
#include "platform/core/Format.h"
#include "platform/qt/FieldTable.h"
#include "platform/qt/OrderedListEditor.h"
#include "platform/qt/QtText.h"

template <class R>
class CLoadListDlg : public kel::FieldTableDialog {
public:
    // Set by the caller: the model's load cases and the loads of the object (a picked one, or
    // the blank template of a range). Not owned.
    const kel::OwnedList<CStressName>* m_pCases = nullptr;
    kel::OwnedList<R>* m_pLoads = nullptr;
    // In: 1 for a range (the box starts ticked), 0 for one object (the box is disabled).
    // Out after OK: ticked, the range's loads go after each object's own; clear, they replace them.
    int m_bAdd = 0;

    // The load case last shown or chosen; -1 when the load's symbol names no case.
    int m_nCaseIndex = -1;
    std::string m_strComment;

    // The working list and its current record, for tests.
    const kel::OwnedList<R>& WorkingList() const { return m_editor->records(); }
    int CurrentRow() const { return m_editor->currentRow(); }

    // The list-box line of a load.
    static QString FormatLine(const R& load) {
        return kel::FromCp932(
            kel::Format("%s %s", load.m_strCase.c_str(), load.m_strComment.c_str()));
    }

    void OnAdd() { m_editor->add(); }
    void OnModify() { m_editor->modify(); }
    void OnDelete() { m_editor->remove(); }
    void OnMoveUp() { m_editor->moveUp(); }
    void OnMoveDown() { m_editor->moveDown(); }

protected:
    CLoadListDlg(QWidget* parent, const char* className, const QString& caption)
        : FieldTableDialog(parent, className, caption) {
        m_list = new kel::SingleSelectList(this);
        m_list->setObjectName(QStringLiteral("listLoads"));
        m_up = new QPushButton(QStringLiteral("↑"), this);
        m_up->setObjectName(QStringLiteral("btnUp"));
        m_down = new QPushButton(QStringLiteral("↓"), this);
        m_down->setObjectName(QStringLiteral("btnDown"));
        for (QPushButton* b : {m_up, m_down})
            b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("↑")) * 3);
        m_btnAdd = new QPushButton(QStringLiteral("登録"), this);
        m_btnAdd->setObjectName(QStringLiteral("btnAdd"));
        m_btnModify = new QPushButton(QStringLiteral("変更"), this);
        m_btnModify->setObjectName(QStringLiteral("btnModify"));
        m_btnDelete = new QPushButton(QStringLiteral("削除"), this);
        m_btnDelete->setObjectName(QStringLiteral("btnDelete"));

        kel::OrderedListPolicy<R> p;
        p.line = [](const R& r) { return FormatLine(r); };
        p.write = [this](R& r) { FillLoad(r); };
        p.show = [this](const R* r) {
            if (r) ShowLoad(*r);
            else ClearFields();
        };
        m_editor = std::make_unique<kel::OrderedListEditor<R>>(*this, m_list, std::move(p));
        m_editor->connectButtons(m_btnAdd, m_btnModify, m_btnDelete, m_up, m_down);
    }

    // The rows both dialogs have, made where the dialog's exchange order wants them.
    void addCaseRow() {
        dropDown("caseIndex", QStringLiteral("荷重条件"), {}, m_nCaseIndex);
    }
    void addAddRow() {
        check("addToCurrent", QStringLiteral("現在のデータに追加する（複数選択時）"), m_bAdd);
    }
    void addCommentRow() { text("comment", QStringLiteral("コメント"), m_strComment); }

    // The dialog's values into a load and back: the case and the comment here, the rest in the
    // dialog. FillLoad runs after a clean read-back.
    virtual void FillValues(R& load) = 0;
    virtual void ShowValues(const R& load) = 0;
    virtual void ClearValues() = 0;

    void FillLoad(R& load) {
        load.m_strCase = kel::CaseSymbolAt(m_pCases, m_nCaseIndex);
        load.m_strComment = m_strComment;
        FillValues(load);
    }
    void ShowLoad(const R& load) {
        m_nCaseIndex = kel::CaseIndexOf(m_pCases, load.m_strCase);
        m_strComment = load.m_strComment;
        ShowValues(load);
    }
    void ClearFields() {
        m_nCaseIndex = 0;
        m_strComment.clear();
        ClearValues();
        if (QWidget* cases = row(QStringLiteral("caseIndex"))->control()) cases->setFocus();
    }

    void load() override {
        {
            Lockout lock(*this);
            kel::FillCaseDropDown(controlAs<QComboBox>(QStringLiteral("caseIndex")), m_pCases);
        }
        row(QStringLiteral("addToCurrent"))->control()->setEnabled(m_bAdd != 0);
        if (m_pLoads) {
            m_editor->load(*m_pLoads);
        } else {
            kel::OwnedList<R> none;
            m_editor->load(none);
        }
    }
    void store() override {
        if (m_pLoads) m_editor->storeInto(*m_pLoads);
    }

    // Tab order as the dialogs were drawn: the list and its arrows, then `fields`, the add
    // box, the list buttons, OK and Cancel.
    void orderTabs(std::initializer_list<QWidget*> fields) {
        std::vector<QWidget*> chain = {m_list, m_up, m_down};
        chain.insert(chain.end(), fields.begin(), fields.end());
        chain.insert(chain.end(), {row(QStringLiteral("addToCurrent"))->control(), m_btnAdd,
                                   m_btnModify, m_btnDelete, okButton(), cancelButton()});
        for (std::size_t i = 0; i + 1 < chain.size(); ++i)
            QWidget::setTabOrder(chain[i], chain[i + 1]);
    }

    // The list with its arrows beside it, and the column of the list buttons, OK and Cancel.
    QLayout* listWithArrows() {
        auto* line = new QHBoxLayout;
        line->addWidget(m_list, 1);
        auto* arrows = new QVBoxLayout;
        arrows->addWidget(m_up);
        arrows->addWidget(m_down);
        arrows->addStretch(1);
        line->addLayout(arrows);
        return line;
    }
    QLayout* buttonColumn() {
        auto* column = new QVBoxLayout;
        for (QPushButton* b : {m_btnAdd, m_btnModify, m_btnDelete}) column->addWidget(b);
        column->addSpacing(12);
        column->addWidget(okButton());
        column->addWidget(cancelButton());
        column->addStretch(1);
        return column;
    }

    kel::SingleSelectList* m_list = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnModify = nullptr;
    QPushButton* m_btnDelete = nullptr;
    std::unique_ptr<kel::OrderedListEditor<R>> m_editor;
};
