/*
 * Binds each row of the dialog to a member variable and to a getter and setter on the model or on
 * the initial member properties, then lays the rows out in two columns. Values pass from the model
 * to the members to the controls, and back again on acceptance. A click on a section type or
 * output format first reads the controls back, then refreshes what depends on it: the section
 * list, or the boxes that are enabled. When that read-back is refused, only the choices are shown
 * again from the members, so typed text survives for correction. The material and section lists
 * start empty and are filled from catalogues when the dialog opens.
 */
#include "dialogs/BasicConditionDlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "model/SteelTable.h"
#include "platform/qt/QtText.h"

namespace {

// The section types in code order, and where each stands in the three columns of radios.
const char* const kTypes[9] = {"強軸H形鋼", "弱軸Ｈ形鋼", "角鋼管JIS", "角鋼管BCR", "角鋼管BCP",
                               "円形鋼管",  "矩形断面",  "円形断面",  "直接入力"};
// Each pair is row, then column: type 5 stands at {2, 0}, under the two H sections. The index is
// also the button id, the stored section type and the index of the catalogue file, so the order of
// both tables must hold.
const int kTypeCell[9][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}, {0, 2}, {1, 2}, {2, 2}};

QString U(const char* s) { return QString::fromUtf8(s); }

// Adding items to an empty combo box makes Qt select the first one. Resetting to -1 keeps that
// entry from passing for a choice; the caller selects the wanted name afterwards.
void FillNames(QComboBox* box, const QStringList& names) {
    const QSignalBlocker block(box);
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(-1);
}

}  // namespace

// The getters and setters look up g_pControl when they run, not here, so the dialog can be
// constructed without a model. They do not check it for null themselves; load() and store() do
// that for all of them.
CBasicConditionDlg::CBasicConditionDlg(QWidget* parent)
    : FieldTableDialog(parent, "CBasicConditionDlg", QStringLiteral("基本条件")) {
    integer("areaX", QStringLiteral("X"), m_nAreaX)
        .range(100, 999999)
        .from([] { return g_pControl->m_sizeArea.cx; })
        .to([](int v) { g_pControl->m_sizeArea.cx = v; });
    integer("areaY", QStringLiteral("Y"), m_nAreaY)
        .range(100, 999999)
        .from([] { return g_pControl->m_sizeArea.cy; })
        .to([](int v) { g_pControl->m_sizeArea.cy = v; });
    integer("originX", QStringLiteral("X"), m_nOriginX)
        .range(0, 999999)
        .from([] { return g_pControl->m_sizeOrigin.cx; })
        .to([](int v) { g_pControl->m_sizeOrigin.cx = v; });
    integer("originY", QStringLiteral("Y"), m_nOriginY)
        .range(0, 999999)
        .from([] { return g_pControl->m_sizeOrigin.cy; })
        .to([](int v) { g_pControl->m_sizeOrigin.cy = v; });
    // The value is the n of 1/n, so it starts at 1: zero would be no scale.
    integer("scale", QStringLiteral("1/"), m_nScale)
        .range(1, 1000)
        .from([] { return g_pControl->m_nScale; })
        .to([](int v) { g_pControl->m_nScale = v; });
    // A pitch of 0 or a fraction of a millimetre would stall the snapping and the grid drawing.
    real("gridPitch", QStringLiteral("グリッド間隔 (mm)"), m_dGridPitch)
        .range(1.0, 999999.0)
        .from([] { return g_pControl->m_dGridPitch; })
        .to([](double v) { g_pControl->m_dGridPitch = v; });
    real("dispSize", QStringLiteral("最大変位の表示寸法 (mm)"), m_dDispSize)
        .from([] { return g_pControl->m_dDispSize; })
        .to([](double v) { g_pControl->m_dDispSize = v; });
    real("momentSize", QStringLiteral("最大ﾓｰﾒﾝﾄの表示寸法 (mm)"), m_dMomentSize)
        .from([] { return g_pControl->m_dMomentSize; })
        .to([](double v) { g_pControl->m_dMomentSize = v; });
    real("abnormalDisp", QStringLiteral("異常変位値 (mm)"), m_dAbnormalDisp)
        .range(0.0, 9999.0)
        .from([] { return g_pControl->m_dAbnormalDisp; })
        .to([](double v) { g_pControl->m_dAbnormalDisp = v; });
    check("ignoreShear", QStringLiteral("せん断変形を無視する"), m_bIgnoreShear)
        .from([] { return g_pControl->m_bIgnoreShear; })
        .to([](int v) { g_pControl->m_bIgnoreShear = v; });
    real("deflFactorRC", QStringLiteral("矩形、円形断面の変形増大係数"), m_dDeflFactorRC)
        .from([] { return g_pControl->m_dDeflFactorRC; })
        .to([](double v) { g_pControl->m_dDeflFactorRC = v; });
    real("deflFactorSteel", QStringLiteral("鋼材の変形増大係数"), m_dDeflFactorSteel)
        .from([] { return g_pControl->m_dDeflFactorSteel; })
        .to([](double v) { g_pControl->m_dDeflFactorSteel = v; });

    // The position in each list is the value stored: format 0 is exponential and 1 is decimal
    // point, the one ApplyEnables() tests for. The lengths, 0 for m, 1 for cm and 2 for mm, serve
    // both the displacement and the moment unit.
    const QStringList formats = {QStringLiteral("指数形式"), QStringLiteral("小数点形式")};
    const QStringList lengths = {QStringLiteral("ｍ"), QStringLiteral("ｃｍ"), QStringLiteral("ｍｍ")};
    radios("dispFormat", QString(), formats, m_nDispFormat, true)
        .from([] { return g_pControl->m_nDispFormat; })
        .to([](int v) { g_pControl->m_nDispFormat = v; });
    integer("dispDecimals", QStringLiteral("小数点以下の桁数"), m_nDispDecimals)
        .range(0, 8)
        .from([] { return g_pControl->m_nDispDecimals; })
        .to([](int v) { g_pControl->m_nDispDecimals = v; });
    radios("dispUnit", QString(), lengths, m_nDispUnit, true)
        .from([] { return g_pControl->m_nDispUnit; })
        .to([](int v) { g_pControl->m_nDispUnit = v; });
    radios("stressFormat", QString(), formats, m_nStressFormat, true)
        .from([] { return g_pControl->m_nStressFormat; })
        .to([](int v) { g_pControl->m_nStressFormat = v; });
    integer("stressDecimals", QStringLiteral("小数点以下の桁数"), m_nStressDecimals)
        .range(0, 8)
        .from([] { return g_pControl->m_nStressDecimals; })
        .to([](int v) { g_pControl->m_nStressDecimals = v; });
    radios("forceUnit", QString(), {QStringLiteral("kN(t)"), QStringLiteral("N(kg)")}, m_nForceUnit,
           true)
        .from([] { return g_pControl->m_nForceUnit; })
        .to([](int v) { g_pControl->m_nForceUnit = v; });
    radios("momentUnit", QString(), lengths, m_nMomentUnit, true)
        .from([] { return g_pControl->m_nMomentUnit; })
        .to([](int v) { g_pControl->m_nMomentUnit = v; });

    QStringList types;
    for (const char* t : kTypes) types << U(t);
    // This row and the next two work on program-wide variables rather than the model, yet they too
    // are skipped when there is no model, since load() and store() guard the whole table.
    radios("sectionType", QString(), types, m_nSectionType)
        .from([] { return g_nDefaultSectionType; })
        .to([](int v) { g_nDefaultSectionType = v; });
    // No choices are given yet, because the names depend on the section type, which is known only
    // after loading.
    dropDownText("section", QStringLiteral("断面"), {}, m_strSection)
        .from([] { return g_strDefaultSection; })
        .to([](const std::string& v) { g_strDefaultSection = v; });
    dropDownText("material", QStringLiteral("材質"), {}, m_strMaterial)
        .from([] { return g_strDefaultMaterial; })
        .to([](const std::string& v) { g_strDefaultMaterial = v; });
    // A width fixed at 20 characters keeps the dialog from changing size with the longest name of
    // whichever catalogue is loaded.
    for (const char* name : {"section", "material"}) {
        auto* box = controlAs<QComboBox>(QString::fromLatin1(name));
        box->setMinimumContentsLength(20);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }

    // Lists all 22 rows by key, in an order that differs from their declaration. The keys must
    // match those given above.
    setExchangeOrder({"originX", "originY", "scale", "areaX", "areaY", "abnormalDisp",
                      "ignoreShear", "gridPitch", "dispSize", "momentSize", "material", "section",
                      "dispDecimals", "stressDecimals", "dispFormat", "dispUnit", "stressFormat",
                      "forceUnit", "momentUnit", "sectionType", "deflFactorRC",
                      "deflFactorSteel"});

    // Only a type change needs another catalogue. Of the other radio groups just the two formats
    // affect what is enabled, so the unit groups need no handler.
    for (QAbstractButton* b : row(QStringLiteral("sectionType"))->buttons()->buttons())
        onUser(b, &QAbstractButton::clicked, [this] { FillSectionList(); });
    for (const char* name : {"dispFormat", "stressFormat"})
        for (QAbstractButton* b : row(QString::fromLatin1(name))->buttons()->buttons())
            onUser(b, &QAbstractButton::clicked, [this] { UpdateEnables(); });
}

// Without a model the getters would dereference null; the members then keep their initial values,
// -1 for the radio groups.
void CBasicConditionDlg::load() {
    if (g_pControl) FieldTableDialog::load();
}

// Without a model nothing is written, the initial member properties included.
void CBasicConditionDlg::store() {
    if (g_pControl) FieldTableDialog::store();
}

// The base call comes first because the section type it brings in decides which catalogue is read.
// Filling a list clears its selection, so the stored names are selected again afterwards, and the
// enables come last, from the final values.
bool CBasicConditionDlg::initDialog() {
    FieldTableDialog::initDialog();
    // The fields were just shown from the model: nothing to read back yet, so that a stored
    // value out of range is refused on OK rather than before the dialog is seen.
    LoadSectionNames();
    m_strSection = g_strDefaultSection;
    ShowChoices();
    FillMaterialList();
    ApplyEnables();
    return true;
}

// The base transfers the fields first, then the two names are corrected. This applies only to a
// read-back that succeeded: when showing, or after a refusal, the members stay untouched.
void CBasicConditionDlg::exchange(kel::Exchange& dx) {
    FieldTableDialog::exchange(dx);
    // A list with nothing selected reads back as an empty name, as it shows.
    if (dx.saving() && !dx.failed()) {
        if (controlAs<QComboBox>(QStringLiteral("section"))->currentIndex() < 0)
            m_strSection.clear();
        if (controlAs<QComboBox>(QStringLiteral("material"))->currentIndex() < 0)
            m_strMaterial.clear();
    }
}

void CBasicConditionDlg::FillSectionList() {
    // Brings the clicked type into m_nSectionType before the catalogue is chosen: a click on
    // button 3 makes LoadSectionNames() open table file 3. It also saves the typed values, which
    // updateData(false) then writes back.
    const bool read = updateData(true);
    LoadSectionNames();
    // The stored initial section, not the one chosen before the type changed.
    m_strSection = g_strDefaultSection;
    // After a refusal a full refresh would overwrite the text the user has yet to correct, so only
    // the choices are shown again.
    if (read) updateData(false);
    else ShowChoices();
    ApplyEnables();
}

void CBasicConditionDlg::LoadSectionNames() {
    QStringList names;
    // The type is -1 while no button is marked, and it indexes the nine table files, so it is
    // checked first. The list is then still cleared, not left with the names of another type.
    if (g_pControl && m_nSectionType >= 0 && m_nSectionType < 9) {
        kel::OwnedList<CSteel> catalogue;
        std::string comment;
        // The catalogue lives only for this call; the list keeps converted copies of the names,
        // which the tables hold in code page 932.
        const std::string path = kel::ProgramFilePath(g_pControl->m_strProgramDir,
                                                      g_pControl->m_strTableFile[m_nSectionType]);
        // A catalogue that cannot be read leaves the list empty.
        if (LoadSteelTable(path, catalogue, comment) == 0)
            for (const CSteel* s : catalogue) names << kel::FromCp932(s->m_strName);
    }
    Lockout lock(*this);
    FillNames(controlAs<QComboBox>(QStringLiteral("section")), names);
}

// Unlike LoadSectionNames() this also selects an entry. It takes the stored initial material, so
// calling it again later would drop a choice not yet stored.
void CBasicConditionDlg::FillMaterialList() {
    QStringList names;
    if (g_pControl) {
        kel::OwnedList<CSteelRaw> catalogue;
        if (LoadSteelRawTable(catalogue) == 0)
            for (const CSteelRaw* r : catalogue) names << kel::FromCp932(r->m_strName);
    }
    {
        // The inner block ends this lockout before the next one below begins.
        Lockout lock(*this);
        FillNames(controlAs<QComboBox>(QStringLiteral("material")), names);
    }
    m_strMaterial = g_strDefaultMaterial;
    Lockout lock(*this);
    // False means showing: the value goes from the member into the control.
    kel::Exchange dx(*this, false);
    dx.dropDownText(controlAs<QComboBox>(QStringLiteral("material")), m_strMaterial);
}

// Reads the clicked format into its member, since ApplyEnables() looks at the members and not at
// the buttons. If the read-back is refused, the buttons are set back to the members, so that marks
// and enabled boxes still agree.
void CBasicConditionDlg::UpdateEnables() {
    if (updateData(true)) updateData(false);
    else ShowChoices();
    ApplyEnables();
}

// Covers the six radio groups and the section list. Numeric boxes are left out on purpose of
// keeping their text, and the material selection is not touched.
void CBasicConditionDlg::ShowChoices() {
    Lockout lock(*this);
    kel::Exchange dx(*this, false);
    const std::pair<const char*, int*> groups[] = {
        {"dispFormat", &m_nDispFormat},     {"dispUnit", &m_nDispUnit},
        {"stressFormat", &m_nStressFormat}, {"forceUnit", &m_nForceUnit},
        {"momentUnit", &m_nMomentUnit},     {"sectionType", &m_nSectionType}};
    for (auto [name, value] : groups) dx.radio(row(QString::fromLatin1(name))->buttons(), *value);
    dx.dropDownText(controlAs<QComboBox>(QStringLiteral("section")), m_strSection);
}

// Types 6 and 7 are the rectangle and the circle of kTypes, and format 1 is decimal point. With a
// format of -1 its decimals box is off. The members must be up to date before the call.
void CBasicConditionDlg::ApplyEnables() {
    controlAs<QComboBox>(QStringLiteral("material"))
        ->setEnabled(m_nSectionType != 6 && m_nSectionType != 7);
    controlAs<QLineEdit>(QStringLiteral("dispDecimals"))->setEnabled(m_nDispFormat == 1);
    controlAs<QLineEdit>(QStringLiteral("stressDecimals"))->setEnabled(m_nStressFormat == 1);
}

// Only places controls: the rows themselves exist since the constructor, and the keys used here
// must be theirs.
void CBasicConditionDlg::buildLayout() {
    auto caption = [this](const char* name) { return row(QString::fromLatin1(name))->caption(); };
    auto control = [this](const char* name) { return row(QString::fromLatin1(name))->control(); };

    // Left: the sheet, the drawing and the analysis.
    auto* left = new QGridLayout;
    int line = 0;
    // Columns: caption, "X" or "1/", value, "Y", value.
    auto pair = [&](const char* heading, const char* x, const char* y) {
        left->addWidget(new QLabel(U(heading), this), line, 0);
        left->addWidget(caption(x), line, 1);
        left->addWidget(control(x), line, 2);
        if (y) {
            left->addWidget(caption(y), line, 3);
            left->addWidget(control(y), line, 4);
        }
        ++line;
    };
    // Shares the line counter with pair(), and the value goes to column 2 so that it lines up with
    // the X values.
    auto single = [&](const char* name) {
        left->addWidget(caption(name), line, 0);
        left->addWidget(control(name), line++, 2);
    };
    pair("設計範囲 (mm)", "areaX", "areaY");
    pair("原点座標 (mm)", "originX", "originY");
    pair("縮尺 (1/n)", "scale", nullptr);
    for (const char* name : {"gridPitch", "dispSize", "momentSize", "abnormalDisp"}) single(name);
    // Spans all five columns, as the check box brings its own text.
    left->addWidget(control("ignoreShear"), line++, 0, 1, 5);
    for (const char* name : {"deflFactorRC", "deflFactorSteel"}) single(name);
    left->setColumnMinimumWidth(3, 16);
    // By now line is 10, one past the last row used (0 to 9), so spare height gathers below the
    // fields instead of spreading them apart.
    left->setRowStretch(line, 1);

    // Right: the output formats and the properties of new members.
    auto format = [&](const QString& title, std::initializer_list<const char*> rows) {
        auto* box = new QGroupBox(title, this);
        auto* g = new QGridLayout(box);
        int r = 0;
        for (const char* name : rows) {
            // A row without a caption widget, as tested here, gets both columns; the others put
            // the caption in column 0 and the control beside it.
            if (kel::FieldRow* f = row(QString::fromLatin1(name)); f->caption()) {
                g->addWidget(f->caption(), r, 0);
                g->addWidget(f->control(), r++, 1, Qt::AlignLeft);
            } else {
                g->addWidget(f->control(), r++, 0, 1, 2);
            }
        }
        return box;
    };
    auto* right = new QVBoxLayout;
    right->addWidget(format(QStringLiteral("変位出力書式"), {"dispFormat", "dispDecimals", "dispUnit"}));
    right->addWidget(format(QStringLiteral("応力出力書式"),
                            {"stressFormat", "stressDecimals", "forceUnit", "momentUnit"}));
    auto* initial = new QGroupBox(QStringLiteral("断面初期値"), this);
    auto* ig = new QGridLayout(initial);
    QButtonGroup* types = row(QStringLiteral("sectionType"))->buttons();
    // The nine buttons move from the row's own container into the grid of the group box, and the
    // emptied container is hidden. The button group still holds them, so ids and exclusive marking
    // are unaffected by the move.
    control("sectionType")->hide();
    for (int t = 0; t < 9; ++t) ig->addWidget(types->button(t), kTypeCell[t][0], kTypeCell[t][1]);
    // The buttons fill rows 0 to 2 of the grid, so the lists start at row 3.
    ig->addWidget(caption("section"), 3, 0);
    ig->addWidget(control("section"), 3, 1, 1, 2);
    ig->addWidget(caption("material"), 4, 0);
    ig->addWidget(control("material"), 4, 1, 1, 2);
    right->addWidget(initial);
    right->addStretch(1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(12);
    columns->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton());
    buttons->addWidget(cancelButton());
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(columns);
    outer->addLayout(buttons);
    // The dialog takes the size its layout asks for and cannot be resized by the user.
    outer->setSizeConstraint(QLayout::SetFixedSize);
}
