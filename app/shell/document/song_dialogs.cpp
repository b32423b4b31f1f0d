/*
 * Asks the user for song files, templates and MIDI file options. The two file questions share one
 * list of types and pass their answer through FollowDirectory, which makes the chosen directory
 * the new song directory. AskTemplate and FileOptionsDialog run a ParamDialog and use its result
 * only after it was accepted.
 */
#include "app/shell/document/song_dialogs.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include "app/shell/dialogs/file_dialogs.h"
#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/document/document.h"
#include "app/shell/document/song_files.h"
#include "app/shell/settings/settings.h"
#include "app/shell/text/conversions.h"

namespace lumarok {
namespace {

namespace fs = std::filesystem;

// The values are positions in the list of SongTypes(), so both must keep the same order.
enum SongType : size_t { kNativeType, kMidiType, kTemplateType };

std::vector<FileType> SongTypes() {
  return {{"Quorvane (*.wrk)", "*.wrk"},
          {"MIDI File (*.mid;*.mff)", "*.mid;*.mff"},
          {"Template (*.tpl)", "*.tpl"}};
}

SongType TypeOf(const fs::path& path) {
  if (FormatForName(path) == SongFormat::Midi) return kMidiType;
  return FromPath(path).endsWith(".tpl", Qt::CaseInsensitive) ? kTemplateType : kNativeType;
}

std::optional<fs::path> FollowDirectory(Settings& settings, std::optional<fs::path> choice) {
  if (choice) settings.work_dir = choice->parent_path();
  return choice;
}

// Only A to Z change their case, since only they are matched in any case when it is opened.
QString TemplateName(const QString& file) {
  const QByteArray name = ToPath(file).stem().c_str();
  // The first byte may be only part of a letter, but bytes outside ASCII pass through unchanged
  // and the halves are joined again before decoding. NORMAL.TPL becomes Normal.
  return QString::fromUtf8(name.left(1).toUpper() + name.mid(1).toLower());
}

QStringList TemplateNames(const fs::path& directory) {
  // Normal is listed even without a file, so the list is never empty; a file of that name is
  // dropped as a duplicate below.
  QStringList names = {kNormalTemplate};
  for (const QString& file : QDir(FromPath(directory)).entryList({"*.tpl"}, QDir::Files)) {
    names.append(TemplateName(file));
  }
  names.removeDuplicates();
  names.sort();
  return names;
}

}  // namespace

std::optional<fs::path> AskSongToOpen(Shell& shell, const QString& caption,
                                      const fs::path& suggestion) {
  FileQuestion question{
      .caption = caption, .types = SongTypes(), .directory = shell.settings.work_dir};
  constexpr char kAnySong[] = "*.wrk;*.mid;*.mff";
  question.types.insert(question.types.begin(), {kAnySong, kAnySong});
  std::error_code ignored;
  // Only the suggestion's file name counts, and only if the song directory has such a file; an
  // empty suggestion sets no name.
  if (fs::is_regular_file(question.directory / suggestion.filename(), ignored)) {
    question.name = FromPath(suggestion.filename());
  }
  return FollowDirectory(shell.settings, AskFileToOpen(question));
}

std::optional<fs::path> AskSongToSave(Shell& shell, const QString& caption,
                                      const fs::path& suggestion) {
  // The options go straight into the document, so they stay even if the save question is then
  // cancelled.
  const auto options = [&](QWidget* dialog, const fs::path&) { FileOptionsDialog(shell, dialog); };
  const FileQuestion question{
      .caption = caption,
      .types = SongTypes(),
      .first_type = TypeOf(suggestion),
      .directory = suggestion.empty() ? shell.settings.work_dir : suggestion.parent_path(),
      .name = FromPath(suggestion.filename()),
      .button = {.label = "&Options..", .on_click = options}};
  return FollowDirectory(shell.settings, AskFileToSave(question));
}

std::optional<fs::path> AskTemplate(Shell& shell) {
  const QStringList names = TemplateNames(shell.settings.template_dir);
  // A single name can only be Normal, so there is nothing to choose.
  if (names.size() == 1) return kNormalTemplate;

  FieldDescriptor fields[] = {{kTemplateList, TY_NONE}};
  ParamDialog dialog(shell, "New", "New", fields);
  QListWidget* list = dialog.Body().List("Use &Template:", kTemplateList, names);
  list->setCurrentRow(names.indexOf(kNormalTemplate));
  auto* ok = dialog.Control<QPushButton>(kOkButton);
  // The chosen row is read after the dialog has run, so OK is switched off while none is selected.
  QObject::connect(list, &QListWidget::itemSelectionChanged, ok,
                   [=] { ok->setEnabled(!list->selectedItems().isEmpty()); });
  // Goes through the button, so a double click does nothing while OK is disabled.
  QObject::connect(list, &QListWidget::itemDoubleClicked, ok, &QPushButton::click);
  if (!dialog.RunParamDialog()) return std::nullopt;
  return ToPath(list->currentItem()->text());
}

bool FileOptionsDialog(Shell& shell, QWidget* owner) {
  Document& document = shell.document;
  FieldDescriptor fields[] = {
      {kFormat0Radio, TY_RADIO, document.Param(SequenceParam::MidiFileFormat) != 0, kFormat0Radio,
       kFormat1Radio},
      {kMediaPlayerCheck, TY_CHECK, document.Param(SequenceParam::MediaPlayerMark) != 0}};
  ParamDialog dialog(shell, "FileOptions", "File Options", fields, owner);
  Form group = dialog.Body().Group("MIDI File Options");
  group.Radios(kFormat0Radio, {"Format &0 (Single Merged track)", "Format &1 (Multiple Tracks)"});
  group.Check("&Mark for Microsoft Media Player", kMediaPlayerCheck);
  if (!dialog.RunParamDialog()) return false;

  const auto& [format, mark] = fields;
  document.SetParam(SequenceParam::MidiFileFormat, format.value);
  document.SetParam(SequenceParam::MediaPlayerMark, mark.value);
  // Accepting counts as a change even when both values stay the same.
  document.CountChange();
  return true;
}

}  // namespace lumarok
