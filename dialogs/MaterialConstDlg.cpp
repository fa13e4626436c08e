/*
 * Sets Young's modulus E and shear modulus G of a member, typed in, taken from steel values, or
 * computed for concrete in a second dialog. The concrete dialog starts from inputs remembered for
 * the current unit system, calculates at once and again on request, and hands E and G back through
 * its members. The calling dialog copies them into its own fields only after OK. The global unit
 * system selects the steel values, the remembered inputs and the concrete formula.
 */
#include "dialogs/MaterialConstDlg.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/DialogLayout.h"
#include "model/Globals.h"
#include "model/KelElement.h"
#include "platform/qt/DialogRunner.h"

namespace {

// The concrete dialog's inputs, kept while the program runs: [0] gravitational, [1] SI.
struct ConcreteInputs {
    // Each unit system has its own strength and unit weight, so changing the system never
    // reinterprets a number from the other. The formula choice is shared.
    double fc[2] = {210.0, 21.0};
    double gamma[2] = {2.3, 23.0};
    int formula = 0;
};

ConcreteInputs& Remembered() {
    static ConcreteInputs inputs;
    return inputs;
}

// Any value other than 1 counts as gravitational, as in the g_nUnitSystem tests elsewhere in these
// dialogs.
int UnitIndex() { return g_nUnitSystem == 1 ? 1 : 0; }

}  // namespace

// ---- CMaterialConstDlg ----

CMaterialConstDlg::CMaterialConstDlg(QWidget* parent)
    : CMemberFieldDlg(parent, "CMaterialConstDlg", QStringLiteral("材料定数設定")) {
    // The bound functions use m_pElement when they run, not here, so it may be set after
    // construction but must point to an element before the values are loaded or stored.
    real("youngModulus", QStringLiteral("ヤング係数 Ｅ"), m_dE)
        .unit(kel::UnitLabel::modulus)
        .from([this] { return m_pElement->GetYoungModulus(); })
        .to([this](double v) { m_pElement->SetYoungModulus(v); });
    real("shearModulus", QStringLiteral("せん断弾性係数 Ｇ"), m_dG)
        .from([this] { return m_pElement->GetShearModulus(); })
        .to([this](double v) { m_pElement->SetShearModulus(v); });
    addButton(QStringLiteral("btnSteel"), QStringLiteral("鋼材に設定"), [this] { OnSteelDefault(); });
    addButton(QStringLiteral("btnConcrete"), QStringLiteral("ｺﾝｸﾘｰﾄを計算"),
              [this] { OnConcreteCalc(); });
}

void CMaterialConstDlg::OnSteelDefault() {
    // What was typed is replaced without being read.
    m_dE = g_nUnitSystem == 1 ? 205000.0 : 2100000.0;
    m_dG = g_nUnitSystem == 1 ? 79000.0 : 810000.0;
    // Only the members and fields change here; the element gets the values through the setters
    // bound in the constructor.
    updateData(false);
}

void CMaterialConstDlg::OnConcreteCalc() {
    CConcreteConstDlg concrete(this);
    // Any other result leaves E and G as they were.
    if (kel::RunDialog(concrete) != kel::IDOK) return;
    m_dE = concrete.m_dE;
    m_dG = concrete.m_dG;
    updateData(false);
}

// Copies E and G alone; everything else in the target member stays its own.
void CMaterialConstDlg::CopyFromTemplate(const CKelElement& tmpl, CKelElement& target) {
    target.SetYoungModulus(tmpl.GetYoungModulus());
    target.SetShearModulus(tmpl.GetShearModulus());
}

// ---- CConcreteConstDlg ----

CConcreteConstDlg::CConcreteConstDlg(QWidget* parent)
    : FieldTableDialog(parent, "CConcreteConstDlg", QStringLiteral("コンクリート材料定数の計算")) {
    // The inputs have a source but no bound setter: store puts them back into the remembered set.
    real("unitWeight", QStringLiteral("単位体積重量 γ"), m_dGamma)
        .unit(kel::UnitLabel::unitWeight)
        .from([] { return Remembered().gamma[UnitIndex()]; });
    real("strength", QStringLiteral("設計基準強度 Fc"), m_dFc)
        .unit(kel::UnitLabel::modulus)
        .from([] { return Remembered().fc[UnitIndex()]; });
    radios("formula", QStringLiteral("計算式(SI単位入力時)"),
           {QStringLiteral("33500x(γ/24)^2x(Fc/60)^1/3"),
            QStringLiteral("21000x(γ/23)^1.5x√(Fc/20)")},
           m_nFormula)
        .from([] { return Remembered().formula; });
    real("youngModulus", QStringLiteral("ヤング係数 E"), m_dE);
    real("shearModulus", QStringLiteral("せん断弾性係数 G"), m_dG).unit(kel::UnitLabel::modulus);
    for (const char* name : {"youngModulus", "shearModulus"})
        controlAs<QLineEdit>(QString::fromLatin1(name))->setReadOnly(true);
    addButton(QStringLiteral("btnCalc"), QStringLiteral("計算"), [this] { OnCalc(); });
    // Differs from the order in which the rows are made: the strength is read before the unit
    // weight.
    setExchangeOrder({"youngModulus", "strength", "shearModulus", "unitWeight", "formula"});
}

// The base call comes first because OnCalc reads its inputs from the fields. Calculating here
// means that E and G match the inputs shown even if the calculate button is never pressed.
bool CConcreteConstDlg::initDialog() {
    FieldTableDialog::initDialog();
    // The formula choice is for SI input only.
    for (QAbstractButton* b : row(QStringLiteral("formula"))->buttons()->buttons())
        b->setEnabled(g_nUnitSystem == 1);
    OnCalc();
    return true;
}

// With SI inputs γ = 23 and Fc = 21, the first formula gives 33500 × (23/24)² × (21/60)^(1/3) ≈
// 21682.07, so E becomes 21682 and G, from 21682.07 / 2.4 ≈ 9034.19, becomes 9034. In the
// gravitational system the formula choice is ignored.
void CConcreteConstDlg::OnCalc() {
    if (!updateData(true)) return;
    double e;
    if (g_nUnitSystem != 1)
        e = 210000.0 * std::pow(m_dGamma / 2.3, 1.5) * std::sqrt(m_dFc / 200.0);
    else if (m_nFormula == 1)
        e = 21000.0 * std::pow(m_dGamma / 23.0, 1.5) * std::sqrt(m_dFc / 20.0);
    else
        e = 33500.0 * std::pow(m_dGamma / 24.0, 2.0) * std::pow(m_dFc / 60.0, 1.0 / 3.0);
    // sqrt of a negative number, or pow of one with a fractional exponent, gives NaN, and a huge
    // input can give infinity; this one test catches both before E and G are touched.
    if (!std::isfinite(e)) {
        // A negative strength has no root; otherwise the unit weight is negative or too large.
        // E and G keep the last calculation's values, which OK hands back.
        kel::Exchange dx(*this, true);
        dx.fail(row(QString::fromLatin1(m_dFc < 0 ? "strength" : "unitWeight"))->control(),
                QString::fromUtf8(kel::kNumberRefused));
        return;
    }
    const double g = e / 2.4;  // 2(1 + ν), ν = 0.2, from the unrounded E
    // Adding 0.5 before floor rounds to the nearest whole number.
    m_dE = std::floor(e + 0.5);
    m_dG = std::floor(g + 0.5);
    updateData(false);
}

void CConcreteConstDlg::store() {
    // E and G are not computed again: they are the last calculation's.
    ConcreteInputs& r = Remembered();
    // Only the current unit system's slot is updated; the other keeps its inputs.
    r.gamma[UnitIndex()] = m_dGamma;
    r.fc[UnitIndex()] = m_dFc;
    r.formula = m_nFormula;
}

void CConcreteConstDlg::ResetRemembered() { Remembered() = ConcreteInputs(); }

void CConcreteConstDlg::buildLayout() {
    auto* inputs = new QGridLayout;
    int line = 0;
    for (const char* name : {"unitWeight", "strength"}) {
        kel::FieldRow* r = row(QString::fromLatin1(name));
        inputs->addWidget(r->caption(), line, 0);
        inputs->addWidget(r->control(), line, 1);
        inputs->addWidget(r->unit(), line, 2);
        ++line;
    }

    // Each formula's name before its radio.
    auto* formulas = static_cast<QGroupBox*>(row(QStringLiteral("formula"))->control());
    // A widget takes only one layout, so the old one must go before the grid is installed.
    // Deleting a layout does not delete its widgets, so the radios survive to be placed again.
    delete formulas->layout();
    auto* grid = new QGridLayout(formulas);
    const QString names[2] = {QStringLiteral("New Rc式"), QStringLiteral("旧規準式")};
    const QList<QAbstractButton*> radios = row(QStringLiteral("formula"))->buttons()->buttons();
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(names[i], formulas);
        label->setObjectName(QStringLiteral("formulaName%1").arg(i));
        grid->addWidget(label, i, 0);
        // Position i is also the value of m_nFormula, so names and radios must stay in the same
        // order as the formulas in OnCalc.
        grid->addWidget(radios[i], i, 1);
    }

    auto* results = new QGridLayout;
    line = 0;
    for (const char* name : {"youngModulus", "shearModulus"}) {
        kel::FieldRow* r = row(QString::fromLatin1(name));
        results->addWidget(r->caption(), line, 0);
        results->addWidget(r->control(), line, 1);
        // The Young's modulus row is made without a unit label, hence the test.
        if (r->unit()) results->addWidget(r->unit(), line, 2);
        ++line;
    }
    auto* note = new QLabel(QStringLiteral("G=E/{2(1+ν)}、ν=0.2"), this);
    note->setObjectName(QStringLiteral("note"));
    results->addWidget(note, line, 0, 1, 3);

    auto* content = new QVBoxLayout;
    content->addLayout(inputs);
    content->addWidget(formulas);
    auto* calc = new QHBoxLayout;
    calc->addStretch(1);
    // Index 0 is the calculate button, the only one the constructor adds; a button added before it
    // would take its place here.
    calc->addWidget(extraButtons()[0]);
    content->addLayout(calc);
    content->addLayout(results);
    PlaceBesideButtons(*this, content);
}
