#pragma once

#include <filesystem>

#include "app/shell/view/view.h"

class QPushButton;

namespace lumarok {

class RuxEdit;
class RuxRunner;
struct RuxSettings;

// Edits and runs a program, and takes the lines of the command recorder.
class RuxView : public View {
 public:
  static constexpr ViewKind kKind = {CommandId::ViewRux, "RUX.1", "RUX View", "RuxView"};

  enum Control : int {
    kNewButton = 16,
    kEditor = 32,
    kOpenButton = 48,
    kSaveButton = 64,
    kSaveAsButton = 80,
    kRunButton = 96,
    kRecordButton = 112,
  };

  RuxView(Shell& shell, RuxRunner& runner, const RuxSettings& settings);

  QSize sizeHint() const override;

  void OnChange(const ViewNotify& change) override;
  std::optional<HelpContext> ViewHelpQuery() override;
  bool QueryEndSession() override { return OfferToSave(); }
  void OnCloseRequested() override;
  void OnActivated(bool active) override;
  bool TakesText() const override { return true; }
  std::optional<bool> EditQuery(CommandId id) const override;
  void RunOwnCommand(CommandId id) override;

 protected:
  void OnClosed() override;

 private:
  void CreateRuxViewControls();
  void ApplyColors();
  // From now on the text counts as that file's, unchanged.
  void SetFile(std::filesystem::path file);
  QString FileTitle() const;
  void UpdateTitle();

  void NewProgram();
  void OpenRuxFileIntoView();
  // These four are false when the text is not safe to drop.
  bool OfferToSave();
  bool Save();
  bool SaveAs();
  bool SaveTo(const std::filesystem::path& file);
  void Run();
  void ToggleRecording();

  RuxRunner& runner_;
  RuxEdit* const editor_;
  QPushButton* record_button_ = nullptr;
  std::filesystem::path file_;
  bool modified_ = false;
  bool recording_ = false;
};

}  // namespace lumarok
