#pragma once

#include <functional>
#include <memory>

#include <QSize>

class QPaintDevice;
class QPainter;
class QWidget;

namespace lumarok {

// The printable part of the paper. Pages are drawn in these units, on paper and in the preview.
struct PrintInfo {
  QSize page;
  int dpi_x = 0;
  int dpi_y = 0;
  // Measure text with QFontMetrics(font, device), and give fonts their size in pixels.
  QPaintDevice* device = nullptr;
};

// Something that can be printed. Pages count from 1.
class PageSource {
 public:
  virtual ~PageSource() = default;

  // Lays out for this paper. False, after telling the user why, when it cannot be done.
  virtual bool Begin(const PrintInfo& info) = 0;
  // 0 has them counted with PageExists.
  virtual int PageCount() { return 0; }
  virtual bool PageExists(int page) = 0;
  // The painter starts with a black pen. The preview of a source without pages does not call this.
  virtual void DrawPage(QPainter& painter, int page) = 0;

  virtual bool CanConfigure() const { return false; }
  // Asks for the source's own options; after true the pages are laid out by a new source.
  virtual bool Configure(QWidget* /*owner*/) { return false; }
};

// Each run makes a source of its own, so that printing from inside the preview leaves that alone.
using PageSourceFactory = std::function<std::unique_ptr<PageSource>()>;

}  // namespace lumarok
