#include "engine/files/midi_file_reader.h"

#include <cstdint>

#include "engine/files/midi_chunk_input.h"
#include "engine/files/midi_file_format.h"
#include "engine/files/midi_track_reader.h"

namespace qez {
namespace {

constexpr uint8_t kBankController = 0;
constexpr uint8_t kFineBankController = 32;

struct Header {
  smf::Format format;
  uint16_t tracks;
  uint16_t division;
};

Header ReadHeader(smf::ChunkInput& input) {
  if (input.ReadNumber(4) != smf::kHeaderChunk || input.ReadNumber(4) != smf::kHeaderLength) {
    throw FileFailure{FileError::NotMidiFile};
  }
  const Header header{.format = static_cast<smf::Format>(input.ReadNumber(2)),
                      .tracks = static_cast<uint16_t>(input.ReadNumber(2)),
                      .division = static_cast<uint16_t>(input.ReadNumber(2))};
  if (header.format > smf::Format::ManyTracks) throw FileFailure{FileError::MidiFileFormat};
  if (header.division == 0 || header.division & smf::kSmpteDivisionBit) {
    throw FileFailure{FileError::NotMidiFile};
  }
  return header;
}

smf::ChunkInput NextTrackChunk(smf::ChunkInput& input) {
  while (true) {
    const uint32_t id = input.ReadNumber(4);
    smf::ChunkInput chunk = input.Split(input.ReadNumber(4));
    if (id == smf::kTrackChunk) return chunk;
    chunk.SkipRest();
  }
}

// Makes the event's value a parameter of the stream, if it is one that is still unset.
bool TakeAsSetting(const EventRecord& event, StreamParams& params) {
  const auto take = [](uint8_t& setting, uint8_t value) {
    if (setting != kUnset) return false;
    setting = value;
    return true;
  };
  if (event.Kind() == EventKind::Patch) return take(params.patch, event.data1);
  if (event.Kind() != EventKind::Controller) return false;
  if (event.data1 == kVolumeController) return take(params.volume, event.data2);
  return event.data1 == kPanController && take(params.pan, event.data2);
}

bool SelectsOtherBank(const EventRecord& event) {
  return event.Kind() == EventKind::Controller && event.data2 != 0 &&
         (event.data1 == kBankController || event.data1 == kFineBankController);
}

void TakeOpeningSettings(Stream& stream) {
  EventList& events = stream.events;
  bool in_other_bank = false;
  for (uint32_t index = 0; index < events.Size() && events[index].Time() == 0;) {
    // Settings are sent ahead of all events, so the patch would come from the wrong bank.
    in_other_bank |= SelectsOtherBank(events[index]);
    const bool must_stay = in_other_bank && events[index].Kind() == EventKind::Patch;
    if (!must_stay && TakeAsSetting(events[index], stream.params)) {
      events.Erase(index, index + 1);
    } else {
      ++index;
    }
  }
}

void FinishStream(Stream& stream) {
  // More than one chunk may have gone into it.
  stream.events.SortByTime();
  // A stream's settings go to one channel only, so with several they have to stay events.
  if (stream.ForcedChannel()) TakeOpeningSettings(stream);
  if (stream.events.Room() > stream.events.Size()) stream.events.ShrinkToFit();
  stream.params.mute = stream.events.Empty();
}

}  // namespace

void ReadMidiFile(InputFile& file, Sequence& sequence, const LoadContext& context) {
  smf::ChunkInput input(file);
  const Header header = ReadHeader(input);
  sequence.params.midi_file_format_1 = header.format == smf::Format::ManyTracks;
  // When this is refused, the times are converted to the resolution that the sequence has.
  sequence.SetPpq(header.division);

  smf::TrackReader reader(file, sequence, context.kinds, header.division);
  for (int track = 0; track < header.tracks; ++track) reader.Read(NextTrackChunk(input));
  reader.Finish();

  for (Stream& stream : sequence.streams.All()) FinishStream(stream);
}

}  // namespace qez
