/*
 * Moves what the engine has recorded into the document's tracks, or throws it away. MergeTakes
 * gathers the takes and asks once for an undo step; then each take first clears the range that it
 * overwrites and is either merged into one track or split by the channel table. Every take handle
 * is used up once, by a merge, a split or a destroy, so whatever is needed from its parameters
 * must be read before that.
 */
#include "app/shell/transport/takes.h"

#include <vector>

#include "app/shell/commands/menus.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/hooks.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

void ClearRecordedRange(HSTREAM stream, HSTREAM take) {
  const uint32_t start = SEQGETSTREAMPARAM(take, StreamRecStart);
  const uint32_t end = SEQGETSTREAMPARAM(take, StreamRecEnd);
  const int controller = SEQGETSTREAMPARAM(take, StreamRecController);
  if (controller == kNoController) {
    DeleteEvents(stream, start, end);
  } else if (start < end) {
    // Here start < end, so end is at least 1 and end - 1 cannot wrap round to 4294967295. A range
    // of 100 to 200 is passed as 100 and 199, and only the recorded controller's events match.
    DeleteEvents(stream, start, end - 1, [controller](const EventRecord& event) {
      return event.Kind() == EventKind::Controller && event.data1 == controller;
    });
  }
}

void MakeAudible(HSTREAM stream, int track) {
  SEQSETSTREAMPARAM(stream, StreamMute, false);
  SEQSETSTREAMPARAM(stream, StreamArchive, false);
  SEQSETSTREAMPARAM(stream, StreamTrackNumber, track);
}

// Like MergeIntoTrack, it uses the take up and answers false when memory runs out.
bool SplitByChannel(Shell& shell, HSTREAM take) {
  Document& document = shell.document;
  shell.status.MsgLine("Channel Table enabled: Splitting to tracks...");
  bool complete = true;
  for (const auto& [index, event] : EventsBetween(take)) {
    // The event's channel picks the track. A zero handle from EnsureStream counts as failure, like
    // a failed insertion.
    const HSTREAM stream = document.EnsureStream(document.channel_table.tracks[event.Channel()]);
    complete = stream && InsertEventAt(stream, SEQEVTATTIMEGT(stream, event.Time()), event);
    // Events inserted before a failure stay in their tracks, unlike in MergeIntoTrack, which
    // changes nothing when it fails.
    if (!complete) break;
  }
  // Only now, because the loop reads its events from the take.
  SEQDESTROYSTREAM(take);
  // Goes through every track in the table, including those that received no event.
  for (const int track : document.channel_table.tracks)
    MakeAudible(document.StreamOf(track), track);
  shell.status.MsgLine();
  return complete;
}

void MergeRecordStream(Shell& shell, HSTREAM take) {
  Document& document = shell.document;
  const ChannelTable& table = document.channel_table;
  // With the channel table on, the take can land in several tracks, so the views are told
  // kAllTracks.
  const int track = table.on ? kAllTracks : SEQGETSTREAMPARAM(take, StreamTrackNumber);
  // Clearing comes before the merge, or it would delete the new events as well. It also happens
  // for an empty take: overwriting without playing a note still erases the range.
  if (SEQGETSTREAMPARAM(take, StreamRecOverwrite)) {
    if (table.on) {
      // A track that serves several channels is cleared several times; the later passes find
      // nothing left in the range.
      for (const int each : table.tracks) ClearRecordedRange(document.StreamOf(each), take);
    } else {
      ClearRecordedRange(document.StreamOf(track), take);
    }
  }

  bool complete = true;
  if (SEQSTREAMLEN(take) == 0) {
    SEQDESTROYSTREAM(take);
  } else {
    complete = table.on ? SplitByChannel(shell, take) : MergeIntoTrack(document, take, track);
  }
  // Sent even after a failure, since the range may already have been cleared or part of the take
  // inserted.
  shell.views.BroadcastViewNotify({ChangeCode::Events, track});
  shell.views.BroadcastViewNotify({ChangeCode::TrackParams, track});
  if (!complete) ErrorBoxId(StringId::OutOfMemory);
}

// The engine hands over only those that hold events or overwrite.
std::vector<HSTREAM> CollectTakes() {
  // Gathered into a list first, so that no take is merged or destroyed while the engine is still
  // enumerating them.
  std::vector<HSTREAM> takes;
  // A lambda without captures converts to a plain function pointer, so the list travels through
  // the integer argument.
  const auto add = [](HSEQ, HSTREAM take, uintptr_t list) {
    if (take) reinterpret_cast<std::vector<HSTREAM>*>(list)->push_back(take);
  };
  SEQENUMRECORDSTREAMS(add, reinterpret_cast<uintptr_t>(&takes));
  return takes;
}

}  // namespace

bool MergeIntoTrack(Document& document, HSTREAM take, int track) {
  // A reference into the document: the assignment below replaces the track's own handle, and a
  // failed merge leaves it alone. A track out of range throws.
  HSTREAM& stream = document.tracks.at(track).stream;
  const HSTREAM merged =
      SEQMERGESTREAMS(document.CurrentSequence(), stream, true, take, true, SEQSTREAMLEN(take), 0);
  if (!merged) {
    SEQDESTROYSTREAM(take);
    return false;
  }
  stream = merged;
  MakeAudible(stream, track);
  // A blank track takes the take's parameters, and with this one would never play the controller.
  SEQSETSTREAMPARAM(stream, StreamRecController, kNoController);
  return true;
}

bool MergeTakes(Shell& shell) {
  const std::vector<HSTREAM> takes = CollectTakes();
  // Leaves before the undo hook, so a stop without takes makes no undo step.
  if (takes.empty()) return false;
  const WaitCursor hourglass;
  // Asked once for all takes. If the answer is false, they are destroyed and the song keeps its
  // contents.
  const bool wanted = shell.hooks.undo.save_all_tracks(MenuCommandText(CommandId::Record));
  for (const HSTREAM take : takes) {
    if (wanted) {
      MergeRecordStream(shell, take);
    } else {
      SEQDESTROYSTREAM(take);
    }
  }
  return wanted;
}

void DiscardTakes() {
  for (const HSTREAM take : CollectTakes()) SEQDESTROYSTREAM(take);
}

}  // namespace lumarok
