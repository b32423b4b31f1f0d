/*
 * Puts the track table in the order of a key chosen in a dialog. Each track gets a rank, the ranks
 * give a list of old track numbers in their new order, and the table is rebuilt from a copy by
 * that list. The views receive the opposite map, from old number to new, so that they can follow
 * their tracks.
 */
#include <algorithm>
#include <array>
#include <numeric>
#include <tuple>

#include "app/edit/tracks/track_commands.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/text/conversions.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

// Channel must stay the last SortKey, since the range of the radio buttons ends with it.
constexpr int kLastSortKeyRadio = kFirstSortKeyRadio + static_cast<int>(SortKey::Channel);

// A number, or a name whose case only decides a tie.
using Rank = std::tuple<int64_t, QString, QString>;

Rank RankOf(const TrackEntry& entry, SortKey key) {
  const auto number = [](int64_t value) { return Rank(value, {}, {}); };
  switch (key) {
    case SortKey::Name: {
      const QString name = FromSongText(StreamName(entry.stream));
      // The number is the same for all names, so the lower-case text decides, and the original
      // spelling only after it. The decomposed form splits an accented letter into its base letter
      // and the accent, which sorts é among the e's and not behind z.
      return {0, name.toLower().normalized(QString::NormalizationForm_D), name};
    }
    case SortKey::Muted:
      return number(SEQGETSTREAMPARAM(entry.stream, StreamMute));
    case SortKey::Archived:
      return number(SEQGETSTREAMPARAM(entry.stream, StreamArchive));
    case SortKey::Selected:
      return number(entry.selected);
    case SortKey::Size:
      return number(SEQSTREAMLEN(entry.stream));
    case SortKey::Port:
      return number(SEQGETSTREAMPARAM(entry.stream, StreamPort));
    case SortKey::Channel:
      return number(SEQGETSTREAMPARAM(entry.stream, StreamChannel));
  }
  return {};
}

// The tracks' present numbers in their new order. Blank ones come last either way.
std::array<uint16_t, kTrackCount> SortedOrder(const TrackTable& tracks, SortKey key,
                                              bool ascending) {
  std::array<Rank, kTrackCount> ranks;
  std::ranges::transform(tracks, ranks.begin(),
                         [key](const TrackEntry& entry) { return RankOf(entry, key); });
  const auto comes_before = [&](int a, int b) {
    // Tested before the direction, or else a descending sort would bring blank tracks to the
    // front. Of two blank ones neither comes before the other, as the comparison requires.
    if (!tracks[a].stream || !tracks[b].stream) return tracks[a].stream != 0;
    return ascending ? ranks[a] < ranks[b] : ranks[b] < ranks[a];
  };

  std::array<uint16_t, kTrackCount> order;
  std::iota(order.begin(), order.end(), 0);
  // A selection sort: each step swaps the least of the remaining tracks into place. Tracks of
  // equal rank may trade places, as ranks 2, 2, 1 give the order 2, 1, 0.
  for (auto place = order.begin(); place != order.end(); ++place) {
    std::iter_swap(place, std::min_element(place, order.end(), comes_before));
  }
  return order;
}

void SortTracks(Editor& editor, SortKey key, bool ascending) {
  Document& document = editor.shell.document;
  editor.undo.Discard();  // It knows tracks by their numbers.
  const WaitCursor wait;

  // The rows are read from this copy because the table is overwritten during the loop.
  const TrackTable old_tracks = document.tracks;
  const auto order = SortedOrder(old_tracks, key, ascending);
  std::array<uint16_t, kTrackCount> new_numbers;
  for (int track = 0; track < kTrackCount; ++track) {
    document.tracks[track] = old_tracks[order[track]];
    // The inverse of `order`: if order[0] is 5, old track 5 moves to row 0 and new_numbers[5]
    // becomes 0.
    new_numbers[order[track]] = track;
  }
  document.NumberStreams();
  // The notice points to a local array, so a listener may read it during the call but must not
  // keep the pointer.
  editor.shell.views.BroadcastViewNotify(
      {.code = ChangeCode::TracksRenumbered, .new_numbers = &new_numbers});
}

bool Ask(Shell& shell, Fields& fields) {
  ParamDialog dialog(shell, "TRACKSORT", "Sort Tracks", fields.table);
  std::vector<Form> columns = dialog.Body().Columns(2);
  columns[0].Group("Sort By").Radios(
      kFirstSortKeyRadio,
      {"&Name", "&Muted", "A&rchived", "&Selected", "Si&ze", "&Port", "&Channel"});
  columns[1].Group("Order").Radios(kDescendingRadio, {"&Descending", "&Ascending"});
  return dialog.RunParamDialog();
}

void SortTracksCommand(Editor& editor, Fields& fields) {
  if (!Ask(editor.shell, fields)) return;
  // A radio field holds the offset from its first button, so 0 is descending and 1, the default,
  // is ascending.
  const bool ascending = kDescendingRadio + fields[kDescendingRadio] == kAscendingRadio;
  SortTracks(editor, static_cast<SortKey>(fields[kFirstSortKeyRadio]), ascending);
}

}  // namespace

void AddSortCommand(Editor& editor) {
  Fields fields{CommandId::TrackSort,
                {{kFirstSortKeyRadio, TY_RADIO, 0, kFirstSortKeyRadio, kLastSortKeyRadio},
                 {kDescendingRadio, TY_RADIO, 1, kDescendingRadio, kAscendingRadio}}};
  // The command owns its copy of the fields, and the lambda is mutable so that a choice made in
  // the dialog can be there at the next run.
  editor.shell.commands.Add({CommandId::TrackSort, When::Stopped,
                             [&editor, fields]() mutable { SortTracksCommand(editor, fields); }});
}

}  // namespace lumarok
