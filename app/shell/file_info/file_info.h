#pragma once

#include <QFont>

#include "app/shell/shell.h"

namespace lumarok {

class Printing;

// The song's descriptive texts and statistics. It adds the row of File Info.
class FileInfo {
 public:
  FileInfo(Shell& shell, Printing& printing);

 private:
  void FileInfoCommand();

  Shell& shell_;
  Printing& printing_;
  QFont print_font_;
};

}  // namespace lumarok
