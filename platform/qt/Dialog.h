// The base of every input dialog: fields exchanged both ways in one fixed order, refusals that
// keep the dialog open, the lockout of handlers while fields are shown, Enter and Esc, the modal
// run and its test hook.
#pragma once

#include <QDialog>
#include <QFont>
#include <QListWidget>
#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/UnitLabels.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kel {

enum : int { IDOK = 1, IDCANCEL = 2 };

// The refusal texts of the exchange.
extern const char kNumberRefused[];       // "数字を入力してください。"
extern const char kIntegerRefused[];      // "整数を入力してください。"
extern const char kIntegerRangeRefused[]; // "%1 から %2 までの整数を入力してください。"
extern const char kNumberRangeRefused[];  // "%1 から %2 までの数字を入力してください。"
extern const char kTextRefused[];         // characters without a CP932 form

class Dialog;

// One pass of the data exchange. Showing writes every value into its control; saving reads the
// controls in order and stops at the first refusal: the refused value and all later ones keep
// what they held, the earlier ones have taken their new values.
class Exchange {
public:
    Exchange(Dialog& dialog, bool save) : m_dialog(dialog), m_save(save) {}

    bool saving() const { return m_save; }
    bool failed() const { return m_failed; }

    void real(QLineEdit* edit, double& value);
    void real(QLineEdit* edit, double& value, double lo, double hi);
    void integer(QLineEdit* edit, int& value);
    void integer(QLineEdit* edit, int& value, int lo, int hi);
    // CP932 text; characters without a CP932 form are refused.
    void text(QLineEdit* edit, std::string& value);
    // CR LF in the model, LF in the control.
    void text(QPlainTextEdit* edit, std::string& value);
    // Ticked when non-zero; saves 0 or 1.
    void check(QCheckBox* box, int& value);
    // Button ids 0..n-1; a value with no button marks none. With none marked the value is kept.
    void radio(QButtonGroup* group, int& value);
    // Position in a drop-down list; with nothing selected the value is kept.
    void dropDown(QComboBox* box, int& index);
    // The exact, case-sensitive item; an empty or unknown text selects nothing and is kept.
    void dropDownText(QComboBox* box, std::string& text);
    // Selected row of a list; with nothing selected the value is kept.
    void list(QListWidget* list, int& row);

    // Refuses the pass at a control: the message, then the focus and the whole text selected.
    void fail(QWidget* control, const QString& message);

private:
    bool skip() const { return m_failed; }
    template <class V>
    void number(QLineEdit* edit, V& value, const V* lo, const V* hi);
    void saveText(QWidget* control, const QString& text, std::string& value);

    Dialog& m_dialog;
    bool m_save;
    bool m_failed = false;
};

// Every dialog's font: the face the dialogs were drawn for, 9 pt, through the installed fonts.
QFont DialogFont();

class Dialog : public QDialog {
    Q_OBJECT
public:
    // className names the dialog for tests (its objectName), caption is its title.
    Dialog(QWidget* parent, const char* className, const QString& caption);

    // initDialog(), then the modal run; IDOK or IDCANCEL. A dialog hook (tests) answers instead
    // of the user; on the offscreen platform without a hook the dialog is cancelled at once.
    int doModal();
    // The framework's showing of the start values, load(), the fields shown, the unit labels.
    virtual bool initDialog();
    // Reads back; only when nothing was refused: store(), then closes with IDOK.
    virtual void onOK();
    // Closes with IDCANCEL and writes nothing. Esc and the close box come here too.
    virtual void onCancel();

    // One exchange pass in either direction; false when a field was refused.
    bool updateData(bool save = true);

    // Raised while fields are shown and around programmatic list changes; handlers that see it
    // do nothing.
    bool locked() const { return m_lockout > 0; }
    class Lockout {
    public:
        explicit Lockout(Dialog& d) : m_d(d) { ++m_d.m_lockout; }
        ~Lockout() { --m_d.m_lockout; }
        Lockout(const Lockout&) = delete;
        Lockout& operator=(const Lockout&) = delete;

    private:
        Dialog& m_d;
    };

    // IDOK or IDCANCEL once closed; 0 while open.
    int resultCode() const { return m_resultCode; }

    // Made when first asked for (at the latest when the dialog opens), so that a dialog that
    // places them after its fields has them last in the tab order.
    QPushButton* okButton();
    QPushButton* cancelButton();

    // A label whose text follows the unit system when the dialog opens.
    QLabel* unitLabel(UnitLabel unit, const QString& objectName);
    // Sets every unit label for g_nUnitSystem.
    void applyUnitLabels();

    // The dialog places the OK ("OK", default) and Cancel ("ｷｬﾝｾﾙ") buttons. Further buttons:
    // objectName, caption and the handler (locked out while showing); without a handler the
    // button is wired elsewhere (a list editor's buttons).
    QPushButton* addButton(const QString& objectName, const QString& caption,
                           std::function<void()> handler);
    const std::vector<QPushButton*>& extraButtons() const { return m_extraButtons; }

    // Whatever closes the dialog goes through onOK and onCancel.
    void accept() override { onOK(); }
    void reject() override { onCancel(); }
    // Enter is handled here alone: no push button becomes the default by taking the focus, and
    // none is made the default when the dialog has none.
    void setVisible(bool visible) override;

protected:
    // The fields in exchange order (Exchange knows the direction).
    virtual void exchange(Exchange& dx) { (void)dx; }
    // From the edited object into the dialog's values, when the dialog opens.
    virtual void load() {}
    // From the dialog's values into the edited object, on OK after a clean read-back.
    virtual void store() {}
    void endDialog(int result);

    // Connects a user-driven signal (clicked, textEdited, activated) to a handler that does
    // nothing while the lockout is raised.
    template <class Sender, class Signal>
    void onUser(Sender* sender, Signal signal, std::function<void()> handler) {
        connect(sender, signal, this, [this, handler = std::move(handler)]() {
            if (!locked()) handler();
        });
    }

    void keyPressEvent(QKeyEvent* event) override;

private:
    void makeButtons();

    int m_lockout = 0;
    int m_resultCode = 0;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    std::vector<QPushButton*> m_extraButtons;
    std::vector<std::pair<QLabel*, UnitLabel>> m_unitLabels;
};

// A single-selection list the user cannot empty: Ctrl+click and clicks beside the lines keep the
// selected line.
class SingleSelectList : public QListWidget {
    Q_OBJECT
public:
    explicit SingleSelectList(QWidget* parent = nullptr);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
};

// Test hook of the modal run: called after initDialog() in place of the user; returns IDOK or
// IDCANCEL. Returns the previous hook; an empty hook restores the real run.
using DialogHook = std::function<int(Dialog&)>;
DialogHook SetDialogHook(DialogHook hook);

}  // namespace kel
