#include "app/init/modules.h"

#include "app/shell/commands/dos_view_keys.h"
#include "app/shell/commands/position_commands.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {

Modules::Modules(Shell& shell) : shell(shell) {
  AddMarkCommands(shell);
  AddGotoCommands(shell);
  AddDosViewCommands(shell);
}

void Modules::OpenViews() {
  shell.views.RestoreOpenViews();
}

void Modules::FinishStartUp() {
  shell.status.MsgLine();
}

}  // namespace lumarok
