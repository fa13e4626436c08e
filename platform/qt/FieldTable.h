// A dialog described by a table of fields: each row is a caption, a control of one kind, an
// optional unit label and range, the dialog's value it exchanges, and a getter and setter on the
// edited object. The table lays the rows out, exchanges them in order, loads them from the
// object when the dialog opens and stores them on OK.
#pragma once

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/qt/Dialog.h"

class QButtonGroup;
class QGridLayout;
class QGroupBox;
class QLabel;

namespace kel {

class FieldTableDialog;

// What every row has, whatever its value type.
class FieldRow {
public:
    virtual ~FieldRow() = default;

    const QString& name() const { return m_name; }
    QWidget* control() const { return m_control; }
    QLabel* caption() const { return m_caption; }
    QLabel* unit() const { return m_unit; }
    QButtonGroup* buttons() const { return m_buttons; }

protected:
    friend class FieldTableDialog;
    FieldRow(FieldTableDialog& dialog, QString name) : m_dialog(dialog), m_name(std::move(name)) {}
    virtual void exchange(Exchange& dx) = 0;
    virtual void load() = 0;
    virtual void store() = 0;
    void setUnit(UnitLabel unit);

    FieldTableDialog& m_dialog;
    QString m_name;
    QWidget* m_control = nullptr;   // the edit, box, list, or the radios' container
    QLabel* m_caption = nullptr;    // none for check boxes, radios and captionless rows
    QLabel* m_unit = nullptr;
    QButtonGroup* m_buttons = nullptr;
    QString m_group;                // the group box the row sits in; empty: none
    bool m_sameLine = false;        // continues the previous row's line
    bool m_unitAbove = false;       // unit label over the control instead of beside it
};

// A row bound to a value of the dialog. Options return the row, so they chain.
template <class V>
class Field : public FieldRow {
public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(const V&)>;
    using Exchanger = std::function<void(Exchange&, Field&)>;

    Field(FieldTableDialog& dialog, QString name, V& value, Exchanger exchanger)
        : FieldRow(dialog, std::move(name)), m_value(value), m_exchanger(std::move(exchanger)) {}

    // Read from the edited object when the dialog opens.
    Field& from(Getter get) { m_get = std::move(get); return *this; }
    // Written into the edited object on OK, in exchange order.
    Field& to(Setter set) { m_set = std::move(set); return *this; }
    // Refuses values outside [lo, hi] with the range message.
    Field& range(V lo, V hi) {
        static_assert(!std::is_same_v<V, std::string>, "ranges are for numbers");
        m_hasRange = true;
        m_lo = lo;
        m_hi = hi;
        return *this;
    }
    Field& unit(UnitLabel u) { setUnit(u); return *this; }
    Field& group(const QString& caption) { m_group = caption; return *this; }
    Field& sameLine() { m_sameLine = true; return *this; }
    Field& unitAbove() { m_unitAbove = true; return *this; }

    V& value() { return m_value; }
    bool hasRange() const { return m_hasRange; }
    V lo() const { return m_lo; }
    V hi() const { return m_hi; }

protected:
    void exchange(Exchange& dx) override { m_exchanger(dx, *this); }
    void load() override { if (m_get) m_value = m_get(); }
    void store() override { if (m_set) m_set(m_value); }

private:
    V& m_value;
    Exchanger m_exchanger;
    Getter m_get;
    Setter m_set;
    bool m_hasRange = false;
    V m_lo{};
    V m_hi{};
};

class FieldTableDialog : public Dialog {
    Q_OBJECT
public:
    FieldTableDialog(QWidget* parent, const char* className, const QString& caption);
    ~FieldTableDialog() override;

    // The row of a field, or null.
    FieldRow* row(const QString& name) const;
    // A field's control as its class (QLineEdit, QCheckBox, QComboBox ...), or null.
    template <class W>
    W* controlAs(const QString& name) const {
        FieldRow* r = row(name);
        return r ? qobject_cast<W*>(r->control()) : nullptr;
    }

    bool initDialog() override;

protected:
    // Rows, in the order they are laid out (and exchanged, unless setExchangeOrder says
    // otherwise). Field names become the controls' objectNames; captions, units and radios get
    // the name with "Label", "Unit" or their position appended.
    Field<double>& real(const char* name, const QString& caption, double& value);
    Field<int>& integer(const char* name, const QString& caption, int& value);
    Field<std::string>& text(const char* name, const QString& caption, std::string& value);
    Field<std::string>& multiLine(const char* name, const QString& caption, std::string& value);
    Field<int>& check(const char* name, const QString& caption, int& value);
    // A radio per label, ids 0..n-1, under each other; with a caption inside a group box of
    // that caption. horizontal: side by side.
    Field<int>& radios(const char* name, const QString& caption, const QStringList& labels,
                       int& value, bool horizontal = false);
    Field<int>& dropDown(const char* name, const QString& caption, const QStringList& items,
                         int& index);
    Field<std::string>& dropDownText(const char* name, const QString& caption,
                                     const QStringList& items, std::string& text);
    Field<int>& list(const char* name, const QString& caption, int& row);
    // A widget of the dialog's own (a note, a picture) across the row; it exchanges nothing.
    void addWidgetRow(QWidget* widget, const QString& group = QString());

    // The exchange order, when it is not the order of the rows; every field once.
    void setExchangeOrder(std::initializer_list<const char*> names);
    // Consecutive group boxes are placed this many side by side (default 1: under each other).
    void setGroupColumns(int columns) { m_groupColumns = columns; }

    // Rows in exchange order. A dialog with more controls overrides this and calls it.
    void exchange(Exchange& dx) override;
    // Every row's getter, then setter in exchange order. Overridden by dialogs whose object
    // may be missing.
    void load() override;
    void store() override;

    // Places the rows, the dialog's own widgets and the buttons; called once, by initDialog.
    // A dialog with a layout of its own overrides it and places row(...)->control() itself.
    virtual void buildLayout();

    void showEvent(QShowEvent* event) override;

private:
    template <class V>
    Field<V>& addRow(const char* name, V& value, QWidget* control, const QString& caption,
                     typename Field<V>::Exchanger exchanger);
    void ensureLayout();

    std::vector<std::unique_ptr<FieldRow>> m_rows;
    std::vector<FieldRow*> m_exchangeOrder;  // empty: row order
    int m_groupColumns = 1;
    bool m_laidOut = false;
};

}  // namespace kel
