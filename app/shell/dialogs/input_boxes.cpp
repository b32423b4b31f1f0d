/*
 * Shows two small modal boxes built on ParamDialog, one to enter a single typed value and one to
 * pick a track from a list. Both fill the form from Body(), run the dialog and hand a result back
 * only when RunParamDialog() returns true. The value box edits a copy of the caller's descriptor,
 * so cancelling leaves the original as it was.
 */
#include "app/shell/dialogs/input_boxes.h"

#include <QListWidget>

#include "app/shell/controls/prefix_delegate.h"
#include "app/shell/dialogs/caption.h"
#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/fonts.h"
#include "app/shell/frame/frame.h"
#include "app/shell/help/help.h"
#include "app/shell/text/conversions.h"

namespace lumarok {
namespace {

// Puts each track's number in front of its name.
PrefixDelegate* NewTrackRowDelegate(const Fonts& fonts, QObject* parent) {
  constexpr int kNumberCharacters = 5;
  // Rows count from 0 and the numbers shown from 1.
  return new PrefixDelegate([](const QModelIndex& row) { return QString::number(row.row() + 1); },
                            {kNumberCharacters * fonts.char_width, fonts.line_height}, parent);
}

// How many characters the edit is made for.
int EditCharacters(FieldType type, const FieldDescriptor& field, int prompt_length) {
  constexpr int kLongestLine = 60;
  switch (type) {
    case TY_STRING:
      // Prompt and edit share a line of 60 characters: after a prompt of 20, a text field with a
      // max of 256 gets 40.
      return std::min<int>(field.max, kLongestLine - prompt_length);
    case TY_MBT:
    case TY_SMPTE:
    case TY_DURATION:
    case TY_RELTIME:
      return 12;
    case TY_PITCH:
    case TY_SEMITONES:
      return 4;
    case TY_UNSIGNED:
    case TY_RATIO:
      return 5;
    default:
      return 6;
  }
}

// The prompt, the edit and a column of buttons, with room between them, in average characters of
// the box's font.
int LeastWidth(const QWidget& box, const QString& prompt, int characters) {
  constexpr int kAfterPrompt = 2;
  constexpr int kAroundText = 2;
  constexpr int kButtonColumn = 18;
  const QFontMetrics metrics = box.fontMetrics();
  // The '&' marks the mnemonic and is not drawn, so it is not measured. For a time of 12
  // characters, 2 + 12 + 2 + 18 = 34 average characters are added to the prompt's width.
  return metrics.horizontalAdvance(QString(prompt).remove('&')) +
         (kAfterPrompt + characters + kAroundText + kButtonColumn) * metrics.averageCharWidth();
}

}  // namespace

bool InputValueBox(Shell& shell, const QString& caption, const QString& prompt,
                   FieldDescriptor& field, std::optional<HelpContext> help, QWidget* owner) {
  if (!IsDialogEditType(field.type)) return false;
  FieldDescriptor fields[] = {field};
  // This has to be the id of the edit made below, which ties the descriptor to it.
  fields[0].control = kInputField;

  ParamDialog dialog(shell, "INPUTBOX", caption, fields, owner);
  dialog.Body().Edit(prompt, kInputField);
  const int characters = EditCharacters(ResolveType(shell, field.type), field, prompt.size());
  KeepCaptionWhole(dialog, LeastWidth(dialog, prompt, characters));
  if (help) SetDialogHelp(&dialog, *help);
  if (!dialog.RunParamDialog()) return false;
  // Just the value and the text go back, so the caller's descriptor keeps its own control id.
  field.value = fields[0].value;
  field.text = fields[0].text;
  return true;
}

std::optional<int> PickTrackNumber(Shell& shell, int current) {
  ParamDialog dialog(shell, "TRACKNUMBER", "Pick Track", {}, &shell.frame);
  QListWidget* list = dialog.Body().List("&Track:", kTrackNumberList);
  // setItemDelegate() does not take ownership, so the list is also made the delegate's parent.
  list->setItemDelegate(NewTrackRowDelegate(shell.fonts, list));
  for (const TrackEntry& track : shell.document.tracks) {
    // A track without a stream still gets a row. Leaving it out would shift the rows after it, and
    // a row's index is the track's number in the result.
    const QString name = track.stream ? FromSongText(StreamName(track.stream)) : "<blank>";
    auto* row = new QListWidgetItem(name, list);
    row->setFont(track.selected ? shell.fonts.ui_bold : shell.fonts.ui);
  }
  // A current track out of range selects the nearest row: -1 gives the first.
  list->setCurrentRow(std::clamp(current, 0, kTrackCount - 1));
  dialog.AcceptOnDoubleClick(kTrackNumberList);
  if (!dialog.RunParamDialog()) return std::nullopt;
  // Counts from 0, so the row shown as 1 returns 0.
  return list->currentRow();
}

}  // namespace lumarok
