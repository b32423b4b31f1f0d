/*
 * Drives the document's file handling from the outside: commands, keys and direct calls go in, and
 * the tests look at the caption, the sequence, the settings and the bytes on disk. SaveTune gives
 * the document a file, Change marks it as altered, and a reopening or a restart proves that a
 * result came from disk and not from memory. Dialogs and messages block the call that raises them,
 * so their expected answers are queued before the command that brings them up. The tests work in
 * the fixture's home folder, where the templates, songs and auto-save copy are found.
 */
#include "app/shell/document/song_files.h"

#include <ctime>

#include <QAction>
#include <QDate>

#include "app/shell/commands/command_table.h"
#include "app/shell/document/song_baggage.h"
#include "app/shell/document/song_dialogs.h"
#include "app/shell/hooks.h"
#include "app/shell/settings/settings.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/peers/eventually.h"
#include "tests/support/program_fixture.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/wave_image.h"

namespace lumarok {
namespace {

namespace fs = std::filesystem;
using namespace test;
using testing::ElementsAre;
using testing::StartsWith;

// The second note starts at 120, which the merge test reads back as the end of the clip.
const Events kTune = {Note(0, 60), Note(120, 64)};
// The last character is the change mark: a blank while nothing has changed, a star afterwards. The
// trailing blank therefore belongs to the expected text.
const QString kUntitled = "Quorvane Professional - (Untitled) ";

class SongFilesTest : public ProgramTest {
 protected:
  SongFiles& Files() { return Shell().files; }

  // The document becomes that file, with the tune in its third track.
  fs::path SaveTune(std::string_view name) {
    // Index 2 is the slot that the tests look at after a reload.
    AddTrack(2, kTune);
    EXPECT_TRUE(Files().SaveAs(home_ / name));
    return home_ / name;
  }
  // A failed ASSERT in a helper only leaves the helper, so the calling test goes on after it.
  void Reopen() { ASSERT_TRUE(Files().OpenDocumentFile(Song().DocumentPath())); }
  // Each broadcast raises the song's change count by one, unlike AddTrack, which leaves it alone.
  // Tests that need an exact count rely on this.
  void Change() { Shell().views.BroadcastViewNotify({ChangeCode::Markers}); }
};

TEST_F(SongFilesTest, StartsFromTheBuiltInNormalTemplate) {
  EXPECT_THAT(home_.Read("NORMAL.TPL"), StartsWith(kNativeSongMagic));
  EXPECT_EQ(Caption(), kUntitled);
  EXPECT_EQ(Song().Ppq(), 120);
  EXPECT_EQ(SEQGETTEMPO(Sequence(), 0), 10000);
  EXPECT_EQ(SEQGETMETER(Sequence(), 0), kCommonTime);
  EXPECT_TRUE(test::StreamsOf(Sequence()).empty());

  // With the template file gone, the command must still run with the name "Normal" and show no
  // dialog; an unexpected one would have no answer queued.
  fs::remove(home_ / "NORMAL.TPL");
  RecordCommands();
  RunCommand(CommandId::FileNew);  // Neither a choice nor an error.
  EXPECT_THAT(recorded_, ElementsAre("(FileNew \"Normal\")"));
}

TEST_F(SongFilesTest, NewOffersTheTemplatesAndSignsTheSong) {
  SetSongText(Song(), kAuthorText, "The Band");
  SaveTune("BIG band.TPL");
  // The restart makes the program read the new user name. Its "%1" must come through unchanged,
  // which would fail if the name were used as a pattern for QString::arg.
  RestartWith("[Lumarok]\nUserName=Zoë %1\n");
  ExpectDialog("New", [](Dialog& dialog) {
    // File names are shown without extension, with a capital first and small letters after it:
    // "BIG band.TPL" becomes "Big band".
    EXPECT_THAT(dialog.Items(kTemplateList), ElementsAre("Big band", "Normal"));
    EXPECT_EQ(dialog.Field(kTemplateList), "Normal");
    dialog.SelectRow(kTemplateList, 0);
    dialog.Ok();
  });
  RunCommand(CommandId::FileNew);

  EXPECT_EQ(Caption(), kUntitled);
  EXPECT_EQ(EventsOfTrack(2), kTune);
  EXPECT_EQ(GetSongAuthor(Song()), "The Band");
  EXPECT_EQ(GetSongCopyright(Song()),
            "Copyright © " + QString::number(QDate::currentDate().year()) + " by Zoë %1.");
  EXPECT_EQ(GetSongTitle(Song()), "(Untitled)");
}

TEST_F(SongFilesTest, SaveAndOpenKeepTracksRangeAndChannelTable) {
  AddTrack(5, kTune);
  // The swap makes a track's slot differ from the one it was added in, so the tune must come back
  // in slot 7 and not in 5.
  std::swap(Song().tracks[5], Song().tracks[7]);
  SetRange(120, 959);
  const ChannelTable table = {true, {3, 255, 9}};
  Song().channel_table = table;
  Change();
  RecordCommands();
  // The chosen name has no extension. The file, the recorded command and the document path all get
  // ".wrk".
  ExpectFileDialog(home_ / "Song");
  PressKey(Qt::CTRL | Qt::Key_S);
  EXPECT_EQ(Caption(), "Quorvane Professional - SONG.WRK ");
  EXPECT_THAT(recorded_, ElementsAre("(FileSaveAs \"" + (home_ / "Song.wrk").string() + "\")"));

  Restart();
  // Opening adds the extension too, and finds "Song.wrk" although the name is given in small
  // letters.
  ASSERT_TRUE(Files().OpenDocumentFile("song"));
  EXPECT_EQ(Song().DocumentPath(), home_ / "Song.wrk");
  EXPECT_EQ(EventsOfTrack(7), kTune);
  EXPECT_EQ(Song().from, 120u);
  EXPECT_EQ(Song().thru, 959u);
  EXPECT_EQ(Song().channel_table, table);
}

TEST_F(SongFilesTest, SaveKeepsTheFormatThatWasLoaded) {
  SaveTune("source.mid");
  SaveTune("source.wrk");
  // A folder whose name looks like a MIDI file shows whether the whole path, and not just the file
  // name, sways the format.
  fs::create_directory(home_ / "x.mid");
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"source.mid", "a.midi", "MThd"},
      {"source.mid", "b.MID.bak", "MThd"},
      {"source.wrk", "x.mid/a.wrk", kNativeSongMagic},
      {"source.wrk", "misnamed.mid", kNativeSongMagic}};
  for (const auto& [source, name, magic] : cases) {
    SCOPED_TRACE(name);
    fs::copy_file(home_ / source, home_ / name);
    ASSERT_TRUE(Files().OpenDocumentFile(home_ / name));
    // Once the loaded file is deleted, whatever is read below must have been written by FileSave.
    // The misnamed case must stay native despite its ".mid" ending.
    fs::remove(home_ / name);
    RunCommand(CommandId::FileSave);
    EXPECT_THAT(home_.Read(name), StartsWith(magic));
  }
}

TEST_F(SongFilesTest, AFailedOpenExplainsAndLeavesAnEmptySong) {
  SaveTune("whole.wrk");
  const std::string whole = home_.Read("whole.wrk");
  // Only the last nine bytes are missing, so the start still identifies the format and the failure
  // is one of reading, not of recognition.
  home_.Write("cut.wrk", whole.substr(0, whole.size() - 9));
  home_.Write("junk.wrk", "This is no song at all.");
  home_.Write("junk.mid", "This is no song at all.");
  for (const auto& [name, message] : {std::pair{"cut.wrk", "Cannot read file"},
                                      {"junk.wrk", "Not a Quorvane format file"},
                                      {"junk.mid", "Not a MIDI File"},
                                      {"missing", "Cannot find or open file"}}) {
    // A good song is loaded in every round, so that the failed open has a name and a track to
    // clear away.
    ASSERT_TRUE(Files().OpenDocumentFile("whole"));
    ExpectMessage(message);
    EXPECT_FALSE(Files().OpenDocumentFile(name));
    EXPECT_EQ(Caption(), kUntitled);
    EXPECT_EQ(Song().StreamOf(2), 0);
  }
  // The good song takes only the first entry, File0. An entry File1 would mean that a failed name
  // had got into the list.
  EXPECT_EQ(Setting("Recent Files List", "File1"), "");
}

TEST_F(SongFilesTest, AFailedSaveLeavesTheOldFileTheNameAndTheStar) {
  SaveTune("song.wrk");
  const std::string before = home_.Read("song.wrk");
  // Two thousand notes make the song outgrow the 4096 bytes allowed below, so the save fails
  // partway.
  AddTrack(0, Events(2000, Note(0, 60)));
  Change();
  {
    // The inner block ends the limit's lifetime before the next failure is tried.
    const FileSizeLimit full_disk(4096);
    ExpectMessage("Cannot write file -- disk may be full");
    RunCommand(CommandId::FileSave);
  }
  fs::permissions(home_ / "song.wrk", fs::perms::owner_read);
  ExpectMessage("Cannot find or open file");
  RunCommand(CommandId::FileSave);
  // With writing allowed again, the last failure can only come from the folder that does not
  // exist.
  fs::permissions(home_ / "song.wrk", fs::perms::owner_read | fs::perms::owner_write);
  ExpectMessage("Cannot find or open file");
  EXPECT_FALSE(Files().SaveAs(home_ / "nowhere/other.wrk"));
  EXPECT_EQ(home_.Read("song.wrk"), before);
  EXPECT_EQ(Caption(), "Quorvane Professional - SONG.WRK*");
}

TEST_F(SongFilesTest, AsksBeforeAChangedSongIsReplaced) {
  const fs::path song = SaveTune("song.wrk");
  AddTrack(0, kTune);
  Change();
  for (const CommandId id : {CommandId::FileNew, CommandId::FileOpen, CommandId::RecentFile1}) {
    // Cancel must leave the song as it was for each of the three commands; the star shows that
    // nothing was saved or replaced.
    ExpectMessage("SONG.WRK has changed. Save it?", Answer::Cancel);
    RunCommand(id);
    EXPECT_EQ(Caption(), "Quorvane Professional - SONG.WRK*");
  }
  // The song already has a file, so Yes saves without a file dialog.
  ExpectMessage("Save it?", Answer::Yes);
  RunCommand(CommandId::FileNew);
  EXPECT_EQ(Caption(), kUntitled);

  Change();
  // An untitled song needs a name first, so Yes leads to the save dialog. Cancelling that also
  // gives up the open, whose own file dialog must not appear.
  ExpectMessage("(Untitled) has changed.", Answer::Yes);
  ExpectFileDialog({});  // Cancelling the save cancels all.
  RunCommand(CommandId::FileOpen);

  ExpectMessage("Save it?", Answer::No);
  ExpectFileDialog(song);
  RunCommand(CommandId::FileOpen);
  // The track was added after the first save, so finding it in the file proves that the earlier
  // Yes wrote it.
  EXPECT_EQ(EventsOfTrack(0), kTune);
}

TEST_F(SongFilesTest, InstallingASongDiscardsUndoAndTakesTheFirstOfEachNumber) {
  const HSEQ song = SEQCREATESEQ(0, 0);
  const HSTREAM first = AddStream(song, kTune, 4);
  // A second, empty stream with number 4 competes with the first. The one added first must win, as
  // must the first of the two banks numbered 9.
  AddStream(song, {}, 4);
  const HSYSX banks[] = {SEQCREATESYSXBANK(song), SEQCREATESYSXBANK(song)};
  for (const HSYSX bank : banks) SEQSETSYSXBANKPARAM(bank, BankNumber, 9);
  // This block holds just two numbers. The second is read as the end of the range, and the channel
  // table missing after them falls back to its default.
  WriteBaggage(song, "VARSA", LittleEndian(30, 4) + LittleEndian(70, 4));
  bool undo_discarded = false;
  Shell().hooks.undo.discard = [&] { undo_discarded = true; };

  ExpectMessage("Duplicate sysx bank numbers");
  // The call hands back the sequence it replaced, and the caller has to destroy it.
  SEQDESTROYSEQ(Files().SetDocumentSequence(song, {}));
  EXPECT_TRUE(undo_discarded);
  EXPECT_EQ(Song().StreamOf(4), first);
  EXPECT_EQ(Song().sysx_bank_slots[9], banks[0]);
  EXPECT_EQ(Song().thru, 70u);
  EXPECT_EQ(Song().channel_table, ChannelTable());
}

TEST_F(SongFilesTest, CommentsWithTheMarkBringUpFileInfo) {
  int shown = 0;
  // Puts a counter in place of the command's own work, so no dialog opens.
  Shell().commands.Add({CommandId::FileInfo, When::Always, [&] { ++shown; }});
  for (const char* comments : {"Just a note", "@Read me"}) {
    SetSongText(Song(), kCommentsText, comments);
    SaveTune("song.wrk");
    Reopen();
    // The command comes from the event loop after the open has returned, so pending events must
    // run before the count is read.
    Settle();
  }
  EXPECT_EQ(shown, 1);
}

TEST_F(SongFilesTest, StatisticsCountChangedSavesAndKeepALongerBlock) {
  // The fields lie at offsets 0, 4 and 8, followed by four extra bytes. Inserting the editing time
  // at 8 moves the revision to 12 and makes the block 20 bytes long.
  const auto block = [](uint32_t size, uint32_t revision) {
    return LittleEndian(size, 4) + LittleEndian(1000, 4) + LittleEndian(revision, 4) + "more";
  };
  // Cuts out the four bytes of editing time, since that value depends on how long the test runs.
  const auto without_editing_time = [&] {
    return ReadBaggage(Sequence(), "FILESTATS").value().erase(8, 4);
  };
  // The size field is deliberately absurd: saving must replace it with the real length, 20, and
  // keep the trailing "more".
  WriteBaggage(Sequence(), "FILESTATS", block(0xFFFFFFFF, 7).insert(8, LittleEndian(500, 4)));
  SaveTune("song.wrk");
  EXPECT_EQ(without_editing_time(), block(20, 7));
  // The first save had no change to count and kept revision 7. One change before this save makes
  // it 8.
  Change();
  RunCommand(CommandId::FileSave);
  Reopen();
  EXPECT_EQ(without_editing_time(), block(20, 8));
  EXPECT_GE(ReadFileStats(Sequence())->editing_seconds, 500u);
}

TEST_F(SongFilesTest, ABadCreationDateIsReportedAndMended) {
  // Read as seconds since 1970, this date lies in 2097, later than any clock the test should meet.
  WriteFileStats(Sequence(), {.created = 0xF0000000});
  SaveTune("song.wrk");
  ExpectMessage("andhas a bad 'file-creation date'");
  Reopen();
  EXPECT_LE(ReadFileStats(Sequence())->created, std::time(nullptr));
}

TEST_F(SongFilesTest, FileInfoComesUpAfterTheBadCreationDateIsReported) {
  WriteFileStats(Sequence(), {.created = 0xF0000000});
  SetSongText(Song(), kCommentsText, "@Read me");
  SaveTune("song.wrk");
  ExpectMessage("andhas a bad 'file-creation date'");
  // The message has to be answered before the dialog can come, so the dialog may arrive after
  // Reopen has returned. That is why the check below polls instead of settling once.
  ExpectDialog("File Info", [](Dialog& dialog) { dialog.Cancel(); });
  Reopen();
  // The frame is activated again once the box has gone.
  EXPECT_TRUE(Eventually([&] { return Settle(), AllDialogsCame(); }));
}

TEST_F(SongFilesTest, MergeAndExtractGoThroughTheClipBuffer) {
  HSEQ clip = 0;
  Shell().hooks.scrap = {[&] { return clip != 0; },
                         [&](HSEQ song) { SEQDESTROYSEQ(std::exchange(clip, song)); },
                         [&] { return clip; }};
  const fs::path song = SaveTune("song.wrk");
  RunCommand(CommandId::FileNew);
  EXPECT_FALSE(IsEnabled(CommandId::FileExtract));
  ExpectFileDialog(song);
  RunCommand(CommandId::FileMerge);
  EXPECT_EQ(SEQGETEND(clip), 120u);

  ExpectDialog("File Options", [](Dialog& dialog) {
    EXPECT_TRUE(dialog.IsChecked(kFormat1Radio));
    // The choice moves from format 1 to format 0, and the extracted file must follow it.
    dialog.Click(kFormat0Radio);
    dialog.Ok();
  });
  FileOptionsDialog(Shell(), nullptr);
  ExpectFileDialog(home_ / "clip.mid");
  RunCommand(CommandId::FileExtract);
  // The bytes after the tag are a header length of 6, format 0 and one track. The explicit length
  // 12 is needed because the literal would otherwise end at its first zero byte.
  EXPECT_THAT(home_.Read("clip.mid"), StartsWith(std::string("MThd\0\0\0\6\0\0\0\1", 12)));
  EXPECT_EQ(Caption(), "Quorvane Professional - (Untitled)*");

  ExpectMessage("Cannot find or open file");
  // A failed merge does not keep the earlier clip; it leaves the buffer empty.
  Files().MergeIntoClipBuffer("missing");
  EXPECT_EQ(clip, 0);
  // The hooks refer to the local variable clip, so they must be gone before the test returns and
  // the shell is taken down.
  Shell().hooks.scrap = {};
}

TEST_F(SongFilesTest, RecentFilesKeepTheLastFourInOrder) {
  // The name with a line break would write a second File1 line into the settings, and it is left
  // out of the list. The other saves leave R&B, d, c and b, newest first.
  for (const char* name : {"a.wrk", "b.wrk", "c.wrk", "d.wrk", "R&B.wrk", "x\nFile1=y.wrk"}) {
    SaveTune(name);
  }
  // The third entry is c, which moves to the front: c, R&B, d, b.
  RunCommand(CommandId::RecentFile3);
  EXPECT_EQ(Song().DocumentPath(), home_ / "c.wrk");
  std::vector<std::string> names;
  for (const auto& entry : Shell().settings.File().ReadSection("Recent Files List")) {
    names.push_back(entry.key + " " + fs::path(entry.value).filename().string());
  }
  EXPECT_THAT(names, ElementsAre("File0 c.wrk", "File1 R&B.wrk", "File2 d.wrk", "File3 b.wrk"));
  // Qt takes a single ampersand in an action's text as a shortcut mark, so the one in the name
  // must be doubled.
  EXPECT_EQ(Shell().commands.Find(CommandId::RecentFile2)->text().toStdString(),
            "&2 " + (home_ / "R&&B.wrk").string());
}

TEST_F(SongFilesTest, SendSavesFirstAndAttachesTheFile) {
  // With only the home folder on the path, the mail program is found just when the test puts it
  // there.
  const ScopedVariable path("PATH", home_.Path());
  Restart();
  EXPECT_EQ(MenuItem("File/Send"), nullptr);
  fs::permissions(home_.Write("xdg-email", "#!/bin/sh\nprintf %s \"$2\" >\"$0.got\"\n"),
                  fs::perms::owner_all);
  Restart();
  EXPECT_FALSE(IsEnabled(CommandId::FileSend));

  const fs::path song = SaveTune("song.wrk");
  Change();
  ExpectMessage("SONG.WRK has changed.  Sending will save the changes to disk.");
  ChooseMenuItem("File/Send");
  EXPECT_EQ(Song().ChangeCount(), 0u);
  // The script runs as a process of its own, so its output may come late.
  EXPECT_TRUE(Eventually([&] { return home_.Read("xdg-email.got") == song; }));
}

TEST_F(SongFilesTest, AutoSaveWritesACopyAfterChangesOrMinutes) {
  ExpectDialog("Auto Save", [](Dialog& dialog) {
    dialog.SetField(kAutoSaveMinutesField, "2");
    dialog.SetField(kAutoSaveChangesField, "3");
    dialog.Ok();
  });
  RunCommand(CommandId::SettingsAutoSave);
  Restart();
  EXPECT_TRUE(MenuItem("Settings/Auto Save")->isChecked());
  const fs::path copy = home_ / "AUTOSAVE.WRK";
  const auto start = AutoSave::Clock::now();
  // Removes the earlier copy first, so the answer tells whether this very check wrote one.
  const auto saves_after = [&](std::chrono::seconds time) {
    fs::remove(copy);
    Files().CheckAutoSave(start + time);
    return fs::exists(copy);
  };

  EXPECT_FALSE(saves_after(120s));  // There is nothing to save.
  AddTrack(0, kTune);
  std::swap(Song().tracks[0], Song().tracks[6]);
  Change(), Change();
  // Two changes are fewer than three, and the two minutes now run from the check at 120 s. The
  // third change brings on a save at 122 s.
  EXPECT_FALSE(saves_after(121s));
  Change();
  EXPECT_TRUE(saves_after(122s));
  EXPECT_FALSE(saves_after(239s));
  // The time limit falls 120 s after the check at 120 s; the save at 122 s did not put it off.
  EXPECT_TRUE(saves_after(240s));
  EXPECT_EQ(Caption(), "Quorvane Professional - (Untitled)*");
  // An auto-save is only a copy: the document stays untitled, and its star and change count
  // remain.
  EXPECT_EQ(Song().ChangeCount(), 3u);
  ASSERT_TRUE(Files().OpenDocumentFile(copy));
  EXPECT_EQ(EventsOfTrack(6), kTune);
}

}  // namespace
}  // namespace lumarok
