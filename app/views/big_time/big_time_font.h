#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "app/shell/shell.h"

class QWidget;

namespace lumarok {

// How the Big Time view's figures look.
struct BigTimeFont {
  QString face;
  int points;
  QColor color;

  static BigTimeFont Read(const Settings& settings);
  void Write(const Settings& settings) const;

  // A small plain font when there is no such face or size.
  QFont BigTimeCreateFont() const;
  QColor Background() const { return color == Qt::black ? Qt::white : Qt::black; }
};

inline constexpr char kBigTimeSection[] = "Big Time";

enum BigTimeFontControl : int { kFontFaceList = 1136, kFontSizeField, kFontColorList };

// True for OK, and `font` then holds the choice.
bool ChooseFont(Shell& shell, QWidget* owner, BigTimeFont& font);

}  // namespace lumarok
