/*
 * Turns SVG pictures from the program's resources into icons and pointers. Both go through Render,
 * which draws in device pixels: an icon renders whenever Qt asks for a size, a pointer once, when
 * it is loaded.
 */
#include "app/shell/controls/icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace lumarok {
namespace {

QString IconPath(const QString& name) {
  return ":/icons/" + name + ".svg";
}

QPixmap Render(QSvgRenderer& picture, const QSize& size) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  // An empty size gives a null pixmap, on which no painter can begin.
  if (pixmap.isNull()) return pixmap;
  QPainter painter(&pixmap);
  picture.setAspectRatioMode(Qt::KeepAspectRatio);
  picture.render(&painter);
  return pixmap;
}

// Draws the picture anew at each size, and needs none of Qt's plug-ins for it.
class SvgIconEngine : public QIconEngine {
 public:
  explicit SvgIconEngine(const QString& path) : path_(path), picture_(path) {}

  // The copy reads the file again, since a QSvgRenderer cannot be copied.
  QIconEngine* clone() const override { return new SvgIconEngine(path_); }
  bool isNull() override { return !picture_.isValid(); }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    const QPixmap normal = Render(picture_, size);
    if (mode != QIcon::Disabled) return normal;
    QStyleOption option;
    option.palette = QApplication::palette();
    return QApplication::style()->generatedIconPixmap(mode, normal, &option);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // `rect` is in logical units: 16 by 16 at scale 1.5 is rendered as 24 by 24 and drawn back
    // into the 16 by 16.
    const qreal scale = painter->device()->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(rect.size() * scale, mode, state));
  }

 private:
  const QString path_;
  QSvgRenderer picture_;
};

}  // namespace

QIcon LoadIcon(const QString& name) {
  return QIcon(new SvgIconEngine(IconPath(name)));
}

QCursor LoadCursor(const QString& name, const QPoint& hot_spot) {
  QSvgRenderer picture(IconPath(name));
  const qreal scale = qApp->devicePixelRatio();
  QPixmap pixmap = Render(picture, picture.defaultSize() * scale);
  // At scale 2 this makes 64 rendered pixels count as 32 again, so that the hot spot keeps the
  // file's units.
  pixmap.setDevicePixelRatio(scale);
  return QCursor(pixmap, hot_spot.x(), hot_spot.y());
}

QCursor LoadDragCursor(bool copy) {
  constexpr QPoint kArrowTip(1, 1);
  return LoadCursor(copy ? "DRAGCOPY" : "DRAGMOVE", kArrowTip);
}

}  // namespace lumarok
