/*
 * Defines the Copy and Cut commands: their fields, the dialog they share and the step that turns
 * the answers into a CopyRequest for the scrap buffer. The two differ by one field,
 * kDeleteHoleCheck, which EditCut alone adds. Its presence tells AskCopyOrCut which wording and
 * controls to show.
 */
#include <QCheckBox>

#include "app/edit/scrap/copying.h"
#include "app/edit/scrap/scrap_commands.h"
#include "app/shell/commands/menus.h"
#include "app/shell/document/document.h"

namespace lumarok {
namespace {

std::vector<FieldDescriptor> CopyFields() {
  return RangeFields({{kEventsCheck, TY_CHECK, true},
                      {kUseFilterCheck, TY_CHECK},
                      {kTemposCheck, TY_CHECK},
                      {kMetersCheck, TY_CHECK},
                      {kMarkersCheck, TY_CHECK}});
}

// Meters can be chosen only while both ends of the range can be read and enclose whole measures.
// The first update sets the state for the initial range, and later ones follow edits to either
// end.
void OfferMetersForWholeMeasures(ParamDialog& dialog, HSEQ song) {
  const auto update = [&dialog, song] {
    const auto from = dialog.ReadDialogField(kFromField);
    const auto thru = dialog.ReadDialogField(kThruField);
    const bool whole = from && thru && CoversWholeMeasures(song, *from, *thru);
    auto* meters = dialog.Control<QCheckBox>(kMetersCheck);
    meters->setEnabled(whole);
    if (!whole) meters->setChecked(false);
  };
  update();
  dialog.OnChange(kFromField, update);
  dialog.OnChange(kThruField, update);
}

// Used in both directions to make two boxes exclude each other. Clearing a box cannot set off a
// loop, because its own handler then reads it as unchecked.
void ClearWhenChecked(ParamDialog& dialog, int checked, int cleared) {
  dialog.OnChange(checked, [=, &dialog] {
    if (*dialog.ReadDialogField(checked)) dialog.Control<QCheckBox>(cleared)->setChecked(false);
  });
}

bool AskCopyOrCut(Editor& editor, Fields& fields) {
  const Document& document = editor.shell.document;
  const bool cut = fields.Has(kDeleteHoleCheck);
  const int tracks = CountSelection(document);

  ParamDialog dialog(editor.shell, cut ? "CUT" : "COPY", cut ? "Cut" : "Copy", fields.table);
  AddRangeControls(dialog.Body());
  Form what = dialog.Body().Group(cut ? "What to Cut" : "What to Copy");
  what.Check(QString("&Events - %1 selected track%2").arg(tracks).arg(tracks == 1 ? "" : "s"),
             kEventsCheck);
  what.Check("&Use Event Filter", kUseFilterCheck);
  what.Check("Tem&po Changes", kTemposCheck);
  what.Check("Meter/&Key Changes", kMetersCheck);
  what.Check("&Markers", kMarkersCheck);
  if (cut) {
    dialog.Body().Check("&Delete Hole", kDeleteHoleCheck);
    // CutToScrap refuses a filtered cut that also closes the hole, so the dialog does not let both
    // be checked.
    ClearWhenChecked(dialog, kDeleteHoleCheck, kUseFilterCheck);
    ClearWhenChecked(dialog, kUseFilterCheck, kDeleteHoleCheck);
  }
  dialog.on_start = [&] { OfferMetersForWholeMeasures(dialog, document.CurrentSequence()); };
  return dialog.RunParamDialog();
}

CopyRequest RequestOf(const Fields& fields) {
  const EditRange range = fields.Range();
  // Copy has no such field, so Has must be tested before the value is read.
  return {range.from, range.thru, ChosenMaterial(fields), range.use_filter,
          fields.Has(kDeleteHoleCheck) && fields[kDeleteHoleCheck]};
}

CommandResult Copy(Editor& editor, const Fields& fields) {
  return editor.scrap.CopyToScrap(RequestOf(fields), {MenuCommandText(fields.command)});
}

CommandResult Cut(Editor& editor, const Fields& fields) {
  return editor.scrap.CutToScrap(RequestOf(fields), {MenuCommandText(fields.command)});
}

}  // namespace

FieldCommand EditCopy() {
  return {CommandId::EditCopy, "EditCopy", CopyFields(), AskCopyOrCut, Copy};
}

FieldCommand EditCut() {
  FieldCommand command{CommandId::EditCut, "EditCut", CopyFields(), AskCopyOrCut, Cut};
  command.fields.push_back({kDeleteHoleCheck, TY_CHECK});
  return command;
}

}  // namespace lumarok
