/*
 * Fills a dialog from one meter change and builds a new one from it on OK. Both lists are read
 * back by row number, so the order of their entries is part of the conversion: a row of the unit
 * list is the power of two, and a row of the key list is the key plus kMaxKeySignature.
 */
#include "app/views/meter/meter_dialog.h"

#include <algorithm>

#include <QComboBox>
#include <QLineEdit>

#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/help/help.h"
#include "app/shell/text/music_text.h"

namespace lumarok {
namespace {

constexpr int kMaxBeats = 99;

QStringList KeyNames() {
  QStringList names;
  for (int key = -kMaxKeySignature; key <= kMaxKeySignature; ++key) names << KeySignatureName(key);
  return names;
}

// A file may hold a value that the list does not offer.
void SelectNearest(QComboBox& list, int index) {
  // A unit log of 6, a 64th, selects row 5, which is "32", and OK then returns that.
  list.setCurrentIndex(std::clamp(index, 0, list.count() - 1));
}

}  // namespace

std::optional<MeterChange> RunMeterChangeDialog(Shell& shell, QWidget* owner,
                                                const MeterChange& change, MeterMeasure measure) {
  FieldDescriptor fields[] = {
      {kMeterMeasureField, TY_UNSIGNED, change.measure, 1, UINT16_MAX},
      {kMeterBeatsField, TY_INT, BeatsOf(change.meter), 1, kMaxBeats},
  };
  ParamDialog dialog(shell, "METERCHANGE", "Current Meter/Key", fields, owner);
  SetDialogHelp(&dialog, HelpFor(CommandId::ViewMeter));
  Form form = dialog.Body();
  form.Edit("At &Measure:", kMeterMeasureField)->setEnabled(measure == MeterMeasure::Editable);
  form.Edit("&Beats per Measure:", kMeterBeatsField);
  QComboBox* unit = form.Combo("Beat &Value:", kMeterUnitList, {"1", "2", "4", "8", "16", "32"});
  QComboBox* key = form.Combo("&Key Signature", kMeterKeyList, KeyNames());
  SelectNearest(*unit, UnitLog2Of(change.meter));
  SelectNearest(*key, change.key + kMaxKeySignature);
  if (!dialog.RunParamDialog()) return std::nullopt;
  return MeterChange{static_cast<uint16_t>(fields[0].value),
                     MakeMeter(fields[1].value, unit->currentIndex()),
                     key->currentIndex() - kMaxKeySignature};
}

}  // namespace lumarok
