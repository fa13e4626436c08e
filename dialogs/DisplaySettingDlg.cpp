/*
 * One table, kBoxes, drives the whole dialog: the constructor makes a check box per entry, load
 * and store move the states between the document's switches and m_bBox, and buildLayout places the
 * boxes by column and group. Several boxes may share one byte, each owning a bit of it, while
 * others own a whole switch. Entry i of the table belongs to m_bBox[i] throughout, so a new box
 * needs only a table entry and a matching kBoxCount.
 */
#include "dialogs/DisplaySettingDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

#include "app/KelDoc.h"

namespace {

using Switch = unsigned char CKelDoc::*;

// The name finds the row again in buildLayout and has to be unique, unlike the caption: "軸力"
// stands in two groups. Boxes with the same group caption share one frame.
struct Box {
    const char* name;
    const char* caption;  // UTF-8
    const char* group;    // "" for none
    int column;
    // A pointer to member, so the table can name a switch before there is a document to read it
    // from.
    Switch field;
    unsigned char bit;    // 0: the whole switch
};

// In the order of the columns, top to bottom; this is also the tab order.
const Box kBoxes[CDisplaySettingDlg::kBoxCount] = {
    {"figureDisp", "変位図", "", 0, &CKelDoc::m_byFigure, 1},
    {"figureStress", "応力図", "", 0, &CKelDoc::m_byFigure, 2},
    {"figureJointLoad", "節点荷重図", "", 0, &CKelDoc::m_byFigure, 4},
    {"figureElmtLoad", "部材荷重図", "", 0, &CKelDoc::m_byFigure, 8},
    {"dispX", "水平変位", "変位値", 0, &CKelDoc::m_byDispValue, 1},
    {"dispY", "鉛直変位", "変位値", 0, &CKelDoc::m_byDispValue, 2},
    {"dispM", "回転変位", "変位値", 0, &CKelDoc::m_byDispValue, 4},
    {"stressM", "ﾓｰﾒﾝﾄ", "応力値", 0, &CKelDoc::m_byStressValue, 1},
    {"stressQ", "せん断力", "応力値", 0, &CKelDoc::m_byStressValue, 2},
    {"stressN", "軸力", "応力値", 0, &CKelDoc::m_byStressValue, 4},
    {"jointLoadX", "水平荷重", "節点荷重値", 1, &CKelDoc::m_byJointLoadValue, 1},
    {"jointLoadY", "鉛直荷重", "節点荷重値", 1, &CKelDoc::m_byJointLoadValue, 2},
    {"jointLoadM", "回転荷重", "節点荷重値", 1, &CKelDoc::m_byJointLoadValue, 4},
    {"elmtLoadM", "ﾓｰﾒﾝﾄ", "部材荷重値", 1, &CKelDoc::m_byElmtLoadValue, 1},
    {"elmtLoadQ", "せん断力", "部材荷重値", 1, &CKelDoc::m_byElmtLoadValue, 2},
    {"elmtLoadN", "軸力", "部材荷重値", 1, &CKelDoc::m_byElmtLoadValue, 4},
    {"jointNumbers", "節点番号", "", 1, &CKelDoc::m_byNumbers, 1},
    {"memberNumbers", "部材番号", "", 1, &CKelDoc::m_byNumbers, 2},
    {"dirMark", "部材方向記号", "", 1, &CKelDoc::m_bDirMark, 0},
    {"mainLine", "基準線", "", 2, &CKelDoc::m_bMainLine, 0},
    {"subLine", "補助線", "", 2, &CKelDoc::m_bSubLine, 0},
    {"grid", "グリッド", "", 2, &CKelDoc::m_bGrid, 0},
    {"support", "節点支持状態", "", 2, &CKelDoc::m_bShowSupport, 0},
    {"coord", "節点座標", "", 2, &CKelDoc::m_bShowCoord, 0},
    {"axialColour", "圧縮･引張･無視部材の色分け", "", 2, &CKelDoc::m_bAxialColour, 0},
    {"safety", "部材安全率", "", 2, &CKelDoc::m_bShowSafety, 0},
    {"defAngle", "部材変形角", "", 2, &CKelDoc::m_bShowDefAngle, 0},
    {"section", "断面", "応力解析用部材性能", 3, &CKelDoc::m_bShowSection, 0},
    {"endCond", "端部状態", "応力解析用部材性能", 3, &CKelDoc::m_bShowEndCond, 0},
    {"rigid", "剛域", "応力解析用部材性能", 3, &CKelDoc::m_bShowRigid, 0},
    {"matConst", "材料定数", "応力解析用部材性能", 3, &CKelDoc::m_bShowMatConst, 0},
    {"stiffRatio", "剛性割増", "応力解析用部材性能", 3, &CKelDoc::m_bShowStiffRatio, 0},
    {"kind", "種別", "断面算定用部材性能", 3, &CKelDoc::m_bShowKind, 0},
    {"material", "材質", "断面算定用部材性能", 3, &CKelDoc::m_bShowMaterial, 0},
    {"lb", "曲げ座屈", "断面算定用部材性能", 3, &CKelDoc::m_bShowLb, 0},
    {"lk", "圧縮座屈", "断面算定用部材性能", 3, &CKelDoc::m_bShowLk, 0},
    {"momentFactor", "ﾓｰﾒﾝﾄ修正係数", "断面算定用部材性能", 3, &CKelDoc::m_bShowC, 0},
    // These two edit the switches that have no other box.
    {"increase", "応力割増", "断面算定用部材性能", 3, &CKelDoc::m_bShowIncrease, 0},
    {"loss", "断面欠損", "断面算定用部材性能", 3, &CKelDoc::m_bShowLoss, 0},
};

// Must stay above the highest column number in kBoxes, which indexes an array of this size.
constexpr int kColumns = 4;

// The reference lines and the grid are told by the switch they edit, so reordering the table does
// no harm.
bool KeptByAllOff(const Box& b) {
    return b.field == &CKelDoc::m_bMainLine || b.field == &CKelDoc::m_bSubLine ||
           b.field == &CKelDoc::m_bGrid;
}

}  // namespace

CDisplaySettingDlg::CDisplaySettingDlg(QWidget* parent)
    : FieldTableDialog(parent, "CDisplaySettingDlg", QStringLiteral("表示設定")) {
    for (int i = 0; i < kBoxCount; ++i) {
        const Box& b = kBoxes[i];
        // The lambdas may hold b by reference because it is an element of the static table, not a
        // local copy.
        auto& row = check(b.name, QString::fromUtf8(b.caption), m_bBox[i])
                        .from([this, &b] {
                            const unsigned char v = m_pDoc->*b.field;
                            // With the switch at 5, the box of bit 4 reads 1 and the box of bit 2
                            // reads 0. A whole switch counts as on for any value but 0.
                            return b.bit ? int((v & b.bit) != 0) : int(v != 0);
                        })
                        .to([this, &b](int on) {
                            // An unchecked bit box writes nothing and relies on store having
                            // cleared the byte beforehand. With only the boxes of bits 1 and 8
                            // checked, the switch grows from 0 to 1 and then to 9.
                            unsigned char& v = m_pDoc->*b.field;
                            if (!b.bit) v = on ? 1 : 0;
                            else if (on) v = static_cast<unsigned char>(v | b.bit);
                        });
        if (*b.group) row.group(QString::fromUtf8(b.group));
    }
    addButton(QStringLiteral("btnAllOff"), QStringLiteral("全OFF"), [this] { OnAllOff(); });
}

void CDisplaySettingDlg::load() {
    // The row lambdas dereference m_pDoc, so they must not run without a document.
    if (m_pDoc) FieldTableDialog::load();
}

void CDisplaySettingDlg::store() {
    if (!m_pDoc) return;
    // A switch of bits is made anew from its boxes: bits without a box become 0.
    for (const Box& b : kBoxes)
        if (b.bit) m_pDoc->*b.field = 0;
    // Only after the loop above has cleared every shared byte: clearing one between two of its
    // boxes would lose the bit set first.
    FieldTableDialog::store();
}

void CDisplaySettingDlg::OnAllOff() {
    // Reads the boxes first, so that changes just made to the three kept switches survive when the
    // values are shown again.
    updateData(true);
    for (int i = 0; i < kBoxCount; ++i)
        if (!KeptByAllOff(kBoxes[i])) m_bBox[i] = 0;
    updateData(false);
}

void CDisplaySettingDlg::buildLayout() {
    QVBoxLayout* columns[kColumns];
    auto* grid = new QHBoxLayout;
    for (QVBoxLayout*& c : columns) {
        c = new QVBoxLayout;
        grid->addLayout(c);
    }
    std::map<QString, QVBoxLayout*> groups;
    for (const Box& b : kBoxes) {
        QWidget* box = row(QString::fromLatin1(b.name))->control();
        if (!*b.group) {
            columns[b.column]->addWidget(box);
            continue;
        }
        const QString caption = QString::fromUtf8(b.group);
        // A reference into the map: the first box of a group finds null here, and the layout
        // assigned below is stored for the boxes that follow. So "dispX" creates the frame "変位値",
        // and "dispY" and "dispM" join it.
        QVBoxLayout*& inner = groups[caption];
        if (!inner) {
            auto* frame = new QGroupBox(caption, this);
            inner = new QVBoxLayout(frame);
            // The frame goes into the column of the group's first box; the column of later boxes
            // in the group is not looked at.
            columns[b.column]->addWidget(frame);
        }
        inner->addWidget(box);
    }
    // The columns differ in length; the stretch at the foot keeps their boxes packed at the top.
    for (QVBoxLayout* c : columns) c->addStretch(1);
    auto* buttons = new QHBoxLayout;
    // The front entry is "全OFF", the one button the constructor adds.
    buttons->addWidget(extraButtons().front());
    buttons->addStretch(1);
    buttons->addWidget(okButton());
    buttons->addWidget(cancelButton());
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);
}
