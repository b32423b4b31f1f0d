/*
 * Describes the song's texts for both the File Info dialog and the printed page, which walk the
 * same table, so a new credit appears in both.
 */
#pragma once

#include "app/shell/document/song_baggage.h"

namespace lumarok {

enum FileInfoControl : int {
  kInstructionsField = 108,
  kTitleField = 109,
  kCommentsField = 111,
  kAuthorField = 113,
  kKeywordsField = 114,
  kCopyrightField = 115,
  kSubtitleField = 117,
  kPrintCommentsButton = 289,
  kSongPathText = 702,
  kPopUpCheck = 5136,
  kStatsButton = 5776,
};

// One of the song's one-line texts.
struct Credit {
  const char* text_name;
  const char* label;
  FileInfoControl field;
};

// The order here is the order on screen and on paper. The '&' marks the shortcut key and is
// removed for printing.
inline constexpr Credit kCredits[] = {
    {kTitleText, "&Title:", kTitleField},
    {kSubtitleText, "S&ubtitle:", kSubtitleField},
    {kInstructionsText, "&Instructions:", kInstructionsField},
    {kAuthorText, "&Author:", kAuthorField},
    {kCopyrightText, "Copy&right:", kCopyrightField},
    {kKeywordsText, "&Keywords:", kKeywordsField},
};

struct Comments {
  QString text;  // With '\n' between its lines.
  // Stored as a mark in front of the text, not as a separate value.
  bool pop_up = false;
};
Comments ReadComments(const Document& document);
void WriteComments(Document& document, Comments comments);

}  // namespace lumarok
