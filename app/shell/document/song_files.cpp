/*
 * Replaces, loads and saves the document's whole song. Opening closes the old song, loads a
 * sequence and installs it with SetDocumentSequence, which refills the document and tells the
 * views. Each save first calls StoreDocumentState, which writes variables and statistics back into
 * the document's sequence, and then hands a sequence to the engine's writer. The format kept from
 * the last load or Save As decides how Save writes, and the editing clock runs from one statistics
 * update to the next.
 */
#include "app/shell/document/song_files.h"

#include <ctime>

#include <QDate>
#include <QTimer>

#include "app/shell/commands/command_recorder.h"
#include "app/shell/commands/command_table.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/document/file_commands.h"
#include "app/shell/document/recent_files.h"
#include "app/shell/document/song_baggage.h"
#include "app/shell/document/song_dialogs.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/frame/frame.h"
#include "app/shell/hooks.h"
#include "app/shell/settings/settings.h"
#include "app/shell/transport/transport.h"
#include "app/shell/view/view_manager.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace lumarok {
namespace {

namespace fs = std::filesystem;

// How long a window manager may take to activate the frame once it appears or a dialog closes.
constexpr std::chrono::milliseconds kActivationDelay{300};

uint32_t CurrentTime() {
  return static_cast<uint32_t>(std::time(nullptr));
}

fs::path InAnyCase(const fs::path& path) {
  return platform::FindInAnyCase(path.parent_path(), path.filename().native());
}

void CollectTrackStream(Document& document, HSTREAM stream) {
  const uint32_t track = SEQGETSTREAMPARAM(stream, StreamTrackNumber);
  if (track < kTrackCount && !document.tracks[track].stream) document.tracks[track].stream = stream;
}

void CollectSysxBank(Document& document, HSYSX bank) {
  const uint32_t number = SEQGETSYSXBANKPARAM(bank, BankNumber);
  if (number >= kMaxSysxBanks) return;
  // Of two banks with the same number the first one stays, and the second is reported.
  if (document.sysx_bank_slots[number]) {
    return UnexpectedSituation("Duplicate sysx bank numbers", "file");
  }
  document.sysx_bank_slots[number] = bank;
}

// Not while the user works in another program.
void PopUpFileInfo(Shell& shell) {
  // Answers whether the frame was active, so that a failed first try leads to one more after the
  // delay and then to none.
  const auto post_if_active = [&shell] {
    const bool active = shell.frame.isActiveWindow();
    if (active) shell.commands.Post(CommandId::FileInfo);
    return active;
  };
  if (!post_if_active()) QTimer::singleShot(kActivationDelay, &shell.frame, post_if_active);
}

// Such dates have the top bit set, as every date will from 2038 on; so it must lie ahead as well.
void MendCreationDate(HSEQ sequence) {
  std::optional<FileStats> stats = ReadFileStats(sequence);
  // With the clock at 1,800,000,000, a date of 3,000,000,000 is above 2,147,483,647 and ahead of
  // now, so it is replaced; 1,900,000,000 is left alone.
  if (!stats || stats->created <= INT32_MAX || stats->created <= CurrentTime()) return;
  stats->created = CurrentTime();
  WriteFileStats(sequence, *stats);
  ErrorBox(
      "This file was created by a pre-release version of Quorvane andhas a bad 'file-creation "
      "date'.\n\nIf you now Save the file again, it will be corrected.");
}

void SignNewSong(Document& document, const QString& user) {
  if (user.isEmpty()) return;
  const auto set_if_absent = [&](const char* name, const QString& text) {
    // Looks for the block, not for text in it, so a template with an empty author block keeps it
    // empty.
    if (!ReadBaggage(document.CurrentSequence(), name)) SetSongText(document, name, text);
  };
  const QString year = QString::number(QDate::currentDate().year());
  set_if_absent(kAuthorText, user);
  set_if_absent(kCopyrightText, "Copyright © " + year + " by " + user + ".");
}

bool SaveOrExplain(HSEQ sequence, const fs::path& path, SongFormat format) {
  const WaitCursor hourglass;
  if (SaveSongFile(sequence, path, format)) return true;
  FileErrorBox();
  return false;
}

}  // namespace

SongFiles::SongFiles(Shell& shell) : shell_(shell), auto_save_(shell) {
  AddFileCommands(shell);
  AddRecentFileCommands(shell);
}

// Undo is discarded before the old sequence leaves the document. The tracks and banks are filled
// in before the broadcast, so that listeners find the new song complete. The previous sequence is
// not destroyed here, only handed back.
HSEQ SongFiles::SetDocumentSequence(HSEQ sequence, const fs::path& path,
                                    const ChangeListener* sender) {
  Document& document = shell_.document;
  shell_.hooks.undo.discard();
  const HSEQ previous = document.Reset(sequence);
  document.SetDocumentPath(path);
  format_ = FormatOfFile(path);
  ReadDocumentVariables(document);
  for (const HSTREAM stream : StreamsOf(sequence)) CollectTrackStream(document, stream);
  for (const HSYSX bank : SysxBanksOf(sequence)) CollectSysxBank(document, bank);

  shell_.views.BroadcastViewNotify({ChangeCode::NewDocument}, sender);
  if (!document.playing) SEQSETPLAYINGSEQ(sequence);
  shell_.transport.ThruFollowsTrack(document.StreamOf(document.current_track));
  if (GetSongText(document, kCommentsText).startsWith(kPopUpMark)) PopUpFileInfo(shell_);
  return previous;
}

fs::path SongFiles::CompleteSongPath(const fs::path& name) const {
  // With the song directory /songs, tune becomes /songs/tune.wrk; tune.mid stays as it is, since
  // any dot in the name counts as an extension.
  fs::path path = name.has_parent_path() ? name : shell_.settings.work_dir / name;
  if (path.filename().native().find('.') == std::string::npos) path += ".wrk";
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  return error ? path : absolute;
}

fs::path SongFiles::ResolveSongPath(const fs::path& name) const {
  const fs::path path = InAnyCase(CompleteSongPath(name));
  // Lets a file without an extension be opened: if tune.wrk does not exist but a file tune does,
  // the latter is taken.
  const fs::path as_given = path.parent_path() / name.filename();
  std::error_code ignored;
  return !fs::exists(path, ignored) && fs::is_regular_file(as_given, ignored) ? as_given : path;
}

bool SongFiles::OpenDocumentFile(const fs::path& path) {
  return OpenDocument(ResolveSongPath(path), OpenAs::Song);
}

void SongFiles::NewFromTemplate(const fs::path& name) {
  OpenDocument(InAnyCase(shell_.settings.template_dir / (name.native() + ".tpl")),
               OpenAs::Template);
}

// The old song goes first, so that the new one has its memory.
void SongFiles::CloseDocument() {
  shell_.views.BroadcastViewNotify({ChangeCode::DocumentClosing});
  shell_.hooks.undo.discard();
  SEQDESTROYSEQ(shell_.document.CurrentSequence());
  // Reset answers the handle that was just destroyed, so its result must not be used.
  shell_.document.Reset(SEQCREATESEQ(0, 0));
}

bool SongFiles::OpenDocument(const fs::path& path, OpenAs as) {
  const WaitCursor hourglass;
  CloseDocument();
  const HSEQ loaded = LoadSongFile(path);
  if (loaded) {
    // Its box comes first: File Info, which the song may bring up, would find the frame blocked.
    MendCreationDate(loaded);
    // What comes back is the empty song from CloseDocument, which is no longer needed. A template
    // gets no path, so the first Save asks for a name.
    SEQDESTROYSEQ(SetDocumentSequence(loaded, as == OpenAs::Song ? path : fs::path()));
    if (as == OpenAs::Song) AddRecentFile(shell_.settings, path);
  } else {
    const FileError error = SEQGETFILEERROR();
    // The empty song is already in the document, so this only refills the tables and tells the
    // views. It answers that same sequence, which must live on and is not destroyed.
    SetDocumentSequence(shell_.document.CurrentSequence(), {});
    // A missing Normal template is no error: the user gets the empty song without a message.
    const bool no_normal_template =
        as == OpenAs::Template && error == FileError::CannotOpen &&
        platform::EqualsIgnoringCase(path.stem().native(), kNormalTemplate);
    if (!no_normal_template) FileErrorBox(error);
  }

  // Restarts the clock, so that time spent before this song is not added to it.
  UpdateFileStats(StatsMode::Opened);
  if (as == OpenAs::Template) {
    SignNewSong(shell_.document, QString::fromStdString(shell_.settings.user_name));
  }
  shell_.transport.UpdatePatchCache();
  shell_.hooks.send_auto_sysx(shell_.settings.ask_sysx_auto_send);
  return loaded != 0;
}

void SongFiles::MergeIntoClipBuffer(const fs::path& path) {
  const fs::path file = ResolveSongPath(path);
  shell_.settings.work_dir = file.parent_path();
  const WaitCursor hourglass;
  shell_.hooks.undo.discard();
  // Emptied before loading, so a failed load leaves the clip buffer empty.
  shell_.hooks.scrap.replace(0);
  if (const HSEQ loaded = LoadSongFile(file)) {
    shell_.hooks.scrap.replace(loaded);
  } else {
    FileErrorBox();
  }
}

void SongFiles::UpdateFileStats(StatsMode mode) {
  const auto now = std::chrono::steady_clock::now();
  const auto elapsed = std::chrono::floor<std::chrono::seconds>(now - editing_mark_);
  // The mark moves to now, so a part of a second is dropped: 59.9 seconds add 59.
  editing_mark_ = now;

  const HSEQ sequence = shell_.document.CurrentSequence();
  std::optional<FileStats> stats = ReadFileStats(sequence);
  if (!stats) return WriteFileStats(sequence, {.created = CurrentTime()});
  if (mode == StatsMode::Opened) return;
  stats->editing_seconds += elapsed.count();
  // Depends on the change count, so it must run before WriteDocument clears it.
  if (mode == StatsMode::Revision && shell_.document.ChangeCount()) ++stats->revision;
  WriteFileStats(sequence, *stats);
}

void SongFiles::StoreDocumentState(StatsMode mode) {
  shell_.document.NumberStreams();
  WriteDocumentVariables(shell_.document, shell_.settings);
  UpdateFileStats(mode);
  shell_.views.SaveAllPlacements();
}

bool SongFiles::WriteDocument(const fs::path& path, SongFormat format) {
  StoreDocumentState(StatsMode::Revision);
  if (!SaveOrExplain(shell_.document.CurrentSequence(), path, format)) return false;
  // Only a successful save clears the count; after a failure OfferToSave asks again.
  shell_.document.ClearChanges();
  return true;
}

bool SongFiles::OfferToSave() {
  if (!shell_.document.ChangeCount()) return true;
  const Answer answer = AskYesNoCancel(shell_.document.DocumentName() + " has changed. Save it?");
  // True lets the caller go on: after No, or after Yes with a save that succeeded.
  return answer == Answer::Yes ? Save() : answer == Answer::No;
}

bool SongFiles::Save() {
  const fs::path path = shell_.document.DocumentPath();
  // Uses the format that was found on loading, so a native song named tune.mid stays native.
  return path.empty() ? AskAndSaveAs() : WriteDocument(path, format_);
}

bool SongFiles::AskAndSaveAs() {
  const std::optional<fs::path> path = AskSongToSave(shell_, {}, shell_.document.DocumentPath());
  if (!path) return false;
  shell_.recorder.RecordWithPath("FileSaveAs", *path);
  return SaveAs(*path);
}

bool SongFiles::SaveAs(const fs::path& path) {
  const SongFormat format = FormatForName(path);
  if (!WriteDocument(path, format)) return false;
  // Format and path change only after the write, so after a failure Save still goes to the old
  // file.
  format_ = format;
  shell_.document.SetDocumentPath(path);
  AddRecentFile(shell_.settings, path);
  return true;
}

bool SongFiles::SaveCopy(const fs::path& path) {
  // Adds editing time but counts no revision, and the changes stay counted, since this is only a
  // copy.
  StoreDocumentState(StatsMode::EditingTime);
  return SaveOrExplain(shell_.document.CurrentSequence(), path, SongFormat::Native);
}

bool SongFiles::ExtractClipBuffer(const fs::path& path) {
  const HSEQ clip = shell_.hooks.scrap.as_song();
  if (!clip) return false;
  StoreDocumentState(StatsMode::Revision);
  // The file dialog's Options button sets these on the document.
  for (const SequenceParam id : {SequenceParam::MidiFileFormat, SequenceParam::MediaPlayerMark}) {
    SEQSETSEQPARAM(clip, id, shell_.document.Param(id));
  }
  return SaveOrExplain(clip, path, FormatForName(path));
}

}  // namespace lumarok
