#pragma once

#include "app/views/graph/graph_view.h"

namespace lumarok {

// A graph view of one track. It follows the track to a new number, and closes when the track or the
// song goes.
class TrackGraphView : public GraphView {
 public:
  int Track() const { return track_; }
  HSTREAM Stream() const;

  void OnChange(const ViewNotify& change) override;
  void OnActivated(bool active) override;

 protected:
  TrackGraphView(Shell& shell, const GraphKind& kind, int track);

 private:
  void SetTrack(int track);
  void PickTrack();

  int track_ = 0;
};

// Gives a blank track a stream and announces it. False, with the user told, when there is none.
bool MakeTrackViewable(Shell& shell, int track, const ChangeListener* sender = nullptr);

}  // namespace lumarok
