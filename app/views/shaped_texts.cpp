/*
 * Lays a text out for its font once and keeps the result by text and width, so that painting it
 * again skips that work.
 */
#include "app/views/shaped_texts.h"

#include <QPainter>

namespace lumarok {
namespace {

constexpr int kKeptTexts = 2000;

}  // namespace

ShapedTexts::ShapedTexts() : cache_(kKeptTexts) {}

const QStaticText& ShapedTexts::Of(const QPainter& painter, const QString& text,
                                   std::optional<int> room) {
  const std::pair key(text, room.value_or(0));
  if (const QStaticText* known = cache_.object(key)) return *known;

  auto* shaped =
      new QStaticText(room ? painter.fontMetrics().elidedText(text, Qt::ElideRight, *room) : text);
  shaped->setTextFormat(Qt::PlainText);
  shaped->prepare(painter.deviceTransform(), painter.font());
  // The cache owns the text from here on. Each costs 1, so beyond 2000 the least recently used are
  // deleted.
  cache_.insert(key, shaped);
  return *shaped;
}

}  // namespace lumarok
