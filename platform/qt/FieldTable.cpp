/*
 * Pairs Qt controls with rows that refer to a value of the dialog and carry a closure exchanging
 * the two. A derived dialog declares its rows first; the first initDialog or showEvent then lays
 * them out once, so this layout does not pick up rows added later. Values pass through the rows in
 * three steps: load fills them from the getters, exchange moves them between value and control,
 * and store hands them to the setters. setExchangeOrder reorders exchange and store, but neither
 * load nor the layout.
 */
#include "platform/qt/FieldTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtGlobal>
#include <algorithm>

namespace kel {
namespace {

// A dialog's own widget in the flow of the rows.
class WidgetRow : public FieldRow {
public:
    // The row takes its name from the widget's objectName at this moment, so row() finds it later
    // only if the name was set before addWidgetRow.
    WidgetRow(FieldTableDialog& dialog, QWidget* widget, const QString& group)
        : FieldRow(dialog, widget->objectName()) {
        m_control = widget;
        m_group = group;
    }

protected:
    void exchange(Exchange&) override {}
    void load() override {}
    void store() override {}
};

QLineEdit* NumberEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    // Wide enough for about twelve digits in the edit's own font.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);
    return edit;
}

// One grid of rows: the dialog's main area or a group box.
struct RowGrid {
    QGridLayout* grid;
    int line = 0;      // the next free line
    int lastLine = 0;  // the line of the previous row
    int column = 0;    // the next free column of the previous row's line
};

// A row uses three columns: caption, control, unit. The first row has them at 0, 1 and 2 and
// leaves column at 3, so a sameLine row after it gets 3, 4 and 5. Without a caption the control
// spans the first two, which keeps the units aligned.
void PlaceRow(FieldRow& row, RowGrid& g, bool sameLine, bool unitAbove) {
    int line = g.line;
    int col = 0;
    // The first row of a grid has no line to continue, so sameLine is ignored there.
    if (sameLine && g.line > 0) {
        line = g.lastLine;
        col = g.column;
    }
    const int controlCol = row.caption() ? col + 1 : col;
    if (unitAbove && row.unit()) {
        g.grid->addWidget(row.unit(), line, controlCol, 1, row.caption() ? 1 : 2);
        ++line;
    }
    if (row.caption()) {
        g.grid->addWidget(row.caption(), line, col);
        g.grid->addWidget(row.control(), line, col + 1);
    } else {
        g.grid->addWidget(row.control(), line, col, 1, 2);
    }
    if (row.unit() && !unitAbove) g.grid->addWidget(row.unit(), line, col + 2);
    g.lastLine = line;
    g.line = std::max(g.line, line + 1);
    g.column = col + 3;
}

}  // namespace

// The label is made once; a second call on the same row keeps the first label and its unit.
void FieldRow::setUnit(UnitLabel unit) {
    if (!m_unit) m_unit = m_dialog.unitLabel(unit, m_name + QStringLiteral("Unit"));
}

FieldTableDialog::FieldTableDialog(QWidget* parent, const char* className, const QString& caption)
    : Dialog(parent, className, caption) {}

FieldTableDialog::~FieldTableDialog() = default;

// Compares names exactly and returns the first match, so a duplicate name hides the later row.
FieldRow* FieldTableDialog::row(const QString& name) const {
    for (const auto& r : m_rows)
        if (r->name() == name) return r.get();
    return nullptr;
}

// The row keeps a reference to value, which must live as long as the row is used. Rows are
// allocated one by one, so the returned reference stays valid while m_rows grows. The control and
// the caption label are not owned by the row but by their Qt parent.
template <class V>
Field<V>& FieldTableDialog::addRow(const char* name, V& value, QWidget* control,
                                   const QString& caption,
                                   typename Field<V>::Exchanger exchanger) {
    auto row = std::make_unique<Field<V>>(*this, QString::fromLatin1(name), value,
                                          std::move(exchanger));
    control->setObjectName(row->name());
    row->m_control = control;
    if (!caption.isEmpty()) {
        row->m_caption = new QLabel(caption, this);
        row->m_caption->setObjectName(row->name() + QStringLiteral("Label"));
        row->m_caption->setBuddy(control);
    }
    // Taken before the move, which leaves row empty.
    Field<V>& ref = *row;
    m_rows.push_back(std::move(row));
    return ref;
}

Field<double>& FieldTableDialog::real(const char* name, const QString& caption, double& value) {
    QLineEdit* edit = NumberEdit(this);
    // The range is looked up at exchange time, because range() is chained onto the result of this
    // call and is not yet set here.
    return addRow<double>(name, value, edit, caption, [edit](Exchange& dx, Field<double>& f) {
        if (f.hasRange()) dx.real(edit, f.value(), f.lo(), f.hi());
        else dx.real(edit, f.value());
    });
}

Field<int>& FieldTableDialog::integer(const char* name, const QString& caption, int& value) {
    QLineEdit* edit = NumberEdit(this);
    return addRow<int>(name, value, edit, caption, [edit](Exchange& dx, Field<int>& f) {
        if (f.hasRange()) dx.integer(edit, f.value(), f.lo(), f.hi());
        else dx.integer(edit, f.value());
    });
}

Field<std::string>& FieldTableDialog::text(const char* name, const QString& caption,
                                           std::string& value) {
    auto* edit = new QLineEdit(this);
    return addRow<std::string>(name, value, edit, caption,
                               [edit](Exchange& dx, Field<std::string>& f) {
                                   dx.text(edit, f.value());
                               });
}

Field<std::string>& FieldTableDialog::multiLine(const char* name, const QString& caption,
                                                std::string& value) {
    auto* edit = new QPlainTextEdit(this);
    // Tab moves on to the next control as in the other fields, instead of inserting a tab
    // character.
    edit->setTabChangesFocus(true);
    return addRow<std::string>(name, value, edit, caption,
                               [edit](Exchange& dx, Field<std::string>& f) {
                                   dx.text(edit, f.value());
                               });
}

Field<int>& FieldTableDialog::check(const char* name, const QString& caption, int& value) {
    auto* box = new QCheckBox(caption, this);
    // The box shows its caption itself, so addRow gets an empty one; otherwise the text would
    // appear twice.
    return addRow<int>(name, value, box, QString(),
                       [box](Exchange& dx, Field<int>& f) { dx.check(box, f.value()); });
}

// The value is the index of the chosen label. A field "mode" with three labels gets the buttons
// "mode0" to "mode2" with the ids 0 to 2, which dx.radio works with through the group.
Field<int>& FieldTableDialog::radios(const char* name, const QString& caption,
                                     const QStringList& labels, int& value, bool horizontal) {
    QWidget* container = caption.isEmpty() ? new QWidget(this) : new QGroupBox(caption, this);
    QBoxLayout* box = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(container))
                                 : static_cast<QBoxLayout*>(new QVBoxLayout(container));
    // Without a frame, the default margins would indent the radios against the controls of the
    // other rows.
    if (caption.isEmpty()) box->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(this);
    group->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < labels.size(); ++i) {
        auto* radio = new QRadioButton(labels[i], container);
        radio->setObjectName(QString::fromLatin1(name) + QString::number(i));
        group->addButton(radio, i);
        box->addWidget(radio);
    }
    // addRow names the container after the field, so the renaming below has to come after it. The
    // row keeps its own name, and row() still finds it by that.
    Field<int>& f = addRow<int>(name, value, container, QString(),
                                [group](Exchange& dx, Field<int>& row) {
                                    dx.radio(group, row.value());
                                });
    // The group keeps the field's name; the container is found by "<name>Box".
    container->setObjectName(QString::fromLatin1(name) + QStringLiteral("Box"));
    f.m_buttons = group;
    return f;
}

Field<int>& FieldTableDialog::dropDown(const char* name, const QString& caption,
                                       const QStringList& items, int& index) {
    auto* box = new QComboBox(this);
    box->addItems(items);
    return addRow<int>(name, index, box, caption,
                       [box](Exchange& dx, Field<int>& f) { dx.dropDown(box, f.value()); });
}

Field<std::string>& FieldTableDialog::dropDownText(const char* name, const QString& caption,
                                                   const QStringList& items, std::string& text) {
    auto* box = new QComboBox(this);
    box->addItems(items);
    // Binds the text of the box, where dropDown binds the index.
    return addRow<std::string>(name, text, box, caption,
                               [box](Exchange& dx, Field<std::string>& f) {
                                   dx.dropDownText(box, f.value());
                               });
}

Field<int>& FieldTableDialog::list(const char* name, const QString& caption, int& row) {
    auto* list = new SingleSelectList(this);
    return addRow<int>(name, row, list, caption,
                       [list](Exchange& dx, Field<int>& f) { dx.list(list, f.value()); });
}

void FieldTableDialog::addWidgetRow(QWidget* widget, const QString& group) {
    // Hands ownership of the widget to the dialog.
    widget->setParent(this);
    m_rows.push_back(std::make_unique<WidgetRow>(*this, widget, group));
}

// Names are resolved at once, so the rows must already exist; an unknown name ends the program. A
// field left out is still loaded, but neither exchanged nor stored.
void FieldTableDialog::setExchangeOrder(std::initializer_list<const char*> names) {
    m_exchangeOrder.clear();
    for (const char* name : names) {
        FieldRow* r = row(QString::fromLatin1(name));
        if (!r) qFatal("%s: no field %s in the exchange order", qPrintable(objectName()), name);
        m_exchangeOrder.push_back(r);
    }
}

void FieldTableDialog::exchange(Exchange& dx) {
    if (m_exchangeOrder.empty()) {
        for (const auto& r : m_rows) r->exchange(dx);
    } else {
        for (FieldRow* r : m_exchangeOrder) r->exchange(dx);
    }
}

void FieldTableDialog::load() {
    for (const auto& r : m_rows) r->load();
}

void FieldTableDialog::store() {
    if (m_exchangeOrder.empty()) {
        for (const auto& r : m_rows) r->store();
    } else {
        for (FieldRow* r : m_exchangeOrder) r->store();
    }
}

// Walks the rows once and stacks runs in a column: ungrouped rows share the grid main, new group
// boxes share band. Opening one kind of run closes the other, so the sections appear in the order
// of the rows.
void FieldTableDialog::buildLayout() {
    auto* content = new QVBoxLayout;
    RowGrid* main = nullptr;        // the open run of ungrouped rows
    QGridLayout* band = nullptr;    // the open run of group boxes
    int boxesInBand = 0;
    // Holds each RowGrid at a fixed address while the vector grows, since main and groups point to
    // them. The Qt layouts inside outlive this function, owned by their parent layout or box.
    std::vector<std::unique_ptr<RowGrid>> grids;
    std::vector<std::pair<QString, RowGrid*>> groups;
    for (const auto& r : m_rows) {
        RowGrid* g = nullptr;
        if (r->m_group.isEmpty()) {
            if (!main) {
                grids.push_back(std::make_unique<RowGrid>(RowGrid{new QGridLayout}));
                main = grids.back().get();
                main->grid->setColumnStretch(1, 1);
                content->addLayout(main->grid);
                band = nullptr;
            }
            g = main;
        } else {
            // A group is found again by its caption even when other rows came between, so a late
            // row joins the existing box and leaves the open run as it is.
            for (auto& [caption, grid] : groups)
                if (caption == r->m_group) g = grid;
            if (!g) {
                if (!band) {
                    band = new QGridLayout;
                    content->addLayout(band);
                    boxesInBand = 0;
                    main = nullptr;
                }
                auto* box = new QGroupBox(r->m_group, this);
                grids.push_back(std::make_unique<RowGrid>(RowGrid{new QGridLayout(box)}));
                g = grids.back().get();
                g->grid->setColumnStretch(1, 1);
                // With two group columns, boxes 0, 1 and 2 land at (0,0), (0,1) and (1,0).
                // m_groupColumns must be at least 1, as it is the divisor.
                band->addWidget(box, boxesInBand / m_groupColumns, boxesInBand % m_groupColumns);
                ++boxesInBand;
                groups.emplace_back(r->m_group, g);
            }
        }
        PlaceRow(*r, *g, r->m_sameLine, r->m_unitAbove);
    }
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton());
    buttons->addWidget(cancelButton());
    for (QPushButton* b : extraButtons()) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* outer = new QHBoxLayout(this);
    outer->addLayout(content, 1);
    outer->addLayout(buttons);
    // Ties the dialog to the size its contents ask for, so the user cannot resize it and it
    // follows when the contents change.
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

void FieldTableDialog::ensureLayout() {
    if (m_laidOut) return;
    // Set before building, so that a call arriving during buildLayout does not lay out a second
    // time.
    m_laidOut = true;
    buildLayout();
}

bool FieldTableDialog::initDialog() {
    ensureLayout();
    return Dialog::initDialog();
}

// Covers a dialog that is shown without initDialog having run; otherwise ensureLayout returns at
// once.
void FieldTableDialog::showEvent(QShowEvent* event) {
    ensureLayout();
    Dialog::showEvent(event);
}

}  // namespace kel
