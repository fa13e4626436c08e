// What the catalogue editors share: a named record per list line on a working copy of the
// caller's list, names unique within it, the add / modify / delete / up / down buttons, and the
// whole list handed back on OK. The section dialogs and the material dialog differ only in
// their fields (CSectionCatalogueDlg, CMaterialRegisterDlg).
#pragma once

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/OwnedList.h"
#include "platform/qt/FieldTable.h"
#include "platform/qt/OrderedListEditor.h"
#include "platform/qt/QtText.h"

class QLineEdit;

template <class R>
class CCatalogueDlg : public kel::FieldTableDialog {
public:
    // The caller's list; set before the dialog runs, not owned. OK replaces its records by
    // copies of the working ones; Cancel leaves it alone.
    kel::OwnedList<R>* m_pList = nullptr;
    // The "名称" box.
    std::string m_strName;

    // The buttons. Each reads the fields first and does nothing when one is refused.
    bool OnAdd() { return m_editor->add(); }
    bool OnModify() { return m_editor->modify(); }
    bool OnDelete() { return m_editor->remove(); }
    // The fields show the dialog's values again afterwards: text typed since is dropped.
    bool OnMoveUp() { return moved(m_editor->moveUp()); }
    bool OnMoveDown() { return moved(m_editor->moveDown()); }
    void OnListSelChange(int row) { m_editor->selectRow(row); }
    // On the name just read: true (refused, with its message) when it is empty or another
    // entry's name, exactly and case-sensitively.
    bool CheckName() { return !m_editor->keyAccepted(); }

    const kel::OwnedList<R>& WorkList() const { return m_editor->records(); }
    int CurrentRow() const { return m_editor->currentRow(); }

protected:
    CCatalogueDlg(QWidget* parent, const char* className, const QString& caption)
        : FieldTableDialog(parent, className, caption) {
        m_list = new kel::SingleSelectList(this);
        m_list->setObjectName(QStringLiteral("listEntries"));
        m_btnUp = addButton(QStringLiteral("btnUp"), QStringLiteral("↑"), [this] { OnMoveUp(); });
        m_btnDown =
            addButton(QStringLiteral("btnDown"), QStringLiteral("↓"), [this] { OnMoveDown(); });
        kel::OrderedListPolicy<R> p;
        p.line = [](const R& r) { return kel::FromCp932(r.m_strName); };
        p.write = [this](R& r) { ReadItem(r); };
        p.show = [this](const R* r) { ShowItem(r); };
        p.key = [](const R& r) { return r.m_strName; };
        p.typedKey = [this] { return m_strName; };
        p.emptyKeyMessage = QStringLiteral("名称を入力して下さい。");
        p.duplicateMessage = QStringLiteral("同じ名称が登録されています。");
        m_editor.emplace(*this, m_list, std::move(p));
    }

    // The "名称" row, at the dialog's place in the exchange order.
    void addNameField() { text("name", QStringLiteral("名称"), m_strName); }
    // "登録", "修正", "削除", after the dialog's fields so that they follow them in tab order.
    void addListButtons() {
        m_btnAdd = addButton(QStringLiteral("btnAdd"), QStringLiteral("登録"), {});
        m_btnModify = addButton(QStringLiteral("btnModify"), QStringLiteral("修正"), {});
        m_btnDelete = addButton(QStringLiteral("btnDelete"), QStringLiteral("削除"), {});
        m_editor->connectButtons(m_btnAdd, m_btnModify, m_btnDelete, nullptr, nullptr);
    }

    // The fields just read back into a record (name included).
    virtual void WriteItem(R& r) = 0;
    // A record's values into the dialog's values.
    virtual void ShowValues(const R& r) = 0;
    // The cleared values of the fields (the name is emptied here).
    virtual void ClearValues() = 0;

    void ReadItem(R& r) { WriteItem(r); }
    void ShowItem(const R* r) {
        if (!r) {
            ClearFields();
            return;
        }
        m_strName = r->m_strName;
        ShowValues(*r);
        updateData(false);
    }
    void ClearFields() {
        m_strName.clear();
        ClearValues();
        updateData(false);
        if (QWidget* name = row(QStringLiteral("name"))->control()) name->setFocus();
    }

    void load() override {
        if (m_pList) {
            m_editor->load(*m_pList);
        } else {
            const kel::OwnedList<R> none;
            m_editor->load(none);
        }
    }
    void store() override {
        if (m_pList) m_editor->storeInto(*m_pList);
    }

    // Layout pieces: the list with "↑" and "↓" beside it, wide enough for the widest name;
    // the bottom line of "登録", "修正", "削除", the extra buttons, then OK and Cancel.
    QHBoxLayout* listColumn(const QString& widestName) {
        m_list->setMinimumWidth(m_list->fontMetrics().horizontalAdvance(widestName) + 32);
        for (QPushButton* b : {m_btnUp, m_btnDown})
            b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("↓")) * 3 + 16);
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(m_btnUp);
        buttons->addWidget(m_btnDown);
        buttons->addStretch(1);
        auto* column = new QHBoxLayout;
        column->addWidget(m_list, 1);
        column->addLayout(buttons);
        return column;
    }
    QHBoxLayout* buttonLine(std::vector<QPushButton*> extra = {}) {
        auto* line = new QHBoxLayout;
        extra.insert(extra.begin(), {m_btnAdd, m_btnModify, m_btnDelete});
        for (QPushButton* b : extra) line->addWidget(b);
        line->addStretch(1);
        line->addWidget(okButton());
        line->addWidget(cancelButton());
        return line;
    }
    // The tab order: the list and its buttons, the given controls, then the bottom line.
    void chainTabs(const std::vector<QWidget*>& fields, std::vector<QPushButton*> extra = {}) {
        std::vector<QWidget*> tabs = {m_list, m_btnUp, m_btnDown};
        tabs.insert(tabs.end(), fields.begin(), fields.end());
        extra.insert(extra.begin(), {m_btnAdd, m_btnModify, m_btnDelete});
        tabs.insert(tabs.end(), extra.begin(), extra.end());
        tabs.push_back(okButton());
        tabs.push_back(cancelButton());
        for (std::size_t i = 1; i < tabs.size(); ++i) setTabOrder(tabs[i - 1], tabs[i]);
    }

    kel::SingleSelectList* m_list = nullptr;
    QPushButton* m_btnUp = nullptr;
    QPushButton* m_btnDown = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnModify = nullptr;
    QPushButton* m_btnDelete = nullptr;
    std::optional<kel::OrderedListEditor<R>> m_editor;

private:
    bool moved(bool done) {
        if (done) updateData(false);
        return done;
    }
};
