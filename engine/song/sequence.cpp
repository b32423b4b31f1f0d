/*
 * Carries out operations that span a whole song: changing its resolution, moving its position, and
 * finding its streams and banks. Streams that are takes are left out when rescaling and when
 * looking for the last event.
 */
#include "engine/song/sequence.h"

#include <algorithm>

#include "engine/song/ticks.h"

namespace qez {

bool Sequence::SetPpq(uint16_t ppq) {
  if (!IsValidPpq(ppq)) return false;
  const uint16_t old_ppq = Ppq();
  if (ppq == old_ppq) return true;

  for (Stream& stream : streams.All()) {
    if (!stream.take.is_take) stream.Rescale(old_ppq, ppq);
  }
  meters.SetPpq(ppq);
  tempos.Rescale(old_ppq, ppq);
  markers.Rescale(old_ppq, ppq);
  // Locked markers get their ticks from the tempo map, so this has to wait until the resolution
  // and the tempos have changed.
  markers.Sort(GetTimeline());

  const auto rescaled = [&](uint32_t tick) {
    return SaturateTime(RescaleTicks(tick, old_ppq, ppq));
  };
  // Set directly, not through SetNow, so no chase is requested.
  now = rescaled(now);
  for (uint32_t* time : {&end, &duration, &params.rewind_to_time, &params.stop_at_time}) {
    *time = rescaled(*time);
  }
  return true;
}

void Sequence::SetNow(uint32_t tick) {
  now = tick;
  params.chase_pending = true;
}

void Sequence::Rewind() {
  // With a rewind time of 960, the first call goes from 2000 to 960, and a second one to 0.
  SetNow(params.rewind_to_enabled && now != params.rewind_to_time ? params.rewind_to_time : 0);
}

uint32_t Sequence::LastEventTime() const {
  uint32_t last = 0;
  for (const Stream& stream : streams.All()) {
    if (!stream.take.is_take) last = std::max(last, stream.events.LastTime());
  }
  return last;
}

Stream* Sequence::StreamForTrack(uint16_t track) {
  for (Stream& stream : streams.All()) {
    if (stream.params.track_number == track) return &stream;
  }
  // Null when the table yields no new stream.
  Stream* stream = streams.Create();
  if (stream) stream->params.track_number = track;
  return stream;
}

const SysxBank* Sequence::FindBankByNumber(int number) const {
  for (const SysxBank& bank : banks.All()) {
    if (bank.number == number) return &bank;
  }
  return nullptr;
}

}  // namespace qez
