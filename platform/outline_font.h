#pragma once

#include <filesystem>
#include <optional>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace platform {

// In ems from the glyph's origin, with y growing downward.
struct OutlinePoint {
  double x = 0;
  double y = 0;
};

struct OutlineSegment {
  enum class Kind { Move, Line, Quadratic, Cubic };

  Kind kind;
  OutlinePoint to;
  OutlinePoint control1;
  OutlinePoint control2;
};

// Closed contours, to be filled by the non-zero winding rule.
using Outline = std::vector<OutlineSegment>;

// A scalable font file whose glyphs are found by name, as they are in fonts without an alphabet.
class OutlineFont {
 public:
  explicit OutlineFont(const std::filesystem::path& file);
  ~OutlineFont();
  OutlineFont(const OutlineFont&) = delete;
  OutlineFont& operator=(const OutlineFont&) = delete;

  bool IsOpen() const { return face_ != nullptr; }
  std::optional<Outline> GlyphNamed(const char* name) const;

 private:
  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
};

// The installed Emmentaler; empty when there is none.
std::filesystem::path FindMusicFontFile();

}  // namespace platform
