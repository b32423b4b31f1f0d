/*
 * Shows the play list as rows, edits it, and passes the transport's steps on to the song chain.
 * The rows are drawn from the songs, their two marks and the chain's state, with one more row for
 * the end line, so a change to any of these is followed by a refresh. The selected row is where
 * songs are inserted and where playing begins. Buttons, keys and drags share the same few
 * commands. When the next song changes during play, the chain has to load it again, or the
 * transport would go on to the wrong one.
 */
#include "app/views/play_list/play_list_view.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "app/shell/controls/icons.h"
#include "app/shell/controls/post_call.h"
#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/document/song_files.h"
#include "app/shell/help/help.h"
#include "app/shell/settings/settings.h"
#include "app/shell/transport/transport.h"
#include "app/shell/view/view_manager.h"
#include "app/views/play_list/play_list_dialogs.h"
#include "app/views/play_list/song_line.h"

namespace lumarok {
namespace {

constexpr char kSettingsSection[] = "Play List view";
constexpr char kFullPathKey[] = "ShowFullPath";

// In characters.
constexpr int kViewWidth = 90;
constexpr int kStateWidth = 10;
constexpr int kNumberWidth = 5;

// Looked up again at each call, so nobody keeps a pointer to a view that has been closed. Null
// when none is open.
PlayListView* GetPlayListWindow(const Shell& shell) {
  const std::vector<View*> views = shell.views.Views(CommandId::ViewPlayList);
  return views.empty() ? nullptr : dynamic_cast<PlayListView*>(views.front());
}

}  // namespace

void AddPlayList(Shell& shell) {
  shell.views.AddSingleton(
      PlayListView::kKind,
      [&shell] { shell.views.CreateViewWindow(std::make_unique<PlayListView>(shell)); },
      When::Stopped);
  // The hooks hold the shell and not a view, so they may outlive each window. With no view open,
  // the first answers that the list decides nothing, and the second lets the transport start.
  shell.hooks.play_list = [&shell](TransportStep step) {
    PlayListView* view = GetPlayListWindow(shell);
    return view && view->PlayListTransportHook(step);
  };
  shell.hooks.may_start = [&shell] {
    PlayListView* view = GetPlayListWindow(shell);
    return !view || view->MayStart();
  };
}

PlayListView::PlayListView(Shell& shell)
    : ButtonListView(shell, kKind, kViewWidth, {kStateWidth, kNumberWidth}) {
  QTreeWidget& list = List();
  SetControlId(&list, kSongList);
  list.setHeaderHidden(true);
  list.setFont(shell.fonts.ui);
  list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list.setItemDelegateForColumn(kSongColumn, new SongLineDelegate(shell.fonts, this));
  // The buttons must exist before the first refresh, which reads the Full Path box and enables or
  // disables others.
  AddButtons();
  Button(kFullPathCheck).setChecked(shell.settings.ReadIniInt(kSettingsSection, kFullPathKey, 1));

  chain_.on_progress = [this] {
    ShowList();
    List().viewport()->repaint();  // A load may be about to keep the program busy.
  };
  chain_.on_load_failed = [this] { OnLoadFailed(); };
  // Comes last, since clearing refreshes the rows and stops the chain, which reports through the
  // callback set above.
  ClearPlayList();
}

void PlayListView::AddButtons() {
  // Each push button sets the help context to this view before its command runs, so a dialog that
  // the command opens finds it there.
  const auto add = [this](Control id, const char* label, std::function<void()> command) {
    AddButton(new QPushButton(label), id, 0, [this, command] {
      shell_.help.SetHelpContext(HelpFor(kKind.command));
      command();
    });
  };
  AddButton(new QCheckBox("&On"), kOnCheck, 0, [this] { OnSwitched(); });
  add(kAddButton, "&Add", [this] { AddPlayListSong(); });
  add(kDeleteButton, "&Delete", [this] {
    if (!DeletePlayListEntry()) MessageBeep();
  });
  add(kDelayButton, "Dela&y", [this] { ChangeDelay(); });
  add(kNextButton, "&Next", [this] {
    if (IsRunning()) shell_.transport.SwitchToStandby();
  });
  add(kClearButton, "&Clear List", [this] { ClearPlayList(); });
  add(kLoadButton, "&Load Set..", [this] { LoadPlayListSet(); });
  add(kSaveButton, "&Save Set..", [this] { AskAndWriteSet(shell_, this, songs_.Entries()); });
  AddButton(new QCheckBox("&Full Path"), kFullPathCheck, 0, [this] { ShowList(); });
}

void PlayListView::OnClosed() {
  // Drops the loaded song and takes it away from the engine while the view still exists.
  ClearPlayList();
  shell_.settings.WriteIniInt(kSettingsSection, kFullPathKey, Button(kFullPathCheck).isChecked());
}

// ---- What it shows

void PlayListView::ShowList() {
  // Rows are added or removed only at the end and the others are reused, so a refresh does not
  // lose the current row. Three songs need four rows.
  QTreeWidget& list = List();
  while (list.topLevelItemCount() <= songs_.EndLine()) new QTreeWidgetItem(&list);
  while (list.topLevelItemCount() > songs_.EndLine() + 1) {
    delete list.topLevelItem(list.topLevelItemCount() - 1);
  }
  for (int index = 0; index <= songs_.EndLine(); ++index) {
    QTreeWidgetItem& row = *list.topLevelItem(index);
    const bool song = songs_.IsSong(index);
    // The end line's text runs across all columns, and a reused row must lose this again when it
    // holds a song.
    row.setFirstColumnSpanned(!song);
    row.setFont(kStateColumn, song ? shell_.fonts.ui : shell_.fonts.ui_italic);
    row.setText(kStateColumn, StateText(index));
    row.setText(kNumberColumn, song ? QString::number(index + 1) : QString());
    row.setTextAlignment(kNumberColumn, Qt::AlignCenter);
    // The end line gets an empty entry, which wipes what a song may have left in that row.
    SetSongLine(row, kSongColumn, song ? songs_[index] : PlayListEntry(),
                Button(kFullPathCheck).isChecked());
  }
  UpdatePlayListButtons();
}

// The playing mark is tested before the next one. Both may stand on the end line, which has been
// answered by then.
QString PlayListView::StateText(int index) const {
  if (!songs_.IsSong(index)) return "----- End -----";
  if (index == songs_.playing_index) return "PLAYING";
  if (index != songs_.next_song_index) return {};
  return chain_.IsNextSongLoaded() ? "READY" : "Loading";
}

void PlayListView::UpdatePlayListButtons() {
  for (const Control id : {kDeleteButton, kDelayButton}) {
    Button(id).setEnabled(songs_.IsSong(Selection()));
  }
  for (const Control id : {kClearButton, kSaveButton}) {
    Button(id).setEnabled(!songs_.Entries().empty());
  }
}

// With no current row, Qt gives row -1, which becomes the end line, so a new song is then
// appended.
int PlayListView::Selection() const {
  const int row = List().currentIndex().row();
  return songs_.IsSong(row) ? row : songs_.EndLine();
}

// The rows are brought up to date first.
void PlayListView::Select(int index) {
  ShowList();
  // The clamp takes in a mark of -1, which is what deleting the first song while it plays leaves
  // behind.
  List().setCurrentItem(List().topLevelItem(std::clamp(index, 0, songs_.EndLine())), 0,
                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  UpdatePlayListButtons();
}

bool PlayListView::IsOn() const {
  return Button(kOnCheck).isChecked();
}

bool PlayListView::IsRunning() const {
  return IsOn() && shell_.document.playing;
}

// ---- Changing the list

bool PlayListView::InsertPlayListEntry(PlayListEntry entry) {
  const int index = Selection();
  if (!songs_.Insert(index, std::move(entry))) return false;
  // The selection stays on the row it was on, now one further down. Songs added one after another
  // therefore keep their order: the first goes in at 2, the second at 3.
  Select(index + 1);
  return true;
}

bool PlayListView::DeletePlayListEntry() {
  const int index = Selection();
  if (!songs_.IsSong(index)) return false;
  // Asked before the deletion, since afterwards the same index stands for the following song.
  const bool was_next = index == songs_.next_song_index;
  songs_.Delete(index);
  Select(index);
  // The chain still holds the deleted song. If no song follows, this only releases it.
  if (was_next && IsRunning()) chain_.PreloadNextSong();
  return true;
}

void PlayListView::AddPlayListSong() {
  // Set here as well, since the Insert key comes here without passing a button.
  shell_.help.SetHelpContext(HelpFor(kKind.command));
  const std::optional<std::filesystem::path> song = AskSongToAdd(shell_, this);
  if (song && !InsertPlayListEntry({*song})) ErrorBoxId(StringId::OutOfMemory);
}

void PlayListView::ChangeDelay() {
  const int index = Selection();
  // Needs a song to be selected, as the end line has no entry and the access would throw. The
  // button is disabled there.
  const std::optional<int> delay = AskSongDelay(shell_, this, songs_[index].delay);
  if (!delay) return;
  songs_[index].delay = *delay;
  // The delay decides whether the engine may go on by itself, so a song that is already loaded
  // must be armed anew.
  chain_.ArmStandby();
  ShowList();
}

void PlayListView::ClearPlayList() {
  songs_ = {};
  // The new list has both marks at 0, and stopping puts them on its end line, also 0. It also
  // drops a song loaded from the old list.
  chain_.Stop();
  Select(0);
}

void PlayListView::LoadPlayListSet() {
  if (shell_.document.playing) return;
  const auto entries = AskAndReadSet(shell_, this);
  if (!entries) return;
  ClearPlayList();
  // Stops at the first entry that finds no room: from a set of 130 the first 127 stay, and the
  // error follows.
  const bool complete = std::ranges::all_of(*entries, [this](const PlayListEntry& entry) {
    return songs_.Insert(songs_.EndLine(), entry);
  });
  Select(0);
  if (!complete) ErrorBoxId(StringId::OutOfMemory);
}

void PlayListView::OnChange(const ViewNotify& change) {
  const std::filesystem::path& song = shell_.document.DocumentPath();
  // A song that the user opens while this view is active and on joins the list. Songs that the
  // chain opens are in it already and would be doubled, and a document without a path has no file
  // to list.
  if (change.code == ChangeCode::NewDocument && IsOn() && shell_.views.ActiveView() == this &&
      !chain_.DocumentFromPlayList() && !song.empty()) {
    InsertPlayListEntry({song});
  }
}

// ---- Playing it

bool PlayListView::MayStart() {
  // The question about unsaved changes comes up only if the list is on and the selected song is
  // another than the open document.
  return !IsOn() || chain_.MayBegin(Selection());
}

bool PlayListView::PlayListTransportHook(TransportStep step) {
  // The marks stay, for whoever switches it on again.
  if (!IsOn()) {
    // Otherwise the engine could still go on to the loaded song by itself.
    chain_.ReleaseEntrySong();
    return false;
  }
  switch (step) {
    case TransportStep::Begin:
      chain_.Begin(Selection());
      break;
    case TransportStep::Started:
      break;
    case TransportStep::SwitchedToStandby:
      chain_.OnSwitchedToStandby();
      break;
    case TransportStep::Ended:
      // No further song, a song without delay and a cancelled wait all end the run here.
      if (!chain_.GoOnAfterEnd()) StopAtLastSong();
      break;
    case TransportStep::Stopped:
      StopAtLastSong();
      break;
  }
  return true;
}

void PlayListView::StopAtLastSong() {
  // Must come before the stop, which moves the playing mark to the end line.
  Select(songs_.playing_index);
  chain_.Stop();
}

void PlayListView::ChoosePlayListEntry() {
  const int index = Selection();
  if (!songs_.IsSong(index)) return MessageBeep();
  // While the list runs, the choice only becomes the next song and the current one plays on. When
  // nothing plays, the song is opened at once, unless the user backs out of the question about
  // changes.
  if (IsRunning()) {
    songs_.next_song_index = index;
    chain_.PreloadNextSong();
  } else if (!shell_.document.playing && shell_.files.OfferToSave()) {
    chain_.OpenSong(index);
  }
}

void PlayListView::OnSwitched() {
  // Switched on in the middle of a song, the list has to load its next one now. Switched off, it
  // must take that back from the engine.
  IsRunning() ? chain_.PreloadNextSong() : chain_.ReleaseEntrySong();
}

void PlayListView::OnLoadFailed() {
  // Switched off first, so that the transport's further steps find the list off and pass it by.
  Button(kOnCheck).setChecked(false);
  ShowList();
  // The transport cannot look after a playing song while it waits for this call.
  const auto explain = [] { ErrorBoxId(StringId::CannotLoadFile); };
  shell_.document.playing ? PostCall(this, explain) : explain();
}

// ---- Keys and drags

bool PlayListView::eventFilter(QObject* watched, QEvent* event) {
  const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
  if (key && watched == &List() && OnKey(*key)) return true;
  const auto* mouse = dynamic_cast<QMouseEvent*>(event);
  // Mouse events are watched but not swallowed, because the list needs them to move its selection.
  if (mouse && watched == List().viewport()) OnMouse(*mouse);
  return ButtonListView::eventFilter(watched, event);
}

bool PlayListView::OnKey(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Delete:
      // A drag remembers a row number, which the deletion could make wrong. Ending it also puts
      // the selection back on the dragged song, and that is the one deleted.
      CancelMode();
      DeletePlayListEntry();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Posted, so that a command that may open a dialog runs after this key event is done.
      PostCall(this, [this] { ChoosePlayListEntry(); });
      return true;
    case Qt::Key_Insert:
      PostCall(this, [this] { AddPlayListSong(); });
      return true;
    default:
      return false;
  }
}

// The list moves its selection along with the pointer, and that is where the song is dropped.
void PlayListView::OnMouse(const QMouseEvent& mouse) {
  const int row = List().indexAt(mouse.pos()).row();
  const bool left = mouse.button() == Qt::LeftButton;
  if (mouse.type() == QEvent::MouseButtonPress) {
    // A press only notes the row. It becomes a drag once the pointer reaches another row, so a
    // plain click moves nothing.
    if (left && songs_.IsSong(row)) drag_ = {row};
  } else if (mouse.type() == QEvent::MouseButtonRelease) {
    if (left && drag_) Drop(*std::exchange(drag_, std::nullopt));
  } else if (drag_ && drag_->kind == Drag::Kind::None && row >= 0 && row != drag_->from &&
             !shell_.document.playing) {
    // Read once, when the drag begins. Pressing or releasing Ctrl later makes no difference.
    const bool copy = mouse.modifiers().testFlag(Qt::ControlModifier);
    drag_->kind = copy ? Drag::Kind::Copy : Drag::Kind::Move;
    List().viewport()->setCursor(LoadDragCursor(copy));
  }
}

void PlayListView::Drop(const Drag& drag) {
  List().viewport()->unsetCursor();
  const int target = Selection();
  // The list may have become shorter since the press, so the row is checked again.
  if (drag.kind == Drag::Kind::None || !songs_.IsSong(drag.from) || target == drag.from) return;
  if (drag.kind == Drag::Kind::Move) {
    // Before the song right behind it is where it already stands. From 2 to before 5 it ends up at
    // 4, and that row is selected.
    if (target != drag.from + 1) Select(songs_.Move(drag.from, target));
  } else if (InsertPlayListEntry(songs_[drag.from])) {
    // The insertion has selected the row behind the copy, so this goes back to the copy itself.
    Select(target);
  }
}

void PlayListView::CancelMode() {
  const std::optional<Drag> drag = std::exchange(drag_, std::nullopt);
  if (!drag || drag->kind == Drag::Kind::None) return;
  List().viewport()->unsetCursor();
  // The list has moved the selection along with the pointer, so it returns to where the drag
  // began.
  Select(drag->from);
}

}  // namespace lumarok
