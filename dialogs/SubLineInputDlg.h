// "補助線座標直接入力": the position of a new auxiliary line typed instead of clicked. The view
// opens it with the character the user typed and the position of the last line set.
#pragma once

#include <string>

#include "platform/qt/FieldTable.h"

class QLabel;

class CSubLineInputDlg : public kel::FieldTableDialog {
public:
    explicit CSubLineInputDlg(QWidget* parent = nullptr);

    // Set by the caller: the text typed so far (CP932) and the last position set (mm).
    std::string m_strCoord;
    double m_dLastCoord = 0.0;
    // "最後に設定した位置からの距離で入力"; opens as it was left in this run.
    int m_bRelative = 0;

    // After OK: the text's leading number (0 for an empty text), plus the last position when
    // the distance is relative.
    double Position() const;

protected:
    void exchange(kel::Exchange& dx) override;
    void load() override;
    void store() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_pLastLabel;
};
