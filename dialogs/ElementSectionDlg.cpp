#include "dialogs/ElementSectionDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

#include "dialogs/CatalogueFiles.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/SectionRegisterDlg.h"
#include "model/Globals.h"
#include "model/KelElement.h"
#include "model/SteelTable.h"
#include "platform/qt/MessageBox.h"

namespace {

const char kNoSection[] = "断面が選択されていません";

// Radio order is the type code; laid out in three columns as in the catalogue registration.
const char* const kTypeCaptions[9] = {"強軸H形鋼", "弱軸Ｈ形鋼", "角鋼管JIS",
                                      "角鋼管BCR", "角鋼管BCP", "円形鋼管",
                                      "矩形断面",  "円形断面",  "直接入力"};
const int kTypeColumns[3][3] = {{0, 1, 5}, {2, 3, 4}, {6, 7, 8}};

}  // namespace

CElementSectionDlg::CElementSectionDlg(QWidget* parent)
    : CCatalogueChoiceDlg(parent, "CElementSectionDlg", QStringLiteral("部材断面設定")) {
    m_groupType = new QButtonGroup(this);
    m_groupType->setObjectName(QStringLiteral("type"));
    for (int type = 0; type < 9; ++type) {
        auto* radio = new QRadioButton(QString::fromUtf8(kTypeCaptions[type]), this);
        radio->setObjectName(QStringLiteral("type%1").arg(type));
        m_groupType->addButton(radio, type);
        // Each click lists the catalogue of the type again, from the member's names.
        onUser(radio, &QRadioButton::clicked, [this] { FillLists(true); });
    }
    m_btnRegister = addButton(QStringLiteral("btnRegister"), QStringLiteral("断面登録"),
                              [this] { OnRegister(); });
    layOut();
}

void CElementSectionDlg::layOut() {
    auto* types = new QGroupBox(this);
    types->setObjectName(QStringLiteral("typeBox"));
    auto* columns = new QHBoxLayout(types);
    for (const auto& column : kTypeColumns) {
        auto* v = new QVBoxLayout;
        for (int type : column) v->addWidget(m_groupType->button(type));
        v->addStretch(1);
        columns->addLayout(v);
    }
    auto* note = new QLabel(QStringLiteral("応力解析には中央断面が使用されます。\n"
                                           "始端、終端は断面検討用に使用されます。"),
                            this);
    note->setObjectName(QStringLiteral("note"));

    auto* content = new QVBoxLayout;
    content->addWidget(types);
    content->addLayout(listGrid());
    content->addWidget(note);
    PlaceBesideButtons(*this, content, {m_btnRegister});

    // The lists were made before the radios: tab through them as they are laid out.
    std::vector<QWidget*> order;
    for (int type = 0; type < 9; ++type) order.push_back(m_groupType->button(type));
    order.insert(order.end(), {m_box[0], m_box[1], m_box[2], m_btnCopy, m_btnRegister,
                               okButton(), cancelButton()});
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void CElementSectionDlg::exchange(kel::Exchange& dx) {
    dx.radio(m_groupType, m_nType);
    exchangeChoice(dx, 2);
    exchangeChoice(dx, 0);
    exchangeChoice(dx, 1);
}

bool CElementSectionDlg::initDialog() {
    Dialog::initDialog();
    if (m_pElement) m_nType = m_pElement->m_nSectionType;
    updateData(false);
    FillLists(true);
    return true;
}

void CElementSectionDlg::FillLists(bool reRead) {
    updateData(true);
    // A type without a catalogue file, or a file that cannot be read, lists nothing: the
    // previous type's entries must not stay choosable under this type.
    if (reRead && kel::LoadSectionCatalogue(m_nType, m_listWork, m_strComment, this) != 0) {
        m_listWork.Clear();
        m_strComment.clear();
    }
    static const std::string none[3];
    ListCatalogue(m_pElement ? m_pElement->m_strSection : none);
}

void CElementSectionDlg::OnRegister() {
    updateData(true);
    if (EditSectionCatalogue(m_listWork, &m_strComment, m_nType, this) != kel::IDOK) return;
    // The file is written and the sections in use have changed, even if this dialog is
    // cancelled now.
    m_bCatalogueApplied = true;
    FillLists(false);
}

void CElementSectionDlg::onOK() {
    if (!updateData(true)) return;
    // Every choice is tested before any is registered: a refused OK changes nothing.
    for (int end : {2, 0, 1}) {
        const CSteel* s = Chosen(end);
        if (!s || (!s->m_strName.empty() && s->m_strName[0] == '-')) {
            kel::ShowMessage(QString::fromUtf8(kNoSection), kel::MsgButtons::ok,
                             kel::MsgIcon::warning, this);
            m_box[end]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (m_pElement) {
        for (int end : {2, 0, 1}) RegisterSteel(*Chosen(end));
        m_pElement->m_nSectionType = m_nType;
        for (int end : {2, 0, 1}) m_pElement->m_strSection[end] = Chosen(end)->m_strName;
    }
    endDialog(kel::IDOK);
}

void CElementSectionDlg::ApplyMaterialRule(CKelElement& member) {
    for (std::string& name : member.m_strMaterial) {
        if (IsSolidSectionType(member.m_nSectionType)) name.clear();
        else if (name.empty()) name = g_strDefaultMaterial;
    }
}

void CElementSectionDlg::CopyFromTemplate(const CKelElement& tmpl, CKelElement& target) {
    target.m_nSectionType = tmpl.m_nSectionType;
    for (int end = 0; end < 3; ++end) target.m_strSection[end] = tmpl.m_strSection[end];
    ApplyMaterialRule(target);
}
