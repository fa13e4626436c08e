#include "platform/qt/Choosers.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

namespace kel {
namespace {

ChooserHook& Hook() {
    static ChooserHook hook;
    return hook;
}

QString Choose(QWidget* parent, const ChooserRequest& req) {
    if (Hook()) return Hook()(req);
    // Nobody can answer a modal chooser on the offscreen platform.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return QString();
    switch (req.kind) {
    case ChooserKind::openFile:
        return QFileDialog::getOpenFileName(parent, req.caption, req.startPath, req.filter);
    case ChooserKind::saveFile:
        return QFileDialog::getSaveFileName(parent, req.caption, req.startPath, req.filter);
    case ChooserKind::directory:
        return QFileDialog::getExistingDirectory(parent, req.caption, req.startPath);
    case ChooserKind::anyFile: {
        QFileDialog dialog(parent, req.caption);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(req.filter.split(QStringLiteral(";;")));
        dialog.setDefaultSuffix(req.defaultSuffix);
        const QFileInfo start(req.startPath);
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
        return dialog.selectedFiles().first();
    }
    }
    return QString();
}

}  // namespace

QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& startPath,
                       const QString& filter) {
    return Choose(parent, {ChooserKind::openFile, caption, startPath, filter, QString()});
}

QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& startPath,
                       const QString& filter) {
    return Choose(parent, {ChooserKind::saveFile, caption, startPath, filter, QString()});
}

QString ChooseDirectory(QWidget* parent, const QString& caption, const QString& startPath) {
    return Choose(parent, {ChooserKind::directory, caption, startPath, QString(), QString()});
}

QString ChooseAnyFile(QWidget* parent, const QString& caption, const QString& startPath,
                      const QString& filter, const QString& defaultSuffix) {
    return Choose(parent, {ChooserKind::anyFile, caption, startPath, filter, defaultSuffix});
}

ChooserHook SetChooserHook(ChooserHook hook) {
    ChooserHook old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}

ScriptedChoosers::ScriptedChoosers(std::vector<QString> answers) : m_answers(std::move(answers)) {
    m_previous = SetChooserHook([this](const ChooserRequest& req) {
        m_requests.push_back(req);
        return m_next < m_answers.size() ? m_answers[m_next++] : QString();
    });
}

ScriptedChoosers::~ScriptedChoosers() { SetChooserHook(std::move(m_previous)); }

}  // namespace kel
