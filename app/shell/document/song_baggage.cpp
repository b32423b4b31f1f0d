/*
 * Translates between a document's fields and the named blocks that its sequence carries. Two
 * blocks are binary records, written with AppendField and read back with FieldReader, so reader
 * and writer must keep the same field order; the others are plain texts. Nothing is cached here:
 * the values live in the sequence and reach the disk only when that is saved.
 */
#include "app/shell/document/song_baggage.h"

#include <algorithm>

#include "app/shell/document/document.h"
#include "app/shell/settings/settings.h"
#include "app/shell/text/conversions.h"
#include "app/shell/text/little_endian.h"

namespace lumarok {
namespace {

constexpr char kVariablesBlock[] = "VARSA";
constexpr size_t kVariablesSize = 38;
constexpr char kStatsBlock[] = "FILESTATS";
constexpr size_t kStatsSize = 16;

}  // namespace

std::optional<std::string> ReadBaggage(HSEQ sequence, const char* name) {
  const int32_t size = SEQGETBAGGAGESIZE(sequence, name);
  // A negative size means that there is no such block, while a size of zero gives an empty string.
  // SignNewSong relies on the difference to leave an empty author text alone.
  if (size < 0) return std::nullopt;
  std::string bytes(size, '\0');
  SEQGETBAGGAGE(sequence, name, bytes.data(), size);
  return bytes;
}

bool WriteBaggage(HSEQ sequence, const char* name, std::string_view bytes) {
  return SEQSETBAGGAGE(sequence, name, bytes.data(), bytes.size());
}

void ReadDocumentVariables(Document& document) {
  const std::string block = ReadBaggage(document.CurrentSequence(), kVariablesBlock).value_or("");
  FieldReader fields(block);
  document.from = fields.Take<uint32_t>();
  document.thru = fields.Take<uint32_t>();
  fields.Take<uint8_t>();  // Reserved.
  fields.Take<uint8_t>();  // The auto-save interval is the user's, not the song's.
  document.channel_table.on = fields.Take<uint16_t>() != 0;
  for (uint8_t& track : document.channel_table.tracks) track = fields.Take<uint8_t>();
}

void WriteDocumentVariables(const Document& document, const Settings& settings) {
  std::string block;
  AppendField<uint32_t>(block, document.from);
  AppendField<uint32_t>(block, document.thru);
  AppendField<uint8_t>(block, 0);
  // One byte holds the minutes, so 300 is stored as 255 and a negative value as 0.
  AppendField<uint8_t>(block, std::clamp<int>(settings.auto_save_minutes, 0, UINT8_MAX));
  AppendField<uint16_t>(block, document.channel_table.on);
  for (const uint8_t track : document.channel_table.tracks) AppendField(block, track);
  AppendField<uint16_t>(block, !settings.sound_on_sound);
  // Gives the block its fixed length whatever the fields add up to; missing bytes become zero.
  block.resize(kVariablesSize);
  WriteBaggage(document.CurrentSequence(), kVariablesBlock, block);
}

std::optional<FileStats> ReadFileStats(HSEQ sequence) {
  const std::optional<std::string> block = ReadBaggage(sequence, kStatsBlock);
  if (!block) return std::nullopt;
  FieldReader fields(*block);
  fields.Take<uint32_t>();  // The size that it claims to have is not to be trusted.
  // Braced initialisers run from left to right, so these reads follow the order in which
  // WriteFileStats appends the fields.
  return FileStats{.created = fields.Take<uint32_t>(),
                   .editing_seconds = fields.Take<uint32_t>(),
                   .revision = fields.Take<uint32_t>()};
}

void WriteFileStats(HSEQ sequence, const FileStats& stats) {
  std::string block = ReadBaggage(sequence, kStatsBlock).value_or("");
  std::string fields;
  // A 24-byte block keeps 24 here, and its last 8 bytes survive the replace below; a missing block
  // becomes exactly 16 bytes.
  AppendField<uint32_t>(fields, std::max(block.size(), kStatsSize));
  AppendField(fields, stats.created);
  AppendField(fields, stats.editing_seconds);
  AppendField(fields, stats.revision);
  WriteBaggage(sequence, kStatsBlock, block.replace(0, kStatsSize, fields));
}

QString GetSongText(const Document& document, const char* name) {
  // c_str() ends the text at its first zero byte, whatever the block holds behind it.
  return FromSongText(ReadBaggage(document.CurrentSequence(), name).value_or("").c_str());
}

void SetSongText(Document& document, const char* name, const QString& text) {
  SEQSETBAGGAGESTRING(document.CurrentSequence(), name, ToSongText(text).c_str());
}

QString GetSongTitle(const Document& document) {
  const QString title = GetSongText(document, kTitleText);
  return title.isEmpty() ? document.DocumentName() : title;
}

QString GetSongSubtitle(const Document& document) {
  return GetSongText(document, kSubtitleText);
}

QString GetSongInstructions(const Document& document) {
  return GetSongText(document, kInstructionsText);
}

QString GetSongAuthor(const Document& document) {
  return GetSongText(document, kAuthorText);
}

QString GetSongCopyright(const Document& document) {
  return GetSongText(document, kCopyrightText);
}

}  // namespace lumarok
