/*
 * Checks where patch names come from and how they are assigned to ports and channels. PATCHES.INI
 * is compiled into the cache PATCHES.BIN, and LoadPatchNames() uses the cache unless the lists are
 * newer or the cache is damaged. The [Patch Names] settings then give a list to each channel, and
 * numbers stand in where there is no name. Tests change the files or settings first and reload or
 * restart afterwards, since names are not read again in between.
 */
#include "app/shell/document/patch_names.h"

#include <QLabel>
#include <QListWidget>
#include <QtEndian>
#include <fmt/format.h>

#include "app/shell/document/patch_names_dialog.h"
#include "tests/support/program_fixture.h"

namespace lumarok {
namespace {

namespace fs = std::filesystem;
using namespace test;
using testing::ElementsAre;
using testing::IsSupersetOf;

// The texts of the status line whenever it was painted.
class StatusLinePaints : public QObject {
 public:
  StatusLinePaints() { qApp->installEventFilter(this); }
  ~StatusLinePaints() override { qApp->removeEventFilter(this); }

  std::vector<std::string> texts;

 protected:
  // Sits on the application, so it sees the events of all widgets and picks the status line by its
  // object name. Returning false lets the painting go on.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && object->objectName() == "StatusLine") {
      texts.push_back(qobject_cast<QLabel*>(object)->text().toStdString());
    }
    return false;
  }
};

class PatchNamesTest : public ProgramTest {
 protected:
  QString Name(int port, int channel, int patch) {
    return Shell().patch_names.PatchNameText(port, channel, patch);
  }
  void WriteLists(const std::string& text) {
    // The cache is dated back by an hour so that the lists written next are clearly newer,
    // whatever the resolution of file times.
    fs::last_write_time(home_ / "PATCHES.BIN", fs::file_time_type::clock::now() - 1h);
    home_.Write("PATCHES.INI", text);
  }
};

TEST_F(PatchNamesTest, ShowsGeneralMidiNamesOrElseNumbers) {
  EXPECT_EQ(Name(0, 0, 0), "Acoustic Grand Piano");
  EXPECT_EQ(Name(15, 15, 127), "Gunshot");
  EXPECT_EQ(Name(0, 0, -1), "-none-");
  EXPECT_EQ(Name(0, 0, 128), "-none-");
  // Ports and channels run from 0 to 15. Outside that there is no list to ask, and the bare patch
  // number is shown.
  for (const auto& [port, channel] : {std::pair{0, -1}, {0, 16}, {16, 0}, {-1, 0}}) {
    EXPECT_EQ(Name(port, channel, 5), "5");
  }
}

TEST_F(PatchNamesTest, ReadsChangedListsAndTheirAssignment) {
  // The umlauts are in Windows-1252 on one line and in UTF-8 on the next, and both must be read.
  // Patch 128 is past the last one, 127.
  WriteLists("[List of Lists]\nGeneral MIDI=\nMine=\n[Mine]\n1=Fl\xFCgel\n2=Flöte\n128=No\n");
  // MaxPort is out of range and goes back to 0, so the entry for port 1 is not used. Patch 0 is
  // missing from Mine and is shown as 1, counted from 1 as in the list 1..128.
  RestartWith("[Patch Names]\nMaxPort=20\n0,1=Mine\n0,2=1..128\n0,3=0..127\n0,4=Gone\n1,1=Mine\n");
  EXPECT_EQ(Setting("Patch Names", "MaxPort"), "0");
  EXPECT_EQ(Name(0, 1, 1), "Flügel");
  EXPECT_EQ(Name(0, 1, 2), "Flöte");
  EXPECT_EQ(Name(0, 1, 0), "1");
  EXPECT_EQ(Name(0, 2, 1), "2");
  EXPECT_EQ(Name(0, 3, 1), "1");
  EXPECT_EQ(Name(0, 4, 1), "2");
  EXPECT_EQ(Name(1, 1, 1), "1");

  fs::remove(home_ / "PATCHES.INI");
  Shell().patch_names.LoadPatchNames();
  EXPECT_EQ(Name(0, 1, 2), "Flöte");  // From the cache.
}

TEST_F(PatchNamesTest, CompilesADamagedCacheAgain) {
  const std::string good = home_.Read("PATCHES.BIN");
  // The cache starts with a 16-bit count of lists and a 16-bit name length, here 1 and 12. After
  // the name comes the 32-bit size of the block at byte 16, and the block begins with its offsets
  // at byte 20.
  ASSERT_TRUE(good.starts_with(std::string("\1\0\x0C\0General MIDI", 16)));
  constexpr size_t kBlockSizeAt = 16;
  constexpr size_t kFirstOffsetAt = 20;
  for (const std::string& bad :
       {std::string(), good.substr(0, good.size() / 2), std::string(good).replace(0, 1, "\2"),
        std::string(good).replace(kBlockSizeAt, 4, "\xFE\xFF\xFF\xFF"),
        std::string(good).replace(kFirstOffsetAt, 2, "\xFF\xFF")}) {
    home_.Write("PATCHES.BIN", bad);
    Shell().patch_names.LoadPatchNames();
    EXPECT_EQ(Name(0, 0, 0), "Acoustic Grand Piano");
    // Compiling again must give the same bytes, which also leaves a good cache for the next case.
    EXPECT_EQ(home_.Read("PATCHES.BIN"), good);
  }
}

TEST_F(PatchNamesTest, ACacheWhoseListsAreGoneKeepsThemAtTheNextStart) {
  WriteLists("[List of Lists]\nMine=\n[Mine]\n0=Mine 0\n");
  Restart();
  const std::string cache = home_.Read("PATCHES.BIN");
  ASSERT_NE(cache.find("Mine 0"), cache.npos);

  fs::remove(home_ / "PATCHES.INI");
  // With the lists gone the cache is the only source, so it has to be used as it is and must not
  // be written anew.
  RestartWith("[Patch Names]\n0,0=Mine\n");
  EXPECT_EQ(Name(0, 0, 0), "Mine 0");
  EXPECT_EQ(Name(0, 1, 0), "0");  // No General MIDI list.
  EXPECT_FALSE(fs::exists(home_ / "PATCHES.INI"));
  EXPECT_EQ(home_.Read("PATCHES.BIN"), cache);
}

TEST_F(PatchNamesTest, ACacheRecordWithoutItsBlockEndsTheListsThereWithAMessage) {
  WriteLists("[List of Lists]\nFirst=\nSecond=\nThird=\n[First]\n0=One\n[Second]\n0=Two\n");
  Restart();
  std::string cache = home_.Read("PATCHES.BIN");
  constexpr size_t kFirstRecordAt = 2;
  constexpr size_t kNameAndSizeFields = 2 + 5 + 4;  // "First"
  // The size is the last field of the first record and lies at 2 + 11 - 4 = 9. Skipping that
  // record, its block and the length and name of Second leads to the size that is damaged below.
  const uint32_t first_block =
      qFromLittleEndian<uint32_t>(&cache[kFirstRecordAt + kNameAndSizeFields - 4]);
  const size_t second_size_at = kFirstRecordAt + kNameAndSizeFields + first_block + 2 + 6;
  ASSERT_EQ(cache.substr(second_size_at - 6, 6), "Second");
  cache.replace(second_size_at, 4, "\xFF\xFF\xFF\xFF");
  home_.Write("PATCHES.BIN", cache);

  // Reading stops at the record whose block is not there. First keeps its names, while Third is
  // lost along with Second although its own bytes are intact.
  ExpectMessage("Insufficient memory for all patch names");
  RestartWith("[Patch Names]\n0,0=First\n0,1=Second\n0,2=Third\n");
  EXPECT_TRUE(AllDialogsCame());
  EXPECT_EQ(Name(0, 0, 0), "One");
  EXPECT_EQ(Name(0, 1, 0), "0");
  EXPECT_EQ(Name(0, 2, 0), "0");
  EXPECT_EQ(home_.Read("PATCHES.BIN"), cache);
}

TEST_F(PatchNamesTest, LongNamesAreCutBetweenCharacters) {
  const std::string zhe = "\u0416";  // Two bytes in UTF-8.
  std::string lines;
  const auto repeated = [](const std::string& part, int times) {
    std::string whole;
    for (int i = 0; i < times; ++i) whole += part;
    return whole;
  };
  // The limit is 127 characters, not bytes: 70 two-byte letters stay whole, and in the third case
  // the b is the 128th character and goes. Cutting by bytes could split a letter.
  const std::pair<std::string, QString> cases[] = {
      {repeated(zhe, 130), QString(127, QChar(0x416))},
      {repeated(zhe, 70), QString(70, QChar(0x416))},
      {std::string(126, 'a') + zhe + "b", QString(126, 'a') + QChar(0x416)},
      {std::string(130, '\xE9'), QString(127, QChar(0xE9))},  // Windows-1252
      {std::string(127, 'a') + "\xE9", QString(127, 'a')},
  };
  for (int patch = 0; patch < std::ssize(cases); ++patch) {
    lines += fmt::format("{}={}\n", patch, cases[patch].first);
  }
  WriteLists("[List of Lists]\nGeneral MIDI=\n[General MIDI]\n" + lines);
  Shell().patch_names.LoadPatchNames();
  fs::remove(home_ / "PATCHES.INI");
  // The first round reads names compiled from the lists. The reload at its end finds only the
  // cache, so the second round proves that the cut names were stored alike.
  for (const bool from_cache : {false, true}) {
    for (int patch = 0; patch < std::ssize(cases); ++patch) {
      EXPECT_EQ(Name(0, 0, patch), cases[patch].second) << patch << (from_cache ? " cached" : "");
    }
    Shell().patch_names.LoadPatchNames();
  }
}

TEST_F(PatchNamesTest, TheStatusLineShowsHowFarCompilingHasCome) {
  WriteLists("[List of Lists]\nA=\nB=\nC=\n");
  // Has to exist before the restart, because compiling happens during it. With three lists the
  // reports come at 2/5, 3/5 and 4/5; other texts may be painted as well.
  const StatusLinePaints paints;
  Restart();
  EXPECT_THAT(paints.texts,
              IsSupersetOf({"Compiling PATCHES.INI...40% done", "Compiling PATCHES.INI...60% done",
                            "Compiling PATCHES.INI...80% done"}));
  EXPECT_EQ(StatusText(), "Press F1 for Help.");
}

TEST_F(PatchNamesTest, TheDialogAssignsAListToTheSelectedChannels) {
  ExpectDialog("PATCHNAMES", [](Dialog& dialog) {
    EXPECT_FALSE(dialog.IsEnabled(kPatchListList));
    EXPECT_THAT(dialog.Items(kPatchListList), ElementsAre("0..127", "1..128", "General MIDI"));
    EXPECT_TRUE(dialog.Items(kPortChannelList).at(9).endsWith("MIDI Mapper / 10"));
    // Rows go through 16 channels per port, so row 17 is channel 1 of port 1, counted from 0, and
    // Shift+Down adds channel 2.
    dialog.SelectRow(kPortChannelList, 17);
    PressKey(Qt::SHIFT | Qt::Key_Down);
    dialog.SelectRow(kPatchListList, 1);
    // A mixed selection shows no list and changes none.
    dialog.SelectRow(kPortChannelList, 18);
    PressKey(Qt::SHIFT | Qt::Key_Down);
    EXPECT_TRUE(dialog.Control<QListWidget>(kPatchListList).selectedItems().isEmpty());
    dialog.Ok();
  });
  RunCommand(CommandId::SettingsPatchNames);
  Restart();
  // Port 1 is now the highest one stored. Port 2 lies beyond it and shows plain numbers.
  EXPECT_EQ(Setting("Patch Names", "MaxPort"), "1");
  EXPECT_EQ(Name(1, 1, 0), "1");
  EXPECT_EQ(Name(1, 2, 0), "1");
  EXPECT_EQ(Name(1, 3, 0), "Acoustic Grand Piano");
  EXPECT_EQ(Name(2, 0, 0), "0");
}

TEST_F(PatchNamesTest, ChoicesCanBeCancelledOrKeptForThisRunOnly) {
  // Cancel is tried first, since the accepted choice stays in force for the rest of the run and
  // would hide whether cancelling restored the list.
  for (const bool ok : {false, true}) {
    ExpectDialog("PATCHNAMES", [&](Dialog& dialog) {
      EXPECT_EQ(dialog.Field(kPatchListList), "General MIDI");
      dialog.SelectRow(kPatchListList, 0);
      dialog.SetChecked(kSavePatchNamesCheck, false);
      ok ? dialog.Ok() : dialog.Cancel();
    });
    Shell().patch_names.ConfigurePatchNames(nullptr, 0, 9);
    EXPECT_EQ(Name(0, 9, 0), ok ? "0" : "Acoustic Grand Piano");
  }
  EXPECT_EQ(Setting("Patch Names", "0,9"), "");
}

}  // namespace
}  // namespace lumarok
