// What the member section and member material dialogs share: a working catalogue read when the
// dialog opens, three drop-down lists (start, end, centre) whose item i is catalogue entry i,
// and the choices found by the member's stored names.
#pragma once

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "platform/core/OwnedList.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/QtText.h"

class CKelElement;

// Section types 6 and 7, solid rectangles and circles, take no steel material.
inline bool IsSolidSectionType(int type) { return type == 6 || type == 7; }

template <class R>
class CCatalogueChoiceDlg : public kel::Dialog {
public:
    // Set by the caller before the dialog runs; not owned. Without it the lists start with no
    // choice and OK writes nothing.
    CKelElement* m_pElement = nullptr;

    // The chosen catalogue position per list (start, end, centre); -1: none.
    int m_nChoice[3] = {-1, -1, -1};

    // "始端->その他": the start's choice for the end and the centre too.
    void OnCopyStart() {
        updateData(true);
        m_nChoice[1] = m_nChoice[0];
        m_nChoice[2] = m_nChoice[0];
        updateData(false);
    }

    const kel::OwnedList<R>& Catalogue() const { return m_listWork; }
    QComboBox* List(int end) const { return m_box[end]; }

protected:
    CCatalogueChoiceDlg(QWidget* parent, const char* className, const QString& caption)
        : Dialog(parent, className, caption) {
        const char* names[3] = {"startList", "endList", "centreList"};
        for (int end = 0; end < 3; ++end) {
            m_box[end] = new QComboBox(this);
            m_box[end]->setObjectName(QString::fromLatin1(names[end]));
            m_box[end]->setMinimumContentsLength(18);
            m_box[end]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            m_box[end]->setMaxVisibleItems(20);
        }
        m_btnCopy = addButton(QStringLiteral("btnCopyStart"), QStringLiteral("始端->その他"),
                              [this] { OnCopyStart(); });
    }

    // The three lists under each other with their captions, the copy button below them.
    QGridLayout* listGrid() {
        auto* grid = new QGridLayout;
        const QString captions[3] = {QStringLiteral("始端"), QStringLiteral("終端"),
                                     QStringLiteral("中央")};
        for (int end = 0; end < 3; ++end) {
            auto* label = new QLabel(captions[end], this);
            label->setObjectName(m_box[end]->objectName() + QStringLiteral("Label"));
            label->setBuddy(m_box[end]);
            grid->addWidget(label, end, 0);
            grid->addWidget(m_box[end], end, 1);
        }
        grid->addWidget(m_btnCopy, 3, 1, Qt::AlignLeft);
        grid->setColumnStretch(1, 1);
        return grid;
    }

    // The position of the first entry whose name is exactly these bytes; -1 for an empty name
    // or none. A name that only begins like an entry, or differs in case, chooses nothing.
    int FindEntry(const std::string& name) const {
        if (name.empty()) return -1;
        for (std::size_t i = 0; i < m_listWork.size(); ++i)
            if (m_listWork[i]->m_strName == name) return static_cast<int>(i);
        return -1;
    }

    // The working catalogue in all three lists, the choices found from the stored names.
    void ListCatalogue(const std::string stored[3]) {
        {
            Lockout lock(*this);
            for (QComboBox* box : m_box) {
                box->clear();
                for (const R* r : m_listWork) box->addItem(kel::FromCp932(r->m_strName));
                box->setCurrentIndex(-1);
            }
        }
        for (int end = 0; end < 3; ++end) m_nChoice[end] = FindEntry(stored[end]);
        updateData(false);
    }

    // The entry chosen in a list, or null.
    const R* Chosen(int end) const { return m_listWork.GetAt(m_nChoice[end]); }
    bool AllChosen() const { return Chosen(0) && Chosen(1) && Chosen(2); }

    // A list's choice: with nothing selected it reads -1, so OK can refuse.
    void exchangeChoice(kel::Exchange& dx, int end) {
        if (dx.failed()) return;
        if (dx.saving()) m_nChoice[end] = m_box[end]->currentIndex();
        else m_box[end]->setCurrentIndex(Chosen(end) ? m_nChoice[end] : -1);
    }

    kel::OwnedList<R> m_listWork;
    QComboBox* m_box[3] = {nullptr, nullptr, nullptr};
    QPushButton* m_btnCopy = nullptr;
};
