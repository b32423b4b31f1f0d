/*
 * Connects the feature modules to the shell. The constructor registers commands and views and
 * fills the hooks through which the shell reaches the editor and the scripting. Application then
 * calls OpenViews once the frame is up, and FinishStartUp after the first song.
 */
#include "app/init/modules.h"

#include "app/edit/step_record/step_record.h"
#include "app/noteviews/controllers/controllers_view.h"
#include "app/noteviews/piano_roll/piano_roll.h"
#include "app/noteviews/staff/staff_command.h"
#include "app/shell/about/about_box.h"
#include "app/shell/commands/dos_view_keys.h"
#include "app/shell/commands/position_commands.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/hooks.h"
#include "app/shell/settings_dialogs/settings_commands.h"
#include "app/shell/view/view_manager.h"
#include "app/views/big_time/big_time.h"
#include "app/views/faders/faders_view.h"
#include "app/views/markers/markers_view.h"
#include "app/views/meter/meter_view.h"
#include "app/views/play_list/play_list_view.h"
#include "app/views/tempo/tempo_view.h"
#include "app/views/track/track_view.h"

namespace lumarok {
namespace {

// The lambdas hold the editor by reference, so none may be called once it is gone; ~Application
// empties the hooks right after it destroys the modules.
void HookUpEditor(Hooks& hooks, Editor& editor) {
  hooks.undo.discard = [&] { editor.undo.Discard(); };
  hooks.undo.save_all_tracks = [&](const QString& name) {
    return editor.undo.PrepareUndo(UndoFlags::AllTracks, name);
  };
  hooks.undo.ask_to_go_on_without = [&] { return editor.undo.AskToGoOnWithoutUndo(); };
  hooks.scrap.has_data = [&] { return editor.scrap.ScrapHasData(); };
  hooks.scrap.replace = [&](HSEQ sequence) { editor.scrap.Replace(sequence); };
  hooks.scrap.set_ppq = [&](uint16_t ppq) { editor.scrap.SetPpq(ppq); };
  hooks.scrap.as_song = [&] { return editor.scrap.AsSong(); };
}

}  // namespace

Modules::Modules(Shell& shell) : shell(shell) {
  // The member initialisers have run by now, so printing, scripting and the editor can be handed
  // out below.
  AddMarkCommands(shell);
  AddGotoCommands(shell);
  AddSettingsCommands(shell);
  AddAboutCommand(shell);
  AddStepRecordCommand(shell);
  AddDosViewCommands(shell);
  AddStaffViewCommand(shell, printing);
  // Captures this, so the object must stay where it was made.
  shell.hooks.run_rux_file = [this](const auto& name) { scripting.Runner().RunProgramFile(name); };
  HookUpEditor(shell.hooks, editor);
  AddTempoView(editor);
  AddPianoRoll(editor);
  AddControllersView(editor);
  AddMeterView(shell);
  AddMarkersView(shell);
  AddBigTime(shell);
  AddFadersView(editor);
  AddPlayList(shell);
}

void Modules::OpenViews() {
  // The track view is opened whatever other views are restored after it.
  OpenTrackView(editor);
  shell.views.RestoreOpenViews();
}

void Modules::FinishStartUp() {
  scripting.FinishStartUp();
  shell.status.MsgLine();
}

}  // namespace lumarok
