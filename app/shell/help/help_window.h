#pragma once

#include <QWidget>

#include "app/shell/help/help_topics.h"

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace lumarok {

// Shows one topic at a time, and beside it the index when the user searches.
class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(const HelpTopics& topics);

  // Makes the window belong to another one, where it stays.
  void MoveTo(QWidget* owner);
  void ShowTopic(const HelpTopic& topic);
  void ShowSearch();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLayout* MakeButtons();
  QWidget* MakeSearchPanel();
  void ListKeywords(const QString& part);

  const HelpTopics& topics_;
  QTextBrowser* browser_;
  QLineEdit* search_text_;
  QListWidget* keywords_;
  QWidget* search_panel_;
};

}  // namespace lumarok
