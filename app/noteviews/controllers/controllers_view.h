#pragma once

#include <QStringList>

#include "app/views/graph/track_graph_view.h"

namespace lumarok {

class ControllersGraph;
class Editor;

// One controller, the after-touch or the pitch wheel of a track, as bars that can be redrawn.
class ControllersView : public TrackGraphView {
 public:
  ControllersView(Editor& editor, int track);

 private:
  void AddQuantityList();
  void AddChannelList();
  void AddList(GraphControl id, const QStringList& items, int rows, int chosen,
               std::function<void(int)> on_choice);
  void LayOut() override;

  ControllersGraph* graph_;
};

void AddControllersView(Editor& editor);

}  // namespace lumarok
