#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// A file may hold any other value as well.
enum class WaveEncoding : uint16_t {
  Pcm = 1,
  Adpcm = 2,
  Float = 3,
  IbmCvsd = 5,
  ALaw = 6,
  MuLaw = 7,
  Extensible = 0xFFFE,
};

// What a RIFF WAVE image says about itself. The numbers are not checked: any of them may be 0.
struct WaveFormat {
  WaveEncoding encoding = WaveEncoding::Pcm;  // Of an extensible format, the one that it wraps.
  uint16_t channels = 0;
  uint32_t sample_rate = 0;
  uint32_t bytes_per_second = 0;
  uint16_t bits_per_sample = 0;
  uint32_t declared_data_size = 0;
  std::span<const uint8_t> data;  // Within the image; shorter than declared if that was cut off.
};

// Nothing unless the image has the RIFF WAVE header, a format chunk and a data chunk.
std::optional<WaveFormat> ParseWave(std::span<const uint8_t> image);

// A sound that can be played. It owns its samples.
class Wave {
 public:
  // Takes PCM of up to 32 bits and floating point, at any rate. Of more than two channels, the
  // first two are heard.
  static std::optional<Wave> Load(std::span<const uint8_t> image);

  uint32_t SampleRate() const { return sample_rate_; }
  size_t FrameCount() const { return data_.size() / (sample_size_ * channels_); }

  // Left and right, from -1 to 1.
  std::array<float, 2> Frame(size_t index) const;

 private:
  Wave(const WaveFormat& format, size_t sample_size);

  float Sample(size_t index) const;

  std::vector<uint8_t> data_;
  uint32_t sample_rate_;
  size_t channels_;
  size_t sample_size_;
  bool floating_;
};

}  // namespace platform
