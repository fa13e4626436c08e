// Command routing: a command goes to the active pane, then the document, the frame and the
// application; the first of them with a handler runs it. Actions are enabled and checked
// from the same chain: the first update handler decides; without one a command is enabled
// exactly when some target handles it.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class QAction;

namespace kel {

// The state an update handler sets for one command.
class CmdUI {
public:
    explicit CmdUI(int id) : m_nID(id) {}
    void Enable(bool on = true) { m_enabled = on; }
    void SetCheck(int check = 1) { m_checkable = true; m_checked = check != 0; }
    void SetText(const QString& text) { m_text = text; m_hasText = true; }
    void SetVisible(bool on) { m_visible = on; }

    int m_nID;
    bool m_enabled = true;
    bool m_checkable = false;
    bool m_checked = false;
    bool m_visible = true;
    bool m_hasText = false;
    QString m_text;
};

// A command target holds its own table of command and update handlers.
class CommandTarget {
public:
    using Handler = std::function<void()>;
    using RangeHandler = std::function<void(int id)>;
    using UpdateHandler = std::function<void(CmdUI&)>;

    CommandTarget() = default;
    CommandTarget(const CommandTarget&) = delete;
    CommandTarget& operator=(const CommandTarget&) = delete;
    // Leaves no router pointing at a target that is gone.
    virtual ~CommandTarget();

    void OnCommand(int id, Handler h);
    void OnCommandRange(int first, int last, RangeHandler h);
    void OnUpdate(int id, UpdateHandler h);
    void OnUpdateRange(int first, int last, UpdateHandler h);

    bool HasCommand(int id) const;
    // Runs the handler; false when there is none.
    bool RunCommand(int id);
    // Runs the update handler; false when there is none.
    bool RunUpdate(CmdUI& ui) const;

private:
    struct Range {
        int first;
        int last;
        RangeHandler command;
        UpdateHandler update;
    };
    std::map<int, Handler> m_commands;
    std::map<int, UpdateHandler> m_updates;
    std::vector<Range> m_ranges;
};

class CommandRouter : public QObject {
    Q_OBJECT
public:
    enum Slot { pane, document, frame, application, slotCount };

    explicit CommandRouter(QObject* parent = nullptr);
    ~CommandRouter() override;

    // The router of the running program (the last one made).
    static CommandRouter* Instance();

    void SetTarget(Slot slot, CommandTarget* target);
    CommandTarget* Target(Slot slot) const { return m_targets[slot]; }

    // The state the chain gives the command now.
    CmdUI Query(int id) const;
    // Runs the command when it is enabled; then refreshes every action. False when nothing ran.
    bool Execute(int id);

    // The action of a command, made on first request (its data is the id); triggering it
    // executes the command.
    QAction* Action(int id, const QString& objectName = QString(), const QString& text = QString());
    QAction* FindAction(int id) const;

public slots:
    void UpdateActions();

signals:
    // After every UpdateActions: controls outside the actions (the dialog bar) follow the
    // same chain's state from here.
    void ActionsUpdated();

private:
    CommandTarget* m_targets[slotCount] = {};
    std::map<int, QAction*> m_actions;
};

}  // namespace kel
