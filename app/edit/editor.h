#pragma once

#include "app/edit/scrap_buffer.h"
#include "app/edit/undo.h"
#include "app/shell/shell.h"

namespace lumarok {

// What editing commands and views edit the song with. Making it adds the Edit and Track commands.
class Editor {
 public:
  explicit Editor(Shell& shell);
  ~Editor();

  Shell& shell;
  Undo undo;
  ScrapBuffer scrap;
};

}  // namespace lumarok
