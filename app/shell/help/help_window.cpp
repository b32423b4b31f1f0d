/*
 * Shows help pages in a text browser, with a search panel beside it that is hidden until it is
 * asked for. Buttons, links and the keyword list all change the page by giving the browser a file
 * name as its source. The browser then asks loadResource for the Markdown, which HelpTopics puts
 * together, and adjusts the spacing once the new document is in place. Typing filters the index,
 * and making a row current shows its topic. The topics are held by reference and must outlive the
 * window.
 */
#include "app/shell/help/help_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>

#include "app/shell/controls/icons.h"
#include "app/shell/text/string_table.h"

namespace lumarok {
namespace {

constexpr qreal kShareOfScreenWidth = 0.8;
// The desktop adds these around the size that a window asks for.
constexpr QMargins kRoomForDecorations(0, 0, 4, 40);
// The index takes a third of a narrow window, so that the page keeps room for its words.
constexpr int kSearchPanelWidth = 300;
// With 600 pixels to share out, the panel gets 200 and the page 400. From 900 on, the panel stays
// at its maximum of 300 and the page takes the rest.
constexpr int kSearchPanelShare = 1;
constexpr int kPageShare = 2;
constexpr int kPageMargin = 18;
constexpr int kSpaceAboveHeading = 16;
constexpr int kCellPadding = 4;
constexpr int kTableMargin = 6;
constexpr int kFileRole = Qt::UserRole;
// It keeps the place that it was given: it can be minimised, but not maximised.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                         Qt::WindowCloseButtonHint;

// A thin rule under each row, and no other lines.
void TypesetTable(QTextTable& table, const QBrush& rule) {
  QTextTableFormat format = table.format();
  format.setBorder(0);
  format.setCellSpacing(0);
  format.setCellPadding(kCellPadding);
  format.setTopMargin(kTableMargin);
  format.setBottomMargin(kTableMargin);
  table.setFormat(format);
  // One index runs through the cells row by row: with three columns, index 4 is row 1, column 1.
  for (int index = 0; index < table.rows() * table.columns(); ++index) {
    QTextTableCell cell = table.cellAt(index / table.columns(), index % table.columns());
    QTextTableCellFormat lines = cell.format().toTableCellFormat();
    lines.setBottomBorder(1);
    lines.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    lines.setBottomBorderBrush(rule);
    // With no vertical lines, this gap is what keeps the columns apart.
    lines.setRightPadding(kPageMargin);
    cell.setFormat(lines);
  }
}

class TopicBrowser : public QTextBrowser {
 public:
  explicit TopicBrowser(const HelpTopics& topics) : topics_(topics) {
    // Each page is a new document without these formats, so they are applied again after every
    // change of source.
    connect(this, &QTextBrowser::sourceChanged, this, [this] { Typeset(); });
  }

  QVariant loadResource(int, const QUrl& name) override {
    // Only the file name counts, so it does not matter what path a link was resolved against. A
    // name without a topic gives an empty value.
    const HelpTopic* topic = topics_.ForFile(name.fileName());
    return topic ? topics_.Page(*topic) : QVariant();
  }

 private:
  // Markdown comes with no room around headings and with heavy, cramped tables.
  void Typeset() {
    document()->setDocumentMargin(kPageMargin);
    // The first block is the title that HelpTopics::Page puts on top. The document's margin
    // already gives it room, so the loop starts at the second.
    for (QTextBlock block = document()->begin().next(); block.isValid(); block = block.next()) {
      QTextBlockFormat format = block.blockFormat();
      if (format.headingLevel() == 0) continue;
      format.setTopMargin(kSpaceAboveHeading);
      QTextCursor(block).setBlockFormat(format);
    }
    // A table is a frame within the root frame; the cast passes over frames of other kinds.
    for (QTextFrame* frame : document()->rootFrame()->childFrames()) {
      if (auto* table = qobject_cast<QTextTable*>(frame)) TypesetTable(*table, palette().mid());
    }
  }

  const HelpTopics& topics_;
};

}  // namespace

// MakeSearchPanel runs while the members are being initialised and uses the line edit and the
// list, so search_panel_ must stay declared after both of them.
HelpWindow::HelpWindow(const HelpTopics& topics)
    : topics_(topics),
      browser_(new TopicBrowser(topics)),
      search_text_(new QLineEdit),
      keywords_(new QListWidget),
      search_panel_(MakeSearchPanel()) {
  setObjectName("HELP");
  setWindowTitle(LoadString(StringId::ProductTitle) + " Help");
  setWindowIcon(LoadIcon("Lumarok"));
  // An open help window does not keep the program running once its other windows are closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowFlags(kWindowFlags);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(MakeButtons());
  auto* panes = new QHBoxLayout;
  layout->addLayout(panes);
  panes->addWidget(search_panel_, kSearchPanelShare);
  panes->addWidget(browser_, kPageShare);
  search_panel_->hide();
  browser_->setFocus();

  // An available area of 1920 by 1040 at the origin leaves 1916 by 1000. The window becomes 1532
  // wide, and its left edge goes to 1916 - 1532 = 384, so that it stands against the right side.
  const QRect desktop = screen()->availableGeometry() - kRoomForDecorations;
  resize(desktop.width() * kShareOfScreenWidth, desktop.height());
  move(desktop.right() + 1 - width(), desktop.top());
}

void HelpWindow::MoveTo(QWidget* owner) {
  // Changing the parent also hides the window and can lose its position. The position is put back
  // here, but the caller has to show the window again.
  const QPoint position = pos();
  setParent(owner, kWindowFlags);
  move(position);
}

void HelpWindow::ShowTopic(const HelpTopic& topic) {
  browser_->setSource(QUrl(topic.file), QTextDocument::MarkdownResource);
}

void HelpWindow::ShowSearch() {
  search_text_->clear();
  // Clearing a line edit that is already empty sends no textChanged, so the list is filled here in
  // any case. An empty text matches the whole index.
  ListKeywords({});
  search_panel_->show();
  search_text_->setFocus();
}

// Keys arrive here when the child with the focus has no use for them. That is how Up and Down move
// through the list while the user goes on typing.
void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
  } else if (event->key() == Qt::Key_F1) {
    ShowTopic(topics_.ForContext(HelpFor(CommandId::HelpOnHelp)));
  } else if (search_text_->hasFocus() &&
             (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
    const int row = keywords_->currentRow() + (event->key() == Qt::Key_Up ? -1 : 1);
    // There is no item beyond either end, so the selection stops there. With nothing selected the
    // row is -1, and Down goes to the first.
    if (keywords_->item(row)) keywords_->setCurrentRow(row);
  } else {
    QWidget::keyPressEvent(event);
  }
}

QLayout* HelpWindow::MakeButtons() {
  auto* row = new QHBoxLayout;
  const auto add = [this, row](const char* label, auto on_click) {
    auto* button = new QPushButton(label);
    connect(button, &QPushButton::clicked, this, on_click);
    row->addWidget(button);
    return button;
  };
  add("&Contents", [this] { ShowTopic(topics_.ForContext(HelpContext::Contents)); });
  add("&Search", [this] { search_panel_->isHidden() ? ShowSearch() : search_panel_->hide(); });
  QPushButton* back = add("&Back", [this] { browser_->backward(); });
  // Nothing has been visited yet; from here on the browser says when there is a page to go back
  // to.
  back->setEnabled(false);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
  row->addStretch();
  return row;
}

QWidget* HelpWindow::MakeSearchPanel() {
  auto* panel = new QWidget;
  panel->setMaximumWidth(kSearchPanelWidth);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins({});
  layout->addWidget(search_text_);
  layout->addWidget(keywords_);
  search_text_->setPlaceholderText("Type a word");
  keywords_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  connect(search_text_, &QLineEdit::textChanged, this, &HelpWindow::ListKeywords);
  // Return keeps the current row, or takes the first when there is none, which shows its topic
  // through currentItemChanged.
  connect(search_text_, &QLineEdit::returnPressed, this,
          [this] { keywords_->setCurrentRow(std::max(0, keywords_->currentRow())); });
  connect(keywords_, &QListWidget::currentItemChanged, this, [this](const QListWidgetItem* item) {
    if (item) ShowTopic(*topics_.ForFile(item->data(kFileRole).toString()));
  });
  return panel;
}

// Those that begin with `part` come before those that only contain it.
void HelpWindow::ListKeywords(const QString& part) {
  // The handler ignores a null item, so the page stays as it is while the list is filled anew.
  keywords_->setCurrentItem(nullptr);
  keywords_->clear();
  int beginners = 0;
  for (const auto& [keyword, topic] : topics_.Index()) {
    const qsizetype position = keyword.indexOf(part.trimmed(), 0, Qt::CaseInsensitive);
    if (position < 0) continue;
    const bool is_title = keyword.compare(topic->title, Qt::CaseInsensitive) == 0;
    auto* item = new QListWidgetItem(is_title ? topic->title : keyword + " – " + topic->title);
    item->setToolTip(item->text());  // For when the panel is too narrow for it.
    item->setData(kFileRole, topic->file);
    // Both groups keep the order of the index. For "ti", "editing" goes to the end, then "tile" is
    // put in at row 0 and "title" at row 1, which leaves "editing" last.
    keywords_->insertItem(position == 0 ? beginners++ : keywords_->count(), item);
  }
}

}  // namespace lumarok
