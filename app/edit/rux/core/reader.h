#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumarok::rux {

constexpr bool IsWhiteSpace(char character) {
  return character == ' ' || (character >= '\t' && character <= '\r');
}

// Cuts a program into its top-level expressions. It only cuts at the end of a line.
class Reader {
 public:
  explicit Reader(std::string_view program) : rest_(program.substr(0, program.find('\0'))) {}

  // Without its comments and line breaks. Nothing at the end of the text.
  std::optional<std::string> ReadNextExpression();
  // True once the text has ended in the middle of a list.
  bool EndedInsideList() const { return ended_inside_list_; }

 private:
  std::string_view TakeLine();

  std::string_view rest_;
  bool ended_inside_list_ = false;
};

// The elements of a list, its name first; a nested list is one element. There have to be fewer than
// `max_tokens`.
std::vector<std::string_view> TokenizeExpression(std::string_view list, size_t max_tokens);

}  // namespace lumarok::rux
