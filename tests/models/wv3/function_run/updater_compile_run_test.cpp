// The updater of autocompiled model files run as the program runs it, as
// the tool module "UpdateACModelsFolder" of the real library, with the
// program's shipped compile tool checking every new text with the
// system's C++ compiler: a file changes, in one step, only to a text that
// compiles; otherwise the old text stays and the summary names the file,
// without a compiler box of its own.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include "interface_texts/message_boxes.h"
#include "foundation/installed_slot.h"
#include "service_api/std_dialog_requests.h"
#include "service_api/tool_modules.h"
#include "function_run_support.h"
#include "tests/models/wv3/crlf_text_lines.h"
#include "tests/service_api/fake_std_dialogs.h"

namespace {

using namespace wv3test;

void Write(const QString& path, const QStringList& lines) { wv3test::WriteCrLfLines(path, lines); }

QStringList Read(const QString& path) { return wv3test::ReadCrLfLines(path); }

struct TShownBox {
  QString Text;
  int Flags;
};
std::vector<TShownBox> Boxes;
// "No" to the question about sub-folders; OK to everything else.
int AnswerBox(const QString& text, const QString&, int flags) {
  Boxes.push_back({text, flags});
  return (flags & 0xF) == 3 ? 7 : 1;
}

// A generated model (the second kind) of the given version.
QStringList Generated(const char* code, int version) {
  return {QStringLiteral("#include \"ZpxWv3Mk2/Wv3Mk2SimpleCalc.cpp\""),
          QStringLiteral("#define Wv3_MODELVERSION %1").arg(version),
          QString::fromUtf8(code),
          QStringLiteral("#if 0"),
          QStringLiteral("$HIDDEN"),
          QStringLiteral("{W"),
          QStringLiteral("FN0"),
          QStringLiteral("}"),
          QStringLiteral("$END"),
          QStringLiteral("#endif")};
}

// A marked model (the first kind): the text between the markers is the
// block's own.
QStringList Marked(const char* templateCode, const char* ownCode, int version) {
  return {QStringLiteral("#include \"ZpxWv3/Wv3DovIraLimits.cpp\""),
          QStringLiteral("#define Wv3_MODELVERSION %1").arg(version),
          QString::fromUtf8(templateCode),
          QStringLiteral("// Wv3_DOVIRALIM_INPUT_BEGIN_MARKER"),
          QString::fromUtf8(ownCode),
          QStringLiteral("// Wv3_DOVIRALIM_INPUT_END_MARKER"),
          QStringLiteral("int main() { return kLimit; }")};
}

class UpdaterWithCompileTool : public FunctionRunTest {
 protected:
  void SetUp() override {
    FunctionRunTest::SetUp();
    // The program's include folder of this test: the templates of the
    // model kinds and the sources the models include.
    include_ = temp_.path() + QStringLiteral("/include/");
    const QString& include = include_;
    ProgramFolders.Include.SetUnicode(include);
    ASSERT_TRUE(QDir().mkpath(include + QStringLiteral("ZpxWv3Mk2")));
    ASSERT_TRUE(QDir().mkpath(include + QStringLiteral("ZpxWv3")));
    Write(include + QStringLiteral("ZpxWv3Mk2/Wv3Mk2SimpleCalc.cpp"),
          {QStringLiteral("static const int kCalc = 1;")});
    Write(include + QStringLiteral("ZpxWv3/Wv3DovIraLimits.cpp"),
          {QStringLiteral("static const int kBase = 2;")});
    models_ = temp_.path() + QStringLiteral("/models");
    ASSERT_TRUE(QDir().mkpath(models_));
    folder_.chosenPath = models_;
    folderInstalled_.emplace(InstallStdDialogHooks, &folder_);
    Boxes.clear();
    SetMessageBoxPresenter(&AnswerBox);
  }
  void TearDown() override {
    folderInstalled_.reset();
    FunctionRunTest::TearDown();
  }
  QString Model(const char* name) const { return models_ + u'/' + QString::fromUtf8(name); }
  // The tool's command as the service menu runs it.
  void RunFolderUpdate() {
    TToolModuleDescription tool;
    tool.Function.Pair64.File.SetUtf8(kWv3Library);
    tool.Function.Pair64.Func.SetUtf8("UpdateACModelsFolder");
    tool.Title = "Обновление моделей";
    ASSERT_TRUE(RunToolModuleCommand(tool));
  }
  QString AllBoxes() const {
    QString all;
    for (const TShownBox& b : Boxes) all += b.Text + QStringLiteral("\n---\n");
    return all;
  }

  // The folder the user picks.
  TFakeStdDialogs folder_{TFakeStdDialogs::kNotInstalled};
  QString include_, models_;
  std::optional<TInstallScope<TStdDialogHooks*>> folderInstalled_;
};

TEST_F(UpdaterWithCompileTool, AFileChangesOnlyToANewTextThatCompiles) {
  struct Case {
    const char* Name;
    int Kind;
    QStringList TemplateText, File;
    bool Compiles;
    QString NewLine;  // a line of the new text when it compiles
  } const cases[] = {
      {"generated, compiles", 2, Generated("static const double kValue = 4 + kCalc;", 4),
       Generated("static const double kValue = 3;", 3), true,
       QStringLiteral("static const double kValue = 4 + kCalc;")},
      {"generated, does not compile", 2, Generated("static const double kValue = 4 + kMissing;", 4),
       Generated("static const double kValue = 3;", 3), false, {}},
      {"marked, compiles", 1, Marked("static const int kLimit = kBase;", "// template input", 4),
       Marked("// old code", "static const int kOwn = kBase + 1;", 3), true,
       QStringLiteral("static const int kOwn = kBase + 1;")},
      {"marked, the block's own text does not compile with the new template", 1,
       Marked("static const int kLimit = kBase;", "// template input", 4),
       Marked("// old code", "static const int kOwn = kOld;", 3), false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const QString& name : QDir(models_).entryList(QDir::Files)) QFile::remove(models_ + u'/' + name);
    const QString templatePath =
        include_ + (c.Kind == 2 ? QStringLiteral("ZpxWv3Mk2/QelWv3Mk2SimpleCalc.mdl")
                                 : QStringLiteral("ZpxWv3/QelWv3_doviralimits.mdl"));
    Write(templatePath, c.TemplateText);
    Write(Model("m.mdl"), c.File);
    Boxes.clear();

    RunFolderUpdate();

    const QStringList now = Read(Model("m.mdl"));
    EXPECT_FALSE(QFileInfo::exists(Model("m.new.mdl")));
    const QString shown = AllBoxes();
    // The compile tool keeps its messages back: the updater reports.
    EXPECT_FALSE(shown.contains(QStringLiteral("Ошибки компиляции"))) << shown.toStdString();
    if (c.Compiles) {
      EXPECT_TRUE(now.contains(c.NewLine)) << now.join(u'\n').toStdString() << "\n" << shown.toStdString();
      EXPECT_TRUE(now.contains(QStringLiteral("#define Wv3_MODELVERSION 4")));
      EXPECT_TRUE(shown.contains(QStringLiteral("Обновлены следующие модели:\n  m.mdl")))
          << shown.toStdString();
      // A marked file keeps its old text beside it; a generated one does not.
      EXPECT_EQ(QFileInfo::exists(Model("m.bak")), c.Kind == 1);
    } else {
      EXPECT_EQ(now, c.File);
      EXPECT_TRUE(shown.contains(Model("m.mdl") + QStringLiteral(" - новый текст модели не компилируется")))
          << shown.toStdString();
      EXPECT_FALSE(shown.contains(QStringLiteral("Обновлены следующие модели")));
    }
    QFile::remove(templatePath);
  }
}

}  // namespace
