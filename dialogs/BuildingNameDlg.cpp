/*
 * Builds the form for four descriptive texts of the model, then adjusts sizes on the finished
 * controls, which is why the rows are created first.
 */
#include "dialogs/BuildingNameDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

CBuildingNameDlg::CBuildingNameDlg(QWidget* parent)
    : FieldTableDialog(parent, "CBuildingNameDlg", QStringLiteral("建物名称の設定")) {
    text("buildingName", QStringLiteral("建物名称"), m_strBuildingName);
    text("frameName", QStringLiteral("フレーム名称(作図エリアに表示)"), m_strFrameName);
    text("date", QStringLiteral("日付"), m_strDate);
    multiLine("comment", QStringLiteral("コメント"), m_strComment);
    setExchangeOrder({"comment", "date", "buildingName", "frameName"});
    auto* name = controlAs<QLineEdit>(QStringLiteral("buildingName"));
    // Room for about 40 digits in the dialog's font.
    name->setMinimumWidth(name->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 40);
    auto* comment = controlAs<QPlainTextEdit>(QStringLiteral("comment"));
    // Five text lines, plus 12 pixels to spare for the frame and margins.
    comment->setMinimumHeight(comment->fontMetrics().lineSpacing() * 5 + 12);
    row(QStringLiteral("comment"))->caption()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
