/*
 * Turns a track's stream into the texts of its cells and carries out the edits made in them. An
 * edit starts in EditTrackCell, which makes sure that the current track has a stream and then lets
 * CellEdit ask for a value, set it and tell the views. The columns with plain numbers share one
 * path, driven by the kNumberColumns table, while the track number, the name and the status have
 * their own. Values in a field are the ones the user sees, and the shown offset is taken off again
 * before a setter is called.
 */
#include "app/views/track/track_cells.h"

#include <algorithm>

#include "app/edit/track_parameters.h"
#include "app/shell/commands/command_recorder.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/document/patch_names.h"
#include "app/shell/document/track_selection.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/text/conversions.h"
#include "app/shell/view/view_manager.h"
#include "app/views/track/track_params_dialog.h"

namespace lumarok {
namespace {

using enum ColumnKind;

constexpr int kNone = -1;

// The limits apply to the shown value, after the offset has been added. Ports therefore start at
// 1, and a channel may be 0, which reaches its setter as -1. A row without a change code only has
// its change counted.
constexpr NumberColumn kNumberColumns[] = {
    {Loop, StreamLoopCount, SetTrackLoop, TY_INT, 1, kEndlessLoop},
    {KeyPlus, StreamKeyOffset, SetTrackKeyPlus, TY_SEMITONES, -kMaxDataByte, kMaxDataByte,
     ChangeCode::KeyOffset},
    {VelPlus, StreamVelOffset, SetTrackVelPlus, TY_INT, -kMaxDataByte, kMaxDataByte},
    {TimePlus, StreamTimeOffset, SetTrackTimePlus, TY_RELTIME, 0, 0},
    {Port, StreamPort, SetTrackPort, TY_INT, 1, kMaxPorts, ChangeCode::PortOrChannel, 1},
    {Channel, StreamChannel, SetTrackChannel, TY_INT, 0, kMidiChannels, ChangeCode::PortOrChannel,
     1},
    {Patch, StreamPatch, SetTrackPatch, TY_INT, kNone, kMaxDataByte},
    {Volume, StreamVolume, SetTrackVolume, TY_INT, kNone, kMaxDataByte, ChangeCode::VolumeOrPan},
    {Pan, StreamPan, SetTrackPan, TY_INT, kNone, kMaxDataByte, ChangeCode::VolumeOrPan},
};

int ValueOf(uint8_t byte) {
  // An unset byte becomes -1, the least value that the patch, volume and pan columns accept. Other
  // bytes keep their value.
  return byte == kUnset ? kNone : byte;
}

QString LevelText(uint8_t level) {
  return level == kUnset ? "---" : QString::number(level);
}

// One edit of one cell of a track that has a stream.
struct CellEdit {
  Shell& shell;
  QWidget& pane;
  int track;
  char key;
  const InlineEdit& edit;

  HSTREAM Stream() const { return shell.document.StreamOf(track); }

  // Enter opens the in-place editor, and other keys change the value directly. On false the
  // callers return before they set anything.
  bool Ask(FieldDescriptor& field) const {
    return key == kEnterKey ? InlineEditValue(shell, pane, field, edit)
                            : StepTypedValue(shell, key, field);
  }

  void EditName() const {
    const std::string name = StreamName(Stream());
    FieldDescriptor field = {.type = TY_STRING, .max = kMaxStreamName + 1, .text = name};
    if (!Ask(field)) return;
    SetTrackName(shell, field.text, track);
    // The views hear of it only if the name is really different, though the setter has run either
    // way.
    if (field.text != name) shell.views.BroadcastViewNotify({ChangeCode::TrackName, track});
  }

  void EditNumber(const NumberColumn& column) const {
    FieldDescriptor field = column.FieldOf(Stream());
    const int64_t old_value = field.value;
    if (!Ask(field)) return;
    // Back from the shown number to the stored one: a channel stored as 9 is edited as 10, and an
    // entry of 12 is set as 11.
    column.set(shell, field.value - column.shown_offset, track);
    // Both values are shown ones, so they can be compared without the offset.
    if (field.value == old_value) return;
    if (column.announcement) {
      shell.views.BroadcastViewNotify({*column.announcement, track});
    } else {
      shell.document.CountChange();
    }
  }

  void Run(ColumnKind kind) const {
    if (kind == Number) return SelectTracks(shell, Selection::Toggle, track);
    if (kind == Name) return EditName();
    // The pointer is used unchecked, so only kinds from the table may get this far. Size is not
    // one of them, and EditTrackCell turns it away beforehand.
    if (kind != Status) return EditNumber(*FindNumberColumn(kind));
    SetTrackActive(shell, kToggle, track);
    shell.document.CountChange();
  }
};

// True means that the track has a stream now, which the edits rely on when they read the old
// value. The views are told only when a new one was made.
bool GiveStreamIfBlank(Shell& shell, int track) {
  if (shell.document.StreamOf(track)) return true;
  if (!shell.document.EnsureStream(track)) {
    ErrorBoxId(StringId::OutOfMemory);
    return false;
  }
  shell.views.BroadcastViewNotify({ChangeCode::TrackParams, track});
  return true;
}

}  // namespace

FieldDescriptor NumberColumn::FieldOf(HSTREAM stream) const {
  // The limits are passed on as they stand, because the table already gives them in shown values.
  return {0, type, SEQGETSTREAMPARAM(stream, param) + shown_offset, min, max};
}

const NumberColumn* FindNumberColumn(ColumnKind kind) {
  // Number, Name, Status and Size have no row in the table and give null.
  const auto* found = std::ranges::find(kNumberColumns, kind, &NumberColumn::kind);
  return found == std::end(kNumberColumns) ? nullptr : found;
}

QString CellText(const Shell& shell, HSTREAM stream, const StreamParamBlock& params,
                 ColumnKind kind) {
  switch (kind) {
    case Name:
      return FromSongText(StreamName(stream));
    case Loop:
      return QString::number(params.loop_count);
    case KeyPlus:
      return QString::number(params.key_offset);
    case VelPlus:
      return QString::number(params.velocity_offset);
    case TimePlus:
      return FormatTypedValue(shell, {.type = TY_RELTIME, .value = params.time_offset});
    case Port:
      return QString::fromStdString(PortName(params.port));
    case Channel:
      return params.channel == kUnset ? "--" : QString::number(params.channel + 1);
    case Patch:
      // The name depends on the port and the channel as well as the patch, so a change to one of
      // those can alter this text too.
      return shell.patch_names.PatchNameText(params.port, ValueOf(params.channel),
                                             ValueOf(params.patch));
    case Volume:
      return LevelText(params.volume);
    case Pan:
      return LevelText(params.pan);
    case Size:
      return QString::number(SEQSTREAMLEN(stream));
    case Status:
      // A track that is both archived and muted shows the "a".
      return params.archived ? "a" : params.mute ? "m" : "";
    default:
      return {};
  }
}

Qt::Alignment CellAlignment(ColumnKind kind) {
  return kind == Name || kind == Port || kind == Patch ? Qt::AlignLeft : Qt::AlignRight;
}

void SetTrackSelected(Shell& shell, int track, bool selected) {
  // Asking to select a track without a stream clears its flag instead.
  const bool select = selected && shell.document.StreamOf(track);
  SelectTracks(shell, select ? Selection::Select : Selection::Clear, track);
}

void EditTrackCell(Shell& shell, QWidget& pane, ColumnKind kind, char key, const InlineEdit& edit) {
  // The size is worked out from the stream and cannot be typed in. This comes before the stream is
  // made, so a blank track stays blank.
  if (kind == Size) return MessageBeep();
  const int track = shell.document.current_track;
  if (!GiveStreamIfBlank(shell, track)) return;

  const bool has_dialog = kind == Port || kind == Channel || kind == Patch;
  // Enter alone opens the dialog for these three. If a first character came with it, the user has
  // begun to type, and the in-place editor takes over.
  if (has_dialog && key == kEnterKey && edit.first_character.isNull()) {
    return RunTrackParamsDialog(shell, &pane, track, kind);
  }
  // A script that is being recorded is spared the many small steps.
  const bool was_suppressed = shell.recorder.SetRecordSuppress(key != kEnterKey);
  CellEdit{shell, pane, track, key, edit}.Run(kind);
  // Puts back the earlier state instead of plain false, since the recorder may have been
  // suppressed already. The returns above come before the switch and leave it alone.
  shell.recorder.SetRecordSuppress(was_suppressed);
}

}  // namespace lumarok
