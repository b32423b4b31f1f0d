#pragma once

#include <vector>

#include <QFont>
#include <QRect>
#include <QString>

#include "app/shell/printing/page_source.h"
#include "app/shell/shell.h"

namespace lumarok::staff {

// The text above a page's music: its number, and on the first page the song's titles and credits.
class PageHeader {
 public:
  // `area` is the page inside its margins.
  PageHeader(const Shell& shell, const PrintInfo& info, const QRect& area, int page,
             const QString& window_title);

  int Bottom() const { return bottom_; }
  void Draw(QPainter& painter) const;

 private:
  struct Line {
    QString text;
    QFont font;
    Qt::Alignment alignment;
    QRect box;
  };

  void AddSongTexts(const Shell& shell, const QString& window_title);
  // Those that are not empty, and then `gap` if there were any.
  void AddLines(const QStringList& texts, const QFont& font, Qt::Alignment alignment, int gap);
  QFont FontOf(int points, QFont::Weight weight) const;

  const PrintInfo& info_;
  const QRect area_;
  int bottom_;
  std::vector<Line> lines_;
};

}  // namespace lumarok::staff
