#pragma once

#include "app/edit/rux/dde_server.h"
#include "app/edit/rux/rux_runner.h"
#include "app/edit/rux/rux_settings.h"

namespace lumarok {

// The RUX language and the ways to it. Making it adds the rows of Run RUX Program and of the view.
class Scripting {
 public:
  explicit Scripting(Editor& editor);

  // Once the first song is there: runs AUTOEXEC.RUX, if there is one, and starts the server.
  void FinishStartUp();

  RuxRunner& Runner() { return runner_; }

 private:
  void OpenRuxView();
  void AskAndRunProgramFile();

  Shell& shell_;
  const RuxSettings settings_;
  RuxRunner runner_;
  DdeServer server_;
};

}  // namespace lumarok
