#pragma once

#include <functional>
#include <memory>

#include "app/shell/printing/page_source.h"
#include "app/shell/shell.h"

namespace lumarok {

// Each run makes a source of its own, so that printing from inside the preview leaves that alone.
using PageSourceFactory = std::function<std::unique_ptr<PageSource>()>;

// The chosen printer. It adds the rows of Print Preview, Print and Print Setup.
class Printing {
 public:
  explicit Printing(Shell& shell);
  ~Printing();

  // Both return when they are over.
  void RunPrintPreview(const PageSourceFactory& make_source);
  void RunPrint(const PageSourceFactory& make_source);
};

}  // namespace lumarok
