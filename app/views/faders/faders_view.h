#pragma once

#include <array>
#include <cstdint>

#include "app/shell/view/view.h"
#include "app/views/faders/fader_strip.h"

class QAbstractButton;

namespace lumarok {

class Editor;

// A mixing console: two rows of knobs above a row of faders.
class FadersView : public View {
 public:
  static constexpr ViewKind kKind = {CommandId::ViewFaders, "FV.1", "Faders View", "FadeView"};

  // The strips' ids are their numbers.
  enum Control : int { kSnapshotButton = kStripCount, kRecordCheck };

  explicit FadersView(Editor& editor);

  FaderStrip& Strip(int number) const { return *strips_.at(number); }

  QSize minimumSizeHint() const override;
  void SavePlacement() override;
  void CancelMode() override;
  void OnChange(const ViewNotify& change) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  int TopBarHeight() const;
  void AssignStrips(const FaderControls& controls);
  void ReadFadersChunk();
  void WriteFadersChunk();
  void FollowFaders(uint32_t tick, int track, FaderStrip::Search search);
  void FaderSnapshot();

  Editor& editor_;
  QAbstractButton* snapshot_;
  QAbstractButton* record_moves_;
  std::array<FaderStrip*, kStripCount> strips_;
  bool fell_behind_ = false;  // The song went on while the view was minimised.
};

// Adds the view's command.
void AddFadersView(Editor& editor);

}  // namespace lumarok
