#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include <QString>

#include <qezseq.h>

namespace lumarok {

inline constexpr int kTrackCount = 256;
inline constexpr int kAllTracks = -1;

struct TrackEntry {
  HSTREAM stream = 0;  // 0 for a blank track.
  bool selected = false;
};
using TrackTable = std::array<TrackEntry, kTrackCount>;

// Which track each MIDI channel is recorded to.
struct ChannelTable {
  bool on = false;
  std::array<uint8_t, kMidiChannels> tracks = {};
  bool operator==(const ChannelTable&) const = default;
};

// The song that is being edited. The engine holds its data; this holds the handles and the little
// that the program keeps beside them. Whoever changes something announces it with a ViewNotify.
class Document {
 public:
  // There is always one while the program runs.
  HSEQ CurrentSequence() const { return sequence_; }
  uint16_t Ppq() const { return SEQGETPPQ(sequence_); }
  uint32_t Now() const { return SEQGETNOW(sequence_); }
  uint32_t End() const { return SEQGETEND(sequence_); }
  int32_t Param(SequenceParam id) const { return SEQGETSEQPARAM(sequence_, id); }
  void SetParam(SequenceParam id, int32_t value) { SEQSETSEQPARAM(sequence_, id, value); }

  // Starts afresh on `sequence`, with blank tables, no range and no changes, and answers the
  // previous sequence. SongFiles::SetDocumentSequence is the whole way to install a song.
  HSEQ Reset(HSEQ sequence);

  // Empty for an untitled song; the title is the file's name in upper case.
  const std::filesystem::path& DocumentPath() const { return path_; }
  void SetDocumentPath(std::filesystem::path path);
  QString DocumentTitle() const;
  enum class NameForm { Path, Title };
  QString DocumentName(NameForm form = NameForm::Title) const;  // Or "(Untitled)".

  // 0 for a blank track and for a number that is no track.
  HSTREAM StreamOf(int track) const;
  // Gives a blank track a new, muted stream; 0 when there is none to be had.
  HSTREAM EnsureStream(int track);
  // What editing commands work on: the current track and the selected ones.
  bool IsCurrentOrSelected(int track) const;
  // Those of them that have a stream, in order.
  std::vector<int> TracksToEdit() const;
  // Writes each track's number into its stream, as a save needs it.
  void NumberStreams();

  // 0 when there is nothing to save.
  uint32_t ChangeCount() const { return change_count_; }
  void CountChange();
  void ClearChanges();

  // Called when the name changes, and when the song becomes changed or unchanged.
  std::function<void()> on_caption_changed = [] {};

  TrackTable tracks = {};
  int current_track = 0;
  uint32_t from = 0;
  uint32_t thru = 0;                                      // Inclusive.
  std::array<HSYSX, kMaxSysxBanks> sysx_bank_slots = {};  // By bank number.
  ChannelTable channel_table;

  // These three outlast the song. Only the transport sets the last two.
  bool show_smpte_times = false;
  bool playing = false;
  bool recording = false;

 private:
  HSEQ sequence_ = 0;
  std::filesystem::path path_;
  uint32_t change_count_ = 0;
};

}  // namespace lumarok
