#pragma once

#include <memory>

#include <QFont>

namespace lumarok {

class MusicFont;

// The fonts and layout units that all views and controls share.
struct Fonts {
  QFont ui;
  QFont ui_bold;
  QFont ui_italic;
  QFont ui_serif;
  QFont tiny;
  std::shared_ptr<const MusicFont> music;  // Null when it could not be loaded.
  int char_width = 0;                      // The average width of a character of `ui_bold`.
  int line_height = 0;                     // And the distance between its lines.
};

Fonts CreateAppFonts();

}  // namespace lumarok
