/*
 * Registers three commands that decide which MIDI input is recorded and on which track. Two of
 * them edit the bits of one sequence parameter through check boxes and share ReadMask, AskMask and
 * ApplyMask, told apart by a MaskSetting; the third edits the document's channel table. Each gives
 * AddScriptedSetting a read, an ask and an apply step. The field list that the read step builds
 * passes through the other two by position, so its order must be the same in all three.
 */
#include "app/shell/settings_dialogs/recording_settings.h"

#include <algorithm>
#include <array>

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/document/document.h"
#include "app/shell/settings_dialogs/scripted_setting.h"

namespace lumarok {
namespace {

constexpr int kChannelsPerColumn = 4;

// ---- MIDI In and Record Filter: a check box for some bits of a parameter

struct MaskBox {
  QString label;
  int bits;
};

// Describes one mask dialog. Entry N of `boxes` belongs to field N and to control `first_control`
// + N, so reordering the boxes also reorders the fields that a script fills.
struct MaskSetting {
  SequenceParam param;
  const char* dialog_name;
  const char* caption;
  const char* group;
  int first_control;
  int boxes_per_column;
  std::vector<MaskBox> boxes;
};

MaskSetting MidiInSetting() {
  std::vector<MaskBox> boxes;
  for (int channel = 0; channel < kMidiChannels; ++channel) {
    // Channel 1 is bit 0, so the box labelled 10 stands for 1 << 9, which is 512.
    boxes.push_back({QString::number(channel + 1), 1 << channel});
  }
  return {.param = SequenceParam::RecordChannels,
          .dialog_name = "MIDIIN",
          .caption = "MIDI In",
          .group = "Record and Echo MIDI Channels",
          .first_control = kFirstChannelControl,
          .boxes_per_column = kChannelsPerColumn,
          .boxes = boxes};
}

// Numbers the bits by the upper half of the MIDI status byte, from note-off up: a controller's
// 0xB0 less 0x80 is 0x30, which shifted right by 4 gives 3, so its bit is 8.
constexpr int FilterBit(EventKind kind) {
  return 1 << ((StatusByte(kind) - StatusByte(EventKind::NoteOff)) >> 4);
}

MaskSetting RecordFilterSetting() {
  using enum EventKind;
  const std::vector<MaskBox> boxes = {{"&Note", FilterBit(NoteOff) | FilterBit(Note)},
                                      {"&Key Aftertouch", FilterBit(KeyAftertouch)},
                                      {"&Controller", FilterBit(Controller)},
                                      {"&Patch Changes", FilterBit(Patch)},
                                      {"C&hannel Aftertouch", FilterBit(ChannelAftertouch)},
                                      {"Pitch &Wheel", FilterBit(Wheel)}};
  return {.param = SequenceParam::RecordFilterMask,
          .dialog_name = "RECORDFILTER",
          .caption = "Record Filter",
          .group = "Record and Echo",
          .first_control = kFirstRecordKindCheck,
          .boxes_per_column = static_cast<int>(boxes.size()),
          .boxes = boxes};
}

SettingFields ReadMask(const MaskSetting& setting, const Document& document) {
  SettingFields fields;
  for (int control = setting.first_control; const MaskBox& box : setting.boxes) {
    // A box with two bits, such as the one for notes, is checked when either is set; applying it
    // then sets both.
    fields.push_back({control++, TY_CHECK, (document.Param(setting.param) & box.bits) != 0});
  }
  return fields;
}

bool AskMask(const MaskSetting& setting, Shell& shell, SettingFields& fields) {
  ParamDialog dialog(shell, setting.dialog_name, setting.caption, fields);
  QGridLayout* grid = dialog.Body().Group(setting.group).Grid();
  for (size_t index = 0; index < fields.size(); ++index) {
    // Fills the grid column by column: with four boxes to a column, index 5 lands in row 1 of
    // column 1, both counted from 0.
    grid->addWidget(NewControl<QCheckBox>(fields[index].control, setting.boxes[index].label),
                    index % setting.boxes_per_column, index / setting.boxes_per_column);
  }
  return dialog.RunParamDialog();
}

// Bits that have no box are cleared.
void ApplyMask(const MaskSetting& setting, Shell& shell, const SettingFields& fields) {
  int mask = 0;
  for (size_t index = 0; index < fields.size(); ++index) {
    if (fields[index].value) mask |= setting.boxes[index].bits;
  }
  // Without this return, an OK that alters nothing would still count as a change to the song.
  if (mask == shell.document.Param(setting.param)) return;
  shell.document.SetParam(setting.param, mask);
  shell.document.CountChange();
}

void AddMaskSetting(Shell& shell, CommandId id, const char* name, const MaskSetting& setting) {
  // bind_front copies `setting` into each function, so the caller may pass a temporary.
  AddScriptedSetting(shell, {.id = id,
                             .name = name,
                             .read = std::bind_front(ReadMask, setting),
                             .ask = std::bind_front(AskMask, setting),
                             .apply = std::bind_front(ApplyMask, setting)});
}

// ---- Channel Table. Its first field is the check box, and the tracks follow.

class ChannelTableDialog : public ParamDialog {
 public:
  ChannelTableDialog(Shell& shell, SettingFields& fields)
      : ParamDialog(shell, "CHANNELTABLE", "Channel-to-Track Mapping", fields) {
    QCheckBox* enabled = Body().Check("&Enable Mapping for Recording", kChannelTableCheck);
    Form table = Body().Group("Track for Each Channel");
    std::vector<Form> columns = table.Columns(kMidiChannels / kChannelsPerColumn);
    for (int channel = 0; channel < kMidiChannels; ++channel) {
      edits_[channel] = columns[channel / kChannelsPerColumn].Edit(QString("%1:").arg(channel + 1),
                                                                   kFirstChannelControl + channel);
      // Fill needs to know which field was in use, and by then the focus may have moved to its
      // button.
      edits_[channel]->installEventFilter(this);
    }
    QPushButton* fill = AddButton("&Fill", kFillButton, [this] { Fill(); });

    // Also runs when the check box changes. The track fields and Fill work only while mapping is
    // on; when it is off, the check box takes the focus, which a disabled field cannot hold.
    on_start = [=] {
      table.Area()->setEnabled(enabled->isChecked());
      fill->setEnabled(enabled->isChecked());
      if (!enabled->isChecked()) enabled->setFocus();
    };
    OnChange(kChannelTableCheck, on_start);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      origin_ = std::ranges::find(edits_, watched) - edits_.begin();
    }
    // False lets the field go on to handle the event itself.
    return false;
  }

 private:
  // Numbers the tracks upwards from the field that last had the focus.
  void Fill() {
    bool is_number = false;
    const uint typed = edits_[origin_]->text().toUInt(&is_number);
    if (is_number) {
      const int fields_after = kMidiChannels - 1 - origin_;
      // Leaves room to count up by one for each later field: two fields follow channel 14, so its
      // track is at most kTrackCount - 2 and channel 16 gets at most kTrackCount. A typed 0
      // becomes 1. Empty or negative text is no unsigned number and only beeps.
      int track = std::clamp<uint>(typed, 1, kTrackCount - fields_after);
      for (QLineEdit* edit : std::span(edits_).subspan(origin_)) {
        edit->setText(QString::number(track++));
      }
    } else {
      MessageBeep();
    }
    FocusField(kFirstChannelControl + origin_);
  }

  std::array<QLineEdit*, kMidiChannels> edits_;
  int origin_ = 0;
};

SettingFields ReadChannelTable(const Document& document) {
  SettingFields fields = {{kChannelTableCheck, TY_CHECK, document.channel_table.on}};
  for (int control = kFirstChannelControl; const uint8_t track : document.channel_table.tracks) {
    fields.push_back({control++, TY_INT, track, 0, kTrackCount - 1});
  }
  return fields;
}

bool AskChannelTable(Shell& shell, SettingFields& fields) {
  // The user counts tracks from 1, a script from 0.
  const auto shift_tracks = [&](int by) {
    for (FieldDescriptor& field : std::span(fields).subspan(1)) {
      field.value += by;
      field.min += by;
      field.max += by;
    }
  };
  // The limits move with the values, so track 0 shows as 1 and the highest entry is kTrackCount.
  // The shift back must follow before the fields are recorded or applied, as both use the script's
  // count.
  shift_tracks(1);
  const bool accepted = ChannelTableDialog(shell, fields).RunParamDialog();
  shift_tracks(-1);
  return accepted;
}

void ApplyChannelTable(Shell& shell, const SettingFields& fields) {
  ChannelTable& table = shell.document.channel_table;
  table.on = fields.front().value;
  // Skips the check box. ReadChannelTable made one field for each track, so the copy fills the
  // table exactly.
  std::ranges::transform(std::span(fields).subspan(1), table.tracks.begin(),
                         &FieldDescriptor::value);
  shell.document.CountChange();
}

}  // namespace

void AddRecordingSettings(Shell& shell) {
  AddMaskSetting(shell, CommandId::SettingsMidiIn, "SettingsMidiIn", MidiInSetting());
  AddMaskSetting(shell, CommandId::SettingsRecordFilter, "SettingsRecordFilter",
                 RecordFilterSetting());
  AddScriptedSetting(shell, {.id = CommandId::SettingsChannelTable,
                             .name = "SettingsChannelTable",
                             .read = ReadChannelTable,
                             .ask = AskChannelTable,
                             .apply = ApplyChannelTable,
                             .checked = [&shell] { return shell.document.channel_table.on; }});
}

}  // namespace lumarok
