/*
 * Tests the stored settings and the conversion of Windows-style colours and font descriptions to
 * Qt. The profile functions take and return CP932 text and integers, while the file holds Unicode
 * text; some tests open the same file with QSettings to see or plant values from outside. The
 * settings file is shared by the tests in this class, so a value written by one is still there for
 * the next.
 */
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QSettings>
#include <QtTest>

#include "../../common/TempHome.h"
#include "platform/core/Cp932.h"
#include "platform/qt/Colour.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Profile.h"

using namespace kel;

// Static, so the temporary home is in place before main() starts and a test touches the settings.
static kel::test::TempHome g_home;

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void valuesRoundTripUnderTheProgramsKey() {
        WriteProfileInt("View", "FrameFigView", 5);
        WriteProfileInt("Color", "FrameFigCol", 0xFF0000);
        WriteProfileString("Font", "NumberFontName", CP932("ＭＳ ゴシック"));
        QCOMPARE(GetProfileInt("View", "FrameFigView", 3), 5);
        QCOMPARE(GetProfileInt("Color", "FrameFigCol", 0), 0xFF0000);
        QCOMPARE(GetProfileString("Font", "NumberFontName", ""), CP932("ＭＳ ゴシック"));

        // Another reader of the same file sees Unicode text under "Section/Key".
        QSettings direct(g_home.SettingsFile(), QSettings::IniFormat);
        QCOMPARE(direct.value("View/FrameFigView").toInt(), 5);
        QCOMPARE(direct.value("Font/NumberFontName").toString(), QString("ＭＳ ゴシック"));
        QVERIFY(QFile::exists(g_home.SettingsFile()));
    }
    void aBatchWritesTheFileOnceAtItsEnd() {
        // Reads the file itself and not through the settings functions, so values held only in
        // memory do not show.
        auto onDisk = [] {
            QFile f(g_home.SettingsFile());
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        // Written outside a batch, so it must be on disk at once. The 60 is the old value that has
        // to stay there while the batch is open.
        WriteProfileInt("Print", "LineMax", 60);
        QVERIFY(onDisk().contains("LineMax=60"));
        {
            const ProfileBatch outer;
            WriteProfileInt("Print", "LineMax", 61);
            {
                const ProfileBatch inner;
                WriteProfileString("Print", "PageFormat", "p%d");
                // TopWhite is not written by these tests, so this covers removing a key that is
                // absent.
                RemoveProfileValue("Print", "TopWhite");
            }
            // Read back within the batch, not yet on disk even after the inner batch.
            QCOMPARE(GetProfileInt("Print", "LineMax", 0), 61);
            QCOMPARE(GetProfileString("Print", "PageFormat", ""), std::string("p%d"));
            QVERIFY(onDisk().contains("LineMax=60"));
            QVERIFY(!onDisk().contains("PageFormat"));
        }
        // The outer batch has ended here, and only now do both changes reach the file.
        QVERIFY(onDisk().contains("LineMax=61"));
        QVERIFY(onDisk().contains("PageFormat=p%d"));
        QCOMPARE(GetProfileInt("Print", "LineMax", 0), 61);
    }
    void missingOrUnusableValuesTakeTheDefault() {
        QCOMPARE(GetProfileInt("View", "NoSuchKey", 7), 7);
        QCOMPARE(GetProfileString("Print", "NoSuchKey", "-%d-"), std::string("-%d-"));
        {
            // Plants values that the profile functions cannot use: a word where a number is
            // expected, and a character without a CP932 code. The end of the scope writes them out
            // before they are read.
            QSettings s("Ovik", "Kelmora");
            s.setValue("Print/LineMax", "sixty");
            s.setValue("Font/OutputFontName", QString("😀"));
        }
        QCOMPARE(GetProfileInt("Print", "LineMax", 60), 60);
        QCOMPARE(GetProfileString("Font", "OutputFontName", "x"), std::string("x"));
        // Negative integers and colours above 2^31 keep their 32 bits.
        WriteProfileInt("Print", "PagePosX", -5);
        QCOMPARE(GetProfileInt("Print", "PagePosX", 0), -5);
        {
            QSettings s("Ovik", "Kelmora");
            // This is 0xFFFFFFFF, too large for a signed int. It comes back as -1, and the cast
            // restores the full 32 bits.
            s.setValue("Color/GridCol", "4294967295");
        }
        QCOMPARE(static_cast<COLORREF>(GetProfileInt("Color", "GridCol", 0)), 0xFFFFFFFFu);
    }
    // Red sits in the lowest byte and blue in the third: 0x563412 is red 0x12, green 0x34, blue
    // 0x56.
    void coloursAreBlueGreenRed() {
        QCOMPARE(ToQColor(0xFF0000), QColor(0, 0, 255));
        QCOMPARE(ToQColor(0x80), QColor(0x80, 0, 0));
        QCOMPARE(ToQColor(0xE0E0), QColor(0xE0, 0xE0, 0));
        QCOMPARE(FromQColor(QColor(0x12, 0x34, 0x56)), COLORREF(0x563412));
    }
    void windowsJapaneseFacesUseTheIpaFonts() {
        QCOMPARE(SubstituteFontFamily("ＭＳ 明朝"), QString("IPAMincho"));
        QCOMPARE(SubstituteFontFamily("ＭＳ Ｐゴシック"), QString("IPAPGothic"));
        // The half-width name in lower case must be recognised as well, while a name that is no
        // Windows face passes through unchanged.
        QCOMPARE(SubstituteFontFamily("ms gothic"), QString("IPAGothic"));
        QCOMPARE(SubstituteFontFamily("DejaVu Sans"), QString("DejaVu Sans"));

        LogFont lf;
        // A negative height gives the character size itself, so -13 becomes 13 pixels.
        lf.lfHeight = -13;
        lf.lfWeight = 700;
        lf.lfItalic = 1;
        lf.lfPitchAndFamily = kFixedPitch | kFamilyRoman;
        lf.SetFaceName(CP932("ＭＳ 明朝"));
        QFont f = ToQFont(lf);
        QCOMPARE(f.pixelSize(), 13);
        QCOMPARE(f.weight(), QFont::Bold);
        QVERIFY(f.italic());
        // QFontInfo reports the font really in use, so this needs the IPA fonts to be installed.
        QCOMPARE(QFontInfo(f).family(), QString("IPAMincho"));
        // Logical units scale to device pixels.
        QCOMPARE(ToQFont(lf, 2.5).pixelSize(), 33);
        // Zero leaves the weight open, and the normal weight is taken.
        lf.lfWeight = 0;
        QCOMPARE(ToQFont(lf).weight(), QFont::Normal);
    }
    void positiveHeightIsTheCellHeight() {
        LogFont lf;
        lf.SetFaceName(CP932("ＭＳ ゴシック"));
        // A positive height covers the whole line cell, so the pixel size has to come out at 40 or
        // less. The check allows 2 pixels of difference, as font sizes go in whole pixels.
        lf.lfHeight = 40;
        QFont f = ToQFont(lf);
        QVERIFY(f.pixelSize() <= 40);
        QVERIFY(qAbs(QFontMetricsF(f).height() - 40) <= 2);
    }
    void unusableDescriptionsAreRecognised() {
        LogFont lf;
        lf.SetFaceName(CP932("ＭＳ 明朝"));
        lf.lfWeight = 400;
        QVERIFY(CanCreateFont(lf));
        // One above 1000, the top of the Windows weight range.
        lf.lfWeight = 1001;
        QVERIFY(!CanCreateFont(lf));
        // Back to a usable weight, so that only the face name can cause the refusal below.
        lf.lfWeight = 400;
        lf.SetFaceName("\x81\x7F");  // a lead byte with a bad trail byte
        QVERIFY(!CanCreateFont(lf));
        QVERIFY(CanCreateFont(SystemFontDescription()));
    }
};

QTEST_MAIN(SettingsTest)
#include "settings_qtest.moc"
