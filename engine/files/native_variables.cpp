/*
 * Packs a sequence's position, transport settings, tempo ratios and parts of a client block into
 * 89 bytes, and unpacks them again. ReadVariables and WriteVariables share one set of places, so a
 * field is read from where it was written. Between the two, the client's block lives in the song's
 * baggage. The end time and the thru flag are written but not read back here, and bytes that no
 * field covers are written as zeros.
 */
#include "engine/files/native_variables.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/files/native_format.h"

namespace qez::native {
namespace {

using Variables = std::array<uint8_t, 89>;

struct Field {
  size_t offset;
  size_t size;
};

constexpr Field kNow = {0, 4};
constexpr Field kTonic = {12, 1};
constexpr Field kSourceClock = {13, 1};
constexpr Field kThruIsOn = {37, 1};
constexpr Field kSelectedRatio = {58, 1};
constexpr Field kRatios = {59, kTempoRatios};
constexpr Field kEnd = {73, 4};
constexpr Field kSyncOut = {77, 1};

// Set beside the flag, to tell it from what files without one have in that byte.
constexpr uint8_t kSyncOutMark = 0xFE;

constexpr std::pair<SequenceParam, Field> kParams[] = {
    {SequenceParam::SppLocateDelay, {15, 2}},   {SequenceParam::ZeroControllers, {17, 1}},
    {SequenceParam::SendSongPosition, {18, 1}}, {SequenceParam::SendContinue, {19, 1}},
    {SequenceParam::SearchBack, {20, 1}},       {SequenceParam::StopAtEnabled, {21, 1}},
    {SequenceParam::StopAtTime, {22, 4}},       {SequenceParam::RewindToEnabled, {26, 1}},
    {SequenceParam::RewindToTime, {27, 4}},     {SequenceParam::MetroPlayback, {31, 1}},
    {SequenceParam::MetroRecording, {32, 1}},   {SequenceParam::MetroAccent, {33, 1}},
    {SequenceParam::MetroCountIn, {34, 1}},     {SequenceParam::RecordChannels, {35, 2}},
    {SequenceParam::RecordFilterMask, {38, 2}}, {SequenceParam::AutoRestart, {57, 1}},
};

// Only these pieces of the client's block are kept, each at a place of its own.
struct ClientPiece {
  size_t block_offset;
  Field field;
};
constexpr size_t kClientBlockSize = 38;
// The last piece ends at 30 + 8 = 38, the size of the block. Bytes between the pieces, such as 8
// and 11, come back as zeros.
constexpr ClientPiece kClientPieces[] = {{0, {4, 8}},    {9, {14, 1}},  {10, {40, 1}},
                                         {12, {41, 16}}, {28, {64, 1}}, {30, {65, 8}}};

// The signature of the major key on each semitone from C.
constexpr std::array<int8_t, 12> kKeyOfTonic = {0, -5, 2, -3, 4, -1, -6, 1, -4, 3, -2, 5};

// The lowest byte comes first: 34 12 in hex gives 0x1234. A field may have at most 4 bytes, or the
// value loses its top.
uint32_t ValueOf(const Variables& bytes, Field field) {
  uint32_t value = 0;
  for (size_t byte = field.size; byte-- > 0;) value = value << 8 | bytes[field.offset + byte];
  return value;
}

// Bits of the value beyond the field's size are dropped.
void SetValue(Variables& bytes, Field field, uint32_t value) {
  for (size_t byte = 0; byte < field.size; ++byte) bytes[field.offset + byte] = value >> 8 * byte;
}

// C for a key that the table lacks.
uint32_t TonicOf(int8_t key) {
  // Key 1 is found at index 7, which is G. Key 6 is not in the table, which has -6 for that
  // semitone, so it becomes 0.
  const auto found = std::ranges::find(kKeyOfTonic, key);
  return found == kKeyOfTonic.end() ? 0 : found - kKeyOfTonic.begin();
}

void ReadParams(const Variables& bytes, SequenceParams& params) {
  for (const auto& [id, field] : kParams) params.Set(id, ValueOf(bytes, field), 0);
  if (params.record_filter_mask == 0) params.record_filter_mask = kDefaultRecordFilter;
  // 0xFE reads as off and 0xFF as on; anything lower leaves the setting as it was.
  const uint32_t sync_out = ValueOf(bytes, kSyncOut);
  if (sync_out >= kSyncOutMark) params.sync_out = sync_out != kSyncOutMark;
}

}  // namespace

int8_t ReadVariables(InputFile& file, Sequence& song) {
  Variables bytes;
  // Throws before the song is touched if fewer than 89 bytes are left.
  file.Read(bytes);

  song.SetNow(ValueOf(bytes, kNow));
  const auto clock = static_cast<SourceClock>(ValueOf(bytes, kSourceClock));
  if (IsValidSourceClock(clock)) song.source_clock = clock;
  ReadParams(bytes, song.params);
  std::copy_n(&bytes[kRatios.offset], kRatios.size, song.tempo_ratios.begin());
  const uint32_t selected_ratio = ValueOf(bytes, kSelectedRatio);
  if (selected_ratio < kTempoRatios) song.selected_ratio = selected_ratio;

  std::vector<uint8_t> block(kClientBlockSize);
  for (const auto& [block_offset, field] : kClientPieces) {
    std::copy_n(&bytes[field.offset], field.size, &block[block_offset]);
  }
  song.baggage.Set(kVariablesBlock, std::move(block));

  const uint32_t tonic = ValueOf(bytes, kTonic);
  // An unknown tonic counts as C, without sharps or flats.
  return tonic < kKeyOfTonic.size() ? kKeyOfTonic[tonic] : 0;
}

void WriteVariables(OutputFile& file, const Sequence& song) {
  Variables bytes = {};
  SetValue(bytes, kNow, song.now);
  SetValue(bytes, kTonic, TonicOf(song.meters.At(0).key));
  SetValue(bytes, kSourceClock, static_cast<uint32_t>(song.source_clock));
  for (const auto& [id, field] : kParams) SetValue(bytes, field, song.params.Get(id));
  SetValue(bytes, kThruIsOn, song.params.thru.mode != kThruNone);
  SetValue(bytes, kSelectedRatio, song.selected_ratio);
  std::ranges::copy(song.tempo_ratios, &bytes[kRatios.offset]);
  SetValue(bytes, kEnd, song.LastEventTime());
  SetValue(bytes, kSyncOut, kSyncOutMark | song.params.sync_out);

  std::vector<uint8_t> block;
  if (const auto* found = song.baggage.Find(kVariablesBlock)) block = found->data;
  // A short block is padded with zeros and a long one is cut, so each piece below lies inside it.
  block.resize(kClientBlockSize);
  for (const auto& [block_offset, field] : kClientPieces) {
    std::copy_n(&block[block_offset], field.size, &bytes[field.offset]);
  }
  file.Write(bytes);
}

}  // namespace qez::native
