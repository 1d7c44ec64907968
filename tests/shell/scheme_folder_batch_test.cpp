// Batch runs over a folder of scheme files: only the schemes an action
// reached are saved, a scheme that fails stays as it was while the others
// run, and a cancel is seen before the next scheme.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "scheme/block.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme_services/selection_criteria.h"
#include "scheme_services/selection_criteria_text.h"
#include "shell/ui/program_hosts_ui.h"
#include "shell/scheme_folder_batch.h"

namespace {

class SchemeFolderBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallProgramHosts();
    ASSERT_TRUE(dir_.isValid());
    QDir(dir_.path()).mkdir(QStringLiteral("schemes"));
    TSelectionCriteria criteria;
    criteria.SetChecked("RBSelect", true);
    criteria.SetChecked("CBBlocks", true);
    criteria.SetChecked("CBBlockMask", true);
    criteria.SetText("EBlockMask", QStringLiteral("Pump"));
    ASSERT_EQ(SaveCriteriaFile(dir_.filePath(QStringLiteral("pump.sel")), criteria), TCriteriaFileResult::Ok);
    options_.SetChecked("RB_InAllSystems", true);
    options_.Actions = {{baSelect, dir_.filePath(QStringLiteral("pump.sel"))}, {baDelete, QString()}};
  }
  // A scheme of input blocks with these names.
  QString Scheme(const char* file, std::initializer_list<const char*> blocks) {
    TMacroBlock root(nullptr, "root", false);
    for (const char* name : blocks) new TInputBlock(&root, name);
    const QString path = Folder() + QLatin1Char('/') + QString::fromUtf8(file);
    EXPECT_TRUE(SaveSchemeText(true, &root, 0, nullptr, path, nullptr, false, false));
    return path;
  }
  QString Folder() const { return dir_.filePath(QStringLiteral("schemes")); }
  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir dir_;
  TBatchOptions options_;
};

TEST_F(SchemeFolderBatchTest, AFailingSchemeStaysAsItWasAndTheOthersRun) {
  const QString a = Scheme("a.txt", {"Pump", "Valve"});
  const QString b = Folder() + QStringLiteral("/b.txt");
  {
    QFile broken(b);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("EXPSYSUT8\r\nbroken\r\n");
  }
  const QString c = Scheme("c.txt", {"Valve", "Pump"});
  const QString d = Scheme("d.txt", {"Valve"});
  const QByteArray brokenBytes = Bytes(b), untouched = Bytes(d);
  TSchemeFolderBatch batch(options_);
  const TSchemeFolderBatchResult result = batch.Run(Folder());
  EXPECT_EQ(result.Processed, (QStringList{a, b, c, d}));
  EXPECT_EQ(result.Saved, (QStringList{a, c}));
  EXPECT_EQ(result.Failed, QStringList{b});
  ASSERT_FALSE(result.Errors.isEmpty());
  EXPECT_TRUE(result.Errors.first().startsWith(QStringLiteral("b.txt: "))) << result.Errors.first().toStdString();
  EXPECT_FALSE(Bytes(a).contains("\"Pump\""));
  EXPECT_TRUE(Bytes(a).contains("\"Valve\""));
  EXPECT_FALSE(Bytes(c).contains("\"Pump\""));
  EXPECT_EQ(Bytes(b), brokenBytes);
  EXPECT_EQ(Bytes(d), untouched) << "no action reached it";
  EXPECT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 4) << "no temporary file is left";
}

TEST_F(SchemeFolderBatchTest, ACancelIsSeenBeforeTheNextScheme) {
  const QString a = Scheme("a.txt", {"Pump"});
  const QString b = Scheme("b.txt", {"Pump"});
  const QByteArray before = Bytes(b);
  TSchemeFolderBatch batch(options_);
  int asked = 0;
  batch.CancelRequested = [&asked] { return ++asked > 1; };
  const TSchemeFolderBatchResult result = batch.Run(Folder());
  EXPECT_TRUE(result.Cancelled);
  EXPECT_EQ(result.Processed, QStringList{a});
  EXPECT_EQ(result.Saved, QStringList{a}) << result.Errors.join(u'\n').toStdString();
  EXPECT_EQ(Bytes(b), before);
}

TEST_F(SchemeFolderBatchTest, ASchemeOutsideTheScopeIsAnError) {
  const QString a = Scheme("a.txt", {"Pump"});
  options_.SetChecked("RB_InOpenSystems", true);  // no window is open
  TSchemeFolderBatch batch(options_);
  const TSchemeFolderBatchResult result = batch.Run(Folder());
  EXPECT_EQ(result.Failed, QStringList{a});
  EXPECT_TRUE(result.Saved.isEmpty());
}

}  // namespace
