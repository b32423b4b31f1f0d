#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "app/shell/printing/page_source.h"
#include "app/shell/printing/text_page.h"

namespace lumarok {

class Document;

// The song's credits and comments on paper.
class CommentsPages : public PageSource {
 public:
  // Configure changes `font`.
  CommentsPages(const Document& document, QFont& font) : document_(document), font_(font) {}

  bool Begin(const PrintInfo& info) override;
  bool PageExists(int page) override;
  void DrawPage(QPainter& painter, int page) override;
  bool CanConfigure() const override { return true; }
  bool Configure(QWidget* owner) override;

 private:
  struct PlacedText {
    QPoint top_left;
    QString text;
  };

  // Answers the height at which they end.
  int PlaceCredits();
  void PlaceComments(int y);

  const Document& document_;
  QFont& font_;
  std::optional<TextPage> sheet_;
  std::vector<std::vector<PlacedText>> pages_;
  int rule_y_ = 0;
};

}  // namespace lumarok
