/*
 * Drives TTableDocument through its save, load, import and generation questions without any
 * windows. The fixture wires the document to real source, table and map objects, while TFakeHost
 * answers file dialogs from queues and a presenter answers message boxes from answers_; both
 * record what they were asked. Tests queue answers before the call, then compare return values,
 * flags and recorded calls, and often read the written file back into fresh objects. Two plain
 * tests at the end cover the table's info lines and cell editing.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <deque>

#include "platform/dialog_start_folder.h"
#include "source_records.h"
#include "tools/lexigrid/file_library.h"
#include "tools/lexigrid/frame_texts.h"
#include "tools/lexigrid/interface_translation.h"
#include "tools/lexigrid/message_boxes.h"
#include "tools/lexigrid/multi_table.h"
#include "tools/lexigrid/multi_table_source.h"
#include "tools/lexigrid/table_document.h"
#include "tools/lexigrid/table_generation.h"
#include "tools/lexigrid/table_library.h"

namespace lexigrid {
namespace {

// A frame without widgets: dialogs answered from lists, the remark a text.
class TFakeHost : public TTableDocumentHost {
 public:
  bool ChooseOpenFile(bool csv, const QString& folder, const QString& name, QString* path) override {
    openCalls.push_back({csv, folder, name});
    // An empty queue cancels as well. A queued "" is removed, so the next dialog gets the next
    // answer; on a cancel the caller's path stays untouched.
    if (openAnswers.empty() || openAnswers.front().isEmpty()) {
      if (!openAnswers.empty()) openAnswers.pop_front();
      return false;
    }
    *path = openAnswers.front();
    openAnswers.pop_front();
    return true;
  }
  bool ChooseSaveFile(const QString& folder, const QString& name, QString* path) override {
    saveCalls.push_back({false, folder, name});
    if (saveAnswers.empty() || saveAnswers.front().isEmpty()) {
      if (!saveAnswers.empty()) saveAnswers.pop_front();
      return false;
    }
    *path = saveAnswers.front();
    saveAnswers.pop_front();
    return true;
  }
  bool CreateTable() override {
    ++createCalls;
    if (!generate) return false;
    int32_t restored = 0;
    // Runs the real generation on the document's own objects, so the document pointer must be set
    // first; SetUp() does that. No defect map is passed.
    const int32_t code = GenerateTable(document->Source, document->Table, nullptr, nullptr, nullptr, &restored);
    if (code != 0) return false;
    // Reached after code 0 alone: a failed generation leaves the table's out-of-date mark as it
    // was.
    document->TableOutOfDate = false;
    return true;
  }
  bool AskCsvColumns(int32_t n, int32_t& a, int32_t& v, bool&) override {
    // The first column becomes the argument and the rest values, so 2 columns give 1 and 1; the
    // last parameter is left as it came.
    a = 1;
    v = n - 1;
    return true;
  }
  QString RemarkText() const override { return remark; }
  void SetRemarkText(const QString& text) override { remark = text; }
  void DocumentReplaced() override { ++replaced; }
  void TableStateChanged(int32_t status) override { states.push_back(status); }

  struct TCall {
    bool csv;
    QString folder;
    QString name;
  };
  TTableDocument* document = nullptr;
  std::deque<QString> openAnswers, saveAnswers;  // "" cancels
  std::vector<TCall> openCalls, saveCalls;
  QString remark;
  bool generate = true;
  int createCalls = 0;
  int replaced = 0;
  std::vector<int32_t> states;
};

class TableDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A default-constructed holder gives the Russian texts that the tests compare with.
    TInterfaceGroupHolder none;
    LoadFrameTexts(none);
    doc_.Source = &source_;
    doc_.Table = &table_;
    doc_.DefectMap = &map_;
    doc_.Host = &host_;
    host_.document = &doc_;
    // The presenter captures this, so TearDown() has to remove it before the fixture is destroyed.
    SetMessageBoxPresenter([this](const QString& text, const QString& caption, int32_t flags) {
      boxes_.push_back(text + " | " + caption + " | " + QString::number(flags));
      // With no answer queued a box returns 2, which the document takes as cancel. In QuerySave()
      // 6 saves and 7 goes on without saving.
      if (answers_.empty()) return 2;
      const int32_t answer = answers_.front();
      answers_.pop_front();
      return answer;
    });
  }
  void TearDown() override { SetMessageBoxPresenter(nullptr); }
  QString Path(const char* name) const { return dir_.path() + "/" + name; }
  void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed when the local object leaves scope, so the bytes are written out before a
    // test opens the path.
    file.write(bytes);
  }
  // A 2×2 source and its generated table.
  void Generated() {
    FillSource(source_, 1, 1, {{0, 1}, {1, 2}});
    int32_t restored = 0;
    ASSERT_EQ(GenerateTable(&source_, &table_, nullptr, nullptr, &map_, &restored), 0);
    // GenerateTable() is not given the document, so the document's flags are set by hand to match
    // the new table and map.
    doc_.TableOutOfDate = false;
    doc_.DefectMapValid = true;
  }

  QTemporaryDir dir_;
  TMultiTableSource source_;
  TMultiTable table_, map_;
  TTableDocument doc_;
  TFakeHost host_;
  std::deque<int32_t> answers_;
  std::vector<QString> boxes_;
};

TEST_F(TableDocumentTest, QuerySaveAsksOnlyAboutUnsavedChanges) {
  // True means that the pending operation must stop, false that it may go on.
  EXPECT_FALSE(doc_.QuerySave());
  EXPECT_TRUE(boxes_.empty());
  doc_.Modified = true;
  answers_ = {2};
  EXPECT_TRUE(doc_.QuerySave());
  EXPECT_EQ(boxes_.back(), QStringLiteral("Таблица изменена. Сохранить? | Предупреждение | 51"));
  // Declining lets the operation go on but saves nothing, so Modified stays set.
  answers_ = {7};
  EXPECT_FALSE(doc_.QuerySave());
  EXPECT_TRUE(doc_.Modified);
}

TEST_F(TableDocumentTest, YesAndACancelledSaveDialogKeepTheDocumentOpenAndUnsaved) {
  FillSource(source_, 1, 1, {{1, 2}});
  doc_.Modified = true;
  answers_ = {6};
  // FileName is empty, so the save needs the dialog, and that dialog is cancelled.
  host_.saveAnswers = {""};
  EXPECT_TRUE(doc_.QuerySave());  // the close, load or import is cancelled
  EXPECT_TRUE(doc_.Modified);
  EXPECT_EQ(host_.saveCalls.size(), 1u);
  EXPECT_EQ(boxes_.size(), 1u);  // no save error for a cancelled dialog
}

TEST_F(TableDocumentTest, YesWithAFailingSaveShowsTheSaveErrorAndCancels) {
  FillSource(source_, 1, 1, {{1, 2}});
  doc_.Modified = true;
  // A name with an extension is written without a dialog; the missing folder makes the write fail.
  doc_.FileName = Path("missing-folder/x.mit");
  answers_ = {6};
  EXPECT_TRUE(doc_.QuerySave());
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1], QStringLiteral("Ошибка записи таблицы | Предупреждение | 16"));
  EXPECT_EQ(doc_.LastPath, Path("missing-folder/x.mit"));
  EXPECT_TRUE(doc_.Modified);
}

TEST_F(TableDocumentTest, YesWithASuccessfulSaveLetsTheOperationGoOn) {
  FillSource(source_, 1, 1, {{1, 2}});
  doc_.Modified = true;
  answers_ = {6};
  host_.saveAnswers = {Path("a.mit")};
  EXPECT_FALSE(doc_.QuerySave());
  EXPECT_FALSE(doc_.Modified);
  EXPECT_EQ(doc_.FileName, Path("a.mit"));
  EXPECT_EQ(doc_.LastDir, dir_.path() + "/");
}

TEST_F(TableDocumentTest, ACancelledLoadQuestionOpensNoDialog) {
  doc_.Modified = true;
  answers_ = {2};
  // Load() returns true though nothing was loaded: a cancel is no failure.
  EXPECT_TRUE(doc_.Load());
  EXPECT_TRUE(host_.openCalls.empty());
}

TEST_F(TableDocumentTest, SaveAfterACsvImportGoesThroughSaveAsWithTheCsvName) {
  // The first line has no numbers and is taken as a header, which leaves 2 records.
  WriteFile(Path("data.csv"), "x,y\n0,0\n1,1\n");
  host_.openAnswers = {Path("data.csv")};
  ASSERT_TRUE(doc_.ImportCSV());
  EXPECT_TRUE(doc_.Modified);
  // The import keeps the path without its extension. Save() therefore opens the dialog instead of
  // writing straight to a file.
  EXPECT_EQ(doc_.FileName, Path("data"));
  EXPECT_EQ(source_.RecordCount(), 2);
  host_.saveAnswers = {Path("data.mit")};
  ASSERT_TRUE(doc_.Save());
  ASSERT_EQ(host_.saveCalls.size(), 1u);
  EXPECT_EQ(host_.saveCalls[0].name, "data");
  EXPECT_EQ(host_.saveCalls[0].folder, dir_.path() + "/");
  EXPECT_EQ(doc_.FileName, Path("data.mit"));
  // With an extension the next save writes the file directly.
  EXPECT_TRUE(doc_.Save());
  EXPECT_EQ(host_.saveCalls.size(), 1u);
}

TEST_F(TableDocumentTest, AnImportDropsTheTableMadeFromOtherRecords) {
  Generated();
  WriteFile(Path("other.csv"), "5,6\n7,8\n");
  host_.openAnswers = {Path("other.csv")};
  ASSERT_TRUE(doc_.ImportCSV());
  EXPECT_TRUE(doc_.TableOutOfDate);
  EXPECT_FALSE(doc_.DefectMapValid);
  EXPECT_FALSE(table_.HoldsData());
  host_.saveAnswers = {Path("other.mit")};
  ASSERT_TRUE(doc_.Save());
  TMultiTableSource source;
  TMultiTable table, map;
  ASSERT_TRUE(LoadTableLibrary(Path("other.mit"), &source, &table, &map, nullptr));
  EXPECT_FALSE(table.HoldsData());
  EXPECT_EQ(RecordCells(source, 1), (std::vector<double>{7, 8}));
}

TEST_F(TableDocumentTest, AFailedImportClearsTheRecordsAndAMissingFileLeavesThem) {
  FillSource(source_, 1, 1, {{1, 2}});
  // A missing file fails before the records are touched; one with a single number per line fails
  // and leaves them cleared.
  host_.openAnswers = {Path("none.csv")};
  EXPECT_FALSE(doc_.ImportCSV());
  EXPECT_EQ(doc_.LastPath, Path("none.csv"));
  EXPECT_EQ(source_.RecordCount(), 1);
  WriteFile(Path("one.csv"), "1\n2\n");
  host_.openAnswers = {Path("one.csv")};
  EXPECT_FALSE(doc_.ImportCSV());
  EXPECT_EQ(source_.RecordCount() + source_.ArgumentCount(), 0);
  EXPECT_EQ(boxes_.back(), QStringLiteral("В каждой строке CSV должно быть хотя бы два числа | CSV | 48"));
  // A cancelled import reports true, as a cancelled load does.
  host_.openAnswers = {""};
  EXPECT_TRUE(doc_.ImportCSV());
}

TEST_F(TableDocumentTest, AnOutOfDateTableIsNotSaved) {
  Generated();
  // SetModified(true) also puts the table out of date and reports status -1 to the host, so the
  // save below writes the records without table and map.
  doc_.SetModified(true);
  EXPECT_EQ(host_.states, std::vector<int32_t>{-1});
  doc_.FileName = Path("t.mit");
  ASSERT_TRUE(doc_.Save());
  TMultiTableSource source;
  TMultiTable table, map;
  ASSERT_TRUE(LoadTableLibrary(Path("t.mit"), &source, &table, &map, nullptr));
  EXPECT_FALSE(table.HoldsData());
  EXPECT_FALSE(map.HoldsData());
}

TEST_F(TableDocumentTest, TheGenerationWarningIsAskedFirst) {
  FillSource(source_, 1, 1, {{0, 1}, {1, 2}});
  doc_.GenerationWarning = true;
  doc_.TableOutOfDate = true;
  doc_.FileName = Path("g.mit");
  // 7 declines the generation: the save still succeeds, but CreateTable() is not called.
  answers_ = {7};
  ASSERT_TRUE(doc_.Save());
  EXPECT_EQ(host_.createCalls, 0);
  EXPECT_TRUE(boxes_[0].endsWith(" | 52"));
  doc_.TableOutOfDate = true;
  answers_ = {6};
  // CreateTable() clears TableOutOfDate, so this save includes the new table.
  ASSERT_TRUE(doc_.Save());
  EXPECT_EQ(host_.createCalls, 1);
  TMultiTableSource source;
  TMultiTable table;
  ASSERT_TRUE(LoadTableLibrary(Path("g.mit"), &source, &table, nullptr, nullptr));
  EXPECT_TRUE(table.HoldsData());
  // A generation that fails saves nothing.
  doc_.TableOutOfDate = true;
  host_.generate = false;
  answers_ = {6};
  EXPECT_FALSE(doc_.Save());
}

TEST_F(TableDocumentTest, LoadingRestoresTableStateAndRemark) {
  Generated();
  // Trailing blanks and empty lines are cut when the remark is saved; the line break between the
  // two texts stays.
  host_.remark = QStringLiteral("первая строка\nвторая  \n\n  \n");
  // With false the document does not take over the path as its FileName; the load with true below
  // does.
  ASSERT_TRUE(doc_.SaveToFile(Path("r.mit"), false));
  EXPECT_TRUE(doc_.FileName.isEmpty());
  TMultiTableSource source;
  TMultiTable table;
  std::string remark;
  ASSERT_TRUE(LoadTableLibrary(Path("r.mit"), &source, &table, nullptr, &remark));
  EXPECT_EQ(remark, QStringLiteral("первая строка\nвторая").toStdString());

  // Stale flags and a stale remark are planted, so the load must reset them for the checks to
  // pass.
  doc_.Modified = true;
  doc_.TableOutOfDate = true;
  host_.remark = "stale";
  ASSERT_TRUE(doc_.LoadFromFile(Path("r.mit"), true));
  EXPECT_FALSE(doc_.Modified);
  EXPECT_FALSE(doc_.TableOutOfDate);
  EXPECT_TRUE(doc_.DefectMapValid);
  EXPECT_TRUE(table_.HoldsData());
  EXPECT_EQ(host_.remark, QStringLiteral("первая строка\nвторая"));
  EXPECT_EQ(doc_.FileName, Path("r.mit"));
}

TEST_F(TableDocumentTest, AnEmptyRemarkWritesNoRemarkItem) {
  FillSource(source_, 1, 1, {{1, 2}});
  host_.remark = " \n";
  ASSERT_TRUE(doc_.SaveToFile(Path("e.mit"), true));
  TFileLibrary library;
  ASSERT_TRUE(OpenTableLibrary(&library, Path("e.mit")));
  // The preset x shows that reading a file without a remark assigns an empty string.
  std::string remark = "x";
  ASSERT_TRUE(ReadTableLibrary(&library, nullptr, nullptr, nullptr, &remark));
  EXPECT_EQ(remark, "");
  QFile file(Path("e.mit"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains(QByteArray(" \n")));
}

TEST_F(TableDocumentTest, AFailedLoadEmptiesEverything) {
  Generated();
  host_.remark = "old";
  WriteFile(Path("bad.mit"), "not a table file");
  // Even with true the failed path goes to LastPath and not to FileName, so a later save does not
  // aim at that file.
  EXPECT_FALSE(doc_.LoadFromFile(Path("bad.mit"), true));
  EXPECT_EQ(doc_.LastPath, Path("bad.mit"));
  EXPECT_EQ(source_.RecordCount() + source_.ArgumentCount() + source_.ValueCount(), 0);
  EXPECT_FALSE(table_.HoldsData());
  EXPECT_FALSE(map_.HoldsData());
  EXPECT_EQ(host_.remark, "");
  EXPECT_TRUE(doc_.FileName.isEmpty());
  EXPECT_GE(host_.replaced, 1);
}

TEST_F(TableDocumentTest, FileDialogsStartInTheTablesTheLastOrTheDocumentsFolder) {
  // Order of choice: the folder of FileName, then LastDir if it exists, then DialogStartFolder().
  EXPECT_EQ(doc_.InitialFolder(), DialogStartFolder(QString(), QString()));
  EXPECT_NE(doc_.InitialFolder(), QCoreApplication::applicationDirPath());
  const QString last = Path("last/");
  ASSERT_TRUE(QDir().mkpath(last));
  doc_.LastDir = last;
  EXPECT_EQ(doc_.InitialFolder(), last);
  // A folder that is gone is passed over.
  doc_.LastDir = Path("gone/");
  EXPECT_EQ(doc_.InitialFolder(), DialogStartFolder(QString(), QString()));
  doc_.LastDir = last;
  doc_.FileName = Path("a.mit");
  EXPECT_EQ(doc_.InitialFolder(), dir_.path() + "/");
  // A bare name is in the folder the program was started in.
  doc_.FileName = "b.mit";
  EXPECT_EQ(doc_.InitialFolder(), QDir::currentPath() + "/");
}

TEST(TableInfo, DescribesTheTableAndEveryResult) {
  TInterfaceGroupHolder none;
  // This test runs without the fixture, so it loads the texts itself.
  LoadFrameTexts(none);
  TMultiTableSource source;
  FillSource(source, 3, 1, {{0, 0, 0, 1}});
  TMultiTable table;
  table.SetDimCount(3);
  table.SetValueCount(1);
  table.SetAxisSize(0, 5);
  table.SetAxisSize(1, 4);
  table.SetAxisSize(2, 2);
  ASSERT_TRUE(table.AllocateValues());
  table.RestoredCount = 7;
  table.RestoreMethod = 0;
  QString l1, l2;
  ASSERT_TRUE(TableInfoLines(&source, &table, false, 0, 0, &l1, &l2));
  EXPECT_EQ(l1, QStringLiteral("Интерполяционная таблица создана: 5x4x2"));
  EXPECT_EQ(l2, QStringLiteral("Восстановлено отсчетов: 7 (взвешивание всех отсчетов)"));
  // With nothing restored the method is left out of the line, although RestoreMethod is still 0.
  table.RestoredCount = 0;
  TableInfoLines(&source, &table, false, 0, 0, &l1, &l2);
  EXPECT_EQ(l2, QStringLiteral("Восстановлено отсчетов: 0"));
  const struct {
    int32_t status;
    const char* line2;
  } cases[] = {{-1, "Исходные данные изменились"},
               {1, "В таблице есть пустые аргументы или значения"},
               {2, "В таблице есть записи с одинаковыми аргументами"},
               {4, "Ошибка работы с интерполяционной таблицей #3"},
               {5, "Ошибка восстановления недостающих отсчетов"},
               {6, "Внутренняя ошибка поиска в интерполяционной таблице"},
               {7, "Создание таблицы прервано пользователем"}};
  for (const auto& c : cases) {
    // The error number 3 appears in the text for status 4 alone.
    ASSERT_TRUE(TableInfoLines(&source, &table, true, c.status, 3, &l1, &l2));
    EXPECT_EQ(l1, QStringLiteral("Интерполяционная таблица не создана"));
    EXPECT_EQ(l2, QString::fromUtf8(c.line2)) << c.status;
  }
  // Status 8 has no text, and the call returns false.
  EXPECT_FALSE(TableInfoLines(&source, &table, true, 8, 0, &l1, &l2));
  TMultiTableSource empty;
  // An empty source gives two empty lines and still returns true, even with a table present.
  ASSERT_TRUE(TableInfoLines(&empty, &table, false, 0, 0, &l1, &l2));
  EXPECT_EQ(l1 + l2, "");
}

TEST(CellEditing, KeepsChangesBelowTheShownDecimalsAndStoresNonNumbersAsZero) {
  // Infinity marks an empty cell, and the marker is passed beside the value to both functions.
  const double empty = kEmptyCell;
  double stored = 0.0;
  EXPECT_EQ(CellText(1234.5678, empty, 2), "1234.57");
  EXPECT_EQ(CellText(empty, empty, 2), "");
  // 1234.571 rounds to the 1234.57 already shown, so the call returns false and the finer digits
  // of the stored 1234.5678 survive.
  EXPECT_FALSE(EditedCellValue(1234.5678, empty, "1234.571", 2, u'.', &stored));
  ASSERT_TRUE(EditedCellValue(1234.5678, empty, " 1234.58 ", 2, u'.', &stored));
  EXPECT_DOUBLE_EQ(stored, 1234.58);
  // Blank input stores the empty marker, and over an already empty cell it counts as no change.
  ASSERT_TRUE(EditedCellValue(5, empty, "  ", 1, u'.', &stored));
  EXPECT_EQ(stored, empty);
  EXPECT_FALSE(EditedCellValue(empty, empty, "", 1, u'.', &stored));
  // No input is refused: letters without digits store 0, and over a 0
  // they change nothing.
  ASSERT_TRUE(EditedCellValue(5, empty, "abc", 1, u'.', &stored));
  EXPECT_EQ(stored, 0.0);
  EXPECT_FALSE(EditedCellValue(0, empty, "abc", 1, u'.', &stored));
  // The decimal separator is a parameter: with a comma given, 2,5 is read as 2.5.
  ASSERT_TRUE(EditedCellValue(5, empty, "2,5", 1, u',', &stored));
  EXPECT_DOUBLE_EQ(stored, 2.5);
}

}  // namespace
}  // namespace lexigrid
