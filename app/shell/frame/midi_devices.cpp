/*
 * Lends the MIDI devices out while the program is inactive, takes them back on its return, and
 * lets the user configure them. `engine_asleep_` records a sleep that succeeded, so only then is
 * the engine woken. `busy_` makes activation changes caused by boxes shown here go unheeded. A
 * lost engine and a failed wake both end the session.
 */
#include "app/shell/frame/midi_devices.h"

#include <QApplication>
#include <QScopedValueRollback>

#include <qezseq.h>

#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/document/song_files.h"
#include "app/shell/frame/frame.h"
#include "app/shell/settings/settings.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

constexpr int kAlarmBeeps = 3;

}  // namespace

MidiDevices::MidiDevices(Shell& shell) : shell_(shell) {
  shell.commands.Add(
      {CommandId::SettingsMidiDevices, When::Stopped, [this] { ConfigureMidiDevices(); }});
  connect(qApp, &QApplication::applicationStateChanged, this, &MidiDevices::OnApplicationState);
}

void MidiDevices::ConfigureMidiDevices() {
  const QScopedValueRollback busy(busy_, true);
  switch (SEQCONFIGMIDI(0)) {
    case ConfigResult::Changed: {
      // The views show other port names now, but the song is the same.
      const bool unchanged = shell_.document.ChangeCount() == 0;
      // These notices may raise the change count, so it was read beforehand. It is cleared only if
      // it was zero, which keeps earlier unsaved changes marked.
      shell_.views.BroadcastViewNotify({ChangeCode::TrackParams});
      shell_.views.BroadcastViewNotify({ChangeCode::Events});
      if (unchanged) shell_.document.ClearChanges();
      return;
    }
    case ConfigResult::Unchanged:
      return;
    case ConfigResult::OutOfMemory:
      return ErrorBoxId(StringId::OutOfMemory);
    case ConfigResult::EngineLost:
      return EndForLackOfDevices();
  }
}

void MidiDevices::OnApplicationState(Qt::ApplicationState state) {
  if (busy_ || shell_.frame.HasEnded()) return;
  const QScopedValueRollback busy(busy_, true);
  if (state != Qt::ApplicationActive) {
    // One inactive state can follow another, so an engine already asleep is left alone. After a
    // refused sleep there is nothing to wake.
    if (shell_.settings.share_drivers && !engine_asleep_) {
      engine_asleep_ = SEQSLEEP() == SleepResult::Asleep;
    }
    return;
  }
  // Runs on every activation that gets this far, even if the engine never slept.
  if (shell_.frame.on_activated) shell_.frame.on_activated();
  if (!engine_asleep_) return;
  if (SEQWAKE() == WakeResult::StartFailed) return EndForLackOfDevices();
  engine_asleep_ = false;
}

void MidiDevices::EndForLackOfDevices() {
  for (int beep = 0; beep < kAlarmBeeps; ++beep) MessageBeep();
  AppMessageBox({.text =
                     "Quorvane cannot resume with the original MIDI devices and must exit now.  "
                     "Press OK to exit Quorvane. (If your file has changed since it was last "
                     "saved, you will have a chance to save it.)",
                 .caption = "CRITICAL PROBLEM",
                 .icon = BoxIcon::Stop});
  // There is no going back, so only a save or a plain No settles the question.
  while (!shell_.files.OfferToSave()) {
  }
  // Asks nothing more, as the loop above has settled what happens to the song.
  shell_.frame.EndSession();
}

}  // namespace lumarok
