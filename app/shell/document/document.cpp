/*
 * Keeps the handles, range, path and change count of the open song, and calls on_caption_changed
 * when the path is set or the song turns changed or unchanged. Reset swaps the sequence and clears
 * what belongs to the old song, but leaves current_track alone.
 */
#include "app/shell/document/document.h"

#include <utility>

#include "app/shell/text/conversions.h"

namespace lumarok {

HSEQ Document::Reset(HSEQ sequence) {
  const HSEQ previous = std::exchange(sequence_, sequence);
  tracks = {};
  sysx_bank_slots = {};
  channel_table = {};
  from = thru = 0;
  change_count_ = 0;
  // This comes last because it calls on_caption_changed, which then finds the new sequence and a
  // change count of 0.
  SetDocumentPath({});
  return previous;
}

void Document::SetDocumentPath(std::filesystem::path path) {
  path_ = std::move(path);
  on_caption_changed();
}

QString Document::DocumentTitle() const {
  return FromPath(path_.filename()).toUpper();
}

QString Document::DocumentName(NameForm form) const {
  if (path_.empty()) return "(Untitled)";
  return form == NameForm::Title ? DocumentTitle() : FromPath(path_);
}

HSTREAM Document::StreamOf(int track) const {
  return track >= 0 && track < kTrackCount ? tracks[track].stream : 0;
}

HSTREAM Document::EnsureStream(int track) {
  // A number that is no track makes at() throw, where StreamOf answers 0.
  HSTREAM& stream = tracks.at(track).stream;
  if (!stream) {
    stream = SEQCREATESTREAM(sequence_, 0, 0);
    SEQSETSTREAMPARAM(stream, StreamTrackNumber, track);
  }
  return stream;
}

bool Document::IsCurrentOrSelected(int track) const {
  return track == current_track || tracks.at(track).selected;
}

std::vector<int> Document::TracksToEdit() const {
  std::vector<int> numbers;
  for (int track = 0; track < kTrackCount; ++track) {
    // A blank current track is left out, so the list can be empty.
    if (tracks[track].stream && IsCurrentOrSelected(track)) numbers.push_back(track);
  }
  return numbers;
}

void Document::NumberStreams() {
  for (int track = 0; track < kTrackCount; ++track) {
    SEQSETSTREAMPARAM(tracks[track].stream, StreamTrackNumber, track);
  }
}

void Document::CountChange() {
  // Counting on would wrap to 0, which stands for an unchanged song.
  if (change_count_ == UINT32_MAX) return;
  if (++change_count_ == 1) on_caption_changed();
}

void Document::ClearChanges() {
  if (std::exchange(change_count_, 0) != 0) on_caption_changed();
}

}  // namespace lumarok
