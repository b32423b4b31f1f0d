/*
 * Builds the runner, the server and the settings they share, and registers the command and the
 * view that lead to them. After construction, FinishStartUp has to be called once to run the
 * start-up program and open the server.
 */
#include "app/edit/rux/scripting.h"

#include "app/edit/editor.h"
#include "app/edit/rux/rux_files.h"
#include "app/edit/rux/rux_view.h"
#include "app/shell/commands/command_table.h"
#include "app/shell/settings/settings.h"
#include "app/shell/view/view_manager.h"
#include "platform/regular_file.h"

namespace lumarok {

// The members are made in the order of their declaration: the runner needs the limits from
// settings_, and the server needs the runner. The callbacks hold `this`, so the object has to stay
// where it is.
Scripting::Scripting(Editor& editor)
    : shell_(editor.shell),
      settings_(shell_.settings),
      runner_(editor, settings_.limits),
      server_(shell_, runner_) {
  shell_.commands.Add(
      {CommandId::RunRuxProgram, When::Stopped, [this] { AskAndRunProgramFile(); }});
  shell_.views.AddSingleton(RuxView::kKind, [this] { OpenRuxView(); });
}

void Scripting::FinishStartUp() {
  const std::filesystem::path autoexec = FindRuxFile(shell_.settings.rux_file_dir, "AUTOEXEC.RUX");
  // Looking first keeps a missing file from raising the loading error that RunProgramFile would
  // show.
  if (platform::RegularFile(autoexec).IsOpen()) runner_.RunProgramFile(autoexec);
  // Started last, so that the start-up program has finished before the server begins.
  server_.StartDdeServer();
}

void Scripting::OpenRuxView() {
  shell_.views.CreateViewWindow(std::make_unique<RuxView>(shell_, runner_, settings_));
}

void Scripting::AskAndRunProgramFile() {
  if (const auto file = AskFileToOpen(RuxFileQuestion(shell_))) runner_.RunProgramFile(*file);
}

}  // namespace lumarok
