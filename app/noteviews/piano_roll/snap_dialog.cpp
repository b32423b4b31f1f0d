/*
 * Asks for the snap step in a dialog whose field takes either a number of ticks or the name of a
 * note value, and whose list writes the picked name into that field. Only the field is read, when
 * OK is pressed, and text that cannot be parsed keeps the dialog open.
 */
#include "app/noteviews/piano_roll/snap_dialog.h"

#include <QLineEdit>
#include <QListWidget>

#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/document/document.h"
#include "app/shell/help/help.h"
#include "app/shell/text/music_text.h"
#include "app/shell/view/view.h"

namespace lumarok {
namespace {

constexpr int kMaxTextLength = 80;

FieldDescriptor TicksField() {
  return {.type = TY_INT, .min = 1, .max = INT16_MAX};
}

std::optional<int> ParseSnapAmount(const Shell& shell, const QString& text) {
  // Note values are tried first; text that names none gives 0 here and is read as ticks below.
  if (const int divisor = FindNoteValueDivisor(text))
    return TicksOfNoteValue(divisor, shell.document.Ppq());
  // A word reads as 0 too, so the range cannot begin there.
  if (text.trimmed() == "0") return 0;
  FieldDescriptor ticks = TicksField();
  return ParseTypedValue(shell, text, ticks) ? std::optional<int>(ticks.value) : std::nullopt;
}

}  // namespace

std::optional<int> SnapToDialog(Shell& shell, View& view, int amount) {
  shell.help.SetHelpContext(HelpFor(view.Kind().command));
  ParamDialog dialog(shell, "SNAPTO", "Snap-To", {}, &view);
  QLineEdit* edit = dialog.Body().Edit("&Resolution:", kSnapResolutionField);
  QListWidget* list = dialog.Body().List("", kSnapNoteValueList);
  edit->setMaxLength(kMaxTextLength);
  edit->setText(QString::number(amount));
  QObject::connect(list, &QListWidget::currentTextChanged, edit, &QLineEdit::setText);
  // A click on the row that is already current changes no current text, so it needs its own signal
  // to replace what was typed.
  QObject::connect(list, &QListWidget::itemClicked, edit,
                   [edit](const QListWidgetItem* item) { edit->setText(item->text()); });
  for (int row = 0; row < GetNoteValueCount(); ++row) {
    list->addItem(LoadNoteValueName(row));
    // Selecting the row also puts its name in the field, as the signals are already connected.
    if (TicksOfNoteValue(GetNoteValueDivisor(row), shell.document.Ppq()) == amount)
      list->setCurrentRow(row);
  }
  dialog.AcceptOnDoubleClick(kSnapNoteValueList);

  std::optional<int> chosen;
  dialog.on_ok = [&] {
    chosen = ParseSnapAmount(shell, edit->text());
    if (chosen) return true;
    ShowValueError(TicksField());
    dialog.FocusField(kSnapResolutionField);
    return false;
  };
  return dialog.RunParamDialog() ? chosen : std::nullopt;
}

}  // namespace lumarok
