/*
 * Parses a RIFF wave image and decodes its samples to floats between -1 and 1. ParseWave finds the
 * format and data chunks and reports their fields as they stand; Wave::Load then turns down the
 * encodings and sample sizes that Sample cannot decode. After that Frame and Sample work on
 * request, from the layout that the constructor has stored.
 */
#include "platform/audio/wave_file.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <string_view>

namespace platform {
namespace {

using Bytes = std::span<const uint8_t>;

constexpr size_t kIdSize = 4;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kFileHeaderSize = 12;

// Offsets in the format chunk.
constexpr size_t kEncodingAt = 0;
constexpr size_t kChannelsAt = 2;
constexpr size_t kSampleRateAt = 4;
constexpr size_t kBytesPerSecondAt = 8;
constexpr size_t kBitsPerSampleAt = 14;
constexpr size_t kMinFormatSize = 16;
constexpr size_t kWrappedEncodingAt = 24;

// Bytes 44 AC 00 00 give 0xAC44, or 44100, whatever the byte order of the host.
uint64_t LittleEndian(Bytes bytes) {
  uint64_t value = 0;
  for (size_t i = 0; i < bytes.size(); ++i) value |= uint64_t{bytes[i]} << i * CHAR_BIT;
  return value;
}

template <typename T>
T Field(Bytes bytes, size_t offset) {
  return static_cast<T>(LittleEndian(bytes.subspan(offset, sizeof(T))));
}

bool HasId(Bytes bytes, std::string_view id) {
  return std::ranges::equal(bytes.first(kIdSize), id);
}

struct Chunk {
  uint32_t declared_size;
  Bytes body;
};

std::optional<Chunk> FindChunk(Bytes chunks, std::string_view id) {
  while (chunks.size() >= kChunkHeaderSize) {
    const auto size = Field<uint32_t>(chunks, kIdSize);
    const Bytes rest = chunks.subspan(kChunkHeaderSize);
    // A chunk that claims 1000 bytes when 600 are left gets a body of 600, and declared_size keeps
    // the claim. Each round uses up at least the header, so chunks of size 0 cannot stall the
    // loop.
    const Bytes body = rest.first(std::min<size_t>(size, rest.size()));
    if (HasId(chunks, id)) return Chunk{size, body};
    chunks = rest.subspan(body.size());
    // Not every writer pads a chunk of odd size as it should.
    if (size % 2 != 0 && !chunks.empty() && chunks.front() == 0) chunks = chunks.subspan(1);
  }
  return std::nullopt;
}

}  // namespace

std::optional<WaveFormat> ParseWave(Bytes image) {
  if (image.size() < kFileHeaderSize || !HasId(image, "RIFF") ||
      !HasId(image.subspan(kChunkHeaderSize), "WAVE")) {
    return std::nullopt;
  }
  // Two searches from the start, so the chunks may come in either order.
  const auto format = FindChunk(image.subspan(kFileHeaderSize), "fmt ");
  const auto data = FindChunk(image.subspan(kFileHeaderSize), "data");
  if (!format || !data || format->body.size() < kMinFormatSize) return std::nullopt;

  const Bytes fields = format->body;
  // The extensible format keeps the real encoding further back. If the chunk is too short to hold
  // it, the encoding stays Extensible, which Load rejects.
  const bool wrapped = Field<WaveEncoding>(fields, kEncodingAt) == WaveEncoding::Extensible &&
                       fields.size() >= kWrappedEncodingAt + sizeof(WaveEncoding);
  return WaveFormat{
      .encoding = Field<WaveEncoding>(fields, wrapped ? kWrappedEncodingAt : kEncodingAt),
      .channels = Field<uint16_t>(fields, kChannelsAt),
      .sample_rate = Field<uint32_t>(fields, kSampleRateAt),
      .bytes_per_second = Field<uint32_t>(fields, kBytesPerSecondAt),
      .bits_per_sample = Field<uint16_t>(fields, kBitsPerSampleAt),
      .declared_data_size = data->declared_size,
      .data = data->body};
}

std::optional<Wave> Wave::Load(Bytes image) {
  const auto format = ParseWave(image);
  if (!format || format->channels == 0 || format->sample_rate == 0) return std::nullopt;

  // Rounded up to whole bytes: 12 bits take (12 + 7) / 8 = 2.
  const size_t size = (format->bits_per_sample + CHAR_BIT - 1) / CHAR_BIT;
  const bool pcm = format->encoding == WaveEncoding::Pcm && size > 0 && size <= sizeof(int32_t);
  const bool floating =
      format->encoding == WaveEncoding::Float && (size == sizeof(float) || size == sizeof(double));
  if (!pcm && !floating) return std::nullopt;
  return Wave(*format, size);
}

Wave::Wave(const WaveFormat& format, size_t sample_size)
    : data_(format.data.begin(), format.data.end()),
      sample_rate_(format.sample_rate),
      channels_(format.channels),
      sample_size_(sample_size),
      floating_(format.encoding == WaveEncoding::Float) {}

// Channels beyond the second are left out: with six, frame 10 is samples 60 and 61. A mono sample
// goes to both sides.
std::array<float, 2> Wave::Frame(size_t index) const {
  const float left = Sample(index * channels_);
  return {left, channels_ == 1 ? left : Sample(index * channels_ + 1)};
}

float Wave::Sample(size_t index) const {
  const uint64_t bits = LittleEndian(Bytes(data_).subspan(index * sample_size_, sample_size_));
  if (floating_) {
    const double value = sample_size_ == sizeof(double)
                             ? std::bit_cast<double>(bits)
                             : std::bit_cast<float>(static_cast<uint32_t>(bits));
    // Clamping would let NaN through, so it is tested first.
    return std::isnan(value) ? 0 : static_cast<float>(std::clamp(value, -1.0, 1.0));
  }
  constexpr uint32_t kSignBit = uint32_t{1} << 31;
  // Moves the sample to the top of 32 bits, so one division serves each size: 16-bit C000 becomes
  // C0000000, or -0.5, and 8-bit 80 becomes 80000000, which the flip turns into 0.
  auto scaled = static_cast<uint32_t>(bits << (sizeof(int32_t) - sample_size_) * CHAR_BIT);
  if (sample_size_ == 1) scaled ^= kSignBit;  // Only 8-bit samples are unsigned.
  return static_cast<float>(static_cast<int32_t>(scaled)) / static_cast<float>(kSignBit);
}

}  // namespace platform
