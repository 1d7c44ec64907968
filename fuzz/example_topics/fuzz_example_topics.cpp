// The topic files of the examples folder, which come with example sets from
// anywhere: the examples list built from one topic file (in the chooser's
// form and in edit mode) and the related examples of one of its topics.
//
// Input: a flag for edit mode, a topic name (ended by a 0 byte), then the
// topic file's bytes.

#include <QDir>
#include <QFile>
#include <QString>

#include <string>

#include "foundation/program_folders.h"
#include "fuzz_support.h"
#include "library/examples_list.h"
#include "library/see_also_examples.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  ProgramFolders.SamplesLanguage.SetUnicode(FuzzScratchFolder() + QStringLiteral("samples/"));
  QDir().mkpath(FuzzScratchFolder() + QStringLiteral("samples"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const bool editMode = in.Flag();
  const std::string topic = in.Text();
  const QString file = FuzzWriteFile(QStringLiteral("samples/t.ui"), in.Rest());

  TExamplesList list;
  BuildExamplesList(list, false, editMode);
  for (int32_t i = 0; i < list.Count(); ++i) {
    const TExampleItem& item = list.Examples[static_cast<size_t>(i)];
    FUZZ_CHECK(editMode || !item.Title.empty());
    for (const int32_t id : item.Categories) FUZZ_CHECK(list.Categories.FindById(id) != nullptr);
    for (const QString& related : item.SeeAlso) {
      QString relatedFile;
      std::string relatedTopic;
      FUZZ_CHECK(SplitExampleId(related.toStdString(), relatedFile, relatedTopic));
    }
    // The first example of an id is found by it.
    const int32_t found = list.Find(item.Id());
    FUZZ_CHECK(found >= 0 && found <= i);
  }
  TExamplesList quick;
  BuildExamplesList(quick, true, false);
  FUZZ_CHECK(quick.Count() <= 1);

  TExamplesList related;
  QStringList keys;
  if (ReadSeeAlsoExamples(QStringLiteral("t"), topic, related, keys)) FUZZ_CHECK(!keys.isEmpty());
  QFile::remove(file);
  return 0;
}
