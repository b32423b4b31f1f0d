/*
 * Runs the event list's modal dialogs and hands back what the user chose. Each function describes
 * its fields in an array, builds the controls, and reads the outcome once RunParamDialog has
 * answered true; a cancelled dialog gives nullopt or false. The kind and patch dialogs leave the
 * change to the caller, while the wave dialog works on the event it is given.
 */
#include "app/views/event_list/event_dialogs.h"

#include <algorithm>

#include <QButtonGroup>
#include <QListWidget>
#include <QPushButton>

#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/document/patch_names.h"
#include "app/shell/document/wave_events.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/help/help.h"

namespace lumarok {

// The field's value is the radio's distance from kFirstKindRadio, which equals the enum's number:
// Sysx is 6 and has the id 743. Unknown has no radio, so the caller has to sort it out beforehand.
std::optional<ListedKind> ChooseEventKind(Shell& shell, QWidget* owner, ListedKind kind) {
  constexpr int kLastKindRadio = kFirstKindRadio + static_cast<int>(ListedKind::Wave);
  FieldDescriptor fields[] = {
      {kFirstKindRadio, TY_RADIO, static_cast<int>(kind), kFirstKindRadio, kLastKindRadio}};
  ParamDialog dialog(shell, "EVENTKIND", "Kind of Event", fields, owner);
  SetDialogHelp(&dialog, HelpContext::EventKind);
  std::vector<Form> columns = dialog.Body().Columns(2);
  QButtonGroup* kinds = columns[0].Group("MIDI").Radios(
      kFirstKindRadio, {"&Note", "&Key Aftertouch", "&Controller", "&Patch Change",
                        "Channel &Aftertouch", "Pitch &Wheel"});
  const QButtonGroup* special = columns[1].Group("Special").Radios(
      kFirstKindRadio + kChannelKindCount,
      {"&System Exclusive", "&Text", "&MCI Command", "Wa&ve Audio"});
  // One button group over both boxes makes their radios exclude each other. The id is read before
  // addButton takes the radio out of its old group.
  for (QAbstractButton* radio : special->buttons()) kinds->addButton(radio, special->id(radio));

  if (!dialog.RunParamDialog()) return std::nullopt;
  return static_cast<ListedKind>(fields[0].value);
}

std::optional<int> ChoosePatchChange(Shell& shell, QWidget* owner, PortAndChannel destination,
                                     int patch) {
  // The field carries no value. The answer is the list's current row, which is the patch number
  // because the rows are filled from 0 upwards.
  FieldDescriptor fields[] = {{kPatchChangeList, TY_NONE}};
  ParamDialog dialog(shell, "PATCHCHANGE", "Patch Change", fields, owner);
  SetDialogHelp(&dialog, HelpContext::PatchChange);
  Form body = dialog.Body();
  body.Text("Port: " + QString::fromStdString(PortName(destination.port)), kPatchChangePortText);
  body.Text(QString("Channel: %1").arg(destination.channel + 1), kPatchChangeChannelText);
  QListWidget* list = body.List({}, kPatchChangeList);
  dialog.AcceptOnDoubleClick(kPatchChangeList);

  const auto fill_list = [&](int selected) {
    list->clear();
    for (int number = 0; number <= kMaxDataByte; ++number) {
      list->addItem(shell.patch_names.PatchNameText(destination.port, destination.channel, number));
    }
    list->setCurrentRow(std::clamp(selected, 0, kMaxDataByte));
  };
  fill_list(patch);
  QPushButton* configure = body.Button("&Configure Patch Names..", kPatchChangeNamesButton);
  QObject::connect(configure, &QPushButton::clicked, list, [&] {
    if (shell.patch_names.ConfigurePatchNames(&dialog, destination.port, destination.channel)) {
      // The current row is read before fill_list clears the list, so the selection survives the
      // new names.
      fill_list(list->currentRow());
    }
    list->setFocus();
  });

  if (!dialog.RunParamDialog()) return std::nullopt;
  return list->currentRow();
}

bool EditWaveEvent(Shell& shell, QWidget* owner, EventRecord& event) {
  const bool has_data = WaveEventHasData(shell, event);
  const bool can_paste = IsWaveOnClipboard();
  int first = kCopyWaveRadio;
  // The radio chosen at the start has to be one that is enabled below: without data that is
  // pasting if the clipboard holds a wave, and otherwise loading.
  if (!has_data) first = can_paste ? kPasteWaveRadio : kLoadWaveRadio;
  FieldDescriptor fields[] = {
      {kCopyWaveRadio, TY_RADIO, first - kCopyWaveRadio, kCopyWaveRadio, kLoadWaveRadio}};
  ParamDialog dialog(shell, "WAVEEDIT", "Wave Event", fields, owner);
  SetDialogHelp(&dialog, HelpContext::WaveEvent);
  dialog.Body().Radios(kCopyWaveRadio,
                       {"&Copy Wave to the Clipboard", "&Paste Wave from the Clipboard",
                        "&Save Wave to a File...", "&Load Wave from a File..."});
  dialog.Control(kCopyWaveRadio)->setEnabled(has_data);
  dialog.Control(kSaveWaveRadio)->setEnabled(has_data);
  dialog.Control(kPasteWaveRadio)->setEnabled(can_paste);
  if (!dialog.RunParamDialog()) return false;

  // The value counts from the first radio, so 3 means 753, loading. Copying and saving answer
  // false, which spares the caller a write.
  switch (kCopyWaveRadio + fields[0].value) {
    case kCopyWaveRadio:
      CopyWaveToClipboard(shell, event);
      return false;
    case kSaveWaveRadio:
      SaveWaveFile(shell, event);
      return false;
    case kPasteWaveRadio:
      return PasteWaveFromClipboard(shell, event);
    default:
      return LoadWaveFile(shell, event);
  }
}

}  // namespace lumarok
