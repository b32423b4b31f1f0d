/*
 * Asks for a file to open or to save with one QFileDialog subclass, whose accept mode decides on
 * the caption, the buttons and the tests. The constructor gives Qt's inner widgets control ids and
 * sets up types, directory, name and buttons in that order. Ask() then runs the dialog, and
 * accept() either refuses the file with a box or stores it in chosen_ before closing. The question
 * is held by reference and has to live until Ask() returns.
 */
#include "app/shell/dialogs/file_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/modal.h"
#include "app/shell/text/conversions.h"
#include "platform/paths.h"

namespace lumarok {
namespace {

namespace fs = std::filesystem;

constexpr QSize kRoomySize(760, 460);
constexpr qreal kMostOfScreen = 0.9;
constexpr int kSidebarWidth = 140;

QString DefaultExtension(const FileType& type) {
  // "*.mid;*.mff" is cut to "*.mid" and then to "mid". "*.*" leaves "*", which is no extension, so
  // the result is empty and no suffix is added.
  const QString extension = type.patterns.section(';', 0, 0).section('.', 1);
  return extension.contains('*') ? QString() : extension;
}

// The names get the room that size, type and date leave.
void FitColumns(QHeaderView& header) {
  constexpr int kNameColumn = 0;
  header.setStretchLastSection(false);
  header.setSectionResizeMode(QHeaderView::ResizeToContents);
  header.setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
}

// Qt's own dialog, since the desktop's has no room for more buttons.
class FileDialog : public QFileDialog {
 public:
  FileDialog(const FileQuestion& question, AcceptMode mode) : question_(question) {
    // This has to come before the findChild() calls below, because Qt creates those widgets for
    // its own dialog and not for a native one.
    setOptions(DontUseNativeDialog | HideNameFilterDetails);
    setAcceptMode(mode);
    const bool saving = mode == AcceptSave;
    const QString usual_caption = saving ? "Save As" : "Open";
    SetUpDialog(*this, saving ? "FILESAVE" : "FILEOPEN",
                question.caption.isEmpty() ? usual_caption : question.caption, question.owner);
    SetControlId(findChild<QLineEdit*>("fileNameEdit"), kFileNameField);
    SetControlId(findChild<QComboBox*>("fileTypeCombo"), kFileTypeCombo);

    // The screen has the last word: where 800 x 500 is available, the limit is 720 x 450, and the
    // roomy 760 x 460 shrinks to that.
    resize(size().expandedTo(kRoomySize).boundedTo(screen()->availableSize() * kMostOfScreen));
    findChild<QSplitter*>()->setSizes({kSidebarWidth, width() - kSidebarWidth});
    FitColumns(*findChild<QTreeView*>("treeView")->header());

    SetUpTypes();
    if (!question.directory.empty()) setDirectory(FromPath(question.directory));
    selectFile(question.name);
    // Comes last because it may call the question's `enabled` at once, which needs the directory,
    // type and name to be in place.
    SetUpButtons(*findChild<QDialogButtonBox*>());
  }

  std::optional<fs::path> Ask() { return RunModal(*this) == Accepted ? chosen_ : std::nullopt; }

  void accept() override {
    const fs::path file = NamedFile();
    std::error_code ignored;
    // Qt goes into a directory.
    if (file.empty() || fs::is_directory(file, ignored)) return QFileDialog::accept();

    const QString name = FromPath(file.filename());
    if (acceptMode() == AcceptOpen && !fs::is_regular_file(file, ignored)) {
      return ErrorBox(name + "\nCannot find this file.");
    }
    if (acceptMode() == AcceptSave && fs::exists(file, ignored) && !MayReplace(name)) return;
    chosen_ = file;
    // Skips QFileDialog::accept(), which would make its own tests and ask a second time about
    // replacing the file.
    QDialog::accept();
  }

 private:
  void SetUpTypes() {
    if (question_.types.empty()) return;
    QStringList filters;
    for (const auto& type : question_.types) {
      // "MIDI File (*.mid;*.mff)" becomes "MIDI File (*.mid;*.mff) (*.mid *.mff)". Qt reads the
      // patterns from the last parentheses, and HideNameFilterDetails hides those, so that the
      // label is shown as it was given.
      filters.push_back(type.label + " (" + type.patterns.split(';').join(' ') + ')');
    }
    setNameFilters(filters);
    // value() gives an empty string for an index beyond the list, where operator[] would not
    // check.
    selectNameFilter(filters.value(question_.first_type));

    auto* types = FindControl<QComboBox>(this, kFileTypeCombo);
    const auto follow_type = [this](int index) {
      if (index >= 0) setDefaultSuffix(DefaultExtension(question_.types[index]));
    };
    connect(types, &QComboBox::currentIndexChanged, this, follow_type);
    // The filter was selected before the signal was connected, so the first suffix has to be set
    // by a direct call. The combo's index also serves for question_.types, since the filters were
    // added in the same order.
    follow_type(types->currentIndex());
  }

  void SetUpButtons(QDialogButtonBox& box) {
    const auto ok = acceptMode() == AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open;
    SetControlId(box.button(ok), kOkButton);
    SetControlId(box.button(QDialogButtonBox::Cancel), kCancelButton);
    box.addButton(NewHelpButton(*this, "Help", kHelpButton), QDialogButtonBox::HelpRole);
    if (question_.button.label.isEmpty()) return;

    auto* extra = NewControl<QPushButton>(kFileExtraButton, question_.button.label);
    box.addButton(extra, QDialogButtonBox::ActionRole);
    connect(extra, &QPushButton::clicked, this,
            [this] { question_.button.on_click(this, NamedFile()); });
    // Without a test the button stays enabled. With one, the test is repeated when the name, the
    // directory or the type changes, as each of them can change the path from NamedFile().
    if (!question_.button.enabled) return;

    const auto enable = [this, extra] { extra->setEnabled(question_.button.enabled(NamedFile())); };
    connect(FindControl<QLineEdit>(this, kFileNameField), &QLineEdit::textChanged, extra, enable);
    connect(this, &QFileDialog::directoryEntered, extra, enable);
    connect(this, &QFileDialog::filterSelected, extra, enable);
    enable();
  }

  fs::path NamedFile() const {
    // With nothing selected this is an empty path, which accept() leaves to Qt. A name to save
    // keeps the user's spelling, while a name to open is looked up in its directory.
    const fs::path file = ToPath(selectedFiles().value(0));
    if (acceptMode() == AcceptSave || !file.has_filename()) return file;
    // The extension that was added may be in another case than the file's.
    return platform::FindInAnyCase(file.parent_path(), file.filename().native());
  }

  bool MayReplace(const QString& name) {
    return AskYesNo(name + "\nThis file already exists.\n\nReplace existing file?",
                    {.icon = BoxIcon::Exclamation, .default_button = 1, .owner = this});
  }

  const FileQuestion& question_;
  std::optional<fs::path> chosen_;
};

}  // namespace

std::optional<fs::path> AskFileToOpen(const FileQuestion& question) {
  return FileDialog(question, QFileDialog::AcceptOpen).Ask();
}

std::optional<fs::path> AskFileToSave(const FileQuestion& question) {
  return FileDialog(question, QFileDialog::AcceptSave).Ask();
}

}  // namespace lumarok
