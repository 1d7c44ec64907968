// The tool runs of the model updater against the program: switching the
// loaded scheme's autocompiled models to the search function, and updating
// every model file of a folder the user picks.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "fake_host.h"
#include "foundation/utf_codec.h"
#include "helpers/helper_fakes.h"
#include "service_table.h"
#include "tools/update_ac_models.h"
#include "tests/models/wv3/crlf_text_lines.h"

namespace {

void Write(const QString& path, const QStringList& lines) { wv3test::WriteCrLfLines(path, lines); }

QStringList Read(const QString& path) { return wv3test::ReadCrLfLines(path); }

// Looks at the owner's write bit alone, the same bit the tests set and clear with setPermissions.
bool ReadOnly(const QString& path) { return !(QFileInfo(path).permissions() & QFile::WriteOwner); }

// What the program was asked besides message boxes.
struct TRunProgram {
  // These are static because the fakes are installed as plain functions and have no object to keep
  // state in. They outlive a test, so a new field here also needs its reset in SetUp.
  static inline QString Folder, Chosen;
  static inline std::vector<std::pair<int32_t, std::string>> Commands;
  static inline std::vector<std::string> Infos;
  static inline int CompileAll = 0;
  static inline int32_t EditMode = 1;
  // The folder run below uses 6 for yes, 7 for no and 2 for cancel. One value serves all boxes of
  // a run, so a test cannot answer two boxes differently.
  static inline int32_t Answer = 6;  // of every message box

  // Records the box in the current fake host, where BoxTexts and the tests look for it, and
  // answers at once without showing anything.
  static int32_t MessageBox(const ZPX_WCHAR* text, const ZPX_WCHAR* caption, int32_t flags) {
    wv3test::TFakeHost::Current()->Boxes.push_back(
        {wv3test::Utf8Of(text), wv3test::Utf8Of(caption), flags});
    return Answer;
  }

  // A made-up handle that is merely not null; it points at no object and must not be read through.
  static void* Root(ZPX_BLOCKDESCRIPTION*) { return reinterpret_cast<void*>(0x10); }
  static int32_t InEditMode() { return EditMode; }
  // Notes the code and the first text only. Nothing is really reloaded, so the scheme file stays
  // as the updater left it.
  static void Execute(int32_t code, int32_t, const ZPX_WCHAR* text, const ZPX_WCHAR*) {
    Commands.emplace_back(code, wv3test::Utf8Of(text));
  }
  // Copies the text with its closing zero into memory from the service table's allocator. The size
  // is in bytes, two per UTF-16 unit: "ab" needs (2 + 1) * 2 = 6.
  static ZPX_WCHAR* Allocated(const QString& text) {
    auto* out = static_cast<ZPX_WCHAR*>(wv3::Svc.zpxAllocate(static_cast<int32_t>(text.size() + 1) * 2));
    std::copy(text.utf16(), text.utf16() + text.size() + 1, out);
    return out;
  }
  // With no folder chosen the answer is null; otherwise it is a fresh copy of the chosen path.
  static ZPX_WCHAR* DirDialog(const ZPX_WCHAR*, const ZPX_WCHAR*, int32_t) {
    return Chosen.isEmpty() ? nullptr : Allocated(Chosen);
  }
  // Both macros become the test's folder, backslashes become slashes, and a path that is still
  // relative is taken from that folder. So "$DLL$\Common.dll" turns into Common.dll directly
  // inside the temporary folder.
  static ZPX_WCHAR* FullPath(const ZPX_WCHAR* path, const ZPX_WCHAR*, int32_t*) {
    QString text = UStrFromChars(path);
    text.replace(QStringLiteral("$DLL$"), Folder)
        .replace(QStringLiteral("$ZPXINCLUDE$"), Folder)
        .replace(u'\\', u'/');
    if (QDir::isRelativePath(text)) text = QDir(Folder).filePath(text);
    return Allocated(text);
  }
  static void Info(const ZPX_WCHAR* text, const ZPX_WCHAR*) { Infos.push_back(wv3test::Utf8Of(text)); }
  static int32_t CompileAllModels(int32_t) {
    ++CompileAll;
    return 1;
  }
};

class UpdaterRuns : public ::testing::Test {
 protected:
  // The static answers and records are reset first, since an earlier test may have changed them.
  // The fakes are all installed before Attach, and the boxes are emptied last so that each test
  // counts only its own.
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    TRunProgram::Folder = Dir.path();
    TRunProgram::Chosen.clear();
    TRunProgram::Commands.clear();
    TRunProgram::Infos.clear();
    TRunProgram::CompileAll = 0;
    TRunProgram::EditMode = 1;
    TRunProgram::Answer = 6;
    wv3test::InstallHelperFakes(Host, &Program);
    Host.Install("zpxMessageBoxW", &TRunProgram::MessageBox);
    Host.Install("zpxGetRootSystem", &TRunProgram::Root);
    Host.Install("zpxSystemInEditMode", &TRunProgram::InEditMode);
    Host.Install("zpxExecuteCommandW", &TRunProgram::Execute);
    Host.Install("zpxCallDirDialogW", &TRunProgram::DirDialog);
    Host.Install("zpxGetFullFilePathW", &TRunProgram::FullPath);
    Host.Install("zpxInfoMessageW", &TRunProgram::Info);
    Host.Install("zpxcompCompileAll", &TRunProgram::CompileAllModels);
    Host.Attach();
    Host.Boxes.clear();
  }
  // Reaches only files directly in the folder, not those in sub-folders. A test that locks a file
  // deeper down has to unlock it itself, as the folder run does.
  void TearDown() override {
    // Leave the folder removable.
    for (const QString& name : QDir(Dir.path()).entryList(QDir::Files))
      QFile::setPermissions(Dir.filePath(name), QFile::ReadOwner | QFile::WriteOwner);
  }
  QString Path(const char* name) const { return Dir.filePath(QString::fromUtf8(name)); }
  // Drops captions and flags, so the tests compare only the wording and the order of the boxes.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> out;
    for (const auto& b : Host.Boxes) out.push_back(b.Text);
    return out;
  }

  wv3test::TFakeHost Host;
  wv3test::TFakeHelperProgram Program;
  QTemporaryDir Dir;
};

// Only the "model autocomp" line may be switched. The plain model line names the same library and
// function, and so catches a replacement that reaches too far. The first line is what makes the
// file a text scheme; one case below changes it to be refused.
const QStringList kSwitchable = {
    QStringLiteral("EXPSYSTXT 1"),
    QStringLiteral("model autocomp \"$DLL$\\Common.dll\" func \"Build\""),
    QStringLiteral("model \"$DLL$\\Common.dll\" func \"Build\""),
};

TEST_F(UpdaterRuns, TheSwitchRewritesTheSchemeAndReloadsIt) {
  const QStringList switched = {kSwitchable[0],
                                QStringLiteral("model autocomp \"$DLL$\\Common.dll\" func \"SearchComp\""),
                                kSwitchable[2]};
  // Backup and Reload are separate because they differ in one case: with nothing to switch, no
  // ".bak" is written, yet the scheme is still loaded again.
  struct Case {
    const char* Name;
    QStringList Scheme;
    bool Unsaved, ReadOnly;
    std::string Box;
    QStringList After;  // the scheme file afterwards
    bool Backup, Reload;
  } const cases[] = {
      {"one line to switch", kSwitchable, false, false, "Выполнено замен: 1", switched, true, true},
      {"a read-only scheme stays read-only", kSwitchable, false, true, "Выполнено замен: 1", switched,
       true, true},
      {"nothing to switch still reloads", switched, false, false, "Выполнено замен: 0", switched, false,
       true},
      {"unsaved changes", kSwitchable, true, false,
       "В схеме есть несохраненные изменения, переключение модуля автокомпиляции невозможно",
       kSwitchable, false, false},
      {"not a text scheme", {QStringLiteral("SCHEME"), kSwitchable[1]}, false, false,
       "Ошибка: файл схемы имеет неверный формат", {QStringLiteral("SCHEME"), kSwitchable[1]}, false,
       false},
  };
  for (const Case& c : cases) {
    const QString scheme = Path("scheme.zpx");
    // The case before may have left the scheme read-only, so it is made writable before it is
    // removed and written anew. The old ".bak" goes too, or it would pass for this case's backup.
    QFile::setPermissions(scheme, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(scheme);
    QFile::remove(Path("scheme.bak"));
    Write(scheme, c.Scheme);
    if (c.ReadOnly) QFile::setPermissions(scheme, QFile::ReadOwner);
    // The updater takes the scheme's path from entry 9 of the system paths, and a nonzero entry 3
    // of the system integers tells it of unsaved changes.
    Host.SystemPaths[9] = scheme;
    Host.SystemInts[3] = c.Unsaved ? 1 : 0;
    Host.Boxes.clear();
    TRunProgram::Commands.clear();

    wv3::SwitchACModelsToSearchWorker();

    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.Box}) << c.Name;
    EXPECT_EQ(Read(scheme), c.After) << c.Name;
    EXPECT_EQ(ReadOnly(scheme), c.ReadOnly) << c.Name;
    EXPECT_EQ(QFileInfo::exists(Path("scheme.bak")), c.Backup) << c.Name;
    // The backup must hold the text from before the switch, not the rewritten one.
    if (c.Backup) {
      EXPECT_EQ(Read(Path("scheme.bak")), c.Scheme) << c.Name;
    }
    // Written in one step: nothing is left beside the scheme.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).size(), c.Backup ? 2 : 1) << c.Name;
    // A reload is one command with code 1 and the scheme's path. Where none is expected the list
    // must be empty, so a stray command fails the case as well.
    const std::vector<std::pair<int32_t, std::string>> reload = {{1, scheme.toStdString()}};
    EXPECT_EQ(TRunProgram::Commands, c.Reload ? reload : decltype(reload){}) << c.Name;
  }
}

// The first call runs in edit mode without a path, the second with a path but outside edit mode,
// so each refusal has a single cause. Both must leave the file and the command list untouched.
TEST_F(UpdaterRuns, TheSwitchNeedsALoadedSchemeInEditMode) {
  Write(Path("scheme.zpx"), kSwitchable);
  wv3::SwitchACModelsToSearchWorker();  // no scheme file path
  Host.SystemPaths[9] = Path("scheme.zpx");
  TRunProgram::EditMode = 0;
  wv3::SwitchACModelsToSearchWorker();
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::string>{
                "Переключить модуль автокомпиляции можно только для загруженной с диска схемы",
                "Переключить модуль автокомпиляции можно только в режиме редактирования"}));
  EXPECT_EQ(Read(Path("scheme.zpx")), kSwitchable);
  EXPECT_TRUE(TRunProgram::Commands.empty());
}

// The checks below rely on these positions: the version is at index 1 and the marked text at index
// 3.
QStringList Template(int version) {
  return {QStringLiteral("#include \"ZpxWv3/Wv3DovIraLimits.cpp\""),
          QStringLiteral("#define Wv3_MODELVERSION %1").arg(version),
          QStringLiteral("Wv3_DOVIRALIM_INPUT_BEGIN_MARKER"), QStringLiteral("template input"),
          QStringLiteral("Wv3_DOVIRALIM_INPUT_END_MARKER")};
}

// Version 2 is older than the template's 4, so the model is due for an update. The marked text
// differs per model, to show that each keeps its own and not "template input".
QStringList OldModel(const char* input) {
  return {QStringLiteral("#include \"ZpxWv3/Wv3DovIraLimits.cpp\""),
          QStringLiteral("#define Wv3_MODELVERSION 2"), QStringLiteral("Wv3_DOVIRALIM_INPUT_BEGIN_MARKER"),
          QString::fromUtf8(input), QStringLiteral("Wv3_DOVIRALIM_INPUT_END_MARKER")};
}

// The cases run on the same files and build on each other: cancel changes nothing, the second run
// updates only a, the third finds b still old. Their order must be kept.
TEST_F(UpdaterRuns, TheFolderRunUpdatesTheModelsOfTheChosenFolder) {
  ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("ZpxWv3")));
  Write(Path("ZpxWv3/QelWv3_doviralimits.mdl"), Template(4));
  ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("models/inner")));
  Write(Path("models/a.mdl"), OldModel("input of a"));
  Write(Path("models/inner/b.mdl"), OldModel("input of b"));
  // A locked model must still be updated, and must be locked again afterwards.
  QFile::setPermissions(Path("models/inner/b.mdl"), QFile::ReadOwner);
  TRunProgram::Chosen = Path("models");

  struct Case {
    const char* Name;
    int32_t Answer;  // to "also the sub-folders?"
    bool AUpdated, BUpdated;
  } const cases[] = {
      {"cancel", 2, false, false},
      {"this folder only", 7, true, false},
      {"with the sub-folders", 6, true, true},  // a is current by now
  };
  for (const Case& c : cases) {
    TRunProgram::Answer = c.Answer;
    TRunProgram::Infos.clear();
    TRunProgram::CompileAll = 0;
    wv3::UpdateACModelsInFolder(true, false);
    // Once the second case has run, a stays at version 4, so the third expects it too. value(1)
    // gives an empty string for a file that is too short, which fails the comparison instead of
    // crashing.
    EXPECT_EQ(Read(Path("models/a.mdl")).value(1) == QStringLiteral("#define Wv3_MODELVERSION 4"),
              c.AUpdated || c.Answer == 6)
        << c.Name;
    EXPECT_EQ(Read(Path("models/inner/b.mdl")).value(1) == QStringLiteral("#define Wv3_MODELVERSION 4"),
              c.BUpdated)
        << c.Name;
    // Compiling is asked for once per run that updated something, not once per model.
    EXPECT_EQ(TRunProgram::CompileAll, c.AUpdated || c.BUpdated ? 1 : 0) << c.Name;
    // A run that goes ahead ends in one report; a cancelled one gives none.
    EXPECT_EQ(TRunProgram::Infos.size(), c.Answer == 2 ? 0u : 1u) << c.Name;
  }
  // Each kept its own marked text and its ".bak"; the read-only one stays so.
  EXPECT_EQ(Read(Path("models/a.mdl")).value(3), QStringLiteral("input of a"));
  EXPECT_EQ(Read(Path("models/inner/b.mdl")).value(3), QStringLiteral("input of b"));
  // The backup replaces the ending, b.mdl to b.bak, and holds the whole old model.
  EXPECT_EQ(Read(Path("models/inner/b.bak")), OldModel("input of b"));
  EXPECT_TRUE(ReadOnly(Path("models/inner/b.mdl")));
  ASSERT_FALSE(TRunProgram::Infos.empty());
  // Infos is cleared before each case, so this is the report of the last run, the one that updated
  // b.
  EXPECT_NE(TRunProgram::Infos.back().find("b.mdl"), std::string::npos) << TRunProgram::Infos.back();
  // TearDown does not look into sub-folders, so the lock is taken off here.
  QFile::setPermissions(Path("models/inner/b.mdl"), QFile::ReadOwner | QFile::WriteOwner);
}

// Two boxes are expected: the sub-folder question, answered with 6, and then the message that
// there are no models. Neither a report nor a compile may follow.
TEST_F(UpdaterRuns, AFolderWithoutModelsSaysSoAndNothingElse) {
  ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("empty")));
  TRunProgram::Chosen = Path("empty");
  TRunProgram::Answer = 6;
  wv3::UpdateACModelsInFolder(true, false);
  ASSERT_EQ(Host.Boxes.size(), 2u);
  EXPECT_EQ(Host.Boxes[1].Text, "В указанной папке нет моделей");
  EXPECT_TRUE(TRunProgram::Infos.empty());
  EXPECT_EQ(TRunProgram::CompileAll, 0);
}

}  // namespace
