/*
 * Checks that a music font that fails to load gives null and a message for its kind of failure,
 * and that the small staff is drawn only with the font, judged by counting the pixels that are not
 * white.
 */
#include "app/shell/notation/music_font.h"

#include <QImage>
#include <QPainter>

#include "app/shell/fonts.h"
#include "app/shell/notation/signatures.h"
#include "platform/outline_font.h"
#include "tests/support/program_fixture.h"

namespace lumarok {
namespace {

using MusicFontTest = test::ProgramTest;

TEST_F(MusicFontTest, SaysWhatIsWrongWithAFontFile) {
  ExpectMessage("Problem creating Staff View musical symbol font.");
  EXPECT_EQ(MusicFont::Load({}), nullptr);
  // A font, but without the notes.
  ExpectMessage("Problem adding Staff View musical symbol font.");
  EXPECT_EQ(MusicFont::Load(platform::FindMusicFontFile().replace_filename("emmentaler-brace.otf")),
            nullptr);
}

TEST_F(MusicFontTest, TheSmallStaffGrowsWithTheKeyAndNeedsTheFont) {
  const auto ink = [](const Fonts& fonts, int key) {
    QImage image(78, 42, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_EQ(DrawMeterKeyStaff(painter, fonts, image.rect(), kCommonTime, key), !!fonts.music);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) inked += image.pixelColor(x, y) != Qt::white;
    }
    return inked;
  };
  const Fonts& fonts = Shell().fonts;
  // Five lines one pixel thick across the image would ink kStaffLines * 78 pixels; more than that
  // means that the meter is drawn too.
  EXPECT_GT(ink(fonts, 0), kStaffLines * 78);
  EXPECT_GT(ink(fonts, -3), ink(fonts, 0));
  // A key out of range draws like key 0, without accidentals.
  EXPECT_EQ(ink(fonts, 99), ink(fonts, 0));
  EXPECT_EQ(ink(Fonts{}, 0), 0);
}

}  // namespace
}  // namespace lumarok
