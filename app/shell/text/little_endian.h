#pragma once

#include <algorithm>
#include <concepts>
#include <string>
#include <string_view>

#include <QtEndian>

// The fields of the binary blocks that the program keeps in songs and files.
namespace lumarok {

template <std::unsigned_integral T>
void AppendField(std::string& bytes, T value) {
  bytes.resize(bytes.size() + sizeof(T));
  qToLittleEndian(value, &bytes[bytes.size() - sizeof(T)]);
}

// Takes fields from the front. What lies past the end reads as zeros and is remembered.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : rest_(bytes) {}

  std::string_view TakeBytes(size_t count) {
    overrun_ |= count > rest_.size();
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  template <std::unsigned_integral T>
  T Take() {
    char field[sizeof(T)] = {};
    std::ranges::copy(TakeBytes(sizeof(T)), field);
    return qFromLittleEndian<T>(field);
  }

  bool Overrun() const { return overrun_; }

 private:
  std::string_view rest_;
  bool overrun_ = false;
};

}  // namespace lumarok
