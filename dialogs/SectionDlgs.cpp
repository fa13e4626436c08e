/*
 * Builds six section catalogue dialogs from one class and a table for each shape. A table lists
 * the fields with their captions, record members and grid places. The constructor turns it into
 * rows, the item functions copy values between rows and record by walking the same list, and
 * buildLayout() places the boxes from it. Name making and recalculation work on a scratch record,
 * so their results reach only the dialog's fields. The file dialog, by contrast, works directly on
 * the editor's records.
 */
#include "dialogs/SectionDlgs.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "dialogs/CatalogueFiles.h"
#include "dialogs/SteelFileDlg.h"
#include "model/SteelTable.h"
#include "platform/qt/DialogRunner.h"
#include "platform/qt/MessageBox.h"

namespace {

using F = SectionField;
constexpr F::Kind kDim = F::dimension;
constexpr F::Kind kProp = F::property;
// This and the next two carry no record member: they stand for the name row, the rounding check
// box and the fb radios, and take no slot in m_values.
const F kName{F::name};
const F kRound{F::round};
const F kFbRule{F::fbRule};

// Both captions belong to the same flag, m_bRound. The H, box and pipe tables use this one, the
// rectangle and circle tables the next.
const char kRoundJis[] = "JIS Z 8401による断面性能値の丸め";
const char kRoundWhole[] = "小数点以下四捨五入する";

// The fields of the H-like layout, shared by the H, box and direct-input dialogs: line 0 the
// dimensions, then An Ix Zx ix Awx Zpx over ib Iy Zy iy Awy Zpy.
const F kH{kDim, "H", "Ｈ", &CSteel::m_dH, nullptr, 0, 0};
// Each entry gives kind, row name, caption, record member, a second member that receives the same
// value (null for none), then line and column in the grid.
const F kB{kDim, "B", "Ｂ", &CSteel::m_dB, nullptr, 0, 1};
const F kAn{kProp, "An", "Ａｎ", &CSteel::m_dAn, nullptr, 1, 0};
const F kIx{kProp, "Ix", "Ｉｘ", &CSteel::m_dIx, nullptr, 1, 1};
const F kZx{kProp, "Zx", "Ｚｘ", &CSteel::m_dZx, nullptr, 1, 2};
// Differs from kIx only in the case of one letter, and so do the row names "ix" and "Ix". They are
// separate fields, so lookups by name must respect case.
const F kix{kProp, "ix", "ｉｘ", &CSteel::m_dix, nullptr, 1, 3};
const F kAwx{kProp, "Awx", "Ａｗｘ", &CSteel::m_dAwx, nullptr, 1, 4};
const F kZpx{kProp, "Zpx", "Ｚｐｘ", &CSteel::m_dZpx, nullptr, 1, 5};
const F kib{kProp, "ib", "ｉｂ", &CSteel::m_dib, nullptr, 2, 0};
const F kIy{kProp, "Iy", "Ｉｙ", &CSteel::m_dIy, nullptr, 2, 1};
const F kZy{kProp, "Zy", "Ｚｙ", &CSteel::m_dZy, nullptr, 2, 2};
const F kiy{kProp, "iy", "ｉｙ", &CSteel::m_diy, nullptr, 2, 3};
const F kAwy{kProp, "Awy", "Ａｗｙ", &CSteel::m_dAwy, nullptr, 2, 4};
const F kZpy{kProp, "Zpy", "Ｚｐｙ", &CSteel::m_dZpy, nullptr, 2, 5};

// The tables list the fields in exchange order.
SectionDialogTable HTable() {
    // The order of this list decides the exchange, line and column the place on screen: r comes
    // before tw here but stands to the right of it, in column 4 against 2.
    return {"CHSectionDlg", "Ｈ形鋼形状の設定", kShapeH, false, &CSteel::CalcHSection, kRoundJis,
            false,
            {kRound, kAn, kAwx, kAwy, kB, kH, kib, kIx, kix, kIy, kiy, kName,
             {kDim, "r", "ｒ", &CSteel::m_dR, nullptr, 0, 4},
             {kDim, "tf", "ｔｆ", &CSteel::m_dTf, nullptr, 0, 3},
             {kDim, "tw", "ｔｗ", &CSteel::m_dTw, nullptr, 0, 2},
             kZpx, kZpy, kZx, kZy}};
}

// No tf and no ib: a box entry keeps what it had there.
SectionDialogTable BoxTable() {
    // The thickness "t" goes into m_dTw alone, with no second member.
    return {"CBoxSectionDlg", "角形鋼管形状の設定", kShapeBox, true, &CSteel::CalcBoxSection,
            kRoundJis, false,
            {kRound, kAn, kAwx, kAwy, kB, kH, kIx, kix, kIy, kiy, kName,
             {kDim, "r", "ｒ", &CSteel::m_dR, nullptr, 0, 3},
             {kDim, "t", "t", &CSteel::m_dTw, nullptr, 0, 2},
             kZpx, kZpy, kZx, kZy}};
}

// A tube is the same about both axes: each value shown once goes into both members.
SectionDialogTable PipeTable() {
    // A diameter of 200 is written to both m_dH and m_dB but shown from m_dH alone. A record in
    // which the two differ is therefore evened out when it is written.
    return {"CPipeSectionDlg", "円形鋼管形状の設定", kShapePipe, true, &CSteel::CalcPipeSection,
            kRoundJis, false,
            {kName,
             {kDim, "D", "Ｄ", &CSteel::m_dH, &CSteel::m_dB, 0, 0},
             {kDim, "t", "ｔ", &CSteel::m_dTw, &CSteel::m_dTf, 0, 1},
             kAn,
             {kProp, "Aw", "Ａｗ", &CSteel::m_dAwx, &CSteel::m_dAwy, 1, 4},
             {kProp, "I", "Ｉ", &CSteel::m_dIx, &CSteel::m_dIy, 1, 1},
             {kProp, "i", "ｉ", &CSteel::m_dix, &CSteel::m_diy, 1, 3},
             {kProp, "Z", "Ｚ", &CSteel::m_dZx, &CSteel::m_dZy, 1, 2},
             {kProp, "Zp", "Ｚｐ", &CSteel::m_dZpx, &CSteel::m_dZpy, 1, 5},
             kRound}};
}

// B before D, Iy and Awy under Ix and Awx.
SectionDialogTable RectTable() {
    // The depth "D" is kept in m_dH, so the record has the same two dimension members as the H
    // shapes.
    return {"CRectSectionDlg", "矩形断面の設定", kShapeRect, true, &CSteel::CalcRectSection,
            kRoundWhole, false,
            {kName,
             {kDim, "B", "Ｂ", &CSteel::m_dB, nullptr, 0, 0},
             {kDim, "D", "Ｄ", &CSteel::m_dH, nullptr, 0, 1},
             kAn,
             {kProp, "Awx", "Ａｗｘ", &CSteel::m_dAwx, nullptr, 1, 2},
             {kProp, "Awy", "Ａｗｙ", &CSteel::m_dAwy, nullptr, 2, 2},
             kIx, kIy, kRound}};
}

SectionDialogTable CircleTable() {
    // As in the tube table, one box feeds both axes: "Awx" also fills m_dAwy and "Ix" also fills
    // m_dIy.
    return {"CCircleSectionDlg", "円形断面の設定", kShapeCircle, true, &CSteel::CalcCircleSection,
            kRoundWhole, false,
            {kName,
             {kDim, "D", "Ｄ", &CSteel::m_dH, &CSteel::m_dB, 0, 0},
             kAn,
             {kProp, "Awx", "Ａｗｘ", &CSteel::m_dAwx, &CSteel::m_dAwy, 1, 2},
             {kProp, "Ix", "Ｉｘ", &CSteel::m_dIx, &CSteel::m_dIy, 1, 1},
             kRound}};
}

// Every value typed in; H, B, tw and tf only inform the shear areas and the checks.
SectionDialogTable DirectTable() {
    // Without a recalculation function the constructor creates neither the "名称作成" nor the "性能再計算"
    // button, and with no rounding row in the list buildLayout() drops that whole line.
    return {"CDirectSectionDlg", "断面性能直接設定", kShapeDirect, true, nullptr, nullptr, true,
            {kName, kAn, kAwx, kAwy, kIx, kIy, kix, kiy, kib, kZx, kZy, kZpx, kZpy, kH, kB,
             {kDim, "tw", "tw", &CSteel::m_dTw, nullptr, 0, 2},
             {kDim, "tf", "ｔｆ", &CSteel::m_dTf, nullptr, 0, 3},
             kFbRule}};
}

// Decides which fields own a slot in m_values. Each loop that counts slots must skip by this same
// test, or values land in the wrong members. In the H table the rounding entry is skipped, so An
// has slot 0; the name is skipped as well, so r has slot 10 although it is the thirteenth entry.
bool IsValueField(const SectionField& f) { return f.kind == kDim || f.kind == kProp; }

}  // namespace

// The base class is initialised before m_table, so the class name and caption are read before the
// table is moved from.
CSectionCatalogueDlg::CSectionCatalogueDlg(QWidget* parent, SectionDialogTable table)
    : CCatalogueDlg<CSteel>(parent, table.className, QString::fromUtf8(table.caption)),
      m_table(std::move(table)) {
    std::size_t count = 0;
    for (const SectionField& f : m_table.fields) count += IsValueField(f) ? 1 : 0;
    // The rows keep references into it: sized once, never grown.
    m_values.assign(count, 0.0);
    // Slots are handed out in table order, the order in which the item functions later count them.
    std::size_t next = 0;
    for (const SectionField& f : m_table.fields) {
        switch (f.kind) {
        case SectionField::dimension:
        case SectionField::property:
            real(f.field, QString::fromUtf8(f.caption), m_values[next++]);
            break;
        case SectionField::name:
            addNameField();
            break;
        case SectionField::round:
            check("round", QString::fromUtf8(m_table.roundCaption), m_bRound);
            break;
        case SectionField::fbRule:
            radios("fbRule", QString(),
                   {QStringLiteral("fb=ft"), QStringLiteral("fb=max(fb1,fb2)"),
                    QStringLiteral("fb=fb2")},
                   m_nFb, true);
            break;
        }
    }
    // buildLayout() finds these two buttons by their object names and takes the presence of the
    // first as the sign that the second and the rounding row exist too.
    if (m_table.recalc) {
        addButton(QStringLiteral("btnMakeName"), QStringLiteral("名称作成"), [this] { OnMakeName(); });
        addButton(QStringLiteral("btnRecalc"), QStringLiteral("性能再計算"), [this] { OnRecalc(); });
    }
    addListButtons();
    addButton(QStringLiteral("btnFile"), QStringLiteral("ファイル"), [this] { OnFile(); });
    m_unit = unitLabel(kel::UnitLabel::length, QStringLiteral("dimensionUnit"));
}

// Matches the row name exactly, case included. An unknown name gives 0.0, which cannot be told
// from a field that holds zero.
double CSectionCatalogueDlg::Value(const char* field) const {
    std::size_t i = 0;
    for (const SectionField& f : m_table.fields) {
        if (!IsValueField(f)) continue;
        if (std::strcmp(f.field, field) == 0) return m_values[i];
        ++i;
    }
    return 0.0;
}

void CSectionCatalogueDlg::WriteItem(CSteel& r) {
    // When the table does not write the shape, the record keeps the shape byte it already had.
    if (m_table.writesShape) r.m_byInfo[0] = m_table.shape;
    // Only a table with the fb radios has this row. For the others row() gives null and the
    // record's second info byte stays as it was, although ShowValues() reads it into m_nFb for
    // every shape.
    if (row(QStringLiteral("fbRule")) && m_nFb >= 0) r.m_byInfo[1] = static_cast<std::uint8_t>(m_nFb);
    r.m_strName = m_strName;
    std::size_t i = 0;
    for (const SectionField& f : m_table.fields) {
        if (!IsValueField(f)) continue;
        r.*f.member = m_values[i];
        // Keeps the second member equal to the first; ShowValues() never reads it.
        if (f.mirror) r.*f.mirror = m_values[i];
        ++i;
    }
}

void CSectionCatalogueDlg::ShowValues(const CSteel& r) {
    std::size_t i = 0;
    for (const SectionField& f : m_table.fields)
        if (IsValueField(f)) m_values[i++] = r.*f.member;
    m_nFb = r.m_byInfo[1];
}

void CSectionCatalogueDlg::ClearValues() {
    std::fill(m_values.begin(), m_values.end(), 0.0);
    m_nFb = 0;
}

// Fills a scratch record from the fields as typed, and returns false when they cannot be read. The
// shape is set even where the table does not write it, because a fresh record has no earlier shape
// to keep.
bool CSectionCatalogueDlg::ReadShape(CSteel& r) {
    if (!updateData(true)) return false;
    WriteItem(r);
    r.m_byInfo[0] = m_table.shape;
    return true;
}

void CSectionCatalogueDlg::OnMakeName() {
    CSteel scratch;
    if (!ReadShape(scratch)) return;
    scratch.MakeName();
    // Only the name is taken over from the scratch record. It appears in the name field, where the
    // user can still change it.
    m_strName = scratch.m_strName;
    updateData(false);
}

void CSectionCatalogueDlg::OnRecalc() {
    if (!m_table.recalc) return;
    CSteel scratch;
    if (!ReadShape(scratch)) return;
    (scratch.*m_table.recalc)(m_bRound);
    std::size_t i = 0;
    for (const SectionField& f : m_table.fields) {
        if (!IsValueField(f)) continue;
        // Dimensions stay as typed and only properties are replaced. For a tube D and t remain,
        // while An, Aw, I, i, Z and Zp take the new values. Results for members without a field in
        // the table are dropped with the scratch record. The slot index advances for dimensions
        // too, so it keeps matching m_values.
        if (f.kind == SectionField::property) m_values[i] = scratch.*f.member;
        ++i;
    }
    updateData(false);
}

void CSectionCatalogueDlg::OnFile() {
    CSteelFileDlg dlg(this);
    // The file dialog gets the editor's own records, not a copy, which is why the editor has to
    // reload after OK. The folder is only handed in; file name and comment are also taken back.
    dlg.m_pList = &m_editor->records();
    dlg.m_strFolder = m_strFolder;
    dlg.m_strFileName = m_strFileName;
    dlg.m_strComment = m_strComment;
    if (kel::RunDialog(dlg) != kel::IDOK) return;
    // The list may hold other records now; the name and comment count even when it does not.
    m_editor->reload();
    m_strFileName = dlg.m_strFileName;
    m_strComment = dlg.m_strComment;
}

// Two checks come before the base class may finish: the fields must be readable, and the file name
// must be a bare one. Either failure returns early and leaves the dialog open.
void CSectionCatalogueDlg::onOK() {
    if (!updateData(true)) return;
    if (!kel::IsBareFileName(m_strFileName)) {
        kel::ShowMessage(QString::fromUtf8(kel::kEnterFileName), kel::MsgButtons::ok,
                         kel::MsgIcon::warning, this);
        return;
    }
    CCatalogueDlg<CSteel>::onOK();
}

void CSectionCatalogueDlg::buildLayout() {
    std::vector<QWidget*> tabs;
    kel::FieldRow* name = row(QStringLiteral("name"));
    auto* nameLine = new QHBoxLayout;
    nameLine->addWidget(name->caption());
    nameLine->addWidget(name->control(), 1);
    tabs.push_back(name->control());
    // Null for the direct-input table; tested again further down before the recalculation line is
    // built.
    QPushButton* makeName = findChild<QPushButton*>(QStringLiteral("btnMakeName"));
    if (makeName) {
        nameLine->addWidget(makeName);
        tabs.push_back(makeName);
    }

    // Each caption over its box; the "mm" label closes the dimension line.
    auto* grid = new QGridLayout;
    int lastDimColumn = 0;
    int lastColumn = 0;
    std::vector<std::pair<int, QWidget*>> boxes;  // (place, box), for the tab order
    for (const SectionField& f : m_table.fields) {
        if (!IsValueField(f)) continue;
        kel::FieldRow* r = row(QString::fromLatin1(f.field));
        grid->addWidget(r->caption(), 2 * f.line, f.column, Qt::AlignBottom);
        grid->addWidget(r->control(), 2 * f.line + 1, f.column);
        if (f.line == 0) lastDimColumn = std::max(lastDimColumn, f.column);
        lastColumn = std::max(lastColumn, f.column);
        // The key sorts by line first and then by column, as long as columns stay below 100: tw of
        // the H table gets 2 and Awy gets 204. The sort is needed because the table runs in
        // exchange order, which is not the order on screen.
        boxes.emplace_back(f.line * 100 + f.column, r->control());
    }
    std::sort(boxes.begin(), boxes.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& place : boxes) tabs.push_back(place.second);
    grid->addWidget(m_unit, 1, lastDimColumn + 1);
    if (m_table.legend) {
        auto* legend = new QLabel(QStringLiteral("A = cm2\nI  = cm4\nZ = cm3\ni  = cm"), this);
        legend->setObjectName(QStringLiteral("legend"));
        // Rows 2 to 5 are the two property lines with their captions, so the legend is centred
        // beside both.
        grid->addWidget(legend, 2, lastColumn + 1, 4, 1, Qt::AlignVCenter);
    }

    auto* fields = new QVBoxLayout;
    fields->addLayout(nameLine);
    fields->addLayout(grid);
    if (kel::FieldRow* fb = row(QStringLiteral("fbRule"))) {
        // The stretch pushes the radios to the left. The cast gives null if their container has
        // another kind of layout, and then they stay as they are.
        if (auto* line = qobject_cast<QBoxLayout*>(fb->control()->layout())) line->addStretch(1);
        fields->addWidget(fb->control());
        for (QAbstractButton* b : fb->buttons()->buttons()) tabs.push_back(b);
    }
    if (makeName) {
        auto* recalcLine = new QHBoxLayout;
        QPushButton* recalc = findChild<QPushButton*>(QStringLiteral("btnRecalc"));
        QWidget* round = row(QStringLiteral("round"))->control();
        recalcLine->addWidget(recalc);
        recalcLine->addWidget(round);
        recalcLine->addStretch(1);
        fields->addLayout(recalcLine);
        tabs.push_back(recalc);
        tabs.push_back(round);
    }
    fields->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addLayout(listColumn(QStringLiteral("H-900x300x16.0x28")));
    top->addSpacing(8);
    top->addLayout(fields, 1);
    QPushButton* file = findChild<QPushButton*>(QStringLiteral("btnFile"));
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top, 1);
    outer->addLayout(buttonLine({file}));
    outer->setSizeConstraint(QLayout::SetFixedSize);
    // Must come after every box and button has been added to the list, since the list is the tab
    // order: name, values by place, fb radios, then recalculation and rounding.
    chainTabs(tabs, {file});
}

CHSectionDlg::CHSectionDlg(QWidget* parent) : CSectionCatalogueDlg(parent, HTable()) {}
CBoxSectionDlg::CBoxSectionDlg(QWidget* parent) : CSectionCatalogueDlg(parent, BoxTable()) {}
CPipeSectionDlg::CPipeSectionDlg(QWidget* parent) : CSectionCatalogueDlg(parent, PipeTable()) {}
CRectSectionDlg::CRectSectionDlg(QWidget* parent) : CSectionCatalogueDlg(parent, RectTable()) {}
CCircleSectionDlg::CCircleSectionDlg(QWidget* parent)
    : CSectionCatalogueDlg(parent, CircleTable()) {}
CDirectSectionDlg::CDirectSectionDlg(QWidget* parent)
    : CSectionCatalogueDlg(parent, DirectTable()) {}

// Types 0 and 1 share the H dialog and 2 to 4 the box dialog; 5 to 8 have one each. Any other type
// gives null, which the caller must test for. The returned pointer owns the dialog, and a Qt
// parent also deletes its children, so it has to be released before the parent is destroyed.
std::unique_ptr<CSectionCatalogueDlg> MakeSectionCatalogueDlg(int type, QWidget* parent) {
    switch (type) {
    case 0:
    case 1: return std::make_unique<CHSectionDlg>(parent);
    case 2:
    case 3:
    case 4: return std::make_unique<CBoxSectionDlg>(parent);
    case 5: return std::make_unique<CPipeSectionDlg>(parent);
    case 6: return std::make_unique<CRectSectionDlg>(parent);
    case 7: return std::make_unique<CCircleSectionDlg>(parent);
    case 8: return std::make_unique<CDirectSectionDlg>(parent);
    default: return nullptr;
    }
}
