#pragma once

#include <memory>
#include <optional>

#include "app/shell/printing/page_source.h"
#include "app/shell/shell.h"

namespace lumarok {

// A source that has begun, and how many pages it has.
struct Pages {
  std::unique_ptr<PageSource> source;
  int count = 0;

  // Leaves the painter as it was.
  void Draw(QPainter& painter, int page) const;
};

// Nothing when the source cannot begin.
std::optional<Pages> Paginate(Shell& shell, const PageSourceFactory& make_source,
                              const PrintInfo& info);

}  // namespace lumarok
