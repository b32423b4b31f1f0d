/*
 * Converts the comments between their stored form, with "\r\n" and an optional leading pop-up
 * mark, and the form that is edited.
 */
#include "app/shell/file_info/credits.h"

namespace lumarok {
namespace {

constexpr char kStoredLineBreak[] = "\r\n";

}  // namespace

Comments ReadComments(const Document& document) {
  QString text = GetSongText(document, kCommentsText);
  // Pairs go first; otherwise each "\r\n" would become two line breaks.
  text.replace(kStoredLineBreak, "\n").replace('\r', '\n');
  const bool pop_up = text.startsWith(kPopUpMark);
  return {text.mid(pop_up ? 1 : 0), pop_up};
}

void WriteComments(Document& document, Comments comments) {
  if (comments.pop_up) comments.text.prepend(kPopUpMark);
  SetSongText(document, kCommentsText, comments.text.replace('\n', kStoredLineBreak));
}

}  // namespace lumarok
