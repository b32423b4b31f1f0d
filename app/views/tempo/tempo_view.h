#pragma once

#include "app/views/graph/graph_view.h"

namespace lumarok {

class Editor;
class TempoGraph;

// The tempo map as a step curve that can be redrawn.
class TempoView : public GraphView {
 public:
  explicit TempoView(Editor& editor);

  // On the tempo that is in force at `tick`.
  void CentreTempoView(uint32_t tick);
  void OnChange(const ViewNotify& change) override;

 private:
  TempoGraph* graph_;
};

void AddTempoView(Editor& editor);

}  // namespace lumarok
