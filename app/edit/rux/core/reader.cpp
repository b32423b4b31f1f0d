/*
 * Cuts program text into expressions and lists into their elements. ReadNextExpression gathers
 * lines until the parentheses balance at the end of one, and TokenizeExpression splits a list with
 * a ListWalk, which tracks strings and depth. The first returns a string of its own, the second
 * views into its argument, which must outlive them.
 */
#include "app/edit/rux/core/reader.h"

#include <algorithm>

#include "app/edit/rux/core/rux_error.h"

namespace lumarok::rux {
namespace {

// Up to the first semicolon that is not in a string.
std::string_view WithoutComment(std::string_view text) {
  bool in_string = false;
  for (size_t index = 0; index < text.size(); ++index) {
    if (text[index] == '"') in_string = !in_string;
    if (text[index] == ';' && !in_string) return text.substr(0, index);
  }
  return text;
}

// Follows a list character by character.
struct ListWalk {
  // True for what stands between the elements of the outermost list.
  bool IsSeparator(char character) {
    if (character == '"') in_string = !in_string;
    if (in_string) return false;
    // In (if (< a 1) b) only the outer parentheses separate. The inner ones stay with their
    // element, so the elements are if, (< a 1) and b.
    if (character == '(') return ++depth == 1;
    // Compares the depth from before the parenthesis, so 1 means the end of the outermost list.
    if (character == ')') return depth-- == 1;
    return depth <= 1 && IsWhiteSpace(character);
  }

  bool in_string = false;
  int depth = 0;
};

}  // namespace

std::string_view Reader::TakeLine() {
  const std::string_view line = rest_.substr(0, rest_.find('\n'));
  // The last line may lack a line break, and then there is no further character to drop.
  rest_.remove_prefix(std::min(line.size() + 1, rest_.size()));
  return line;
}

std::optional<std::string> Reader::ReadNextExpression() {
  std::string expression;
  int open_lists = 0;  // Parentheses in strings count too.
  while (!rest_.empty() && (expression.empty() || open_lists > 0)) {
    for (const char character : WithoutComment(TakeLine())) {
      if (character == '\r' || (expression.empty() && IsWhiteSpace(character))) continue;
      expression += character;
      open_lists += (character == '(') - (character == ')');
    }
  }
  if (open_lists > 0) ended_inside_list_ = true;
  if (expression.empty() || ended_inside_list_) return std::nullopt;
  while (IsWhiteSpace(expression.back())) expression.pop_back();
  return expression;
}

std::vector<std::string_view> TokenizeExpression(std::string_view list, size_t max_tokens) {
  const std::string_view text = WithoutComment(list);
  std::vector<std::string_view> tokens;
  ListWalk walk;
  size_t start = 0;
  // Goes one step past the end, so that an element reaching up to it is taken too.
  for (size_t index = 0; index <= text.size(); ++index) {
    if (index < text.size() && !walk.IsSeparator(text[index])) continue;
    if (index > start) tokens.push_back(text.substr(start, index - start));
    start = index + 1;
  }
  // Asked first, since an open string also hides the parentheses after it and can upset the depth.
  if (walk.in_string) ThrowRuxError(ErrorCode::ClosingQuote, list);
  if (walk.depth != 0) ThrowRuxError(ErrorCode::MismatchedParentheses, list);
  if (tokens.size() >= max_tokens) ThrowRuxError(ErrorCode::TooComplex, list);
  return tokens;
}

}  // namespace lumarok::rux
