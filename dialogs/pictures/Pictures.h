// The pictures of the input dialogs, drawn at run time: the member-load previews (one per
// shape and unit system), the joint-load picture and the buckling-length picture.
#pragma once

#include <QPixmap>
#include <QSize>

namespace kel {

constexpr int kJointLoadPicture = 156;
constexpr int kBucklingLengthPicture = 173;

// Entries of the member-load shape drop-down; the last one is direct input (stored as 255).
constexpr int kMemberLoadShapeCount = 8;
constexpr int kDirectInputShapeIndex = 7;
constexpr int kDirectInputShapeCode = 255;

// The drop-down entry of a stored shape code: 0..6 are themselves, 255 is direct input;
// -1 for any other code (such a load shows no shape and no picture).
int MemberLoadShapeIndex(int storedShape);

// The preview id of a drop-down entry (0..7) in a unit system (1 SI, anything else
// gravitational); -1 for an entry outside the table.
int MemberLoadPictureId(int shapeIndex, int unitSystem);

// Every member-load preview has this size.
QSize MemberLoadPictureSize();

// The size of a known picture; an invalid size for any other id.
QSize PictureSize(int id);

// The picture of an id; a null pixmap for an unknown id.
QPixmap MakePicture(int id);

}  // namespace kel
