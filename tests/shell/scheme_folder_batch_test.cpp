// Batch runs over a folder of scheme files: only the schemes an action
// reached are saved, a scheme that fails stays as it was while the others
// run, and a cancel is seen before the next scheme.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include "scheme/block.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme_services/selection_criteria.h"
#include "scheme_services/selection_criteria_text.h"
#include "service_api/service_handles.h"
#include "shell/ui/program_hosts_ui.h"
#include "shell/scheme_folder_batch.h"
#include "tests/common/non_regular_files.h"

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

// What a folder batch writes on its two streams.
struct TFolderBatchRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

std::string StreamText(std::FILE* stream) {
  std::string text;
  std::rewind(stream);
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, stream)) > 0) text.append(buffer, got);
  std::fclose(stream);
  return text;
}

TFolderBatchRun RunFolderBatch(const QString& optionsFile, const QString& folder) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  TFolderBatchRun run;
  run.ExitCode = RunSchemeFolderBatch(optionsFile, folder, out, err);
  run.Out = StreamText(out);
  run.Err = StreamText(err);
  return run;
}

// An option file that is a named pipe, a device, a socket, a folder, missing
// or unreadable: the batch ends at once and names the file and the reason.
TEST_F(SchemeFolderBatchTest, AnOptionFileThatCannotBeReadEndsTheBatchWithItsReason) {
  const QString a = Scheme("a.txt", {"Pump"});
  const QByteArray before = Bytes(a);
  special_files::TSpecialEntries entries(dir_.path(), "no options\r\n");
  for (const special_files::TEntryCase& c : entries.Cases()) {
    SCOPED_TRACE(c.Kind);
    if (special_files::Skipped(c)) continue;
    const TFolderBatchRun run = RunFolderBatch(c.Path, Folder());
    EXPECT_EQ(run.ExitCode, kFolderBatchNoOptions);
    EXPECT_NE(run.Err.find("ZPX: the batch options " + c.Path.toStdString() + " could not be read\n  " +
                           c.Path.toStdString() + ": "),
              std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find(c.Regular ? "нет подписи EXPBATCH" : c.Words), std::string::npos) << run.Err;
  }
  EXPECT_EQ(Bytes(a), before);
}

// A select action without its criteria file would select nothing and still
// clear the selection in every scheme: the batch refuses to start.
TEST_F(SchemeFolderBatchTest, AnActionWithoutItsFileRefusesTheBatch) {
  const QString a = Scheme("a.txt", {"Pump"});
  const QByteArray before = Bytes(a);
  const QString set = dir_.filePath(QStringLiteral("run.set"));
  special_files::TSpecialEntries::WriteFile(
      set, "EXPBATCH\r\nactions\r\nbegin\r\nsel \"\"\r\ndelete\r\nend\r\n");
  const TFolderBatchRun run = RunFolderBatch(set, Folder());
  EXPECT_EQ(run.ExitCode, kFolderBatchNoOptions);
  EXPECT_NE(run.Err.find("ZPX: the batch options " + set.toStdString() +
                         " cannot run\n  Действие 1 «Выбрать»: не указан файл критерия\n"),
            std::string::npos)
      << run.Err;
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(Bytes(a), before);
}

// The criteria file an option file names is a named pipe (whose open once
// waited for ever), a device, a socket, a folder, missing or unreadable:
// every scheme fails with the file's name and the reason, and stays as it
// was.
TEST_F(SchemeFolderBatchTest, ACriteriaFileThatCannotBeReadFailsEachSchemeWithItsReason) {
  const QString a = Scheme("a.txt", {"Pump"});
  const QByteArray before = Bytes(a);
  special_files::TSpecialEntries entries(dir_.path(), "no criteria\r\n");
  const QString set = dir_.filePath(QStringLiteral("run.set"));
  for (const special_files::TEntryCase& c : entries.Cases()) {
    SCOPED_TRACE(c.Kind);
    if (special_files::Skipped(c)) continue;
    TBatchOptions options;
    options.SetChecked("RB_InAllSystems", true);
    options.Actions = {{baSelect, c.Path}, {baDelete, QString()}};
    ASSERT_EQ(SaveBatchOptionsFile(set, options), TBatchOptionsResult::Ok);
    const TFolderBatchRun run = RunFolderBatch(set, Folder());
    EXPECT_EQ(run.ExitCode, kFolderBatchErrors);
    EXPECT_NE(run.Out.find("ZPX: batch: a.txt: failed"), std::string::npos) << run.Out;
    const std::string name = c.Path.toStdString();
    EXPECT_NE(run.Err.find("  a.txt: not saved\n  a.txt: Ошибка загрузки: " + name + "\n  a.txt: " + name +
                           ": "),
              std::string::npos)
        << run.Err;
    EXPECT_NE(run.Err.find(c.Regular ? "нет подписи EXPGROUPSEL" : c.Words), std::string::npos) << run.Err;
    EXPECT_EQ(Bytes(a), before);
  }
}

#if defined(ZPX_TEST_MODELS_DIR)

// A scheme whose block "Pump" asks the program for the open scheme when the
// batch deletes it, with further lines inside the root's content.
QByteArray RootProbeScheme(const char* more) {
  return QByteArray(
             "\xEF\xBB\xBF" "EXPSYSUT8\r\nsystem name \"root\"\r\n begin\r\n"
             "  layers\r\n   begin\r\n    layer id 1 name \"L\"\r\n"
             "    config name \"Main\" current layers =1 end\r\n   end\r\n"
             "  content\r\n   begin\r\n    dllblock name \"Pump\" id 1\r\n     begin\r\n"
             "      pos 60 100\r\n      layer id 1\r\n      vars\r\n       begin\r\n"
             "        signal name \"Start\" in menu run default 0\r\n"
             "        signal name \"Ready\" out menu default 0\r\n       end\r\n"
             "      dll file64 \"" ZPX_TEST_MODELS_DIR "/RootProbe.dll\" func64 \"RootProbe\"\r\n"
             "     end\r\n") +
         more + "   end\r\n end\r\n";
}

// The models of a scheme in the batch know it as the open one while the
// actions run; afterwards the program knows the root it knew before, whether
// the scheme was saved or failed on the way.
TEST_F(SchemeFolderBatchTest, ModelsSeeTheSchemeBeingProcessedAsTheRoot) {
  struct TCase {
    const char* Name;
    bool OnlyOpenSystems;
    const char* More;
    int32_t AtDelete;
    bool Saved;
  } const cases[] = {
      {"saved", false, "", 1, true},
      {"outside the scope", true, "", -1, false},
      {"a model that cannot be attached", false,
       "    dllblock name \"Lost\" id 2\r\n     begin\r\n      pos 160 100\r\n      layer id 1\r\n"
       "      dll file64 \"" ZPX_TEST_MODELS_DIR "/NoSuchModel.dll\" func64 \"Lost\"\r\n     end\r\n",
       -1, false},
  };
  // A scheme of the program's own, which the batch's must not hide for good.
  TMacroBlock other(nullptr, "other", false);
  new TInputBlock(&other, "Elsewhere");
  // Held by the test, so what the probe saw outlives each scheme, whose end
  // gives its libraries back.
  void* library = dlopen(ZPX_TEST_MODELS_DIR "/RootProbe.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  auto atDelete = reinterpret_cast<int32_t (*)()>(dlsym(library, "RootProbeAtDelete"));
  auto forget = reinterpret_cast<void (*)()>(dlsym(library, "RootProbeForget"));
  ASSERT_TRUE(atDelete && forget);
  TMacroBlock* const before = ServiceRootSystem();
  SetServiceRootSystem(&other);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString path = Folder() + QStringLiteral("/probe.txt");
    {
      QFile file(path);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(RootProbeScheme(c.More));
    }
    TBatchOptions options = options_;
    if (c.OnlyOpenSystems) options.SetChecked("RB_InOpenSystems", true);
    TSchemeFolderBatch batch(options);
    const TSchemeFolderBatchResult result = batch.Run(Folder());
    EXPECT_EQ(atDelete(), c.AtDelete);
    forget();
    EXPECT_EQ(result.Saved.size(), c.Saved ? 1 : 0) << result.Errors.join(u'\n').toStdString();
    EXPECT_EQ(result.Failed.size(), c.Saved ? 0 : 1);
    EXPECT_EQ(ServiceRootSystem(), &other);
  }
  dlclose(library);
  SetServiceRootSystem(before);
}

#endif

}  // namespace
