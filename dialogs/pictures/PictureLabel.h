// The picture control of a dialog: shows a picture by id and keeps the id for tests.
#pragma once

#include <QLabel>

namespace kel {

class PictureLabel : public QLabel {
public:
    explicit PictureLabel(QWidget* parent = nullptr);

    // An unknown id or -1 leaves the control blank, at its size.
    void SetPicture(int id);
    int PictureId() const { return m_id; }

private:
    int m_id = -1;
};

}  // namespace kel
