/*
 * Builds the one engine on its first use and copies text into the client's fixed-size buffers.
 */
#include "engine/exports/border.h"

namespace qez {

Engine& TheEngine() {
  static Engine engine;
  return engine;
}

size_t CopyText(std::string_view text, char* buffer, size_t size) {
  if (!buffer || size == 0) return 0;
  const size_t length = text.copy(buffer, size - 1);
  buffer[length] = '\0';
  return length;
}

}  // namespace qez
