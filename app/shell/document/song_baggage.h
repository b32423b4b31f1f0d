#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include <qezseq.h>

// The named blocks that the program keeps in a song.
namespace lumarok {

class Document;
class Settings;

// The whole block; nothing when the song has none of that name.
std::optional<std::string> ReadBaggage(HSEQ sequence, const char* name);
bool WriteBaggage(HSEQ sequence, const char* name, std::string_view bytes);

// ---- "VARSA": From, Thru and the channel table, and two settings that are only ever written.

void ReadDocumentVariables(Document& document);
void WriteDocumentVariables(const Document& document, const Settings& settings);

// ---- "FILESTATS"

struct FileStats {
  uint32_t created = 0;  // In seconds since 1970.
  uint32_t editing_seconds = 0;
  uint32_t revision = 1;
};
std::optional<FileStats> ReadFileStats(HSEQ sequence);
// Keeps whatever a longer block holds behind these fields.
void WriteFileStats(HSEQ sequence, const FileStats& stats);

// ---- Texts

inline constexpr char kTitleText[] = "Title";
inline constexpr char kSubtitleText[] = "Subtitle";
inline constexpr char kInstructionsText[] = "Instructions";
inline constexpr char kAuthorText[] = "Author";
inline constexpr char kCopyrightText[] = "Copyright";
inline constexpr char kKeywordsText[] = "Keywords";
inline constexpr char kCommentsText[] = "COMMENTS";
// Comments that begin with this are shown when the song is opened.
inline constexpr char kPopUpMark = '@';

// Empty when the song has none.
QString GetSongText(const Document& document, const char* name);
void SetSongText(Document& document, const char* name, const QString& text);

// Without a title, the document's name.
QString GetSongTitle(const Document& document);
QString GetSongSubtitle(const Document& document);
QString GetSongInstructions(const Document& document);
QString GetSongAuthor(const Document& document);
QString GetSongCopyright(const Document& document);

}  // namespace lumarok
