/*
 * Shows the document's print settings and writes them back, with a getter and a setter attached to
 * each row. The constructor only declares the rows; the document is reached when load() or store()
 * runs the exchange, so the caller can set m_pDoc after construction. The print unit is the one
 * setting kept in the global model, and both objects must therefore exist before anything is
 * exchanged. buildLayout() then places the rows, found by name, in three columns beside the
 * buttons.
 */
#include "dialogs/PrintPageDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/KelDoc.h"
#include "model/Globals.h"
#include "model/KelControl.h"

CPrintPageDlg::CPrintPageDlg(QWidget* parent)
    : FieldTableDialog(parent, "CPrintPageDlg", QStringLiteral("印刷ﾍﾟｰｼﾞ設定")) {
    // Every setting is the document's but the print unit; getters and setters on the
    // document through one helper.
    auto doc = [this](const char* name, const QString& caption, int& value, int CKelDoc::*field,
                      kel::Field<int>& (kel::FieldTableDialog::*kind)(const char*, const QString&,
                                                                       int&)) -> kel::Field<int>& {
        // The row is created by the member function passed as kind, then tied to one document
        // field. Both lambdas read m_pDoc when they run, since it is still null during
        // construction, and hold the field pointer by value because the parameter is gone by then.
        // The returned reference lets a unit or a range be chained on.
        return (this->*kind)(name, caption, value)
            .from([this, field] { return m_pDoc->*field; })
            .to([this, field](int v) { m_pDoc->*field = v; });
    };
    using FT = CPrintPageDlg;
    doc("leftMargin", QStringLiteral("左余白"), m_nLeftMargin, &CKelDoc::m_nLeftMargin, &FT::integer)
        .unit(kel::UnitLabel::length);
    doc("topMargin", QStringLiteral("上余白"), m_nTopMargin, &CKelDoc::m_nTopMargin, &FT::integer)
        .unit(kel::UnitLabel::length);
    // Bounded to 5 up to 999, so 4 and 1000 are outside. The other whole numbers in this dialog
    // carry no range here.
    doc("linesPerPage", QStringLiteral("１ﾍﾟｰｼﾞあたりの行数"), m_nLinesPerPage,
        &CKelDoc::m_nLinesPerPage, &FT::integer)
        .range(5, 999);
    // Bound to the model and not the document: 0 is "重力単位", 1 is "ＳＩ単位".
    radios("printUnit", QStringLiteral("出力単位"), {QStringLiteral("重力単位"), QStringLiteral("ＳＩ単位")},
           m_nPrintUnit, true)
        .from([] { return g_pControl->m_nPrintUnit; })
        .to([](int v) { g_pControl->m_nPrintUnit = v; });

    doc("printTitle", QStringLiteral("基本条件"), m_bPrintTitle, &CKelDoc::m_bPrintTitle, &FT::check);
    doc("printDisp", QStringLiteral("節点変位"), m_bPrintDisp, &CKelDoc::m_bPrintDisp, &FT::check);
    doc("printReact", QStringLiteral("支点反力"), m_bPrintReact, &CKelDoc::m_bPrintReact, &FT::check);
    doc("printStress", QStringLiteral("部材応力"), m_bPrintStress, &CKelDoc::m_bPrintStress,
        &FT::check);
    doc("printComb", QStringLiteral("組合せ変位、反力、応力"), m_bPrintComb, &CKelDoc::m_bPrintComb,
        &FT::check);
    doc("printCheck", QStringLiteral("断面検討"), m_bPrintCheck, &CKelDoc::m_bPrintCheck, &FT::check);
    // This caption opens a bracket that the next one closes. The two read as one phrase only while
    // buildLayout() keeps them side by side.
    doc("printInput", QStringLiteral("入力データ（"), m_bPrintInput, &CKelDoc::m_bPrintInput,
        &FT::check);
    doc("inputFirst", QStringLiteral("先頭に出力 ）"), m_bInputFirst, &CKelDoc::m_bInputFirst,
        &FT::check);

    doc("pageNo", QStringLiteral("ﾍﾟｰｼﾞ番号の出力"), m_bPageNo, &CKelDoc::m_bPageNo, &FT::check);
    // Radios need a list of captions, which the signature taken by the doc helper has no place
    // for, so getter and setter are written out here and for the two groups like it.
    radios("pageTB", QString(), {QStringLiteral("上"), QStringLiteral("下")}, m_nPageTB, true)
        .from([this] { return m_pDoc->m_nPageTB; })
        .to([this](int v) { m_pDoc->m_nPageTB = v; });
    radios("pageLCR", QString(), {QStringLiteral("左"), QStringLiteral("中央"), QStringLiteral("右")},
           m_nPageLCR, true)
        .from([this] { return m_pDoc->m_nPageLCR; })
        .to([this](int v) { m_pDoc->m_nPageLCR = v; });
    doc("pagePosY", QStringLiteral("上下位置"), m_nPagePosY, &CKelDoc::m_nPagePosY, &FT::integer)
        .unit(kel::UnitLabel::length);
    doc("pagePosX", QStringLiteral("左右位置"), m_nPagePosX, &CKelDoc::m_nPagePosX, &FT::integer)
        .unit(kel::UnitLabel::length);
    doc("firstPageNo", QStringLiteral("開始番号"), m_nFirstPageNo, &CKelDoc::m_nFirstPageNo,
        &FT::integer);
    // Stored as typed; the report view prints a page number only through its one placeholder.
    text("pageFormat", QStringLiteral("番号書式"), m_strPageFormat)
        .from([this] { return m_pDoc->m_strPageFormat; })
        .to([this](const std::string& v) { m_pDoc->m_strPageFormat = v; });

    // Names all 19 rows, in an order of its own that differs from both creation and layout. The
    // strings must match those given at creation, so a renamed row has to be changed here and in
    // buildLayout() too.
    setExchangeOrder({"leftMargin", "topMargin", "printComb", "printInput", "pageNo", "pageFormat",
                      "firstPageNo", "pagePosX", "pagePosY", "pageTB", "pageLCR", "linesPerPage",
                      "printUnit", "printDisp", "printReact", "printCheck", "printStress",
                      "inputFirst", "printTitle"});
}

// The getters dereference both pointers without a test, so this check, like the one in store(),
// has to cover the document and the model together. If either is null the whole exchange is
// skipped, even the rows that need only the other one.
void CPrintPageDlg::load() {
    if (m_pDoc && g_pControl) FieldTableDialog::load();
}

void CPrintPageDlg::store() {
    if (m_pDoc && g_pControl) FieldTableDialog::store();
}

void CPrintPageDlg::buildLayout() {
    auto control = [this](const char* name) { return row(QString::fromLatin1(name))->control(); };
    // A caption, its box and its unit on one line of a grid.
    auto place = [this](QGridLayout* g, int line, const char* name) {
        kel::FieldRow* f = row(QString::fromLatin1(name));
        g->addWidget(f->caption(), line, 0);
        g->addWidget(f->control(), line, 1);
        // Rows declared without a unit, such as "linesPerPage" or "pageFormat", leave the third
        // column empty.
        if (f->unit()) g->addWidget(f->unit(), line, 2);
    };

    auto* left = new QVBoxLayout;
    auto* sheet = new QGridLayout;
    place(sheet, 0, "leftMargin");
    place(sheet, 1, "topMargin");
    place(sheet, 2, "linesPerPage");
    left->addLayout(sheet);
    left->addWidget(control("printUnit"));
    left->addStretch(1);

    auto* items = new QGroupBox(QStringLiteral("出力項目"), this);
    auto* itemList = new QVBoxLayout(items);
    for (const char* name : {"printTitle", "printDisp", "printReact", "printStress", "printComb",
                             "printCheck"})
        itemList->addWidget(control(name));
    // Puts the two halves of the bracketed caption on one line.
    auto* input = new QHBoxLayout;
    input->addWidget(control("printInput"));
    input->addWidget(control("inputFirst"));
    input->addStretch(1);
    itemList->addLayout(input);
    itemList->addStretch(1);

    auto* pages = new QGroupBox(QStringLiteral("ﾍﾟｰｼﾞ番号"), this);
    auto* pageGrid = new QGridLayout(pages);
    // Spans the three columns that place() uses for caption, box and unit in the rows below.
    pageGrid->addWidget(control("pageNo"), 0, 0, 1, 3);
    pageGrid->addWidget(control("pageTB"), 1, 0, 1, 3);
    pageGrid->addWidget(control("pageLCR"), 2, 0, 1, 3);
    place(pageGrid, 3, "pagePosY");
    place(pageGrid, 4, "pagePosX");
    place(pageGrid, 5, "firstPageNo");
    place(pageGrid, 6, "pageFormat");
    // The empty row 7 takes up spare height, so the rows above stay together at the top.
    pageGrid->setRowStretch(7, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton());
    buttons->addWidget(cancelButton());
    buttons->addStretch(1);
    auto* outer = new QHBoxLayout(this);
    outer->addLayout(left);
    outer->addWidget(items);
    outer->addWidget(pages);
    outer->addLayout(buttons);
    // Ties the dialog to its size hint, so the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);
}
