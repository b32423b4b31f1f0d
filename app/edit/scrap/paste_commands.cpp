/*
 * Defines the Paste and Paste to One Track commands, from the dialog to the PasteRequest given to
 * the scrap buffer. EditPasteToTrack starts from EditPaste and adds kToTrackField, whose presence
 * switches the dialog's title, the extra control, the argument check and the request's one_track.
 * PasteDialog shows how much of each kind the scrap holds and proposes what to paste. The ask
 * functions fill in the present time and track before the dialog opens.
 */
#include <algorithm>

#include <QCheckBox>

#include "app/edit/scrap/scrap.h"
#include "app/edit/scrap/scrap_commands.h"
#include "app/shell/commands/menus.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_time.h"

namespace lumarok {
namespace {

// A choice that is neither Replace nor Slide counts as Blend, so an odd number from a script
// cannot yield an unknown mode.
PasteMode ModeOf(int64_t choice) {
  const auto mode = static_cast<PasteMode>(choice);
  return mode == PasteMode::Replace || mode == PasteMode::Slide ? mode : PasteMode::Blend;
}

// Refers to the scrap itself, so the buffer must hold one when the dialog is made and must keep it
// while the dialog is open. AskPaste checks the first.
class PasteDialog : public ParamDialog {
 public:
  PasteDialog(Editor& editor, Fields& fields)
      : ParamDialog(editor.shell, fields.Has(kToTrackField) ? "PASTETRK" : "PASTE",
                    fields.Has(kToTrackField) ? "Paste to One Track" : "Paste", fields.table),
        scrap_(*editor.scrap.Contents()) {
    Body().Edit("&To Time:", kToTimeField);
    if (fields.Has(kToTrackField)) Body().Edit("To Tra&ck:", kToTrackField);
    Body().Edit("Repetitio&ns:", kRepetitionsField);
    Body()
        .Group("How to Paste")
        .Radios(kBlendRadio, {"&Blend Old and New Material", "&Replace Old Material with New",
                              "&Slide Over Existing Material To Make Room"});
    AddMaterialControls(fields);
    on_start = [this] { Start(); };
  }

 private:
  void AddMaterialControls(Fields& fields) {
    Form what = Body().Group("What to Paste");
    // Shows the count in the label, disables the box when there is nothing to paste, and
    // overwrites the field's earlier value with the proposal for this scrap.
    const auto add = [&](const QString& label, int control, uint32_t count, bool checked) {
      what.Check(label.arg(count), control)->setEnabled(count > 0);
      fields.At(control).value = checked;
    };
    // Blank slots are left out of the count. A scrap with slots for three tracks, one of them
    // without events, shows 2.
    const uint32_t tracks = std::ranges::count_if(
        scrap_.slots, [](const auto& slot) { return SEQSTREAMLEN(slot.second) > 0; });
    const uint32_t tempos = SEQGETTEMPOMAPLEN(scrap_.sequence);
    const uint32_t meters = scrap_.measures > 0 ? SEQGETMETERMAPLEN(scrap_.sequence) : 0;
    const uint32_t markers = SEQNUMMARKERS(scrap_.sequence);
    // Tempos and meters cannot be blended. And every scrap has one tempo, copied or not.
    const bool blend = ModeOf(fields[kBlendRadio]) == PasteMode::Blend;
    add(tracks == 1 ? "&Events - %1 unblank track" : "&Events - %1 unblank tracks", kEventsCheck,
        tracks, tracks > 0);
    // A lone tempo leaves the box enabled but unchecked, so the user can still ask for it.
    add("Tem&po Changes - %1", kTemposCheck, tempos, tempos > 1 && !blend);
    add("Meter/&Key Changes - %1", kMetersCheck, meters, meters > 0 && !blend);
    add("&Markers - %1", kMarkersCheck, markers, markers > 0);
  }

  void Start() {
    // This must come before the test below, which relies on the enabled state it sets.
    EnableMeters();
    if (!Button(kMetersCheck).isEnabled()) Button(kMetersCheck).setChecked(false);
    OnChange(kToTimeField, [this] { EnableMeters(); });
    OnChange(kBlendRadio, [this] {
      if (Button(kBlendRadio).isChecked()) Button(kTemposCheck).setChecked(false);
    });
    // Checking either map while Blend is chosen moves the choice to Replace, since neither can be
    // blended.
    for (const int map : {kTemposCheck, kMetersCheck}) {
      OnChange(map, [this, map] {
        if (Button(map).isChecked() && Button(kBlendRadio).isChecked()) {
          Button(kReplaceRadio).setChecked(true);
        }
      });
    }
  }

  // Meters need a scrap that holds some and a target time at the start of a measure.
  // PasteFromScrap tests both again, so a paste without the dialog keeps the same rule.
  void EnableMeters() {
    const auto to = ReadDialogField(kToTimeField);
    Button(kMetersCheck)
        .setEnabled(scrap_.measures > 0 && to &&
                    IsMeasureStart(shell_.document.CurrentSequence(), *to));
  }

  QAbstractButton& Button(int id) const { return *Control<QAbstractButton>(id); }

  const Scrap& scrap_;
};

bool AskPaste(Editor& editor, Fields& fields) {
  if (!editor.scrap.ScrapHasData()) return false;
  fields.At(kToTimeField).value = editor.shell.document.Now();
  return PasteDialog(editor, fields).RunParamDialog();
}

// People count tracks from 1, and scripts from 0.
bool AskPasteToTrack(Editor& editor, Fields& fields) {
  // With track index 4 current, the box shows 5. If the user enters 8, the field ends as 7, which
  // is what Paste expects. The step back is taken only after the dialog was accepted.
  fields.At(kToTrackField).value = editor.shell.document.current_track + 1;
  if (!AskPaste(editor, fields)) return false;
  --fields.At(kToTrackField).value;
  return true;
}

// Checks a script's arguments, where the track already counts from 0. The limits of 1 to
// kTrackCount in EditPasteToTrack are those of the dialog's field.
void Check(const Fields& fields, ScriptArguments& arguments) {
  fields.Require(arguments, kRepetitionsField, 1, UINT16_MAX);
  if (fields.Has(kToTrackField)) fields.Require(arguments, kToTrackField, 0, kTrackCount - 1);
}

CommandResult Paste(Editor& editor, const Fields& fields) {
  // Asked again here because this function can run without AskPaste before it.
  if (!editor.scrap.ScrapHasData()) return {};
  PasteRequest request{.to = static_cast<uint32_t>(fields[kToTimeField]),
                       .repetitions = static_cast<int>(fields[kRepetitionsField]),
                       .mode = ModeOf(fields[kBlendRadio]),
                       .material = ChosenMaterial(fields)};
  if (fields.Has(kToTrackField)) request.one_track = fields[kToTrackField];
  return editor.scrap.PasteFromScrap(request, {MenuCommandText(fields.command)});
}

}  // namespace

FieldCommand EditPaste() {
  return {.id = CommandId::EditPaste,
          .name = "EditPaste",
          .fields = {{kToTimeField, TY_TIME},
                     {kRepetitionsField, TY_UNSIGNED, 1, 1, UINT16_MAX},
                     {kBlendRadio, TY_RADIO, 0, kBlendRadio, kSlideRadio},
                     {kEventsCheck, TY_CHECK},
                     {kTemposCheck, TY_CHECK},
                     {kMetersCheck, TY_CHECK},
                     {kMarkersCheck, TY_CHECK}},
          .ask = AskPaste,
          .run = Paste,
          .check = Check,
          .available = [](const Editor& editor) { return editor.scrap.ScrapHasData(); }};
}

FieldCommand EditPasteToTrack() {
  FieldCommand command = EditPaste();
  command.id = CommandId::EditPasteToTrack;
  command.name = "EditPasteToTrack";
  command.fields.push_back({kToTrackField, TY_INT, 0, 1, kTrackCount});
  command.ask = AskPasteToTrack;
  return command;
}

}  // namespace lumarok
