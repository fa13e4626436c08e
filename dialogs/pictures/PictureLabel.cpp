/*
 * Shows a generated picture by its id in a box frame, sized to fit.
 */
#include "dialogs/pictures/PictureLabel.h"

#include "dialogs/pictures/Pictures.h"

namespace kel {

PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent) {
    setFrameShape(QFrame::Box);
    setAlignment(Qt::AlignCenter);
}

void PictureLabel::SetPicture(int id) {
    const QPixmap pm = MakePicture(id);
    m_id = pm.isNull() ? -1 : id;
    if (pm.isNull()) {
        clear();
        return;
    }
    setPixmap(pm);
    // The frame surrounds the picture, so its width counts twice each way.
    setFixedSize(pm.size() + QSize(2 * frameWidth(), 2 * frameWidth()));
}

}  // namespace kel
