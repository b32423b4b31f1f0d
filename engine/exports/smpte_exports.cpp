/*
 * Converts between ticks, frames and hours, minutes, seconds and frames, and holds the frame rate
 * and frame offset of a song. Both settings live in the tempo map, so changing them goes through
 * EditMaps. Frames are the common middle step: text or clock time becomes a frame by the rate, and
 * the timeline turns frames into ticks and back.
 */
#include <algorithm>

#include <qezseq.h>

#include "engine/exports/map_border.h"
#include "engine/song/time_text.h"

using namespace qez;

namespace {

// SEQTICK2HMSFSTR gets no size, so the caller's buffer must have room for this many bytes.
constexpr size_t kHmsfTextSize = 12;

void StoreHmsf(Hmsf time, uint16_t* hours, uint16_t* minutes, uint16_t* seconds, uint16_t* frames) {
  Store(hours, time.hours);
  Store(minutes, time.minutes);
  Store(seconds, time.seconds);
  Store(frames, time.frames);
}

}  // namespace

uint16_t SEQSETFPS(HSEQ handle, uint16_t fps) {
  // Tested before EditMaps, so an unsupported rate neither changes the song nor disturbs the core.
  const auto rate = FrameRate::FromFps(fps);
  if (!rate) return false;
  return EditMaps(handle, [&](Sequence& sequence) {
    sequence.tempos.SetRate(*rate);
    return true;
  });
}

uint16_t SEQGETFPS(HSEQ handle) {
  return WithSequence(handle, [](Sequence& sequence) { return sequence.tempos.Rate().Fps(); });
}

uint16_t SEQSETFRAMEOFS(HSEQ handle, uint32_t frame) {
  return EditMaps(handle, [&](Sequence& sequence) {
    sequence.tempos.SetFrameOffset(frame);
    // Has to follow SetFrameOffset, so that the entries are worked out with the new offset.
    sequence.tempos.Recalculate();
    return true;
  });
}

uint32_t SEQGETFRAMEOFS(HSEQ handle) {
  return WithSequence(handle, [](Sequence& sequence) { return sequence.tempos.FrameOffset(); });
}

uint32_t SEQTICK2FRAME(HSEQ handle, uint32_t tick) {
  return WithSequence(handle,
                      [&](Sequence& sequence) { return sequence.GetTimeline().FrameAt(tick); });
}

uint32_t SEQFRAME2TICKRNDOPT(HSEQ handle, uint32_t frame, Rounding rounding) {
  return WithSequence(handle, [&](Sequence& sequence) {
    // A tempo map is built without a Ppq, so the song's has to be handed in.
    return sequence.tempos.FrameToTick(frame, sequence.Ppq(), rounding);
  });
}

void SEQFRAME2HMSF(HSEQ handle, uint32_t frame, uint16_t* hours, uint16_t* minutes,
                   uint16_t* seconds, uint16_t* frames) {
  const Hmsf time = WithSequence(
      handle, [&](Sequence& sequence) { return sequence.tempos.Rate().ToHmsf(frame); });
  // Runs for an unknown song too, and then stores what WithSequence gives on failure.
  StoreHmsf(time, hours, minutes, seconds, frames);
}

uint32_t SEQHMSF2FRAME(HSEQ handle, uint16_t hours, uint16_t minutes, uint16_t seconds,
                       uint16_t frames, uint16_t clamp_to_offset) {
  return WithSequence(handle, [&](Sequence& sequence) {
    const uint32_t frame = sequence.tempos.Rate().ToFrame({hours, minutes, seconds, frames});
    // With an offset of 3000, frame 2500 becomes 3000 if `clamp_to_offset` is set and stays 2500
    // if not.
    return clamp_to_offset ? std::max(frame, sequence.tempos.FrameOffset()) : frame;
  });
}

char* SEQTICK2HMSFSTR(HSEQ handle, uint32_t tick, char* buffer) {
  return WithSequence(handle, [&](Sequence& sequence) {
    const uint32_t frame = sequence.GetTimeline().FrameAt(tick);
    CopyText(HmsfText(sequence.tempos.Rate().ToHmsf(frame)), buffer, kHmsfTextSize);
    return buffer;
  });
}

uint16_t SEQHMSFSTR2HMSF(char* text, uint16_t* hours, uint16_t* minutes, uint16_t* seconds,
                         uint16_t* frames) {
  if (!text) return false;
  // There is no song here and so no frame rate; the fields are stored as parsed.
  StoreHmsf(ParseHmsf(text), hours, minutes, seconds, frames);
  return true;
}

uint16_t SEQHMSFSTR2MBT(HSEQ handle, char* text, uint16_t* measure, uint16_t* beat,
                        uint16_t* tick) {
  if (!text) return false;
  return WithSequence(handle, [&](Sequence& sequence) {
    // The path is text, frame, tick, then measure. The first step needs the song's rate, the
    // second its timeline and the last its meters.
    const uint32_t frame = sequence.tempos.Rate().ToFrame(ParseHmsf(text));
    StoreMbt(sequence.meters.ToMbt(sequence.GetTimeline().TickAt(frame)), measure, beat, tick);
    return true;
  });
}
