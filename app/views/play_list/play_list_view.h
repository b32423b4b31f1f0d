/*
 * Brings together a list of songs, the chain that plays it, and the window that shows and edits
 * both. The view owns the list, and the chain works on it by reference. The transport comes in
 * through two public calls: one before it starts, which may refuse, and one for each step after
 * that.
 */
#pragma once

#include <optional>

#include "app/shell/hooks.h"
#include "app/views/button_list_view.h"
#include "app/views/play_list/play_list.h"
#include "app/views/play_list/song_chain.h"

class QMouseEvent;

namespace lumarok {

// A list of song files. While it is on, the transport plays them one after another.
class PlayListView : public ButtonListView {
 public:
  static constexpr ViewKind kKind = {CommandId::ViewPlayList, "PL.1", "Play List view", "PlayList"};

  enum Control : int {
    kOnCheck,
    kAddButton,
    kDeleteButton,
    kDelayButton,
    kNextButton,
    kClearButton,
    kLoadButton,
    kSaveButton,
    kFullPathCheck,
    kSongList = 10,
  };
  // The first two have fixed widths, given to the base class in this order. Song lines are drawn
  // by their own delegate.
  enum Column : int { kStateColumn, kNumberColumn, kSongColumn };

  explicit PlayListView(Shell& shell);

  // True when the list decides what is played.
  bool PlayListTransportHook(TransportStep step);
  bool MayStart();

  void OnChange(const ViewNotify& change) override;
  void CancelMode() override;

 protected:
  void OnClosed() override;
  void OnRowsChosen() override { UpdatePlayListButtons(); }
  // A double click does the same as Enter.
  void OnDoubleClick() override { ChoosePlayListEntry(); }
  bool TakesClicks() const override { return true; }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Exists from the press of the button to its release or a cancel, with no kind until the pointer
  // has left the first row.
  struct Drag {
    enum class Kind { None, Move, Copy };
    int from;
    Kind kind = Kind::None;
  };

  void AddButtons();
  void ShowList();
  QString StateText(int index) const;
  void UpdatePlayListButtons();
  int Selection() const;
  void Select(int index);
  bool IsOn() const;
  bool IsRunning() const;

  bool InsertPlayListEntry(PlayListEntry entry);
  bool DeletePlayListEntry();
  void AddPlayListSong();
  void ChangeDelay();
  void ChoosePlayListEntry();
  void ClearPlayList();
  void LoadPlayListSet();
  void OnSwitched();
  void OnLoadFailed();
  void StopAtLastSong();

  bool OnKey(const QKeyEvent& key);
  void OnMouse(const QMouseEvent& mouse);
  void Drop(const Drag& drag);

  PlayList songs_;
  // Declared after the songs, which it refers to.
  SongChain chain_{shell_, *this, songs_};
  std::optional<Drag> drag_;
};

// Adds the view's command, and lets the transport find the open view.
void AddPlayList(Shell& shell);

}  // namespace lumarok
