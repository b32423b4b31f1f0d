/*
 * Runs the dialogs for the clock source, the ticks per quarter-note and the SMPTE format, and
 * carries the accepted choices over to the song. A radio group yields an index from 0 that picks
 * from a table or names the clock source, so the tables and the button labels must keep the same
 * order. After a new timebase or time format the views are notified last, when the document
 * already holds the new values.
 */
#include "app/shell/settings_dialogs/time_settings.h"

#include <algorithm>
#include <array>

#include "app/shell/commands/command_table.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/document/document.h"
#include "app/shell/hooks.h"
#include "app/shell/text/music_text.h"
#include "app/shell/transport/clock_source.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

constexpr std::array<uint16_t, 12> kResolutions = {48,  72,  96,  120, 144, 168,
                                                   192, 216, 240, 360, 384, 480};
constexpr int kTimebaseColumns = 3;
// In the order of the button labels in SettingsTimeFormat, with drop-frame third.
constexpr std::array<uint16_t, 4> kFrameRates = {24, 25, kDropFrameFps, 30};
// Eleven characters and the terminating null, which makes 12.
constexpr int kOffsetTextSize = sizeof "00:00:00:00";

// A button for each of `choices`. `value` is selected if it is among them, and else `fallback`.
FieldDescriptor ChoiceField(int first_radio, std::span<const uint16_t> choices, uint16_t value,
                            uint16_t fallback) {
  // The result holds an index, but its limits are control numbers: 120 among kResolutions gives
  // index 3, with limits 900 and 911 when the first radio is 900. `fallback` must be among
  // `choices`, or the index would lie one past the last button.
  auto chosen = std::ranges::find(choices, value);
  if (chosen == choices.end()) chosen = std::ranges::find(choices, fallback);
  return {first_radio, TY_RADIO, chosen - choices.begin(), first_radio,
          first_radio + static_cast<int>(choices.size()) - 1};
}

void SettingsClock(Shell& shell) {
  FieldDescriptor clock{kFirstClockRadio, TY_RADIO, ClockSourceIndex(shell.document),
                        kFirstClockRadio, kFirstClockRadio + kClockSourceCount - 1};
  ParamDialog dialog(shell, "CLOCK", "Clock", {&clock, 1});
  dialog.Body()
      .Group("Clock Source")
      .Radios(kFirstClockRadio, {"&Internal Clock", "&MIDI Sync", "&SMPTE/MTC"});
  if (dialog.RunParamDialog()) SetClockSource(shell, clock.value);
}

void ChangeTimebase(Shell& shell, uint16_t new_ppq) {
  Document& document = shell.document;
  // Read before SEQSETPPQ replaces it, since the rescaling and the notification below need both
  // resolutions.
  const uint16_t old_ppq = document.Ppq();
  {
    const WaitCursor hourglass;
    // On failure the function ends here, with the scrap, the range and the views untouched.
    if (!SEQSETPPQ(document.CurrentSequence(), new_ppq)) return ErrorBoxId(StringId::OutOfMemory);
    shell.hooks.scrap.set_ppq(new_ppq);
  }
  // The range is kept in ticks and has to follow the resolution. A finer one makes the numbers
  // larger, hence the cap at kMaxTime.
  for (uint32_t* time : {&document.from, &document.thru}) {
    *time = std::min(SEQRESCALETIME(*time, old_ppq, new_ppq), kMaxTime);
  }
  shell.views.BroadcastViewNotify(
      {.code = ChangeCode::Timebase, .old_ppq = old_ppq, .new_ppq = new_ppq});
}

// `last_choice` is offered for a song whose resolution has no button.
void SettingsTimebase(Shell& shell, uint16_t& last_choice) {
  FieldDescriptor choice =
      ChoiceField(kFirstTimebaseRadio, kResolutions, shell.document.Ppq(), last_choice);
  QStringList labels;
  for (const uint16_t ppq : kResolutions) labels.append(QString::number(ppq));
  ParamDialog dialog(shell, "TIMEBASE", "Timebase", {&choice, 1});
  dialog.Body()
      .Group("Ticks per Quarter-note")
      .Radios(kFirstTimebaseRadio, labels, kTimebaseColumns);
  const bool accepted = dialog.RunParamDialog();
  // Kept before `accepted` is looked at, so it is updated after Cancel as well. The question about
  // undo comes only after OK, and a refusal leaves the song's timebase alone.
  last_choice = kResolutions.at(choice.value);
  if (accepted && shell.hooks.undo.ask_to_go_on_without()) ChangeTimebase(shell, last_choice);
}

std::string OffsetText(HSEQ sequence) {
  uint16_t hours = 0, minutes = 0, seconds = 0, frames = 0;
  SEQFRAME2HMSF(sequence, SEQGETFRAMEOFS(sequence), &hours, &minutes, &seconds, &frames);
  return HmsfText(hours, minutes, seconds, frames);
}

// Answers whether either differs from what the song had.
bool SetSmpteFormat(HSEQ sequence, uint16_t fps, std::string offset_text) {
  const bool new_rate = fps != SEQGETFPS(sequence);
  // The rate goes in before the text is converted, because the frame count of a time depends on
  // it: 00:00:01:00 is 24 frames at 24 a second and 30 at 30.
  if (new_rate) SEQSETFPS(sequence, fps);

  uint16_t hours = 0, minutes = 0, seconds = 0, frames = 0;
  SEQHMSFSTR2HMSF(offset_text.data(), &hours, &minutes, &seconds, &frames);
  const uint32_t offset = SEQHMSF2FRAME(sequence, hours, minutes, seconds, frames, false);
  const bool new_offset = offset != SEQGETFRAMEOFS(sequence);
  if (new_offset) SEQSETFRAMEOFS(sequence, offset);
  return new_rate || new_offset;
}

void SettingsTimeFormat(Shell& shell) {
  Document& document = shell.document;
  const HSEQ sequence = document.CurrentSequence();
  FieldDescriptor fields[] = {
      ChoiceField(kFirstFrameRateRadio, kFrameRates, SEQGETFPS(sequence), kFrameRates.back()),
      {kSmpteOffsetField, TY_STRING, 0, 0, kOffsetTextSize, OffsetText(sequence)},
      {kShowSmpteCheck, TY_CHECK, document.show_smpte_times}};
  ParamDialog dialog(shell, "TIMEFORMAT", "Time Format", fields);
  Form format = dialog.Body().Group("SMPTE/MTC Format");
  format.Radios(kFirstFrameRateRadio,
                {"2&4 Frame", "2&5 Frame", "30 &Drop-frame", "&30 Frame Non-drop"});
  format.Edit("SMPTE/MTC &Offset:", kSmpteOffsetField);
  dialog.Body().Group("Global Setting").Check("Display Times as &SMPTE", kShowSmpteCheck);
  if (!dialog.RunParamDialog()) return;

  const auto& [rate, offset, show_smpte] = fields;
  const bool changed = SetSmpteFormat(sequence, kFrameRates.at(rate.value), offset.text);
  // Has to be worked out before the broadcast. Showing times as SMPTE is not part of the song, so
  // if the song had no changes and its format stays the same, whatever the broadcast counts is
  // cleared afterwards.
  const bool stays_unchanged = !changed && document.ChangeCount() == 0;
  document.show_smpte_times = show_smpte.value;
  shell.views.BroadcastViewNotify({ChangeCode::Timebase});
  if (stays_unchanged) document.ClearChanges();
}

}  // namespace

void AddTimeSettings(Shell& shell) {
  CommandTable& table = shell.commands;
  table.Add({CommandId::SettingsClock, When::Stopped, [&] { SettingsClock(shell); }});
  table.Add({CommandId::SettingsTimeFormat, When::Stopped, [&] { SettingsTimeFormat(shell); }});
  // The lambda owns `last_choice` and is mutable so that the choice lasts from one run of the
  // command to the next. It starts as kDefaultPpq, which must be among kResolutions to serve as
  // the fallback.
  table.Add(
      {CommandId::SettingsTimebase, When::Stopped,
       [&shell, last_choice = kDefaultPpq]() mutable { SettingsTimebase(shell, last_choice); }});
}

}  // namespace lumarok
