/*
 * Builds the window that shows one controller, the channel after-touch or the pitch wheel of a
 * track. The command makes a view of the current track, and its graph starts with the quantity
 * from the settings and a channel found in the track. Two lists on the ruler then steer the graph
 * through SetControl and SetChannel. The graph holds the current choice; the lists take their
 * first row from it.
 */
#include "app/noteviews/controllers/controllers_view.h"

#include <algorithm>

#include <QComboBox>

#include "app/edit/editor.h"
#include "app/noteviews/controllers/controllers_graph.h"
#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/fonts.h"
#include "app/shell/settings/settings.h"
#include "app/shell/text/music_text.h"
#include "app/shell/view/view_manager.h"
#include "app/views/graph/time_ruler.h"

namespace lumarok {
namespace {

constexpr GraphKind kControllersKind = {
    .view = {CommandId::ViewControllers, "CV.1", "CV.1", "ContView"},
    .section = "Controllers View",
    .ruler_name = "CV.3",
};
constexpr char kControlKey[] = "Control";

// Across the ruler, in character widths.
struct ListPlace {
  GraphControl list;
  int left;
  int width;
};
// The quantities take columns 17 to 41 and the channels 43 to 55, which leaves 8 of the 64 columns
// at the right.
constexpr ListPlace kListPlaces[] = {{kQuantityList, 17, 25}, {kChannelList, 43, 13}};
constexpr int kRulerColumns = 64;  // With the zoom label.
// What each list shows when it drops: a part of the quantities, and every channel.
constexpr int kQuantityRows = 12;
constexpr int kChannelRows = kMidiChannels;

Quantity FirstQuantity(const Shell& shell, HSTREAM stream) {
  // ChannelToShow may have to walk the whole stream.
  const WaitCursor wait;
  return {ReadSettingInRange(shell, kControllersKind.section, kControlKey, kModulationController,
                             Quantity::kPitchWheel, Quantity::kLastController),
          ChannelToShow(stream)};
}

void OpenControllersView(Editor& editor) {
  Shell& shell = editor.shell;
  const int track = shell.document.current_track;
  if (!MakeTrackViewable(shell, track)) return;
  shell.views.CreateViewWindow(std::make_unique<ControllersView>(editor, track),
                               {.maximized = shell.views.ActiveViewMaximized()});
}

}  // namespace

ControllersView::ControllersView(Editor& editor, int track)
    : TrackGraphView(editor.shell, kControllersKind, track),
      graph_(new ControllersGraph(*this, editor.undo, FirstQuantity(shell_, Stream()))) {
  AddGraph(graph_);
  AddQuantityList();
  AddChannelList();
}

void ControllersView::AddQuantityList() {
  QStringList names = {"Pitch Wheel", "Channel after-touch"};
  // Row 0 stands for kPitchWheel, which is -2, and row 1 for -1, so controller 0 comes at row 2.
  // The two names above must keep that order.
  for (int control = 0; control <= Quantity::kLastController; ++control) {
    names << ControllerName(control);
  }
  AddList(kQuantityList, names, kQuantityRows, graph_->Shown().control - Quantity::kPitchWheel,
          [this](int row) {
            // Undoes the shift of the starting row: controller 1 is listed at row 3, and 3 - 2
            // gives 1 again.
            const int control = row + Quantity::kPitchWheel;
            graph_->SetControl(control);
            shell_.settings.WriteIniInt(kControllersKind.section, kControlKey, control);
          });
}

void ControllersView::AddChannelList() {
  QStringList names;
  for (int channel = 1; channel <= kMidiChannels; ++channel) {
    names << QString("Channel %1").arg(channel);
  }
  // Rows and channels both count from 0, and only the names from 1.
  AddList(kChannelList, names, kChannelRows, graph_->Shown().channel,
          [this](int row) { graph_->SetChannel(row); });
}

void ControllersView::AddList(GraphControl id, const QStringList& items, int rows, int chosen,
                              std::function<void(int)> on_choice) {
  auto* list = NewControl<QComboBox>(id, &Ruler());
  // The lists do not take the keyboard focus from the view.
  list->setFocusPolicy(Qt::NoFocus);
  // Otherwise the style drops a list as tall as the screen.
  list->setStyleSheet("QComboBox { combobox-popup: 0; }");
  list->setMaxVisibleItems(rows);
  list->addItems(items);
  // Set before the connection below, so that the starting row is not reported as a choice and
  // written to the settings.
  list->setCurrentIndex(chosen);
  connect(list, &QComboBox::currentIndexChanged, this, std::move(on_choice));
}

// In a narrow view the lists shrink, so that both stay within reach.
void ControllersView::LayOut() {
  GraphView::LayOut();
  const Fonts& fonts = shell_.fonts;
  // A ruler of 320 pixels with characters of 8 gives a room of 320, not 512; the quantity list
  // then starts at 17 * 320 / 64 = 85.
  const int room = std::min(Ruler().width(), kRulerColumns * fonts.char_width);
  for (const auto [list, left, width] : kListPlaces) {
    FindAnyControl(this, list)
        ->setGeometry(left * room / kRulerColumns, 1, width * room / kRulerColumns,
                      3 * fonts.line_height / 2);
  }
}

void AddControllersView(Editor& editor) {
  editor.shell.commands.Add(
      {CommandId::ViewControllers, When::Always, [&editor] { OpenControllersView(editor); }});
}

}  // namespace lumarok
