#include "platform/qt/Dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>

#include "model/Globals.h"
#include "platform/core/DialogNumbers.h"
#include "platform/core/Format.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtText.h"

namespace kel {

const char kNumberRefused[] = "数字を入力してください。";
const char kIntegerRefused[] = "整数を入力してください。";
const char kIntegerRangeRefused[] = "%1 から %2 までの整数を入力してください。";
const char kNumberRangeRefused[] = "%1 から %2 までの数字を入力してください。";
const char kTextRefused[] = "入力できない文字が含まれています。";

namespace {

DialogHook& Hook() {
    static DialogHook hook;
    return hook;
}

// What differs between the two kinds of number box.
template <class V>
struct NumberRules;
template <>
struct NumberRules<double> {
    static bool Parse(const std::string& s, double* v) { return ParseDialogDouble(s, v); }
    static std::string Show(double v) { return FormatDialogDouble(v); }
    static std::string Bound(double v) { return Format("%.15g", v); }
    static constexpr const char* kRefused = kNumberRefused;
    static constexpr const char* kRange = kNumberRangeRefused;
};
template <>
struct NumberRules<int> {
    static bool Parse(const std::string& s, int* v) { return ParseDialogInt(s, v); }
    static std::string Show(int v) { return FormatDialogInt(v); }
    static std::string Bound(int v) { return FormatDialogInt(v); }
    static constexpr const char* kRefused = kIntegerRefused;
    static constexpr const char* kRange = kIntegerRangeRefused;
};

}  // namespace

// ---- Exchange ----

template <class V>
void Exchange::number(QLineEdit* edit, V& value, const V* lo, const V* hi) {
    using Rules = NumberRules<V>;
    if (skip()) return;
    if (!m_save) {
        edit->setText(QString::fromStdString(Rules::Show(value)));
        return;
    }
    V v;
    if (!Rules::Parse(edit->text().toStdString(), &v)) {
        fail(edit, QString::fromUtf8(Rules::kRefused));
        return;
    }
    if (lo && (v < *lo || v > *hi)) {
        fail(edit, QString::fromUtf8(Rules::kRange)
                       .arg(QString::fromStdString(Rules::Bound(*lo)),
                            QString::fromStdString(Rules::Bound(*hi))));
        return;
    }
    value = v;
}

void Exchange::real(QLineEdit* edit, double& value) { number<double>(edit, value, nullptr, nullptr); }

void Exchange::real(QLineEdit* edit, double& value, double lo, double hi) {
    number(edit, value, &lo, &hi);
}

void Exchange::integer(QLineEdit* edit, int& value) { number<int>(edit, value, nullptr, nullptr); }

void Exchange::integer(QLineEdit* edit, int& value, int lo, int hi) {
    number(edit, value, &lo, &hi);
}

void Exchange::saveText(QWidget* control, const QString& text, std::string& value) {
    bool ok = false;
    std::string v = ToCp932(text, &ok);
    if (!ok) {
        fail(control, QString::fromUtf8(kTextRefused));
        return;
    }
    value = std::move(v);
}

void Exchange::text(QLineEdit* edit, std::string& value) {
    if (skip()) return;
    if (!m_save) {
        edit->setText(FromCp932(value));
        return;
    }
    saveText(edit, edit->text(), value);
}

void Exchange::text(QPlainTextEdit* edit, std::string& value) {
    if (skip()) return;
    if (!m_save) {
        edit->setPlainText(FromCp932(value).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        return;
    }
    saveText(edit, edit->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")),
             value);
}

void Exchange::check(QCheckBox* box, int& value) {
    if (skip()) return;
    if (m_save) value = box->isChecked() ? 1 : 0;
    else box->setChecked(value != 0);
}

void Exchange::radio(QButtonGroup* group, int& value) {
    if (skip()) return;
    if (m_save) {
        int id = group->checkedId();
        if (id != -1) value = id;
        return;
    }
    if (QAbstractButton* b = group->button(value)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group cannot be emptied button by button.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons()) b->setChecked(false);
    group->setExclusive(true);
}

void Exchange::dropDown(QComboBox* box, int& index) {
    if (skip()) return;
    if (m_save) {
        if (box->currentIndex() >= 0) index = box->currentIndex();
        return;
    }
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

void Exchange::dropDownText(QComboBox* box, std::string& text) {
    if (skip()) return;
    if (!m_save) {
        box->setCurrentIndex(text.empty() ? -1
                                          : box->findText(FromCp932(text), Qt::MatchExactly |
                                                                               Qt::MatchCaseSensitive));
        return;
    }
    if (box->currentIndex() >= 0) saveText(box, box->currentText(), text);
}

void Exchange::list(QListWidget* list, int& row) {
    if (skip()) return;
    if (m_save) {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        if (!selected.isEmpty()) row = list->row(selected.first());
        return;
    }
    if (row >= 0 && row < list->count()) {
        list->setCurrentRow(row);
    } else {
        list->clearSelection();
        list->setCurrentRow(-1);
    }
}

void Exchange::fail(QWidget* control, const QString& message) {
    if (m_failed) return;
    m_failed = true;
    ShowMessage(message, MsgButtons::ok, MsgIcon::warning, &m_dialog);
    control->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(control)) multi->selectAll();
}

// ---- Dialog ----

QFont DialogFont() {
    QFont f(SubstituteFontFamily(QStringLiteral("ＭＳ Ｐゴシック")));
    f.setPointSize(9);
    return f;
}

Dialog::Dialog(QWidget* parent, const char* className, const QString& caption) : QDialog(parent) {
    setObjectName(QString::fromLatin1(className));
    setWindowTitle(caption);
    setFont(DialogFont());
}

void Dialog::makeButtons() {
    if (m_ok) return;
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("IDOK"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { onOK(); });
    m_cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    m_cancel->setObjectName(QStringLiteral("IDCANCEL"));
    connect(m_cancel, &QPushButton::clicked, this, [this] { onCancel(); });
}

QPushButton* Dialog::okButton() {
    makeButtons();
    return m_ok;
}

QPushButton* Dialog::cancelButton() {
    makeButtons();
    return m_cancel;
}

QPushButton* Dialog::addButton(const QString& objectName, const QString& caption,
                               std::function<void()> handler) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(objectName);
    if (handler) onUser(b, &QPushButton::clicked, std::move(handler));
    m_extraButtons.push_back(b);
    return b;
}

QLabel* Dialog::unitLabel(UnitLabel unit, const QString& objectName) {
    auto* label = new QLabel(UnitLabelText(unit, 0), this);
    label->setObjectName(objectName);
    m_unitLabels.emplace_back(label, unit);
    return label;
}

void Dialog::applyUnitLabels() {
    for (const auto& [label, unit] : m_unitLabels) label->setText(UnitLabelText(unit, g_nUnitSystem));
}

bool Dialog::updateData(bool save) {
    Lockout lock(*this);
    Exchange dx(*this, save);
    exchange(dx);
    return !dx.failed();
}

bool Dialog::initDialog() {
    makeButtons();
    updateData(false);
    load();
    updateData(false);
    applyUnitLabels();
    return true;
}

void Dialog::onOK() {
    if (!updateData(true)) return;
    store();
    endDialog(IDOK);
}

void Dialog::onCancel() { endDialog(IDCANCEL); }

void Dialog::endDialog(int result) {
    m_resultCode = result;
    done(result == IDOK ? QDialog::Accepted : QDialog::Rejected);
}

int Dialog::doModal() {
    m_resultCode = 0;
    initDialog();
    if (Hook()) return Hook()(*this);
    // A modal dialog on the offscreen platform would wait forever.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr, "kelmora: dialog %s cancelled (offscreen)\n",
                     objectName().toUtf8().constData());
        onCancel();
        return IDCANCEL;
    }
    // As the dialogs were drawn for: the first control has the focus, an edit's text selected.
    if (QWidget* first = nextInFocusChain(); first && first != this) {
        while (first != this && !(first->focusPolicy() & Qt::TabFocus && first->isEnabled()))
            first = first->nextInFocusChain();
        if (first != this) {
            // In a radio group the marked radio takes the focus, as Tab would give it.
            if (auto* radio = qobject_cast<QAbstractButton*>(first); radio && radio->group())
                if (QAbstractButton* marked = radio->group()->checkedButton()) first = marked;
            first->setFocus(Qt::TabFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(first)) edit->selectAll();
        }
    }
    exec();
    return m_resultCode == IDOK ? IDOK : IDCANCEL;
}

void Dialog::setVisible(bool visible) {
    if (visible) {
        makeButtons();
        for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    }
    QDialog::setVisible(visible);
}

void Dialog::keyPressEvent(QKeyEvent* event) {
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
            if (focused->isEnabled()) focused->click();
            return;
        }
        for (QPushButton* b : findChildren<QPushButton*>()) {
            if (b->isDefault() && b->isVisible()) {
                if (b->isEnabled()) b->click();
                return;
            }
        }
        onOK();
        return;
    }
    if (plain && event->key() == Qt::Key_Escape) {
        onCancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

DialogHook SetDialogHook(DialogHook hook) {
    DialogHook old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}

// ---- SingleSelectList ----

SingleSelectList::SingleSelectList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QItemSelectionModel::SelectionFlags SingleSelectList::selectionCommand(const QModelIndex& index,
                                                                       const QEvent* event) const {
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return flags;
}

}  // namespace kel
