/*
 * Collects an example's related ids ("file|topic") and reads the examples they name, grouping the
 * ids by file so that each topic file is read once for all its topics.
 */
#include "library/see_also_examples.h"

#include "foundation/utf_codec.h"

namespace {

// Without a "|" indexOf gives -1 and left(-1) returns the whole id; the mid() below then returns
// it whole too.
QString SeeAlsoFilePart(const QString& id) { return id.left(id.indexOf(QLatin1Char('|'))); }

}  // namespace

bool ReadSeeAlsoExamples(const QString& file, const std::string& topic, TExamplesList& related,
                         QStringList& keys) {
  related.Clear();
  keys.clear();
  const std::string trimmedTopic = ExampleTextTrim(topic);
  if (file.trimmed().isEmpty() || trimmedTopic.empty()) return false;
  TExamplesList own;
  own.ReadFile(ExampleTopicFilePath(file), false, false, Utf8ToUStr(trimmedTopic));
  if (own.Examples.empty() || own.Examples.front().SeeAlso.isEmpty()) return false;
  keys = own.Examples.front().SeeAlso;
  RemoveString(Utf8ToUStr(own.Examples.front().Id()), keys);
  if (keys.isEmpty()) return false;

  QStringList remaining = keys;
  while (!remaining.isEmpty()) {
    const QString filePart = SeeAlsoFilePart(remaining.front());
    QStringList topics;
    // After removeAt the next id has moved to i, so i stays.
    for (qsizetype i = 0; i < remaining.size();) {
      if (SeeAlsoFilePart(remaining[i]).compare(filePart, Qt::CaseInsensitive) == 0) {
        topics << remaining[i].mid(remaining[i].indexOf(QLatin1Char('|')) + 1);
        remaining.removeAt(i);
      } else {
        ++i;
      }
    }
    related.ReadFile(ExampleTopicFilePath(filePart), false, false, topics.join(QLatin1Char('\n')));
  }
  return true;
}
