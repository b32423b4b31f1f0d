/*
 * Paints on a small white page and reads single pixels back to check filled rectangles under
 * scaling and the inverted cursor frame.
 */
#include "app/shell/controls/drawing.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace lumarok {
namespace {

QImage WhitePage() {
  QImage page(40, 40, QImage::Format_RGB32);
  page.fill(Qt::white);
  return page;
}

TEST(Drawing, AThinRectangleStillShowsWhenScaledDown) {
  QImage page = WhitePage();
  QPainter painter(&page);
  painter.scale(0.1, 0.1);
  // The numbers are two opposite corners, so this one runs from x = 300 back to 100 and has no
  // height; it still fills row 10.
  FillRectAnyDC(painter, 300, 100, 100, 100);
  EXPECT_EQ(page.pixelColor(20, 10), Qt::black);
  EXPECT_EQ(page.pixelColor(20, 11), Qt::white);
}

TEST(Drawing, EqualLinesAreEquallyThickAtAFractionalScale) {
  const auto thickness_at = [](int y) {
    QImage page = WhitePage();
    page.setDevicePixelRatio(1.5);
    QPainter painter(&page);
    FillRectAnyDC(painter, 0, y, 20, y + 1);
    int rows = 0;
    for (int row = 0; row < page.height(); ++row) rows += page.pixelColor(10, row) == Qt::black;
    return rows;
  };
  // Scaled by 1.5, the lines cover 15 to 16.5 and 16.5 to 18, and both have to come out two rows
  // thick.
  EXPECT_EQ(thickness_at(10), 2);
  EXPECT_EQ(thickness_at(11), 2);
}

TEST(Drawing, TheCursorFrameInvertsOnlyItsBorder) {
  QImage page = WhitePage();
  page.setPixelColor(10, 15, Qt::blue);
  QPainter painter(&page);
  XorFrameRect(painter, QRect(10, 10, 20, 20));
  // Blue inverts to yellow.
  EXPECT_EQ(page.pixelColor(10, 15), Qt::yellow);
  EXPECT_EQ(page.pixelColor(9, 9), Qt::black);
  EXPECT_EQ(page.pixelColor(12, 15), Qt::white);
  EXPECT_EQ(page.pixelColor(29 + kXorFrameReach + 1, 15), Qt::white);
}

}  // namespace
}  // namespace lumarok
