/*
 * Checks the load and buckling pictures along the path that leads to them: a stored shape code
 * becomes a table index, the index and the unit system give a picture id, and the id gives a
 * pixmap. A miss at any step is -1, and it has to travel on as -1 until it ends in a null pixmap.
 * AllIds feeds the tests that look at every picture.
 */
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QtTest>
#include <vector>

#include "dialogs/pictures/PictureLabel.h"
#include "dialogs/pictures/PictureSketch.h"
#include "dialogs/pictures/Pictures.h"

using namespace kel;

namespace {

// The order counts: all shapes in gravitational units, then all in SI, then the two single
// pictures. picturesAreDistinct picks an image by its position in this list.
std::vector<int> AllIds() {
    std::vector<int> ids;
    for (int units = 0; units < 2; ++units)
        for (int k = 0; k < kMemberLoadShapeCount; ++k) ids.push_back(MemberLoadPictureId(k, units));
    ids.push_back(kJointLoadPicture);
    ids.push_back(kBucklingLengthPicture);
    return ids;
}

// Pixels that are not the white ground.
int Ink(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) ++n;
    return n;
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void previewIdsFollowTheShapeTable_data();
    void previewIdsFollowTheShapeTable();
    void shapesOutsideTheTableHaveNoPicture();
    void everyPictureIsDrawnAtItsSize();
    void unknownIdsGiveNothing();
    void picturesAreDistinct();
    void textUsesTheDialogFace();
    void pictureLabelKeepsTheId();
    void writeScreenshots();
};

// Qt Test runs this first and then the test of the same name once for each row. Most SI ids are
// the gravitational id plus 8, but the sixth index has 185 and 186, so ids cannot be computed from
// a base number.
void PicturesTest::previewIdsFollowTheShapeTable_data() {
    QTest::addColumn<int>("storedShape");
    QTest::addColumn<int>("gravitational");
    QTest::addColumn<int>("si");
    QTest::newRow("等分布") << 0 << 149 << 157;
    QTest::newRow("３点集中") << 1 << 150 << 158;
    QTest::newRow("任意３角形") << 2 << 151 << 159;
    QTest::newRow("任意４角形") << 3 << 152 << 160;
    QTest::newRow("４角形中間") << 4 << 153 << 161;
    QTest::newRow("５角形中間") << 5 << 154 << 162;
    QTest::newRow("RCスラブ") << 6 << 185 << 186;
    QTest::newRow("直接入力") << 255 << 155 << 163;
}

void PicturesTest::previewIdsFollowTheShapeTable() {
    QFETCH(int, storedShape);
    QFETCH(int, gravitational);
    QFETCH(int, si);
    const int index = MemberLoadShapeIndex(storedShape);
    // Codes 0 to 6 are their own index; 255 stands for the last entry, 7.
    QCOMPARE(index, storedShape == 255 ? 7 : storedShape);
    QCOMPARE(MemberLoadPictureId(index, 0), gravitational);
    QCOMPARE(MemberLoadPictureId(index, 1), si);
}

void PicturesTest::shapesOutsideTheTableHaveNoPicture() {
    // Code and index are not interchangeable: 7 is a valid index but no stored code, and 255 is
    // the reverse.
    for (int code : {-1, 7, 8, 100, 254, 256, 1000})
        QCOMPARE(MemberLoadShapeIndex(code), -1);
    for (int index : {-1, 8, 255, 1 << 30}) {
        QCOMPARE(MemberLoadPictureId(index, 0), -1);
        QCOMPARE(MemberLoadPictureId(index, 1), -1);
    }
    // A stored code outside the table reaches no id through the drop-down index either.
    QCOMPARE(MemberLoadPictureId(MemberLoadShapeIndex(7), 1), -1);
}

void PicturesTest::everyPictureIsDrawnAtItsSize() {
    for (int id : AllIds()) {
        const QPixmap pm = MakePicture(id);
        QVERIFY2(!pm.isNull(), qPrintable(QString::number(id)));
        QCOMPARE(pm.size(), PictureSize(id));
        const QImage image = pm.toImage();
        // More than a stray line: a bar, loads, labels.
        QVERIFY2(Ink(image) > image.width() * image.height() / 25, qPrintable(QString::number(id)));
    }
    // Load pictures share one size, so changing the shape or the units never needs a different
    // preview area.
    for (int units = 0; units < 2; ++units)
        for (int k = 0; k < kMemberLoadShapeCount; ++k)
            QCOMPARE(PictureSize(MemberLoadPictureId(k, units)), MemberLoadPictureSize());
    QVERIFY(PictureSize(kJointLoadPicture).isValid());
    QVERIFY(PictureSize(kBucklingLengthPicture).isValid());
}

void PicturesTest::unknownIdsGiveNothing() {
    // 148, 164, 184 and 187 lie right beside ids in the shape table and catch a range check that
    // is off by one.
    for (int id : {-1, 0, 148, 164, 172, 174, 184, 187, 255, 100000}) {
        QVERIFY2(MakePicture(id).isNull(), qPrintable(QString::number(id)));
        QVERIFY(!PictureSize(id).isValid());
    }
}

// A copied drawing routine or a unit table left out shows as two equal pictures.
void PicturesTest::picturesAreDistinct() {
    const std::vector<int> ids = AllIds();
    std::vector<QImage> images;
    for (int id : ids) images.push_back(MakePicture(id).toImage());
    // Starting b after a compares each pair once and never an image with itself.
    for (size_t a = 0; a < ids.size(); ++a)
        for (size_t b = a + 1; b < ids.size(); ++b)
            QVERIFY2(images[a] != images[b], qPrintable(QStringLiteral("%1 = %2").arg(ids[a]).arg(ids[b])));
    // Drawing again gives the same picture.
    QCOMPARE(MakePicture(160).toImage(), images[8 + 3]);
}

void PicturesTest::textUsesTheDialogFace() {
    // QFontInfo reports the font really used, not the one asked for, so this fails where
    // IPAPGothic is not installed and another face is substituted.
    const QFontInfo info(pictures::PictureFont(11));
    QCOMPARE(info.family(), QStringLiteral("IPAPGothic"));
    QCOMPARE(info.pixelSize(), 11);
}

void PicturesTest::pictureLabelKeepsTheId() {
    PictureLabel label;
    label.SetPicture(MemberLoadPictureId(3, 1));
    QCOMPARE(label.PictureId(), 160);
    QCOMPARE(label.pixmap().size(), MemberLoadPictureSize());
    const QSize shown = label.size();
    // 9 is no stored code, so -1 passes through both calls and clears the label. Its size must
    // stay, or the dialog around it would shift.
    label.SetPicture(MemberLoadPictureId(MemberLoadShapeIndex(9), 1));
    QCOMPARE(label.PictureId(), -1);
    QVERIFY(label.pixmap().isNull());
    QCOMPARE(label.size(), shown);
}

// KEL_PICTURES_DIR=folder writes every picture there as picture_<id>.png, to look at.
void PicturesTest::writeScreenshots() {
    const QString dir = qEnvironmentVariable("KEL_PICTURES_DIR");
    // QSKIP leaves the function and reports the test as skipped, so a normal run writes no files.
    if (dir.isEmpty()) QSKIP("KEL_PICTURES_DIR not set");
    QVERIFY(QDir().mkpath(dir));
    for (int id : AllIds())
        QVERIFY(MakePicture(id).save(QStringLiteral("%1/picture_%2.png").arg(dir).arg(id)));
}

// Supplies main with an application object, which QPixmap and the fonts need.
QTEST_MAIN(PicturesTest)
#include "pictures_qtest.moc"
