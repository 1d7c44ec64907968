/*
 * Runs the save and load passes over a fake host that stands for a scheme with three texts. Saving
 * gives ids to new texts and writes the CSV file; with Sync it first reads the existing file and
 * merges it with the scheme. Loading replaces texts in the current language by those of another
 * and makes that language current. The tests change the file between passes through the real
 * reader and writer, and read the host's call counters to see which steps ran and when.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>
#include <vector>

#include "scheme_files/scheme_languages.h"
#include "scheme_services/scheme_translation_files.h"
#include "scheme_services/scheme_translation_passes.h"
#include "scheme_services/transl_text_table.h"
#include "tests/scheme_services/fake_translation_host.h"

namespace {

std::string PassFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<missing>";
  return file.readAll().toStdString();
}

// Holds a scheme in RU and EN with RU current, plus a temporary directory that stays empty until a
// test saves. Most tests therefore save without Sync first to get a file.
class SchemeTranslationPasses : public ::testing::Test {
 protected:
  void SetUp() override {
    TTranslBoxRecorder::Install();
    languages_.Names = {"RU", "EN"};
    languages_.Current = 0;
    host_.File = QDir(dir_.path()).filePath(QStringLiteral("scheme.zpx"));
    // The empty second values are ids not given yet, so the first save has to assign them. The
    // third text has a line break and its row comes out with Kind 1.
    host_.Texts = {{"Пуск", "", false}, {"Стоп", "", false}, {"Строка 1\r\nСтрока 2", "", true}};
  }
  void TearDown() override { TTranslBoxRecorder::Remove(); }

  QString FileNamed(const char* name) const {
    return QDir(dir_.path()).filePath(QLatin1String(name));
  }
  TTranslationSaveInput SaveInput(bool sync) const {
    TTranslationSaveInput input;
    // The stored name has no directory and ends up in the languages' File; the full path next to
    // it is the one read and written.
    input.StoredFileName = QStringLiteral("scheme.csv");
    input.FileName = FileNamed("scheme.csv");
    input.Sync = sync;
    return input;
  }
  // Gives the file's rows the English texts `english` (by Russian text).
  void TranslateFile(const std::map<std::string, std::string>& english) {
    TTranslTextTable table;
    int32_t error = 0;
    ASSERT_TRUE(ReadSchemeTranslationCsv(table, FileNamed("scheme.csv"), nullptr, kTranslReadAll,
                                         &error));
    for (int32_t i = 0; i < table.RowCount(); ++i) {
      const auto it = english.find(table.Row(i)->Text(0));
      if (it != english.end()) table.Row(i)->SetText(1, it->second);
    }
    // Writes without a service extension, so the owners go back into the main file.
    ASSERT_TRUE(WriteSchemeTranslationCsv(table, FileNamed("scheme.csv"), QString(), false, &error));
  }
  void ReadBack(TTranslTextTable& table) {
    int32_t error = 0;
    EXPECT_TRUE(ReadSchemeTranslationCsv(table, FileNamed("scheme.csv"), nullptr, kTranslReadAll,
                                         &error));
  }

  QTemporaryDir dir_;
  TTranslLanguages languages_;
  TFakeTranslationHost host_;
};

}  // namespace

TEST_F(SchemeTranslationPasses, NewIdsAreSavedWithTheSchemeAfterTheFile) {
  bool fileThereWhenSaved = false;
  // Runs inside the host's save and looks for the file at that moment, which proves that the file
  // is written first and the scheme saved after it.
  host_.OnSave = [&] { fileThereWhenSaved = QFile::exists(FileNamed("scheme.csv")); };
  QString extension = QStringLiteral("?");
  EXPECT_EQ(SaveSchemeTranslation(host_, languages_, SaveInput(false), &extension),
            kTranslPassDone);
  EXPECT_TRUE(extension.isEmpty());
  EXPECT_EQ(host_.SaveCalls, 1);
  EXPECT_TRUE(fileThereWhenSaved);
  EXPECT_EQ(languages_.File, QStringLiteral("scheme.csv"));
  TTranslTextTable table;
  ReadBack(table);
  EXPECT_EQ(table.Languages, (std::vector<std::string>{"RU", "EN"}));
  ASSERT_EQ(table.RowCount(), 3);
  EXPECT_EQ(table.Row(2)->Kind, 1);

  // Nothing new the second time: the scheme is not saved again.
  host_.SaveCalls = 0;
  // By now the texts have their ids, so the pass changes nothing in the scheme that would need
  // saving.
  EXPECT_EQ(SaveSchemeTranslation(host_, languages_, SaveInput(true), nullptr), kTranslPassDone);
  EXPECT_EQ(host_.SaveCalls, 0);
}

TEST_F(SchemeTranslationPasses, SynchronisingKeepsTranslationsAndFollowsTheScheme) {
  ASSERT_EQ(SaveSchemeTranslation(host_, languages_, SaveInput(false), nullptr), kTranslPassDone);
  TranslateFile({{"Пуск", "Start"}, {"Стоп", "Stop"}});
  // The file still has the row for "Пуск", but the scheme no longer uses it, so synchronising has
  // to drop it together with its "Start".
  host_.Texts.erase(host_.Texts.begin());  // "Пуск" leaves the scheme
  host_.Texts.push_back({"Новый", "", false});
  ASSERT_EQ(SaveSchemeTranslation(host_, languages_, SaveInput(true), nullptr), kTranslPassDone);
  TTranslTextTable table;
  ReadBack(table);
  // Collected in a map because only the pairs matter here, not the order of the rows.
  std::map<std::string, std::string> rows;
  for (int32_t i = 0; i < table.RowCount(); ++i) rows[table.Row(i)->Text(0)] = table.Row(i)->Text(1);
  EXPECT_EQ(rows, (std::map<std::string, std::string>{
                      {"Стоп", "Stop"}, {"Строка 1\r\nСтрока 2", ""}, {"Новый", ""}}));
}

TEST_F(SchemeTranslationPasses, SynchronisingTwiceWithoutChangesGivesTheSameFile) {
  ASSERT_EQ(SaveSchemeTranslation(host_, languages_, SaveInput(false), nullptr), kTranslPassDone);
  TranslateFile({{"Стоп", "Stop"}});
  // The first synchronisation sets the reference bytes, so the comparison is between two results
  // of the same pass and not with the file rewritten by the helper.
  ASSERT_EQ(SaveSchemeTranslation(host_, languages_, SaveInput(true), nullptr), kTranslPassDone);
  const std::string first = PassFileBytes(FileNamed("scheme.csv"));
  ASSERT_EQ(SaveSchemeTranslation(host_, languages_, SaveInput(true), nullptr), kTranslPassDone);
  EXPECT_EQ(PassFileBytes(FileNamed("scheme.csv")), first);
  // Two files that had both lost the translation would be equal as well, so its presence is
  // checked too.
  EXPECT_NE(first.find("\"Stop\""), std::string::npos);
}

TEST_F(SchemeTranslationPasses, SynchronisingAddsTheFilesLanguagesToTheScheme) {
  ASSERT_EQ(SaveSchemeTranslation(host_, languages_, SaveInput(false), nullptr), kTranslPassDone);
  TTranslTextTable table;
  ReadBack(table);
  table.Languages = {"EN", "DE", "RU"};  // another order and one more language
  for (int32_t i = 0; i < table.RowCount(); ++i) {
    TTranslTextItem* row = table.Row(i);
    // The braces are evaluated before the assignment, so Text(0) still reads the old Russian text,
    // which moves to index 2 to match the new language order.
    row->Texts = {"", "", row->Text(0)};
  }
  table.Row(0)->Texts = {"Start", "Anfang", "Пуск"};
  int32_t error = 0;
  ASSERT_TRUE(WriteSchemeTranslationCsv(table, FileNamed("scheme.csv"), QString(), false, &error));
  host_.ModifiedCalls = 0;
  ASSERT_EQ(SaveSchemeTranslation(host_, languages_, SaveInput(true), nullptr), kTranslPassDone);
  // The scheme's own order wins and languages it lacks are appended: RU, EN and then DE, although
  // the file had EN, DE, RU.
  EXPECT_EQ(languages_.Names, (std::vector<std::string>{"RU", "EN", "DE"}));
  EXPECT_EQ(host_.ModifiedCalls, 1);
  TTranslTextTable back;
  ReadBack(back);
  EXPECT_EQ(back.Languages, languages_.Names);
  // Texts follow their languages by name: "Start", "Anfang", "Пуск" from the file's order become
  // "Пуск", "Start", "Anfang".
  EXPECT_EQ(back.Row(0)->Texts, (std::vector<std::string>{"Пуск", "Start", "Anfang"}));
}

TEST_F(SchemeTranslationPasses, RefusalsBeforeAnythingIsReadOrWritten) {
  // The first two cases would answer Yes, so their refusal cannot come from the answer; only the
  // last one is refused by the user's No.
  const struct {
    const char* name;
    bool sync;
    bool existing;
    const char* extension;
    int answer;
    int32_t result;
    const char* message;
  } cases[] = {
      {"bad extension", false, false, "cs*v", 6, kTranslPassBadExtension, "Расширение файла"},
      {"nothing to synchronise", true, false, "", 6, kTranslPassRefused, "Файл не найден"},
      {"replacing answered No", false, true, "", 7, kTranslPassRefused, "Файл существует"},
  };
  for (const auto& c : cases) {
    QFile::remove(FileNamed("scheme.csv"));
    if (c.existing) {
      QFile file(FileNamed("scheme.csv"));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("kept");
    }
    // Installing again has to empty the record, since each case expects exactly one box.
    TTranslBoxRecorder::Install();
    TTranslBoxRecorder::Answers() = {c.answer};
    TTranslationSaveInput input = SaveInput(c.sync);
    input.UseServiceFile = *c.extension != 0;
    input.ServiceExtension = QString::fromUtf8(c.extension);
    host_.Passes = 0;
    int starts = 0;
    input.PassStarts = [&starts] { ++starts; };
    EXPECT_EQ(SaveSchemeTranslation(host_, languages_, input, nullptr), c.result) << c.name;
    // Zero passes and zero starts show that the refusal came before the host's texts were visited.
    EXPECT_EQ(host_.Passes, 0) << c.name;
    EXPECT_EQ(starts, 0) << c.name;
    ASSERT_EQ(TTranslBoxRecorder::Texts().size(), 1) << c.name;
    EXPECT_TRUE(TTranslBoxRecorder::Texts()[0].startsWith(QString::fromUtf8(c.message))) << c.name;
    // A refused save leaves the disk alone: the old content stays, and no file appears where there
    // was none.
    EXPECT_EQ(PassFileBytes(FileNamed("scheme.csv")), c.existing ? "kept" : "<missing>") << c.name;
  }
}

TEST_F(SchemeTranslationPasses, ServiceExtensionOfTheFileOrOfTheDialog) {
  TTranslationSaveInput input = SaveInput(false);
  input.UseServiceFile = true;
  // The blanks are trimmed, or the file would not be called scheme.own.
  input.ServiceExtension = QStringLiteral(" own ");
  ASSERT_EQ(SaveSchemeTranslation(host_, languages_, input, nullptr), kTranslPassDone);
  EXPECT_TRUE(QFile::exists(FileNamed("scheme.own")));
  input.Sync = true;
  input.ServiceExtension = QStringLiteral("csvd");
  // The order false, true matters: after false the file still names "own", so the second round
  // meets the same difference. The other way round the file would already name "csvd", and the
  // check of the asked extension would fail.
  for (const bool keep : {false, true}) {
    QString asked;
    input.KeepDialogExtension = [&](const QString& fileExtension, const QString&) {
      asked = fileExtension;
      return keep;
    };
    QString used;
    ASSERT_EQ(SaveSchemeTranslation(host_, languages_, input, &used), kTranslPassDone);
    EXPECT_EQ(asked, QStringLiteral("own"));
    // The callback decides between the two: false takes the extension found in the file, true
    // keeps the one from the dialog, and the caller learns the outcome through this result.
    EXPECT_EQ(used, keep ? QStringLiteral("csvd") : QStringLiteral("own"));
    if (keep) {
      EXPECT_TRUE(QFile::exists(FileNamed("scheme.csvd")));
    }
  }
}

TEST_F(SchemeTranslationPasses, LoadingTranslatesAndMakesTheLanguageCurrent) {
  ASSERT_EQ(SaveSchemeTranslation(host_, languages_, SaveInput(false), nullptr), kTranslPassDone);
  TTranslTextTable table;
  ReadBack(table);
  table.Languages = {"RU", "EN", "FR"};
  table.Row(0)->Texts = {"Пуск", "Start", "Marche"};
  // "Стоп" has no English text and the third row is left as saved, so loading EN finds one
  // translation and two empty ones.
  table.Row(1)->Texts = {"Стоп", "", "Arrêt"};
  int32_t error = 0;
  ASSERT_TRUE(WriteSchemeTranslationCsv(table, FileNamed("scheme.csv"), QString(), false, &error));

  QStringList problems;
  // Collects into the list given to it, and the input keeps only a pointer to it, so both must
  // live until the last load.
  TStringListLines lines(problems);
  TTranslationLoadInput input;
  input.FileName = FileNamed("scheme.csv");
  input.Language = "EN";
  input.Problems = &lines;
  int32_t steps = 0;
  // Called once for each text of the scheme, three here, whether or not a translation was found.
  input.Progress = [&] { ++steps; };
  host_.ModifiedCalls = 0;  // the save gave ids
  EXPECT_EQ(LoadSchemeTranslation(host_, languages_, input), kTranslPassDone);
  EXPECT_EQ(host_.Texts[0].Text, "Start");
  EXPECT_EQ(host_.Texts[1].Text, "Стоп");  // an empty translation keeps the text
  EXPECT_EQ(problems, (QStringList{QStringLiteral("Стоп"), QStringLiteral("Строка 1\r\nСтрока 2")}));
  EXPECT_EQ(steps, 3);
  // FR comes from the file even though EN is being loaded, so loading also extends the scheme's
  // languages.
  EXPECT_EQ(languages_.Names, (std::vector<std::string>{"RU", "EN", "FR"}));
  EXPECT_EQ(languages_.Current, 1);
  EXPECT_EQ(host_.ModifiedCalls, 1);
  EXPECT_EQ(host_.ResetCalls, 1);
  EXPECT_EQ(host_.RefreshCalls, 1);

  // Without counting empty translations as errors only the missing row is
  // reported.
  problems.clear();
  input.Language = "FR";
  input.EmptyIsError = false;
  // The scheme is now in English, so "Stop" is looked up among the file's English texts. These are
  // "Start" and two empty ones, hence no row is found. The pass still ends as done and FR becomes
  // current.
  host_.Texts = {{"Stop", "", false}};
  EXPECT_EQ(LoadSchemeTranslation(host_, languages_, input), kTranslPassDone);
  EXPECT_EQ(problems, QStringList{QStringLiteral("Stop")});
  EXPECT_EQ(languages_.Current, 2);
}

TEST_F(SchemeTranslationPasses, LoadingAFileWithoutTheCurrentLanguageIsRefused) {
  ASSERT_EQ(SaveSchemeTranslation(host_, languages_, SaveInput(false), nullptr), kTranslPassDone);
  // Current stays 0, which now means DE. The file has only RU and EN, so there is no column to
  // look the scheme's texts up in, although the wanted EN is present.
  languages_.Names = {"DE", "EN"};
  TTranslationLoadInput input;
  input.FileName = FileNamed("scheme.csv");
  input.Language = "EN";
  host_.Passes = 0;
  int starts = 0;
  input.PassStarts = [&starts] { ++starts; };
  EXPECT_EQ(LoadSchemeTranslation(host_, languages_, input), kTranslPassRefused);
  EXPECT_EQ(starts, 0);
  ASSERT_EQ(TTranslBoxRecorder::Texts().size(), 1);
  EXPECT_EQ(TTranslBoxRecorder::Texts()[0], QStringLiteral("Внутренняя ошибка определения языков"));
  EXPECT_EQ(host_.Passes, 0);
  EXPECT_EQ(languages_.Current, 0);

  input.FileName = FileNamed("none.csv");
  languages_.Names = {"RU", "EN"};
  EXPECT_EQ(LoadSchemeTranslation(host_, languages_, input), kTranslPassFileError);
  input.Language = "RU";  // the current language itself: nothing to do
  // The file name still points to a file that does not exist, so asking for the current language
  // must be settled before the file is opened.
  EXPECT_EQ(LoadSchemeTranslation(host_, languages_, input), kTranslPassNothing);
}

TEST_F(SchemeTranslationPasses, ThePassStartsOnceTheChecksAreOverAndBeforeItsFirstStep) {
  // Keeps the host's pass count at each start, so its length also tells how often the callbacks
  // ran.
  std::vector<int32_t> passesAtStart;
  TTranslationSaveInput save = SaveInput(false);
  save.PassStarts = [&] { passesAtStart.push_back(host_.Passes); };
  host_.Passes = 0;
  ASSERT_EQ(SaveSchemeTranslation(host_, languages_, save, nullptr), kTranslPassDone);
  TTranslationLoadInput load;
  load.FileName = FileNamed("scheme.csv");
  load.Language = "EN";
  load.EmptyIsError = false;
  load.PassStarts = [&] { passesAtStart.push_back(host_.Passes); };
  ASSERT_EQ(LoadSchemeTranslation(host_, languages_, load), kTranslPassDone);
  // The save starts at 0 passes and visits the host once, so the load starts at 1. A callback that
  // came after its own first step would show a higher number.
  EXPECT_EQ(passesAtStart, (std::vector<int32_t>{0, 1}));
  EXPECT_TRUE(TTranslBoxRecorder::Texts().isEmpty());
}
