#include "app/shell/fonts.h"

#include <algorithm>

#include <QFontMetrics>

#include "app/shell/notation/music_font.h"
#include "platform/outline_font.h"

namespace lumarok {
namespace {

constexpr int kTextPoints = 8;
constexpr int kTinyPoints = 6;
constexpr int kMinLineHeight = 8;
constexpr char kSansFace[] = "Sans Serif";
constexpr char kSerifFace[] = "Serif";

}  // namespace

Fonts CreateAppFonts() {
  Fonts fonts = {
      .ui = QFont(kSansFace, kTextPoints, QFont::Normal),
      .ui_bold = QFont(kSansFace, kTextPoints, QFont::DemiBold),
      .ui_italic = QFont(kSansFace, kTextPoints, QFont::Normal, /*italic=*/true),
      .ui_serif = QFont(kSerifFace, kTextPoints, QFont::DemiBold),
      .tiny = QFont(kSansFace, kTinyPoints, QFont::Normal),
      .music = MusicFont::Load(platform::FindMusicFontFile()),
  };
  const QFontMetrics metrics(fonts.ui_bold);
  // Columns hold digits, which in most fonts are wider than the average character, and rows need
  // room for a rule, which fonts without leading do not leave.
  fonts.char_width = std::max({1, metrics.averageCharWidth(), metrics.horizontalAdvance('0')});
  fonts.line_height =
      std::max({kMinLineHeight, metrics.height(), metrics.lineSpacing(), 2 * fonts.char_width});
  return fonts;
}

}  // namespace lumarok
