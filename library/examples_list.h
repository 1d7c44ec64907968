#pragma once
// The examples list: every example described in the topic files (".ui")
// of the examples folder and its subfolders, read into memory for the
// example chooser, the example editor and, in its quick form, the main
// window's decision to offer its command for loading an example.
//
// An example id is "file|topic": the topic file's name relative to the
// examples folder without ".ui", then the topic's key. Ids are what the
// chooser returns, what see-also lists hold and what models pass to the
// service function for related examples. Ids written on other systems may
// separate folders by "\": they are read with "/". The file part compares
// without regard to letter case, the topic exactly.
//
// Keys of section "Topics" read here (the opener of examples reads the
// topic's own key, "[Main] Anchors" and "[Main] File" as well):
//   topic                     the document; read as the topic value in edit mode
//   topic.Title               the title; a topic without one is read only in edit mode
//   topic.Categories[.1 …]    comma texts; "[group]" starts a group for the
//                             elements that follow (also in the next keys);
//                             reading stops at the first missing or empty key
//   topic.SeeAlso[.1 …]       comma texts of example ids, read the same way
//   topic.Description         a UTF-8 text file, relative to the topic file's folder
//   topic.Run                 non-zero (the default): opening also starts the
//                             calculation; read in edit mode

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

#include "library/example_categories.h"
#include "library/example_list_file.h"

struct TExampleItem {
  QString File;  // relative to the examples folder, "/" between folders, no ".ui"
  std::string Topic;
  QString FileUpper;
  std::string Title;
  std::string TitleUpper;
  std::vector<int32_t> Categories;  // category ids in the order the topic lists them
  QString Description;              // the description file as written
  std::string TopicValue;           // edit mode only
  bool Run = true;                  // edit mode only
  // The related examples' ids, each once (compared without letter case).
  QStringList SeeAlso;

  // file|topic
  std::string Id() const;
  // file in capitals, "|", topic: the form in which ids compare.
  std::string SeeAlsoKey() const;
  // Adds the id to the related examples when it splits.
  void AddSeeAlso(const std::string& id);
};

class TExamplesList {
 public:
  std::vector<TExampleItem> Examples;
  TExampleCategoryList Categories;

  int32_t Count() const { return static_cast<int32_t>(Examples.size()); }
  // Drops every example and category.
  void Clear();
  // Reads one topic file (a full path). `topics`, when not empty, names the
  // topics to read, one per line; otherwise every topic of the file is
  // read. A missing or unreadable file adds nothing.
  void ReadFile(const QString& path, bool stopAtFirst, bool editMode, const QString& topics);
  // Reads the "*.ui" files of the folder, then its subfolders, depth first;
  // names beginning with "." are passed over.
  void ScanFolder(const QString& folder, bool stopAtFirst, bool editMode);
  // The position of the example with that id (file without regard to letter
  // case, topic exactly), or -1; `example` (may be null) gets it or null.
  int32_t Find(const std::string& id, const TExampleItem** example = nullptr) const;
  // The id at the position, or empty outside the list.
  std::string IdAt(int32_t position) const;
  // By title (UTF-8 byte order); examples of one title keep their order.
  void SortByTitle();
  // The examples in the form the example editor takes: categories as
  // "[group]" entries before their categories, related examples as ids.
  TExampleRecords Records() const;

 private:
  std::vector<QString> scannedFolders_;
};

// Empties the list and reads the examples folder. Unless `stopAtFirst`,
// the categories, the groups and the examples are then sorted by name and
// title; with it, reading ends as soon as the list holds one example.
// `editMode` reads topics without a title and the topic values and run
// flags too.
void BuildExamplesList(TExamplesList& list, bool stopAtFirst, bool editMode);

// Splits an id at its first "|": both parts trimmed, "\" in the file part
// read as "/". True when both parts are not empty.
bool SplitExampleId(const std::string& id, QString& file, std::string& topic);
// The full name of a topic file named in an id: ".ui" added when the name
// has no extension, relative names taken in the examples folder.
QString ExampleTopicFilePath(const QString& file);
// The example's description file, resolved in its topic file's folder;
// empty when it names none.
QString ExampleDescriptionPath(const TExampleItem& example);

// Appends the text unless the list holds it already (letter case ignored).
void AddUniqueString(const QString& text, QStringList& list);
// Removes the first entry equal to the text (letter case ignored).
void RemoveString(const QString& text, QStringList& list);
