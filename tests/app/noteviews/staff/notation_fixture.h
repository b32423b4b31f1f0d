#pragma once

#include <memory>
#include <string>

#include <gmock/gmock.h>

#include "app/noteviews/staff/layout/system_engraving.h"
#include "app/noteviews/staff/model/score.h"
#include "platform/outline_font.h"
#include "tests/support/engine_fixture.h"

namespace test {

// A staff of a measure as text, with lengths in 32nds and the voices parted by " / ":
//   "C5+F#5:8~ r4 (r4) 3[D5:4 D5:4 D5:4]" is a tied chord, a rest, a hidden rest and a triplet.
// Only the accidentals that are drawn are given, a natural as "n".
std::string Describe(const lumarok::staff::StaffMeasure& staff);

// A song of one track on a treble staff, without the program.
class NotationTest : public EngineTest {
 protected:
  static constexpr int kSpace = 8;

  void SetUp() override;

  void SetNotes(const Events& events);
  void SetMeter(int measure, int beats, int unit, int key = 0);
  lumarok::staff::MeasureWindow Window(lumarok::staff::WindowStart start = {}, int width = 10'000);
  // The top staff of the first few measures, parted by " | ".
  std::string Written(int measures = 1);

  lumarok::Document document_;
  lumarok::staff::Score score_{document_};
  std::unique_ptr<lumarok::MusicFont> font_ =
      lumarok::MusicFont::Load(platform::FindMusicFontFile());
  lumarok::StaffMetrics metrics_{*font_, kSpace};
};

}  // namespace test
