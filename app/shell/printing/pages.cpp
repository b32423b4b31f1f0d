/*
 * Makes a source ready for one paper and counts its pages, then lets callers draw single pages
 * without disturbing their painter.
 */
#include "app/shell/printing/pages.h"

#include <QPainter>

#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/frame/status_line.h"

namespace lumarok {

void Pages::Draw(QPainter& painter, int page) const {
  if (page > count || !source->PageExists(page)) return;
  painter.save();
  painter.setPen(Qt::black);
  source->DrawPage(painter, page);
  painter.restore();
}

std::optional<Pages> Paginate(Shell& shell, const PageSourceFactory& make_source,
                              const PrintInfo& info) {
  const WaitCursor hourglass;
  Pages pages{make_source()};
  if (!pages.source || !pages.source->Begin(info)) return std::nullopt;
  pages.count = pages.source->PageCount();
  if (pages.count > 0) return pages;

  // Reached when the source gave no count. Probing stops at the first missing page, so a source
  // with three pages is asked for page 4 and the count stays 3.
  while (pages.source->PageExists(pages.count + 1)) {
    if (++pages.count > 1) shell.status.MsgLine(QString("Paginating..%1").arg(pages.count));
  }
  shell.status.MsgLine();
  return pages;
}

}  // namespace lumarok
