/*
 * Checks that installing the translation turns the texts Qt supplies itself into Japanese. The
 * Cancel button is tested before the installation too, so that a Japanese text afterwards must
 * come from it. The other widgets are created only after the call, because they fetch their texts
 * when they are built.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "platform/qt/QtTranslation.h"

namespace {

// One character in the range is enough, so a label that mixes Japanese with a Latin shortcut
// letter still counts.
bool IsJapanese(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x3040 && c.unicode() <= 0x9FFF) return true;  // kana and kanji
    return false;
}

}  // namespace

class TranslationTest : public QObject {
    Q_OBJECT
private slots:
    void qtsOwnButtonsAndDialogsSpeakJapanese() {
        QVERIFY(!IsJapanese(QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text()));
        QVERIFY(kel::InstallQtTranslation());
        QVERIFY(kel::InstallQtTranslation());  // once is enough; a second call changes nothing
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Open |
                                 QDialogButtonBox::Save);
        for (auto b : {QDialogButtonBox::Cancel, QDialogButtonBox::Open, QDialogButtonBox::Save})
            QVERIFY2(IsJapanese(buttons.button(b)->text()), qPrintable(buttons.button(b)->text()));
        // The file chooser Qt draws itself.
        QFileDialog chooser;
        // A native dialog would bring its own texts and leave no Qt labels to search.
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        bool japaneseLabel = false;
        for (QLabel* l : chooser.findChildren<QLabel*>()) japaneseLabel = japaneseLabel || IsJapanese(l->text());
        QVERIFY(japaneseLabel);
        QVERIFY(IsJapanese(QCoreApplication::translate("QPrintDialog", "Print")));
        QVERIFY(IsJapanese(QCoreApplication::translate("QPageSetupWidget", "Paper")));
    }
};

QTEST_MAIN(TranslationTest)
#include "translation_qtest.moc"
