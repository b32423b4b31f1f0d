#pragma once

#include <vector>

#include <QStringList>

#include "app/shell/help/help_context.h"

namespace lumarok {

// One file of resources/help/. It begins with a header, after which it is Markdown:
//
//   ---
//   title: Arranging windows
//   section: Menus
//   contexts: 720 721
//   keywords: tile, cascade
//   ---
//
// The contents page and the index are made from the headers. A link names a file: [text](other.md).
struct HelpTopic {
  QString file;
  QString title;
  QString section;
  std::vector<HelpContext> contexts;
  QStringList keywords;
  QString text;
};

class HelpTopics {
 public:
  struct IndexEntry {
    QString keyword;
    const HelpTopic* topic;
  };

  HelpTopics();
  HelpTopics(const HelpTopics&) = delete;
  HelpTopics& operator=(const HelpTopics&) = delete;

  const std::vector<HelpTopic>& All() const { return topics_; }
  // Every keyword and title, in alphabetical order.
  const std::vector<IndexEntry>& Index() const { return index_; }

  // The contents page, for a context that has no topic.
  const HelpTopic& ForContext(HelpContext context) const;
  // These are null when there is none.
  const HelpTopic* ForFile(const QString& file) const;
  const HelpTopic* ForKeyword(const QString& beginning) const;

  // The whole page, as Markdown.
  QString Page(const HelpTopic& topic) const;

 private:
  QString TableOfContents() const;

  std::vector<HelpTopic> topics_;  // In the order of the contents page.
  std::vector<IndexEntry> index_;
};

}  // namespace lumarok
