/*
 * Lays out the song's credits and comments for printing. Begin places every line on a page in
 * advance, and DrawPage only paints what was placed, so Begin must come before PageExists and
 * DrawPage.
 */
#include "app/shell/file_info/comments_pages.h"

#include <QStringList>

#include "app/shell/file_info/credits.h"
#include "app/shell/printing/print_dialogs.h"

namespace lumarok {
namespace {

// At least one line. A word that is too wide has a line of its own.
QStringList WrapParagraph(const QString& paragraph, const QFontMetrics& metrics, int width) {
  QStringList lines = {QString()};
  QString blanks;
  for (const QString& word : paragraph.split(' ')) {
    // Splitting at single blanks turns each extra blank into an empty word. "a  b" gives "a", ""
    // and "b", and the two blanks are put back if b fits on the line. Blanks at a break or at the
    // start of the paragraph are dropped.
    if (word.isEmpty()) {
      blanks += ' ';
      continue;
    }
    QString& line = lines.last();
    if (line.isEmpty()) {
      line = word;
    } else if (metrics.horizontalAdvance(line + blanks + word) < width) {
      line += blanks + word;
    } else {
      lines.append(word);
    }
    blanks = ' ';
  }
  return lines;
}

}  // namespace

bool CommentsPages::Begin(const PrintInfo& info) {
  // The sheet comes first, because placing the texts needs its metrics and body.
  sheet_.emplace(info, font_);
  pages_.emplace_back();
  rule_y_ = PlaceCredits() + sheet_->LineAndAHalf();
  PlaceComments(rule_y_ + sheet_->LineAndAHalf());
  return true;
}

int CommentsPages::PlaceCredits() {
  // The longest label sets the indent, so that the texts line up in one column.
  const QPoint indent(sheet_->Metrics().horizontalAdvance("Instructions: "), 0);
  QPoint place = sheet_->Body().topLeft();
  for (const Credit& credit : kCredits) {
    pages_.back().push_back({place, QString(credit.label).remove('&')});
    pages_.back().push_back({place + indent, GetSongText(document_, credit.text_name)});
    place.ry() += sheet_->LineHeight();
  }
  return place.y();
}

void CommentsPages::PlaceComments(int y) {
  const QRect& body = sheet_->Body();
  const int line_height = sheet_->LineHeight();
  for (const QString& paragraph : ReadComments(document_).text.split('\n')) {
    for (const QString& line : WrapParagraph(paragraph, sheet_->Metrics(), body.width())) {
      // An empty line never opens a page, so blank lines at the bottom do not leave a page empty
      // or push down the text at the top of the next.
      if (!line.isEmpty() && y + line_height > body.top() + body.height()) {
        pages_.emplace_back();
        y = body.top();
      }
      pages_.back().push_back({{body.left(), y}, line});
      y += line_height;
    }
    y += line_height;
  }
}

bool CommentsPages::PageExists(int page) {
  return page <= std::ssize(pages_);
}

void CommentsPages::DrawPage(QPainter& painter, int page) {
  sheet_->Start(
      painter,
      QString("Comments :: %1 :: Page %2").arg(GetSongTitle(document_), QString::number(page)));
  if (page == 1) sheet_->DrawRule(painter, rule_y_);
  // Pages count from 1, so `page` must be one that PageExists accepts.
  for (const auto& [top_left, text] : pages_[page - 1]) sheet_->DrawText(painter, top_left, text);
}

bool CommentsPages::Configure(QWidget* owner) {
  return ChoosePrintFont(font_, FontPitch::Any, owner);
}

}  // namespace lumarok
