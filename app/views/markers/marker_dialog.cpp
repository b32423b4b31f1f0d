/*
 * Edits a copy of the marker's values in dialog fields and writes the marker back only on OK. The
 * time field holds a tick whichever way it is shown, as SMPTE or as measure, beat and tick, so
 * toggling the lock shows the same moment in the other notation.
 */
#include "app/views/markers/marker_dialog.h"

#include <QCheckBox>
#include <QLineEdit>

#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/help/help.h"

namespace lumarok {
namespace {

constexpr int kMaxTypedName = 80;

FieldType TimeTypeFor(bool locked) {
  return locked ? TY_SMPTE : TY_MBT;
}

}  // namespace

bool RunMarkerDialog(Shell& shell, QWidget* owner, Marker& marker) {
  FieldDescriptor fields[] = {
      {.control = kMarkerNameField,
       .type = TY_STRING,
       .max = kMaxTypedName + 1,
       .text = marker.name},
      {kMarkerTimeField, TimeTypeFor(marker.locked), marker.tick},
      {kMarkerLockCheck, TY_CHECK, marker.locked},
  };
  FieldDescriptor& time = fields[1];

  ParamDialog dialog(shell, "MARKER", "Marker", fields, owner);
  SetDialogHelp(&dialog, HelpFor(CommandId::ViewMarkers));
  Form form = dialog.Body();
  form.Edit("&Name:", kMarkerNameField);
  const QCheckBox* lock = form.Check("&Lock to SMPTE (Real World) Time", kMarkerLockCheck);
  QLineEdit* time_edit = form.Edit("&Time:", kMarkerTimeField);

  dialog.OnChange(kMarkerLockCheck, [&] {
    const FieldType type = TimeTypeFor(lock->isChecked());
    if (type == time.type) return;
    // The text must be read before the type changes, while it still matches the notation it was
    // typed in. Unreadable text falls back to the last value.
    time.value = dialog.ReadDialogField(kMarkerTimeField).value_or(time.value);
    time.type = type;
    time_edit->setText(FormatTypedValue(shell, time));
  });
  // A time that cannot be read is the dialog's own to report.
  dialog.on_ok = [&] {
    const std::optional<int64_t> tick = dialog.ReadDialogField(kMarkerTimeField);
    if (!tick || *tick <= kMaxTime) return true;
    ShowValueError(time);
    dialog.FocusField(kMarkerTimeField);
    return false;
  };
  if (!dialog.RunParamDialog()) return false;
  // Cancel has returned by now, so the caller's marker is untouched until here.
  marker = {static_cast<uint32_t>(time.value), lock->isChecked(), fields[0].text};
  return true;
}

}  // namespace lumarok
