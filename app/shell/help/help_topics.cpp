/*
 * Reads the Markdown topics from the program's resources once, in the constructor, and from then
 * on answers lookups in them. The topics are first sorted into the order of the contents page; the
 * index is built after that, because its entries point into the vector of topics. Nothing may
 * therefore add, remove or move a topic later. Lookups by context, file or keyword walk these
 * lists from the front, so the first match wins.
 */
#include "app/shell/help/help_topics.h"

#include <algorithm>
#include <tuple>

#include <QDir>
#include <QTextStream>

namespace lumarok {
namespace {

constexpr char kContentsFile[] = "contents.md";
constexpr char kHeaderRule[] = "---";

// Any other sections follow these.
constexpr const char* kSectionOrder[] = {
    "Getting started", "Files",     "Playing and recording", "Editing", "Tracks", "Views",
    "Settings",        "Scripting",
};

// The value is everything after the first colon, so "title: Files: saving" gives "Files: saving".
// A name that is not listed here is passed over.
void ReadHeaderLine(const QString& line, HelpTopic& topic) {
  const QString name = line.section(':', 0, 0);
  const QString value = line.section(':', 1).trimmed();
  if (name == "title") {
    topic.title = value;
  } else if (name == "section") {
    topic.section = value;
  } else if (name == "contexts") {
    // Commas and spaces both separate: "720, 721" gives 720 and 721.
    for (const QString& number : QString(value).replace(',', ' ').split(' ', Qt::SkipEmptyParts)) {
      topic.contexts.push_back(static_cast<HelpContext>(number.toInt()));
    }
  } else if (name == "keywords") {
    for (const QString& keyword : value.split(',', Qt::SkipEmptyParts)) {
      topic.keywords << keyword.trimmed();
    }
  }
}

HelpTopic ReadTopic(const QFileInfo& info) {
  HelpTopic topic{.file = info.fileName()};
  QFile file(info.filePath());
  if (!file.open(QIODevice::ReadOnly)) return topic;
  QTextStream stream(&file);
  if (stream.readLine() == kHeaderRule) {
    for (QString line; stream.readLineInto(&line) && line != kHeaderRule;) {
      ReadHeaderLine(line, topic);
    }
  }
  topic.text = stream.readAll();
  return topic;
}

// "The control bar" is found under C.
auto PlaceInContents(const HelpTopic& topic) {
  // A section that is not listed gets rank 8, one past the last, and such sections are then
  // ordered by name. Topics of one section end up side by side, as TableOfContents needs to write
  // each heading once.
  const auto rank = std::ranges::find(kSectionOrder, topic.section) - kSectionOrder;
  QString title = topic.title.toLower();
  if (title.startsWith("the ")) title.remove(0, 4);
  return std::tuple(rank, topic.section, title);
}

}  // namespace

HelpTopics::HelpTopics() {
  for (const QFileInfo& info : QDir(":/help").entryInfoList({"*.md"})) {
    topics_.push_back(ReadTopic(info));
  }
  std::ranges::sort(topics_, {}, PlaceInContents);

  for (const HelpTopic& topic : topics_) {
    for (const QString& keyword : topic.keywords) index_.push_back({keyword, &topic});
    // A title that is also a keyword, in whatever case, would otherwise be listed twice.
    if (!topic.keywords.contains(topic.title, Qt::CaseInsensitive)) {
      index_.push_back({topic.title, &topic});
    }
  }
  // Stable, so that topics that share a keyword stay in the order of the contents page and
  // ForKeyword finds the earliest.
  std::ranges::stable_sort(index_, {},
                           [](const IndexEntry& entry) { return entry.keyword.toLower(); });
}

const HelpTopic& HelpTopics::ForContext(HelpContext context) const {
  const auto found = std::ranges::find_if(
      topics_, [=](const HelpTopic& topic) { return std::ranges::count(topic.contexts, context); });
  // The contents page has to be among the resources, as it is the answer when nothing matches.
  return found != topics_.end() ? *found : *ForFile(kContentsFile);
}

const HelpTopic* HelpTopics::ForFile(const QString& file) const {
  const auto found = std::ranges::find(topics_, file, &HelpTopic::file);
  return found != topics_.end() ? &*found : nullptr;
}

// The keyword itself sorts before the longer ones that begin with it.
const HelpTopic* HelpTopics::ForKeyword(const QString& beginning) const {
  const auto found = std::ranges::find_if(index_, [&](const IndexEntry& entry) {
    return entry.keyword.startsWith(beginning, Qt::CaseInsensitive);
  });
  return found != index_.end() ? found->topic : nullptr;
}

QString HelpTopics::Page(const HelpTopic& topic) const {
  const QString page = "# " + topic.title + "\n\n" + topic.text;
  return topic.file == kContentsFile ? page + TableOfContents() : page;
}

QString HelpTopics::TableOfContents() const {
  QString table;
  QString section;
  for (const HelpTopic& topic : topics_) {
    if (topic.file == kContentsFile) continue;
    if (topic.section != section) table += "\n## " + (section = topic.section) + "\n\n";
    table += "- [" + topic.title + "](" + topic.file + ")\n";
  }
  return table;
}

}  // namespace lumarok
