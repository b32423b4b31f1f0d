#pragma once

#include <optional>
#include <utility>

#include <QCache>
#include <QStaticText>

class QPainter;

namespace lumarok {

// The texts that a table has lately drawn in one font. Most cells repeat, and shaping their text is
// the slow part of painting them.
class ShapedTexts {
 public:
  ShapedTexts();

  // For drawStaticText, and good until the next call. With `room`, a text that is wider than so
  // many pixels ends in an ellipsis.
  const QStaticText& Of(const QPainter& painter, const QString& text,
                        std::optional<int> room = std::nullopt);

 private:
  QCache<std::pair<QString, int>, QStaticText> cache_;
};

}  // namespace lumarok
