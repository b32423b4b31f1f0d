/*
 * Checks the life of a view window: where it opens, how its placement is stored and restored, and
 * what happens to focus, dialogs and pop-ups when it closes. Placements are text entries made of a
 * state, a position and a size, and the tests write them directly or read them back after saving.
 * Closing and destroying are separate steps, since a view may be closed while its own code is
 * still running. Some tests therefore run an event loop to let the destruction happen.
 */
#include <QEventLoop>
#include <QMenu>
#include <QTimer>

#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/settings/settings.h"
#include "tests/support/probe_view.h"

namespace test {
namespace {

using lumarok::kPlacementsSection;

class ViewManagerTest : public ProbeViewTest {
 protected:
  void Store(const char* key, const char* placement) {
    Shell().settings.WriteIniString(kPlacementsSection, key, placement);
  }
  std::string Stored(const char* key) { return Setting(kPlacementsSection, key); }

  // Runs an event loop until it has had nothing to do for a moment.
  static void Idle() {
    QEventLoop loop;
    QTimer::singleShot(30ms, &loop, &QEventLoop::quit);
    loop.exec();
  }
};

TEST_F(ViewManagerTest, AViewOpensWhereItsEntrySaysAsFarAsThatMakesSense) {
  const QRect fallback(5, 6, 250, 120);
  // Numbers are read from the left, and what is missing or unusable comes from the fallback. In
  // the fourth entry reading ends at the x, so only 40 is taken; in the fifth the negative width
  // and the huge height are replaced. A position outside the area is pulled back to the corner.
  const std::pair<const char*, QRect> cases[] = {
      {"", fallback},
      {"1 40 30 320 200 77", {40, 30, 320, 200}},
      {"8  40.9 30 320", {40, 30, 320, 120}},
      {"99 40 x 320 200", {40, 6, 250, 120}},
      {"1 40 30 -5 99999999999", {40, 30, 250, 120}},
      {"1 30000 -400 320 200", {0, 0, 320, 200}},
      {"junk", fallback},
  };
  for (const auto& [entry, expected] : cases) {
    Store("Tempo", entry);
    ProbeView& view = Open(kTempo, {fallback});
    EXPECT_EQ(view.Window().geometry(), expected) << entry;
    // Without this the next round would open a second view of the kind, which gets a different
    // place.
    view.CloseView();
  }
}

TEST_F(ViewManagerTest, ASecondViewOfAKindTakesTheSavedSizeButAnotherPlace) {
  Store("EV.P", "1 140 130 320 200");
  const QRect first = Open(kList).Window().geometry();
  const QRect second = Open(kList).Window().geometry();
  EXPECT_EQ(first, QRect(140, 130, 320, 200));
  EXPECT_EQ(second.size(), first.size());
  // At the same place the new window would hide the first one completely.
  EXPECT_NE(second.topLeft(), first.topLeft());
}

TEST_F(ViewManagerTest, APlacementHoldsTheStateAndTheRestoredRectangle) {
  ProbeView& tracks = Open(kTracks, {QRect(1, 2, 300, 200)});
  ProbeView& tempo = Open(kTempo, {QRect(30, 40, 250, 150)});
  const auto saved = [this] {
    // Lets pending window events finish first, so that the saved states are the final ones.
    Settle();
    Views().SaveAllPlacements();
    return Stored("Tracks") + ", " + Stored("Tempo");
  };
  // The first number joins state and activity: 1 is normal and active, 8 normal and inactive, 3
  // maximized, 2 minimized and active, 7 minimized and inactive. The other four are the rectangle
  // the window returns to, so they stay the same throughout.
  EXPECT_EQ(saved(), "8 1 2 300 200, 1 30 40 250 150");
  tempo.Window().showMaximized();
  EXPECT_EQ(saved(), "8 1 2 300 200, 3 30 40 250 150");
  Views().Activate(tracks);
  // The maximized state passes to the view that becomes active, and the other falls back to
  // normal.
  EXPECT_EQ(saved(), "3 1 2 300 200, 8 30 40 250 150");
  tracks.Window().showMinimized();
  Views().MdiClient()->setActiveSubWindow(&tracks.Window());
  EXPECT_EQ(saved(), "2 1 2 300 200, 8 30 40 250 150");
  Views().Activate(tempo);
  EXPECT_EQ(saved(), "7 1 2 300 200, 1 30 40 250 150");

  ProbeView& list = Open(kList);
  list.Window().showMinimized();
  list.CloseView();
  // A view closed while minimized leaves no entry behind.
  EXPECT_EQ(Stored("EV.P"), "");
}

TEST_F(ViewManagerTest, TheLayoutComesBackWithTheViewThatWasActive) {
  // Registers how to open the view; the menu command and the restoring of the layout both depend
  // on it.
  Views().AddSingleton(kTempo, [this] { Open(kTempo); });
  ProbeView& tracks = Open(kTracks);
  RunCommand(CommandId::ViewTempo);
  Views().Activate(tracks);
  tracks.Window().showMaximized();
  Views().SaveOpenViews();
  EXPECT_EQ(Setting("Open Views", "Tempo"), "1");
  EXPECT_EQ(Setting("Open Views", "Rux"), "0");
  Views().DestroyViews();

  ProbeView& reopened = Open(kTracks);
  Views().RestoreOpenViews();
  EXPECT_EQ(Views().Views(CommandId::ViewTempo).size(), 1u);
  // Restoring opens the tempo view after the track view, yet the one that was active when the
  // layout was saved has to end up in front.
  EXPECT_EQ(Views().ActiveView(), &reopened);
  EXPECT_TRUE(Views().ActiveViewMaximized());
}

TEST_F(ViewManagerTest, TheCommandOfASingleViewOpensItOnceAndThenRestoresIt) {
  Views().AddSingleton(kTempo, [this] { Open(kTempo); });
  EXPECT_FALSE(MenuItem("View/Tempo")->isChecked());
  ChooseMenuItem("View/Tempo");
  ProbeView& tempo = *FindView<ProbeView>();
  EXPECT_EQ(tempo.Window().windowTitle(), "Tempo");
  EXPECT_TRUE(MenuItem("View/Tempo")->isChecked());

  tempo.Window().showMinimized();
  Open(kList);
  ChooseMenuItem("View/Tempo");
  // The command finds the existing view, restores it from its icon and gives it the keys instead
  // of opening another.
  EXPECT_EQ(Views().Views().size(), 2u);
  EXPECT_FALSE(tempo.Window().isMinimized());
  EXPECT_EQ(KeyTarget(), &tempo);
}

TEST_F(ViewManagerTest, ClosingAMaximizedViewHandsItsStateAndTheKeysToThePreviousOne) {
  Open(kTracks);
  ProbeView& previous = Open(kTempo);
  Open(kList, {.maximized = true});
  Song().CountChange();
  PressKey(Qt::CTRL | Qt::Key_F4);
  EXPECT_EQ(Views().ActiveView(), &previous);
  EXPECT_EQ(KeyTarget(), &previous);
  EXPECT_TRUE(Views().ActiveViewMaximized());
  EXPECT_EQ(Views().MdiClient()->subWindowList().size(), 2);
  // The caption is compared with the window at normal size, because Qt adds the title of a
  // maximized subwindow to that of the main window.
  previous.Window().showNormal();
  EXPECT_EQ(Caption(), "Quorvane Professional - (Untitled)*");
}

TEST_F(ViewManagerTest, AViewClosedUnderItsDialogEndsItAndOutlivesItsOwnCode) {
  Open(kTracks);
  // The guarded pointer turns null once the view is destroyed, which tells closed and destroyed
  // apart.
  const QPointer view = &Open(kList);
  view->on_change = [&](const lumarok::ViewNotify&) { view->CloseView(); };
  ExpectDialog("Probe", [&](Dialog& dialog) {
    Views().BroadcastViewNotify({lumarok::ChangeCode::DocumentClosing});
    EXPECT_FALSE(dialog.IsOpen());
    Settle();
    // Gives a deferred destruction the chance to strike while the dialog's code is still on the
    // stack; the view has to survive this.
    Idle();
  });
  // A dialog ended by the closing of its view reports false, as if it had not been confirmed.
  EXPECT_FALSE(lumarok::ParamDialog(Shell(), "PROBE", "Probe", {}, view).RunParamDialog());
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->IsClosed());
  Idle();
  EXPECT_FALSE(view);
}

TEST_F(ViewManagerTest, ClosingEndsTheViewsDragAndPopUpAndSoDoesAnyDialog) {
  ProbeView& view = Open(kList);
  ExpectMessage("Trouble");
  lumarok::ErrorBox("Trouble");
  // Any dialog cancels what the view is doing, here at least once. The count is reset so that the
  // closing below can be checked exactly.
  EXPECT_GT(std::exchange(view.cancelled, 0), 0);

  QMenu popup(&view);
  popup.addAction("Item");
  ExpectPopupMenu("", [&](QMenu&) {
    // The menu is still running its own loop when its view closes, so it has to be taken down from
    // inside.
    view.CloseView();
    EXPECT_FALSE(popup.isVisible());
  });
  popup.exec();
  EXPECT_EQ(view.cancelled, 1);
}

TEST_F(ViewManagerTest, ACaptionNamesTheTrack) {
  ProbeView& view = Open(kList);
  SEQSETSTREAMNAME(AddTrack(2), "Bass");
  SEQSETSTREAMNAME(AddTrack(3), std::string(45, 'x').c_str());
  // Captions count tracks from 1, so track 2 appears as Track 3. Names are cut to 40 characters,
  // and a track without a stream shows just its number.
  const std::pair<int, QString> cases[] = {{2, "Piano Roll - Track 3: Bass"},
                                           {3, "Piano Roll - Track 4: " + QString(40, 'x')},
                                           {99, "Piano Roll - Track 100"},
                                           {lumarok::kAllTracks, "Piano Roll - multiple tracks"}};
  for (const auto& [track, caption] : cases) {
    view.SetViewCaption("Piano Roll", track);
    EXPECT_EQ(view.Window().windowTitle(), caption);
  }
}

}  // namespace
}  // namespace test
