/*
 * Turns a named glyph of a font file into a list of segments measured in ems, by letting FreeType
 * walk the glyph's contours. The constructor opens the library and the face; GlyphNamed then hands
 * FreeType four step functions, which append to one OutlineBuilder through AddSegment. The search
 * for the font file on disk is independent of the class.
 */
#include "platform/outline_font.h"

#include <algorithm>

#include <freetype/freetype.h>
#include <freetype/ftoutln.h>

namespace platform {
namespace {

// It has a folder for each version.
constexpr char kMusicFontPackage[] = "/usr/share/lilypond";
constexpr char kMusicFontInVersion[] = "fonts/otf/emmentaler-20.otf";

struct OutlineBuilder {
  double units_per_em;
  Outline outline;

  // A control point that the segment's kind does not use becomes (0, 0). Font units grow upward,
  // hence the minus: at 1000 units per em, (500, 250) becomes (0.5, -0.25).
  OutlinePoint Scaled(const FT_Vector* point) const {
    if (!point) return {};
    return {point->x / units_per_em, -point->y / units_per_em};
  }
};

int AddSegment(void* context, OutlineSegment::Kind kind, const FT_Vector* to,
               const FT_Vector* control1 = nullptr, const FT_Vector* control2 = nullptr) {
  auto& builder = *static_cast<OutlineBuilder*>(context);
  builder.outline.push_back(
      {kind, builder.Scaled(to), builder.Scaled(control1), builder.Scaled(control2)});
  // Any other value would make FT_Outline_Decompose break off and return it as an error.
  return 0;
}

int MoveTo(const FT_Vector* to, void* context) {
  return AddSegment(context, OutlineSegment::Kind::Move, to);
}

int LineTo(const FT_Vector* to, void* context) {
  return AddSegment(context, OutlineSegment::Kind::Line, to);
}

int QuadraticTo(const FT_Vector* control, const FT_Vector* to, void* context) {
  return AddSegment(context, OutlineSegment::Kind::Quadratic, to, control);
}

int CubicTo(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* context) {
  return AddSegment(context, OutlineSegment::Kind::Cubic, to, first, second);
}

}  // namespace

OutlineFont::OutlineFont(const std::filesystem::path& file) {
  if (FT_Init_FreeType(&library_) != 0 || FT_New_Face(library_, file.c_str(), 0, &face_) != 0) {
    face_ = nullptr;
  }
}

OutlineFont::~OutlineFont() {
  FT_Done_FreeType(library_);  // And with it the face.
}

std::optional<Outline> OutlineFont::GlyphNamed(const char* name) const {
  if (!face_ || !FT_IS_SCALABLE(face_)) return std::nullopt;
  const FT_UInt index = FT_Get_Name_Index(face_, name);
  // Index 0 is the font's "missing glyph", so it means that the name is unknown. FT_LOAD_NO_SCALE
  // keeps the coordinates in font units, which the division by units_per_em relies on.
  if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_NO_SCALE) != 0) return std::nullopt;

  constexpr FT_Outline_Funcs kSteps = {MoveTo, LineTo, QuadraticTo, CubicTo};
  OutlineBuilder builder{.units_per_em = static_cast<double>(face_->units_per_EM)};
  if (FT_Outline_Decompose(&face_->glyph->outline, &kSteps, &builder) != 0) return std::nullopt;
  return builder.outline;
}

std::filesystem::path FindMusicFontFile() {
  std::filesystem::path newest;
  std::error_code error;
  // Given `error`, a missing folder makes an empty loop instead of an exception, and the result
  // stays empty.
  for (const auto& version : std::filesystem::directory_iterator(kMusicFontPackage, error)) {
    const std::filesystem::path file = version.path() / kMusicFontInVersion;
    if (std::filesystem::exists(file, error)) newest = std::max(newest, file);
  }
  return newest;
}

}  // namespace platform
