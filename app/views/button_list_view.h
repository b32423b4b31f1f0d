#pragma once

#include <functional>
#include <map>

#include "app/shell/view/view.h"

class QAbstractButton;
class QBoxLayout;
class QTreeWidget;

namespace lumarok {

// A table with a column of buttons beside it. The focus stays in the table, from where the buttons'
// letters and keys press them.
class ButtonListView : public View {
 public:
  static constexpr int kList = 0;  // The table's control id.

  QSize sizeHint() const override;

 protected:
  // Both widths are in characters. The last column, which has none, takes the rest.
  ButtonListView(Shell& shell, const ViewKind& kind, int width,
                 const std::vector<int>& column_widths);

  QTreeWidget& List() const { return *list_; }
  // `key` is the Qt::Key that presses it, if any.
  void AddButton(QAbstractButton* button, int id, int key = 0, std::function<void()> on_click = {});
  QAbstractButton& Button(int id) const;

  // The user, not the program, has chosen rows.
  virtual void OnRowsChosen() = 0;
  // Presses the button of the Return key.
  virtual void OnDoubleClick();
  // Not while the song plays, when the rows are places in it.
  virtual bool TakesClicks() const;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool PressButtonFor(const QKeyEvent& key);

  const int width_;
  QTreeWidget* list_;
  QBoxLayout* buttons_;
  std::map<int, QAbstractButton*> buttons_by_key_;
};

}  // namespace lumarok
