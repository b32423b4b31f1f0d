/*
 * Lays out the strips and ties them to the song. Their bindings are decoded from a block in the
 * song and written back by SavePlacement. OnChange turns notices from the rest of the program into
 * work on the strips: refreshing them, searching for new values, renumbering tracks or loading
 * other bindings. While the window is minimised, it only notes that the strips fell behind, and
 * showEvent catches up. The snapshot goes the other way, storing the values of the active strips
 * at the current tick.
 */
#include "app/views/faders/faders_view.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QMdiArea>
#include <QToolButton>

#include "app/edit/editor.h"
#include "app/shell/controls/icons.h"
#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/document/song_baggage.h"
#include "app/shell/fonts.h"
#include "app/shell/view/view_manager.h"
#include "app/views/faders/fader_events.h"

namespace lumarok {
namespace {

using Search = FaderStrip::Search;

constexpr char kSnapshotName[] = "Fader Snapshot";
// All rows but that of the faders: 48 / 16 - 1 = 2.
constexpr int kKnobRows = kStripCount / kStripsPerRow - 1;

// In characters.
constexpr int kSnapshotWidth = 4;
constexpr int kRecordCheckLeft = 6;
constexpr int kMinWidth = 80;
// In lines.
constexpr double kTopBarHeight = 1.5;
constexpr double kMinFaderHeight = 8.5;
// Of the MDI client.
constexpr QSizeF kDefaultShare(3.0 / 4, 2.0 / 3);

void OpenFadersView(Editor& editor) {
  ViewManager& views = editor.shell.views;
  const QSize area = views.MdiClient()->size();
  const QRect place(0, 0, qRound(area.width() * kDefaultShare.width()),
                    qRound(area.height() * kDefaultShare.height()));
  views.CreateViewWindow(std::make_unique<FadersView>(editor), {place});
}

}  // namespace

// The command holds a reference to the editor, which therefore has to outlive it.
void AddFadersView(Editor& editor) {
  editor.shell.views.AddSingleton(FadersView::kKind, [&editor] { OpenFadersView(editor); });
}

FadersView::FadersView(Editor& editor)
    : View(editor.shell, kKind),
      editor_(editor),
      snapshot_(NewControl<QToolButton>(kSnapshotButton, this)),
      record_moves_(NewControl<QCheckBox>(kRecordCheck, "Record fader movements", this)) {
  setAutoFillBackground(true);
  snapshot_->setIcon(LoadIcon("SNAPSHOT"));
  snapshot_->setToolTip(kSnapshotName);
  snapshot_->setFocusPolicy(Qt::NoFocus);
  connect(snapshot_, &QAbstractButton::clicked, this, [this] { FaderSnapshot(); });
  record_moves_->setFont(shell_.fonts.ui_bold);
  record_moves_->setFocusPolicy(Qt::NoFocus);
  // strips_ has no valid pointers until this loop is done, so ReadFadersChunk, which assigns to
  // every strip, has to come after it. The strips in turn keep a reference to the check box, which
  // must exist by now.
  for (int number = 0; number < kStripCount; ++number) {
    strips_[number] = new FaderStrip(shell_, number, *record_moves_, this);
  }
  ReadFadersChunk();
}

// ---- Layout

int FadersView::TopBarHeight() const {
  return qRound(kTopBarHeight * shell_.fonts.line_height);
}

QSize FadersView::minimumSizeHint() const {
  const Fonts& fonts = shell_.fonts;
  return {kMinWidth * fonts.char_width, TopBarHeight() + kKnobRows * FaderStrip::KnobHeight(fonts) +
                                            qRound(kMinFaderHeight * fonts.line_height)};
}

void FadersView::resizeEvent(QResizeEvent*) {
  const int unit = shell_.fonts.char_width;
  const int bar = TopBarHeight();
  snapshot_->setGeometry(0, 0, kSnapshotWidth * unit, bar);
  record_moves_->setGeometry(kRecordCheckLeft * unit, 0, record_moves_->sizeHint().width(), bar);

  const int block = FaderStrip::KnobHeight(shell_.fonts);
  // Each edge is worked out from the full width, so rounding leaves no gaps and does not add up.
  // At a width of 1000 the edges are 0, 62, 125 and 187, giving strips of 62, 63 and 62 pixels.
  const auto left_of = [this](int column) { return column * width() / kStripsPerRow; };
  for (int number = 0; number < kStripCount; ++number) {
    const int column = number % kStripsPerRow;
    // Strips 0 to 15 go beneath the knobs. Strip 16 gives 16 / 16 - 1 = 0, the top row, and strip
    // 32 gives 1.
    const int top = bar + block * (IsFader(number) ? kKnobRows : number / kStripsPerRow - 1);
    strips_[number]->setGeometry(left_of(column), top, left_of(column + 1) - left_of(column),
                                 IsFader(number) ? height() - top : block);
  }
}

// ---- The strips in the song

void FadersView::AssignStrips(const FaderControls& controls) {
  // Ends any drag first, since its further moves would be sent to the newly assigned track and
  // controller.
  CancelMode();
  for (int number = 0; number < kStripCount; ++number) strips_[number]->Assign(controls[number]);
}

void FadersView::ReadFadersChunk() {
  const auto block = ReadBaggage(shell_.document.CurrentSequence(), kFadersBlock);
  // A song without the block is decoded as an empty one, which yields the default bindings.
  AssignStrips(DecodeFaders(block.value_or("")));
}

void FadersView::WriteFadersChunk() {
  FaderControls controls;
  std::ranges::transform(strips_, controls.begin(), &FaderStrip::Assignment);
  WriteBaggage(shell_.document.CurrentSequence(), kFadersBlock, EncodeFaders(controls));
}

void FadersView::SavePlacement() {
  WriteFadersChunk();
  View::SavePlacement();
}

void FadersView::CancelMode() {
  for (FaderStrip* strip : strips_) strip->CancelMode();
}

void FadersView::FaderSnapshot() {
  Document& document = shell_.document;
  // The undo has to be prepared before the first strip touches the song; if that fails, nothing is
  // changed.
  if (document.playing || !editor_.undo.PrepareUndo(UndoFlags::AllTracks, kSnapshotName)) return;
  const WaitCursor hourglass;
  // An inactive strip counts as done. The first one that cannot be stored stops the rest, but
  // those before it stay in the song, which is why the change is broadcast either way.
  const bool complete = std::ranges::all_of(strips_, [&](const FaderStrip* strip) {
    const FaderControl& control = strip->Assignment();
    return !IsFaderActive(document, control) || StoreFaderValue(document, control, document.Now());
  });
  Broadcast({ChangeCode::Events});
  if (!complete) ErrorBoxId(StringId::OutOfMemory);
}

// ---- Following the song

void FadersView::FollowFaders(uint32_t tick, int track, Search search) {
  for (FaderStrip* strip : strips_) {
    if (track == kAllTracks || track == strip->Assignment().track) strip->Follow(tick, search);
  }
}

void FadersView::showEvent(QShowEvent*) {
  // The flag is cleared as it is read, so that showing the view again does not repeat the search.
  // The strips saw nothing of what they missed, hence the search from the beginning.
  if (std::exchange(fell_behind_, false)) {
    FollowFaders(shell_.document.Now(), kAllTracks, Search::FromBeginning);
  }
}

void FadersView::OnChange(const ViewNotify& change) {
  // A minimised view skips the search, which would otherwise run for every step of the song, and
  // leaves one flag for showEvent.
  const auto follow = [&](uint32_t tick, Search search) {
    if (!parentWidget()->isMinimized()) return FollowFaders(tick, change.track, search);
    fell_behind_ = true;
  };
  using enum ChangeCode;
  switch (change.code) {
    case TrackName:
    case TrackParams:
    case PortOrChannel:
    case StreamDestroyed:
      // These changes touch the caption or whether the strip can send, not the value, so no search
      // is needed.
      for (FaderStrip* strip : strips_) {
        if (change.Concerns(strip->Assignment().track)) strip->RefreshFaderStrip();
      }
      return;
    case VolumeOrPan:
    case Events:
      // An edit may lie before the tick already followed, and the starting volume and pan count
      // only in a search from tick 0. Searching since the last time would miss both.
      return follow(shell_.document.Now(), Search::FromBeginning);
    case NowMoved:
      return follow(change.tick, Search::SinceLastTime);
    case TracksShifted:
    case TracksRenumbered:
      for (FaderStrip* strip : strips_) {
        strip->MoveToTrack(change.NewNumberOf(strip->Assignment().track));
      }
      return;
    case DocumentClosing:
      // Puts the default bindings back, so that those of the closing song do not linger.
      return AssignStrips(DecodeFaders({}));
    case NewDocument:
      return ReadFadersChunk();
    default:
      return;
  }
}

}  // namespace lumarok
