/*
 * Locks the tick generator to incoming MIDI Time Code and starts the song clock at the right
 * moment. While Searching, a full frame or an assembled cycle leads to Lock, which locates the
 * song slightly ahead of the master. Quarter frames then keep correcting the generator, while
 * OnTick watches for the start and, once Running, advances the clock. Both paths move
 * quarter_frame_ and since_received_ on through CountMissedQuarterFrames, so a silent master is
 * still followed for the flywheel's length.
 */
#include "engine/realtime/mtc_follower.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace qez {
namespace {

constexpr int kQuarters = 4;  // Of a frame.
constexpr int kPieces = QuarterFrameAssembler::kPieces;
constexpr int kFramesPerCycle = kPieces / kQuarters;
constexpr int kMostPiecesBehind = 3;  // Any further counts as ahead.
constexpr int kMaxGlitches = 4;
constexpr int kTweakableGap = 50;  // After a longer one, the distance says nothing about speed.
// Two data bytes of seven bits each can tell 16384 positions, 0 to 16383.
constexpr int64_t kSongPositions = 1 << 2 * kDataByteBits;
constexpr int64_t kMicrosecondsPer100Seconds = 100'000'000;
constexpr int kTenths = 10;

constexpr int64_t DivideUp(int64_t value, int64_t divisor) {
  return (value + divisor - 1) / divisor;
}

}  // namespace

MtcFollower::MtcFollower(const PlayingSong& song, const EngineOptions& options,
                         TickGenerator& generator, Output& output, SongClock& clock)
    : song_(song), options_(options), generator_(generator), output_(output), clock_(clock) {}

void MtcFollower::Arm() {
  full_frame_.reset();
  Search();
}

std::optional<Hmsf> MtcFollower::ChasedTime() const {
  if (state_ != State::Locked) return std::nullopt;
  return LabelOfFrame(quarter_frame_ / kQuarters, Rate());
}

// The generator's position is that of the end of the latest timer period, which is later than the
// quarter frame's arrival.
void MtcFollower::OnQuarterFrame(uint8_t data, platform::TimePoint arrived) {
  if (state_ == State::Off) return;
  if (IsFollowing()) CountMissedQuarterFrames(generator_.PositionAt(arrived));
  // Four or more quarter frames have gone by since the last one, so pieces gathered before the gap
  // must not be joined with later ones.
  if (IsFollowing() && since_received_ >= kQuarters) assembler_.Distrust();

  const auto time = assembler_.Add(data);
  // The assembled label is that of the frame where its cycle began, and eight quarter-frame pieces
  // span two frames.
  if (state_ == State::Searching && time) Lock(*time, kFramesPerCycle, arrived);
  if (const auto full = std::exchange(full_frame_, std::nullopt)) Lock(*full, 0, arrived);
  if (!IsFollowing()) return;

  const auto deviation = Deviation(QuarterFrameAssembler::PieceOf(data), time);
  if (!deviation) return OnDropout();
  quarter_frame_ += *deviation;
  // The exchange comes first in the condition so that the count restarts whichever branch is
  // taken.
  if (std::exchange(since_received_, 0) < kTweakableGap && options_.allow_rate_tweak) {
    generator_.TweakRate(PositionNow(arrived));
  } else {
    generator_.JumpTo(PositionNow(arrived));
  }
}

int64_t MtcFollower::PositionNow(platform::TimePoint arrived) const {
  return PositionOf(quarter_frame_) + generator_.AdvanceSince(arrived);
}

void MtcFollower::OnFullFrame(TimeCode time) {
  if (state_ == State::Searching) full_frame_ = time;
  OnDropout();
  assembler_.Distrust();
}

// Before the start, the lock is given up and the search begins again. Once Running, only a flag is
// set: OnTick goes on advancing the clock, and HasDroppedOut reports the loss.
void MtcFollower::OnDropout() {
  if (state_ == State::Locked) Search();
  if (state_ == State::Running) dropped_out_ = true;
}

void MtcFollower::OnTick() {
  if (!IsFollowing()) return;
  CountMissedQuarterFrames(generator_.Position());
  if (since_received_ > FlywheelLength()) OnDropout();

  if (state_ == State::Running) {
    clock_.SeqAdvanceTicks(1);
  } else if (state_ == State::Locked && quarter_frame_ >= start_quarter_frame_) {
    Start();
  }
}

// Worked out from the count each time, so that drop-frame's odd length leaves no remainder.
int64_t MtcFollower::PositionOf(int64_t quarter_frame) const {
  // The result is in microseconds times PPQ, counted from the song's first frame. At 25 frames per
  // second a quarter frame is 25,000,000 / 2500 = 10,000 microseconds, times PPQ.
  const int64_t into_song = quarter_frame - int64_t{song_.Get().tempos.FrameOffset()} * kQuarters;
  return into_song * generator_.Ppq() * (kMicrosecondsPer100Seconds / kQuarters) /
         Rate().FramesPer100Seconds();
}

int MtcFollower::FlywheelLength() const {
  // In quarter frames: 5 tenths at 25 frames per second give 126 * 4 / 10 = 50, which is half a
  // second.
  return (options_.flywheel_tenths * Rate().NominalFps() + 1) * kQuarters / kTenths;
}

void MtcFollower::Search() {
  state_ = State::Searching;
  assembler_.Distrust();
}

void MtcFollower::Lock(TimeCode time, int frames_since, platform::TimePoint arrived) {
  if (!time.HasRate(Rate())) return Search();
  const TempoMap& tempos = song_.Get().tempos;
  const int64_t frame = time.Frame(Rate()) + frames_since;
  // Rounded to the nearest frame: 5 tenths at 25 frames per second give 130 / 10 = 13.
  const int delay = (options_.chase_delay_tenths * Rate().NominalFps() + kTenths / 2) / kTenths;
  const int64_t target = std::max<int64_t>(frame + delay, tempos.FrameOffset());

  // On a sixteenth, since that is all a Song Position can tell those who follow us.
  const int64_t sixteenths = DivideUp(tempos.FrameToTick(target, generator_.Ppq(), Rounding::Up),
                                      generator_.TicksPerSixteenth());
  if (sixteenths >= kSongPositions) return Search();
  locked_tick_ = sixteenths * generator_.TicksPerSixteenth();
  clock_.Locate(locked_tick_, StartingSettings::Send);
  if (song_.Params().send_song_position) output_.SendSongPosition(sixteenths);

  // Only ticks look for the start, so it lies one tick before the target.
  const int64_t tick_length = DivideUp(generator_.TickLength(), PositionOf(1) - PositionOf(0));
  start_quarter_frame_ = target * kQuarters - tick_length;
  // Has to be set before PositionNow, which reads quarter_frame_.
  quarter_frame_ = cycle_origin_ = frame * kQuarters;
  generator_.Locate(PositionNow(arrived));
  since_received_ = glitches_ = 0;
  dropped_out_ = false;
  state_ = State::Locked;
}

void MtcFollower::CountMissedQuarterFrames(int64_t position) {
  while (PositionOf(quarter_frame_ + 1) <= position) {
    ++quarter_frame_;
    ++since_received_;
  }
}

// How many quarter frames the master is ahead; nothing when it has evidently gone elsewhere.
std::optional<int64_t> MtcFollower::Deviation(int piece, std::optional<TimeCode> time) {
  // Pieces are numbered 0 to 7 only, so the difference is wrapped into -3..4. If piece 1 arrives
  // when we stand 7 past the origin, 1 - 7 + 3 = -3 wraps to 5, and 5 - 3 puts the master 2 ahead.
  const int64_t ahead = piece - (quarter_frame_ - cycle_origin_) + kMostPiecesBehind;
  const int64_t by_piece = (ahead % kPieces + kPieces) % kPieces - kMostPiecesBehind;
  if (!time) return by_piece;

  const int64_t told = (time->Frame(Rate()) + kFramesPerCycle) * kQuarters;
  // A label within one cycle of what the piece number suggests is believed and becomes the new
  // origin.
  if (std::abs(told - quarter_frame_ - by_piece) <= kPieces) {
    glitches_ = 0;
    cycle_origin_ = told;
    return told - quarter_frame_;
  }
  // Up to four conflicting labels in a row are bridged by piece number; the fifth returns nothing,
  // which OnQuarterFrame treats as a dropout.
  if (++glitches_ <= kMaxGlitches) return by_piece;
  glitches_ = 0;
  return std::nullopt;
}

void MtcFollower::Start() {
  state_ = State::Running;
  clock_.SeqClockStart(true);
  // The tick that calls Start does not advance the clock; the next one does, so it is placed at
  // the time of locked_tick_.
  generator_.PlaceNextTick(song_.Get().tempos.TimeAt(locked_tick_));
  if (clock_.WantsMetronome()) clock_.StartMetronome();
}

}  // namespace qez
