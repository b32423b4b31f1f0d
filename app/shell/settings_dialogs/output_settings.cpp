/*
 * Ties the fields of the Metronome, MIDI Thru and MIDI Out dialogs to sequence parameters by means
 * of tables. For each dialog, ReadParams makes the fields from the document, an Ask function lays
 * out the controls and runs the dialog, and an Apply function sends the accepted values back
 * through ApplyParams. Tables and fields are matched by position, so both directions must use the
 * same table. AddOutputSettings registers the three functions of each dialog together.
 */
#include "app/shell/settings_dialogs/output_settings.h"

#include <algorithm>

#include <QCheckBox>
#include <QLineEdit>

#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/document/document.h"
#include "app/shell/settings/settings.h"
#include "app/shell/settings_dialogs/scripted_setting.h"
#include "app/shell/transport/transport.h"

namespace lumarok {
namespace {

using enum SequenceParam;

constexpr int kMaxCountIn = 16;
constexpr int kMaxLocateDelay = 36;
// Ports and channels are stored from 0 and shown from 1, so a parameter of 9 appears as 10. Where
// a field's range starts at 0, that 0 is stored as -1.
constexpr int kCountedFromOne = 1;

// A field that stands for one sequence parameter.
struct ParamField {
  SequenceParam param;
  int control;
  FieldType type;
  int min = 0;
  int max = 0;
  int bias = 0;  // What the field shows for a parameter of 0.
  // For a parameter of the program rather than the song: where the field's value is kept.
  const char* ini_key = nullptr;
};

constexpr ParamField kMetronomeFields[] = {
    {MetroPlayback, kMetroPlaybackCheck, TY_CHECK},
    {MetroRecording, kMetroRecordingCheck, TY_CHECK},
    {MetroAccent, kMetroAccentCheck, TY_CHECK},
    {MetroCountIn, kMetroCountInField, TY_INT, 0, kMaxCountIn},
    {MetroPort, kOutputPortField, TY_INT, 1, kMaxPorts, kCountedFromOne},
    {MetroChannel, kOutputChannelField, TY_INT, 1, kMidiChannels, kCountedFromOne},
    {MetroKey, kOutputKeyField, TY_PITCH},
    {MetroVelocity, kOutputVelocityField, TY_INT, 0, kMaxDataByte},
    {MetroDuration, kMetroDurationField, TY_INT, 1, kClocksPerQuarter},
    {.param = MetroBeep, .control = kMetroSpeakerCheck, .type = TY_CHECK, .ini_key = "MetroBeep"},
};

// The channel and the local port accept 0, which is stored as -1, while the port starts at 1. The
// key and velocity are signed offsets here, not notes.
constexpr ParamField kMidiThruFields[] = {
    {ThruMode, kThruNoneRadio, TY_RADIO, kThruNoneRadio, kThruAutoRadio},
    {ThruPort, kOutputPortField, TY_INT, 1, kMaxPorts, kCountedFromOne},
    {ThruChannel, kOutputChannelField, TY_INT, 0, kMidiChannels, kCountedFromOne},
    {ThruKeyOffset, kOutputKeyField, TY_INT, -kMaxDataByte, kMaxDataByte},
    {ThruVelOffset, kOutputVelocityField, TY_INT, -kMaxDataByte, kMaxDataByte},
    {LocalOnPort, kLocalOnPortField, TY_INT, 0, kMaxPorts, kCountedFromOne, "LocalOnPort"},
};

// The SendContinue row is tied to a box of opposite meaning. AskMidiOut flips the value around the
// dialog, so outside it the field holds the parameter's own sense.
constexpr ParamField kMidiOutFields[] = {
    {SyncOut, kSyncOutCheck, TY_CHECK},
    {SendContinue, kNeverContinueCheck, TY_CHECK},
    {SendSongPosition, kSendSppCheck, TY_CHECK},
    {SppLocateDelay, kLocateDelayField, TY_UNSIGNED, 0, kMaxLocateDelay},
    {ZeroControllers, kZeroControllersCheck, TY_CHECK},
    {SearchBack, kSearchBackCheck, TY_CHECK},
};

// Makes one field for each row, in the table's order, which ApplyParams depends on. The bias is
// added here and taken off there.
SettingFields ReadParams(const Document& document, std::span<const ParamField> table) {
  SettingFields fields;
  for (const ParamField& row : table) {
    fields.push_back(
        {row.control, row.type, document.Param(row.param) + row.bias, row.min, row.max});
  }
  return fields;
}

// Answers whether the song has changed.
bool ApplyParams(Shell& shell, std::span<const ParamField> table, const SettingFields& fields) {
  // There must be at least as many fields as rows, since the fields are indexed by row without a
  // check.
  bool changed = false;
  for (size_t index = 0; index < table.size(); ++index) {
    const ParamField& row = table[index];
    const int value = fields[index].value - row.bias;
    // A parameter of the program is set and written even if it is unchanged, and it never counts
    // as a change to the song.
    if (row.ini_key) {
      shell.document.SetParam(row.param, value);
      // The file gets the number as shown, not the parameter. A local port of 3 is written as 3
      // while the parameter is 2, and Settings subtracts the 1 again at start-up.
      shell.settings.WriteIniInt(kMainSection, row.ini_key, fields[index].value);
    } else if (value != shell.document.Param(row.param)) {
      shell.document.SetParam(row.param, value);
      changed = true;
    }
  }
  // Counted once for the whole dialog, however many parameters differ.
  if (changed) shell.document.CountChange();
  return changed;
}

// Two dialogs share these controls, and their tables give them different meanings: the key is a
// pitch for the metronome but an offset from -kMaxDataByte to kMaxDataByte for MIDI Thru.
void AddOutputFields(Form form) {
  form.Edit("Por&t:", kOutputPortField);
  form.Edit("&Channel:", kOutputChannelField);
  form.Edit("&Key:", kOutputKeyField);
  form.Edit("&Velocity:", kOutputVelocityField);
}

// Only the layout is made here. Types, ranges and values come from the fields, so each control
// number used must be the one in kMetronomeFields.
bool AskMetronome(Shell& shell, SettingFields& fields) {
  ParamDialog dialog(shell, "METRO", "Metronome", fields);
  std::vector<Form> columns = dialog.Body().Columns(2);
  Form clicks = columns[0].Group("Clicks");
  clicks.Check("&Playback", kMetroPlaybackCheck);
  clicks.Check("&Recording", kMetroRecordingCheck);
  clicks.Check("&Accent First Beat", kMetroAccentCheck);
  clicks.Edit("&Count-in:", kMetroCountInField);
  Form note = columns[1].Group("MIDI Note");
  AddOutputFields(note);
  note.Edit("&Duration:", kMetroDurationField);
  dialog.Body().Group("Global Setting").Check("&Use PC Speaker", kMetroSpeakerCheck);
  return dialog.RunParamDialog();
}

bool AskMidiThru(Shell& shell, SettingFields& fields) {
  ParamDialog dialog(shell, "MIDITHRU", "MIDI Thru/Mapping", fields);
  std::vector<Form> columns = dialog.Body().Columns(2);
  columns[0].Group("Thru Mode").Radios(kThruNoneRadio, {"&None", "&Manual", "&Auto"});
  Form mapping = columns[1].Group("Mapping");
  AddOutputFields(mapping);
  Form global = dialog.Body().Group("Global Setting");
  global.Edit("&Local On Port:", kLocalOnPortField);

  // One function serves both the start and each change of mode, so the enabled groups agree with
  // the radio buttons from the outset. Manual opens the mapping, Auto opens the local port, and
  // None closes both. It captures locals by reference, which works because the dialog runs before
  // this function returns.
  dialog.on_start = [&] {
    const auto mode = dialog.ReadDialogField(kThruNoneRadio);
    mapping.Area()->setEnabled(mode == kThruManual);
    global.Area()->setEnabled(mode == kThruAutomatic);
  };
  dialog.OnChange(kThruNoneRadio, dialog.on_start);
  return dialog.RunParamDialog();
}

bool AskMidiOut(Shell& shell, SettingFields& fields) {
  ParamDialog dialog(shell, "MIDIOUT", "MIDI Out", fields);
  Form sync = dialog.Body().Group("MIDI Sync");
  sync.Check("&Transmit MIDI Start/Continue/Stop/Clock", kSyncOutCheck);
  sync.Check("&Use Start, Never Continue", kNeverContinueCheck);
  QCheckBox* send_spp = sync.Check("&Send MIDI SPP", kSendSppCheck);
  QLineEdit* delay = sync.Edit("&Locate Delay for SPP Recipient:", kLocateDelayField);
  Form other = dialog.Body().Group("Stopping and Starting");
  other.Check("&Zero Continuous Controllers", kZeroControllersCheck);
  other.Check("&Patch/Wheel/Controller Search-back", kSearchBackCheck);
  // The delay can be edited only while the box for sending SPP is ticked.
  dialog.on_start = [=] { delay->setEnabled(send_spp->isChecked()); };
  dialog.OnChange(kSendSppCheck, dialog.on_start);

  // The box says the opposite of the parameter.
  int64_t& send_continue =
      std::ranges::find(fields, kNeverContinueCheck, &FieldDescriptor::control)->value;
  // The reference points into the fields, so the flip reaches the dialog: a parameter of 1 becomes
  // 0 and the box is clear. The search before it relies on the field being there.
  send_continue = !send_continue;
  const bool accepted = dialog.RunParamDialog();
  // Flipped back whether the dialog was accepted or cancelled, so that the caller gets the
  // parameter's sense either way.
  send_continue = !send_continue;
  return accepted;
}

// Changing the speaker box alone does not refresh the cache, because ApplyParams reports only
// changes to the song.
void ApplyMetronomeSettings(Shell& shell, const SettingFields& fields) {
  // The click may be a drum that a sound card has yet to load.
  if (ApplyParams(shell, kMetronomeFields, fields)) shell.transport.UpdatePatchCache();
}

void ApplyMidiThruSettings(Shell& shell, const SettingFields& fields) {
  ApplyParams(shell, kMidiThruFields, fields);
}

void ApplyMidiOutSettings(Shell& shell, const SettingFields& fields) {
  ApplyParams(shell, kMidiOutFields, fields);
}

}  // namespace

void AddOutputSettings(Shell& shell) {
  const auto reader = [](std::span<const ParamField> table) {
    // The span is captured by value and refers to a table of static lifetime, so the reader stays
    // valid after this function has returned.
    return [table](const Document& document) { return ReadParams(document, table); };
  };
  AddScriptedSetting(shell, {CommandId::SettingsMetronome, "SettingsMetronome", When::Stopped,
                             reader(kMetronomeFields), AskMetronome, ApplyMetronomeSettings});
  // This is the one of the three registered with When::Always; the other two use When::Stopped.
  AddScriptedSetting(shell, {CommandId::SettingsMidiThru, "SettingsMidiThru", When::Always,
                             reader(kMidiThruFields), AskMidiThru, ApplyMidiThruSettings});
  AddScriptedSetting(shell, {CommandId::SettingsMidiOut, "SettingsMidiOut", When::Stopped,
                             reader(kMidiOutFields), AskMidiOut, ApplyMidiOutSettings});
}

}  // namespace lumarok
