/*
 * Runs the dialog that changes clefs, split points and rest beaming of a Staff view. It edits a
 * private copy of the view's staff list, and the caller receives that copy and the check box state
 * once the dialog has ended. One set of controls serves all tracks: entry_ says which track they
 * show, and ShowTrack and the two Take methods carry values between them and the copy.
 */
#include "app/noteviews/staff/staff_layout_dialog.h"

#include <array>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/help/help.h"
#include "app/shell/text/conversions.h"

namespace lumarok::staff {
namespace {

// Names come in the order of the staff list, so a row of the list box is also an index into
// Tracks(). A nameless track with index 0 reads "(untitled) track 1".
QStringList TrackNames(const Score& score) {
  QStringList names;
  for (const StaffTrackEntry& entry : score.staves.Tracks()) {
    const std::string name = StreamName(score.song.StreamOf(entry.track));
    names << (name.empty() ? QString("(untitled) track %1").arg(entry.track + 1)
                           : FromSongText(name));
  }
  return names;
}

class StaffLayoutDialog {
 public:
  StaffLayoutDialog(Shell& shell, View& owner, const StaffViewState& state);

  StaffLayout Run();

 private:
  // Relies on the split descriptor being first in fields_.
  FieldDescriptor& SplitField() { return fields_.front(); }
  void ShowTrack();
  void TakeSplit();
  void TakeClef();

  Shell& shell_;
  const uint32_t window_start_;
  StaffList staves_;
  int entry_ = 0;
  // Must stay declared before dialog_, whose constructor is handed these descriptors.
  std::array<FieldDescriptor, 2> fields_;
  ParamDialog dialog_;
  QListWidget* tracks_;
  QComboBox* clefs_;
  QLineEdit* split_;
  QCheckBox* beam_rests_;
};

StaffLayoutDialog::StaffLayoutDialog(Shell& shell, View& owner, const StaffViewState& state)
    : shell_(shell),
      window_start_(state.start.tick),
      staves_(state.score.staves),
      fields_{{{kSplitField, TY_PITCH, 0, 0, kMaxDataByte},
               {kBeamRestsCheck, TY_CHECK, state.score.options.beam_rests}}},
      dialog_(shell, "STAFFLAYOUT", "Staff View Layout", fields_, &owner) {
  Form body = dialog_.Body();
  tracks_ = body.List("&Track:", kTrackList, TrackNames(state.score));
  clefs_ = body.Combo("&Clef:", kClefCombo, {"Treble", "Bass", "Treble/Bass"});
  split_ = body.Edit("&Split:", kSplitField);
  beam_rests_ = body.Check("&Beam Rests", kBeamRestsCheck);
  dialog_.Control<QPushButton>(kOkButton)->setText("Close");
  dialog_.Control(kCancelButton)->hide();

  tracks_->setCurrentRow(0);
  dialog_.on_start = [this] { ShowTrack(); };
  dialog_.OnChange(kTrackList, [this] {
    // The split text still belongs to the track being left, so it is stored before entry_ moves
    // on.
    TakeSplit();
    if (tracks_->currentRow() >= 0) entry_ = tracks_->currentRow();
    ShowTrack();
  });
  dialog_.OnChange(kClefCombo, [this] { TakeClef(); });
}

StaffLayout StaffLayoutDialog::Run() {
  dialog_.RunParamDialog();
  // The split edited last has had no change of row to store it, so it is taken here.
  TakeSplit();
  return {staves_, beam_rests_->isChecked()};
}

void StaffLayoutDialog::ShowTrack() {
  const StaffTrackEntry& track = staves_.Tracks()[entry_];
  // Silences the clef box while it is filled, so that showing a track is not taken for a choice of
  // clef.
  const QSignalBlocker quiet(clefs_);
  clefs_->setCurrentIndex(static_cast<int>(track.clefs));
  SplitField().value = track.split_key;
  // For this pitch field min carries the key signature at the window's first tick, so it is set
  // before the descriptor is formatted.
  SplitField().min = TrackKeySignatureAt(shell_.document.CurrentSequence(),
                                         shell_.document.StreamOf(track.track), window_start_);
  split_->setText(FormatTypedValue(shell_, SplitField()));
  split_->setEnabled(track.clefs == ClefChoice::Grand);
}

void StaffLayoutDialog::TakeSplit() {
  // Text that yields no value leaves the stored split key as it was.
  if (const std::optional<int64_t> key = dialog_.ReadDialogField(kSplitField)) {
    staves_.SetSplitKey(entry_, static_cast<int>(*key));
  }
}

void StaffLayoutDialog::TakeClef() {
  if (!staves_.SetStaffClef(entry_, static_cast<ClefChoice>(clefs_->currentIndex()))) {
    ErrorBox(QString("Cannot add another staff: maximum of %1 already in use.").arg(kMaxStaves));
  }
  // Runs after a refusal too, which puts the box back to the clef the list holds, and it enables
  // the split field just for the grand staff.
  ShowTrack();
}

}  // namespace

StaffLayout RunStaffLayoutDialog(Shell& shell, View& owner, const StaffViewState& state) {
  shell.help.SetHelpContext(HelpFor(owner.Kind().command));
  return StaffLayoutDialog(shell, owner, state).Run();
}

}  // namespace lumarok::staff
