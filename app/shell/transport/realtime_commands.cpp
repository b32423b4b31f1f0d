/*
 * Fills the shell's command table with the transport commands, and holds the handlers for panic
 * and for rejecting a loop take; the others pass on to shell.transport or to the shuttle dialog.
 * The rows capture the shell by reference, so it must outlive them. Their conditions are worked
 * out from the document and settings when asked, so no state is kept here.
 */
#include "app/shell/transport/realtime_commands.h"

#include "app/shell/commands/command_table.h"
#include "app/shell/dialogs/progress.h"
#include "app/shell/document/document.h"
#include "app/shell/document/program_events.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/settings/settings.h"
#include "app/shell/transport/auto_shuttle.h"
#include "app/shell/transport/transport.h"

namespace lumarok {
namespace {

constexpr uint8_t kCentre = 64;
constexpr uint8_t kSostenutoController = 66;
constexpr uint8_t kSoftPedalController = 67;

struct Message {
  EventKind kind;
  uint8_t data1;
  uint8_t data2;
};
// A wheel message carries its low seven bits first, so 0 and 64 make 64 * 128 = 8192, the middle
// of the 14-bit range. Volume goes to its maximum, not back to a value from the song.
constexpr Message kPanicResets[] = {
    {EventKind::Wheel, 0, kCentre},
    {EventKind::Controller, kModulationController, 0},
    {EventKind::Controller, kVolumeController, kMaxDataByte},
    {EventKind::Controller, kPanController, kCentre},
    {EventKind::Controller, kSustainController, 0},
    {EventKind::Controller, kSostenutoController, 0},
    {EventKind::Controller, kSoftPedalController, 0},
    {EventKind::Controller, kResetControllers, 0},
    {EventKind::Controller, kAllNotesOff, 0},
};

void SendPanicMessages(Shell& shell) {
  // One step for each key and one for each reset: with 127 as the highest data byte, 128 + 9 =
  // 137.
  constexpr int kSteps = kMaxDataByte + 1 + std::size(kPanicResets);
  ProgressBox progress(shell, "Panic Button", ProgressBox::Cancel::Allowed);
  int step = 0;
  // The message goes out before the box is asked, so a cancel takes effect after the current
  // message. A false answer ends the sending.
  const auto send = [&](const Message& message) {
    SEQTXMIDIMSG(kAllPorts, kAllChannels, StatusByte(message.kind), message.data1, message.data2);
    return progress.ProgressUpdate(step++, kSteps);
  };

  shell.status.MsgLine("Panic: Sending Note Off Messages...");
  for (uint8_t key = 0; key <= kMaxDataByte; ++key) {
    // Returning here skips the controller resets as well as the remaining keys.
    if (!send({EventKind::NoteOff, key, 0})) return;
  }
  shell.status.MsgLine("Panic: Wheels, Pedals, Controllers...");
  for (const Message& reset : kPanicResets) {
    if (!send(reset)) return;
  }
}

void PanicCommand(Shell& shell) {
  // StopPlayback silences program events itself when it was playing, so the direct call is needed
  // only when it answers false.
  if (!shell.transport.StopPlayback()) shell.program_events.StopSound();
  SendPanicMessages(shell);
  // Reached after a cancel too, so the panic text does not stay on the status line.
  shell.status.MsgLine();
}

void RejectLoopTake(Shell& shell) {
  if (SEQCANCELLOOPRECORDTAKE()) shell.status.MsgLine("Zapped last Loop Record take.");
}

}  // namespace

bool AnyDeviceCachesPatches() {
  return SEQCACHEPATCHES(0, kAllPorts, true);
}

void AddRealtimeCommands(Shell& shell) {
  CommandTable& table = shell.commands;
  table.Add({CommandId::Play, When::Always, [&] { shell.transport.TogglePlay(); }});
  table.Add({CommandId::Record, When::Always, [&] { shell.transport.ToggleRecord(); }});
  table.Add({CommandId::Rewind, When::Always, [&] { shell.transport.RewindCommand(); }});
  // The setting is stored the other way round: the row is checked while sound_on_sound is false.
  table.Add({.id = CommandId::OverwriteMode,
             .when = When::Stopped,
             .run = [&] { shell.transport.OverwriteModeCommand(); },
             .checked = [&] { return !shell.settings.sound_on_sound; }});
  // The condition needs a playing song and all three shuttle switches, because only then does
  // playback go round in a loop.
  table.Add({CommandId::RejectLoopTake, When::Always, [&] { RejectLoopTake(shell); },
             [&] { return shell.document.playing && IsShuttleLooping(shell.document); }});
  table.Add({.id = CommandId::AutoShuttle,
             .when = When::Always,
             .run = [&] { AutoShuttleCommand(shell); },
             .checked = [&] { return IsShuttleOn(shell.document); }});
  table.Add({CommandId::UpdatePatchCache, When::Always, [&] { shell.transport.UpdatePatchCache(); },
             AnyDeviceCachesPatches});
  table.Add({CommandId::Panic, When::Always, [&] { PanicCommand(shell); }});
}

}  // namespace lumarok
