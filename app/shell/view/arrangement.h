#pragma once

#include <vector>

#include <QRect>

// Where the Window menu puts windows. Each function gives one rectangle for each of `count`.
namespace lumarok {

// Rows of the whole width, or columns of the whole height; from four windows on, a grid.
enum class Tiling { Rows, Columns };
std::vector<QRect> TiledRects(const QSize& area, int count, Tiling tiling);

// The corner of the window at that place in a cascade, which begins again before it runs too far.
QPoint CascadePosition(const QSize& area, int index);
std::vector<QRect> CascadedRects(const QSize& area, int count);

// Along the bottom edge, and then in rows above it.
std::vector<QRect> IconRects(const QSize& area, int count, const QSize& icon);

}  // namespace lumarok
