/*
 * Routes command ids through up to four targets in slot order. Query works out a command's state,
 * Execute runs it only if that state is enabled, and UpdateActions copies the states into the
 * QActions. Routers do not own their targets; a shared list of living routers lets a dying target
 * clear itself from their slots.
 */
#include "platform/qt/CommandRouter.h"

#include <QAction>
#include <QApplication>
#include <QWidget>
#include <algorithm>

namespace kel {
namespace {

std::vector<CommandRouter*>& Routers() {
    static std::vector<CommandRouter*> routers;
    return routers;
}

void ForgetCommandTarget(CommandTarget* target) {
    for (CommandRouter* r : Routers())
        for (int s = 0; s < CommandRouter::slotCount; ++s)
            if (r->Target(CommandRouter::Slot(s)) == target)
                r->SetTarget(CommandRouter::Slot(s), nullptr);
}

}  // namespace

CommandTarget::~CommandTarget() { ForgetCommandTarget(this); }

// A second handler for the same id replaces the first. Ranges pile up instead, and the earliest
// match wins.
void CommandTarget::OnCommand(int id, Handler h) { m_commands[id] = std::move(h); }

void CommandTarget::OnCommandRange(int first, int last, RangeHandler h) {
    // Command and update ranges share one vector; the null member tells the lookups which kind an
    // entry is.
    m_ranges.push_back({first, last, std::move(h), nullptr});
}

void CommandTarget::OnUpdate(int id, UpdateHandler h) { m_updates[id] = std::move(h); }

void CommandTarget::OnUpdateRange(int first, int last, UpdateHandler h) {
    m_ranges.push_back({first, last, nullptr, std::move(h)});
}

bool CommandTarget::HasCommand(int id) const {
    if (m_commands.count(id)) return true;
    return std::any_of(m_ranges.begin(), m_ranges.end(), [id](const Range& r) {
        return r.command && id >= r.first && id <= r.last;
    });
}

bool CommandTarget::RunCommand(int id) {
    // Copies: a handler may replace the tables or end the target's life.
    if (auto it = m_commands.find(id); it != m_commands.end()) {
        Handler h = it->second;
        h();
        return true;
    }
    for (const Range& r : m_ranges) {
        if (r.command && id >= r.first && id <= r.last) {
            RangeHandler h = r.command;
            // Nothing of this target may be touched after the call, as the handler may have
            // destroyed it.
            h(id);
            return true;
        }
    }
    return false;
}

bool CommandTarget::RunUpdate(CmdUI& ui) const {
    if (auto it = m_updates.find(ui.m_nID); it != m_updates.end()) {
        // Called in place, without the copy RunCommand makes, so an update handler must not
        // replace its own entry or destroy the target.
        it->second(ui);
        return true;
    }
    for (const Range& r : m_ranges) {
        if (r.update && ui.m_nID >= r.first && ui.m_nID <= r.last) {
            r.update(ui);
            return true;
        }
    }
    return false;
}

CommandRouter::CommandRouter(QObject* parent) : QObject(parent) {
    Routers().push_back(this);
    // Without an application object there is no focus signal, and refreshes come only from Execute
    // and direct calls.
    if (qApp)
        // Queued, so whoever tracks the active pane on focus changes has done so first.
        connect(qApp, &QApplication::focusChanged, this, &CommandRouter::UpdateActions,
                Qt::QueuedConnection);
}

CommandRouter::~CommandRouter() {
    auto& all = Routers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

CommandRouter* CommandRouter::Instance() {
    // The newest router still alive; when it goes, the one made before it takes over.
    return Routers().empty() ? nullptr : Routers().back();
}

void CommandRouter::SetTarget(Slot slot, CommandTarget* target) { m_targets[slot] = target; }


CmdUI CommandRouter::Query(int id) const {
    CmdUI ui(id);
    // CmdUI starts enabled, so an update handler that never calls Enable leaves the command
    // enabled even if no target can run it.
    for (CommandTarget* t : m_targets)
        if (t && t->RunUpdate(ui)) return ui;
    ui.Enable(std::any_of(std::begin(m_targets), std::end(m_targets),
                          [id](CommandTarget* t) { return t && t->HasCommand(id); }));
    return ui;
}

bool CommandRouter::Execute(int id) {
    bool ran = false;
    // The update handler that decides may belong to a different target than the one that runs the
    // command.
    if (Query(id).m_enabled) {
        for (CommandTarget* t : m_targets) {
            if (t && t->HasCommand(id)) {
                ran = t->RunCommand(id);
                break;
            }
        }
    }
    // Runs even if nothing was executed: a click on a checkable action flips its mark, and this
    // restores the state the chain gives.
    UpdateActions();
    return ran;
}

QAction* CommandRouter::FindAction(int id) const {
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

QAction* CommandRouter::Action(int id, const QString& objectName, const QString& text) {
    // For a known id the name and text passed in are ignored.
    if (QAction* a = FindAction(id)) return a;
    // The router is the parent and deletes the action with itself.
    auto* a = new QAction(text, this);
    a->setObjectName(objectName);
    a->setData(id);
    // Setting the enabled or checked state does not emit triggered, so UpdateActions cannot start
    // a command.
    connect(a, &QAction::triggered, this, [this, id] { Execute(id); });
    m_actions[id] = a;
    return a;
}

void CommandRouter::UpdateActions() {
    for (auto& [id, action] : m_actions) {
        CmdUI ui = Query(id);
        action->setEnabled(ui.m_enabled);
        action->setVisible(ui.m_visible);
        // An action once made checkable stays so; if a later query sets no check, its mark is left
        // as it was.
        if (ui.m_checkable) {
            action->setCheckable(true);
            action->setChecked(ui.m_checked);
        }
        if (ui.m_hasText) action->setText(ui.m_text);
    }
    emit ActionsUpdated();
}

}  // namespace kel
