// Updating autocompiled model files: marked files rebuilt from their new
// template, generated models generated again, each only when the new source
// compiles (checked with the system's C++ compiler through the program's
// compile tool), and the answer "Yes" after a load updating the scheme's
// models.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "fake_host.h"
#include "foundation/utf_codec.h"
#include "generator/process_var_and_func.h"
#include "helpers/helper_fakes.h"
#include "service_table.h"
#include "tools/update_ac_models.h"
#include "tests/models/wv3/crlf_text_lines.h"

namespace {

using wv3::TUpdateACModelsData;

// The path is matched without regard to letter case or bracket style: the tests below also find
// the model by "#include <zpxwv3/wv3doviralimits.cpp>".
const char kDovIraInclude[] = "ZpxWv3/Wv3DovIraLimits.cpp";

QStringList Lines(std::initializer_list<const char*> lines) {
  QStringList out;
  for (const char* l : lines) out << QString::fromUtf8(l);
  return out;
}

void Write(const QString& path, const QStringList& lines) { wv3test::WriteCrLfLines(path, lines); }

QStringList Read(const QString& path) { return wv3test::ReadCrLfLines(path); }

// A marked template of the given version.
QStringList DovIraTemplate(int version) {
  // The marker lines carry the extra word "new" so that a rebuilt file shows whether its marker
  // lines came from the template or from the old file. The temporary string behind c_str() lives
  // until Lines returns, and Lines copies the text.
  return Lines({"#include \"ZpxWv3/Wv3DovIraLimits.cpp\"",
                ("#define Wv3_MODELVERSION " + std::to_string(version)).c_str(),
                "// template code",
                "Wv3_DOVIRALIM_INPUT_BEGIN_MARKER new",
                "template input",
                "Wv3_DOVIRALIM_INPUT_END_MARKER new",
                "// more template code",
                "Wv3_DOVIRALIM_OUTPUT_BEGIN_MARKER new",
                "template output",
                "Wv3_DOVIRALIM_OUTPUT_END_MARKER new",
                "#if 0",
                "$HIDDEN",
                "template description",
                "$END",
                "#endif"});
}

// Fixture with a fake host program, a temporary folder for all files and the updater under test.
// The compile check is off here, so these tests exercise only the text handling unless they set a
// check of their own.
class UpdateACModels : public ::testing::Test {
 protected:
  void SetUp() override {
    wv3test::InstallHelperFakes(Host, &Program);
    Host.Attach();
    ASSERT_TRUE(Dir.isValid());
    // With no check set, a rebuilt source is accepted without being compiled.
    Data.CompileCheck = nullptr;
  }
  QString Path(const char* name) const { return Dir.filePath(QString::fromUtf8(name)); }
  // The template is written before AddModel, which has to find it on disk for the model to become
  // Usable. Kind 1 is the marked-file kind, whose update leaves a .bak file; the generated models
  // further down are added as kind 2.
  void UseDovIraTemplate(int version) {
    Write(Path("templ.mdl"), DovIraTemplate(version));
    Data.AddModel(1, kDovIraInclude, Path("templ.mdl"));
    ASSERT_TRUE(Data.Models.back()->Usable);
  }

  wv3test::TFakeHost Host;
  wv3test::TFakeHelperProgram Program;
  QTemporaryDir Dir;
  // Declared after Dir and therefore destroyed first, while the temporary folder still exists.
  TUpdateACModelsData Data;
};

TEST_F(UpdateACModels, AnOlderMarkedFileIsRebuiltWithItsOwnMarkedText) {
  UseDovIraTemplate(4);
  // The old file differs from the template in everything that must not matter: letter case and
  // brackets of the include, output part before input part, and no "#if 0" around the hidden part.
  const QStringList old = Lines({"#include <zpxwv3/wv3doviralimits.cpp>",
                                 "#define Wv3_MODELVERSION 3",
                                 "// old code",
                                 "Wv3_DOVIRALIM_OUTPUT_BEGIN_MARKER old",
                                 "my output 1",
                                 "my output 2",
                                 "Wv3_DOVIRALIM_OUTPUT_END_MARKER old",
                                 "Wv3_DOVIRALIM_INPUT_BEGIN_MARKER old",
                                 "my input",
                                 "Wv3_DOVIRALIM_INPUT_END_MARKER old",
                                 "$HIDDEN",
                                 "my description",
                                 "$END"});
  Write(Path("m.mdl"), old);
  Data.UpdateModelFile(Path("m.mdl"));
  EXPECT_EQ(Data.Errors, QStringList());
  EXPECT_EQ(Data.Updated, QStringList{QStringLiteral("m.mdl")});
  // Only the lines between markers come from the old file. The marker lines, the order of the
  // parts and all other code are the template's, and a part may change its length: two output
  // lines replace the single "template output".
  EXPECT_EQ(Read(Path("m.mdl")),
            Lines({"#include \"ZpxWv3/Wv3DovIraLimits.cpp\"", "#define Wv3_MODELVERSION 4",
                   "// template code", "Wv3_DOVIRALIM_INPUT_BEGIN_MARKER new", "my input",
                   "Wv3_DOVIRALIM_INPUT_END_MARKER new", "// more template code",
                   "Wv3_DOVIRALIM_OUTPUT_BEGIN_MARKER new", "my output 1", "my output 2",
                   "Wv3_DOVIRALIM_OUTPUT_END_MARKER new", "#if 0", "$HIDDEN", "my description",
                   "$END", "#endif"}));
  // The backup takes the file's base name, m.mdl giving m.bak, and holds the old text unchanged.
  EXPECT_EQ(Read(Path("m.bak")), old);
  EXPECT_FALSE(QFileInfo::exists(Path("m.new.mdl")));
}

TEST_F(UpdateACModels, OnlyOlderFilesAreUpdatedUnlessForced) {
  UseDovIraTemplate(4);
  // Against template version 4: 3 is older and is updated, 4 only when forced, and 5 is left alone
  // even when forced. FileVersion 0 stands for a file without a version line, which counts as
  // older than any template here.
  struct Case {
    int FileVersion;
    bool Force, Updated;
  } const cases[] = {{3, false, true}, {4, false, false}, {4, true, true}, {5, true, false},
                     {0, false, true}};
  for (const Case& c : cases) {
    QStringList file = Lines({"#include \"ZpxWv3/Wv3DovIraLimits.cpp\"", "// mine"});
    // The version line goes between the include and "// mine", so the include stays first and
    // still identifies the file.
    if (c.FileVersion) file.insert(1, QStringLiteral("#define Wv3_MODELVERSION %1").arg(c.FileVersion));
    Write(Path("m.mdl"), file);
    Data.Force = c.Force;
    // The list grows with each updated file, so a name from an earlier case would otherwise count
    // for this one.
    Data.Updated.clear();
    Data.UpdateModelFile(Path("m.mdl"));
    EXPECT_EQ(!Data.Updated.isEmpty(), c.Updated) << c.FileVersion << " " << c.Force;
    // This also detects the forced rebuild from 4 to 4: the version line stays equal, but the
    // template's other lines replace "// mine".
    EXPECT_EQ(Read(Path("m.mdl")) == file, !c.Updated) << c.FileVersion;
  }
}

TEST_F(UpdateACModels, MarkedPartsComeFromTheFirstMatchingPartOfTheFile) {
  wv3::TUpdateACModel model;
  model.AddMarker("Wv3_DOVIRALIM_INPUT_BEGIN_MARKER", "Wv3_DOVIRALIM_INPUT_END_MARKER");
  model.AddMarker("Wv3_DOVIRALIM_OUTPUT_BEGIN_MARKER", "Wv3_DOVIRALIM_OUTPUT_END_MARKER");
  // The end marker is just "$", yet it has to match the line "$END", so a marker need not be the
  // whole line.
  model.AddMarker("$HIDDEN", "$");
  wv3::TUpdateACModelText templ, file;
  // The template has no output pair; the file's output part is dropped.
  wv3::SplitTextByMarkers(model,
                          Lines({"a", "Wv3_DOVIRALIM_INPUT_BEGIN_MARKER", "t in",
                                 "Wv3_DOVIRALIM_INPUT_END_MARKER", "$HIDDEN", "t hidden", "$END",
                                 "z"}),
                          &templ, true, nullptr);
  // Starts at a value the split should not leave behind, so the 0 expected below proves that the
  // split itself reports 0 for text without a version line.
  int32_t version = -1;
  // The input part occurs twice and the output part comes first. After the merge "first" and "cost
  // = $5" fill the template's input part, "outside" and "second" are lost, and the template keeps
  // its own hidden text because this file has none.
  wv3::SplitTextByMarkers(
      model,
      Lines({"Wv3_DOVIRALIM_OUTPUT_BEGIN_MARKER", "dropped", "Wv3_DOVIRALIM_OUTPUT_END_MARKER",
             "Wv3_DOVIRALIM_INPUT_BEGIN_MARKER", "first", "cost = $5",
             "Wv3_DOVIRALIM_INPUT_END_MARKER", "outside", "Wv3_DOVIRALIM_INPUT_BEGIN_MARKER",
             "second", "Wv3_DOVIRALIM_INPUT_END_MARKER"}),
      &file, false, &version);
  EXPECT_EQ(version, 0);
  // A "$" inside a marked part that is not its own end marker stays the
  // block's text.
  EXPECT_EQ(wv3::MergeMarkedParts(templ, file),
            Lines({"a", "Wv3_DOVIRALIM_INPUT_BEGIN_MARKER", "first", "cost = $5",
                   "Wv3_DOVIRALIM_INPUT_END_MARKER", "$HIDDEN", "t hidden", "$END", "z"}));

  // The hidden part ends at its end marker "$": what follows is not taken.
  wv3::SplitTextByMarkers(model, Lines({"$HIDDEN", "mine", "$END", "after"}), &file, false,
                          nullptr);
  // The input part is back to the template's "t in", so splitting into the same object again
  // discards the parts of the earlier text. "after" stands behind "$END" and is not taken.
  EXPECT_EQ(wv3::MergeMarkedParts(templ, file),
            Lines({"a", "Wv3_DOVIRALIM_INPUT_BEGIN_MARKER", "t in",
                   "Wv3_DOVIRALIM_INPUT_END_MARKER", "$HIDDEN", "mine", "$END", "z"}));
}

TEST_F(UpdateACModels, OnlyTheFirstIncludeIdentifiesAFile) {
  // Include is the expected result in upper case, the form in which names are collected. A
  // one-letter name such as "a" yields nothing while "ab" yields AB, and a missing closing quote
  // or missing delimiters yield nothing either.
  struct Case {
    const char* Line;
    const char* Include;  // null: none
  } const cases[] = {
      {"#include \"ZpxWv3/Wv3DovIraLimits.cpp\"", "ZPXWV3/WV3DOVIRALIMITS.CPP"},
      {" \t#include\t<zpxwv3/wv3doviralimits.cpp>", "ZPXWV3/WV3DOVIRALIMITS.CPP"},
      {"#include \"a\"", nullptr},
      {"#include \"ab\"", "AB"},
      {"#include \"open", nullptr},
      {"#include ZpxWv3", nullptr},
  };
  for (const Case& c : cases) {
    QStringList includes;
    // A valid second include follows every case. Where nothing is expected, this proves that a
    // malformed first include ends the search instead of passing it on to second.h.
    wv3::CollectFirstInclude(Lines({"// head", c.Line, "#include \"second.h\""}), &includes);
    EXPECT_EQ(includes, c.Include ? QStringList{QString::fromUtf8(c.Include)} : QStringList())
        << c.Line;
  }
  // A file whose first include is another source is not touched, even when
  // a later include is the identifying one.
  UseDovIraTemplate(4);
  const QStringList file = Lines({"#include \"other.h\"", "#include \"ZpxWv3/Wv3DovIraLimits.cpp\""});
  Write(Path("m.mdl"), file);
  Data.UpdateModelFile(Path("m.mdl"));
  EXPECT_TRUE(Data.Updated.isEmpty());
  EXPECT_EQ(Read(Path("m.mdl")), file);
  // No backup may appear either, since it would mean that the update had begun.
  EXPECT_FALSE(QFileInfo::exists(Path("m.bak")));
}

TEST_F(UpdateACModels, AReadOnlyFileStaysReadOnly) {
  UseDovIraTemplate(4);
  Write(Path("m.mdl"), Lines({"#include \"ZpxWv3/Wv3DovIraLimits.cpp\"", "#define Wv3_MODELVERSION 1"}));
  // Write access is removed only after the file has been written. The updater then has to lift the
  // protection for its own write and put it back afterwards.
  QFile::setPermissions(Path("m.mdl"), QFile::ReadOwner | QFile::ReadGroup);
  Data.UpdateModelFile(Path("m.mdl"));
  EXPECT_EQ(Data.Updated.size(), 1);
  EXPECT_FALSE(QFileInfo(Path("m.mdl")).permissions() & QFile::WriteOwner);
  EXPECT_EQ(Read(Path("m.mdl")).value(1), QStringLiteral("#define Wv3_MODELVERSION 4"));
}

TEST_F(UpdateACModels, ASourceThatDoesNotCompileLeavesTheFileAsItWas) {
  UseDovIraTemplate(4);
  const QStringList file = Lines({"#include \"ZpxWv3/Wv3DovIraLimits.cpp\"", "#define Wv3_MODELVERSION 2"});
  Write(Path("m.mdl"), file);
  // Static so that the lambda below can count without a capture; a lambda with captures would not
  // convert to a plain function pointer.
  static int checks = 0;
  // The static keeps its value when the test is repeated in one process.
  checks = 0;
  // Only the new file's path is refused. If the updater checked another path, the check would
  // pass, the file would be updated and the expectations below would fail.
  Data.CompileCheck = [](const QString& path) {
    ++checks;
    // (the new text stands beside the file while it is checked)
    return !path.endsWith(QStringLiteral("m.new.mdl"));
  };
  Data.UpdateModelFile(Path("m.mdl"));
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(Data.Updated.isEmpty());
  // An assertion that ends the test here, because the next line reads the first element.
  ASSERT_EQ(Data.Errors.size(), 1);
  EXPECT_TRUE(Data.Errors[0].startsWith(Path("m.mdl") + QStringLiteral(" - ")));
  EXPECT_EQ(Read(Path("m.mdl")), file);
  EXPECT_FALSE(QFileInfo::exists(Path("m.new.mdl")));
}

TEST_F(UpdateACModels, SchemeLinesSwitchToTheSearchFunction) {
  QStringList lines = Lines({
      "EXPSYSTXT 1",
      "model autocomp \"$dll$\\common.dll\" func \"Build\" \"Build\"",  // both occurrences
      "model autocomp \"$DLL$\\Common.dll\" FUNC \"SearchComp\"",      // already
      "model \"$DLL$\\Common.dll\" func \"Build\"",                      // not autocompiled
      "model autocomp \"$DLL$\\Other.dll\" func \"Build\"",              // another module
      "model autocomp \"$DLL$\\Common.dll\" name \"Build\"",             // not FUNC
  });
  const QStringList before = lines;
  // The result counts changed lines, not replacements: the first model line has "Build" twice and
  // still counts as 1. Its lower-case "$dll$", "common.dll" and "func" match as well.
  EXPECT_EQ(wv3::SwitchLinesToSearch(lines), 1);
  EXPECT_EQ(lines[1], QStringLiteral("model autocomp \"$dll$\\common.dll\" func \"SearchComp\" \"SearchComp\""));
  for (int i = 2; i < lines.size(); ++i) EXPECT_EQ(lines[i], before[i]);
  // Without the EXPSYSTXT heading the text is not taken for a scheme, and -1 tells this apart from
  // 0 changed lines.
  QStringList other = Lines({"SCHEME", "model autocomp \"$DLL$\\Common.dll\" func \"Build\""});
  EXPECT_EQ(wv3::SwitchLinesToSearch(other), -1);
}

// Generated models, checked by compiling the new source with g++ through
// the program's compile tool.
class GeneratedModelUpdate : public UpdateACModels {
 protected:
  // Static because CompileTool is installed as a plain function and has no fixture object to
  // reach.
  static inline QString Include, LastCompilerOutput;
  // Stands in for the program's tool call. It returns 0 for a tool it does not handle and 1 for a
  // handled call; whether the source compiled is reported separately in record->Result.
  static int32_t CompileTool(int32_t, const ZPX_WCHAR* name, const ZPX_WCHAR*,
                             ZPX_TOOLEXTCALLDATA* record) {
    if (UStrFromChars(name) != QStringLiteral("CppCompileTool") || record->NInStrings < 1) return 0;
    QProcess compiler;
    // Only the syntax is checked, so no object file is left behind. The language is given
    // explicitly because g++ does not recognise .mdl as C++.
    compiler.start(QStringLiteral("g++"), {QStringLiteral("-fsyntax-only"), QStringLiteral("-x"),
                                           QStringLiteral("c++"), QStringLiteral("-I") + Include,
                                           UStrFromChars(record->InStringsW[0])});
    // Waits up to three minutes. A compiler that cannot be started also gives false here and so
    // counts as a failed compilation.
    const bool done = compiler.waitForFinished(180000);
    LastCompilerOutput = QString::fromLocal8Bit(compiler.readAllStandardError());
    record->Result = done && compiler.exitStatus() == QProcess::NormalExit && compiler.exitCode() == 0;
    return 1;
  }
  void SetUp() override {
    UpdateACModels::SetUp();
    // Must follow the base SetUp, which clears the check.
    Data.CompileCheck = &wv3::CompileWithStandardModule;
    ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("include/ZpxWv3Mk2")));
    Include = Path("include");
    // Defines kCalc, which the updated template uses; that source compiles only if this include
    // folder reaches the compiler.
    Write(Path("include/ZpxWv3Mk2/Wv3Mk2SimpleCalc.cpp"), Lines({"static const int kCalc = 1;"}));
    // The standard compiler module is installed in the program's folder.
    Write(Path("Common.dll"), {});
    Host.PathMacros[QStringLiteral("$DLL$")] = Dir.path();
    Host.Install("zpxExecToolExtW", &CompileTool);
    Host.Attach();
  }
  QStringList Generated(const char* code, int version) {
    // Template and file differ only in version and code line, so whatever changes in an update can
    // be traced to one of the two.
    return Lines({"#include \"ZpxWv3Mk2/Wv3Mk2SimpleCalc.cpp\"",
                  ("#define Wv3_MODELVERSION " + std::to_string(version)).c_str(), code, "#if 0",
                  "$HIDDEN", "{W", "FN0", "}", "$END", "#endif"});
  }
};

TEST_F(GeneratedModelUpdate, AnUpdatedModelIsGeneratedAgainAndKeepsNoBackup) {
  Write(Path("templ.mdl"), Generated("static const double kValue = 4 + kCalc;", 4));
  Data.AddModel(2, "ZpxWv3Mk2/Wv3Mk2SimpleCalc.cpp", Path("templ.mdl"));
  Write(Path("m.mdl"), Generated("static const double kValue = 3;", 3));
  Data.UpdateModelFile(Path("m.mdl"));
  // On failure the compiler's own messages are printed, since the updater's error alone may not
  // show the cause.
  EXPECT_EQ(Data.Errors, QStringList()) << Data.Errors.join(u'\n').toStdString() << LastCompilerOutput.toStdString();
  EXPECT_EQ(Data.Updated, QStringList{QStringLiteral("m.mdl")});
  const QStringList now = Read(Path("m.mdl"));
  EXPECT_TRUE(now.contains(QStringLiteral("static const double kValue = 4 + kCalc;"))) << now.join(u'\n').toStdString();
  EXPECT_FALSE(QFileInfo::exists(Path("m.bak")));
  EXPECT_FALSE(QFileInfo::exists(Path("m.new.mdl")));
}

TEST_F(GeneratedModelUpdate, ANewSourceThatDoesNotCompileKeepsTheOldOne) {
  // The missing initializer is a syntax error. Version 5 is newer than the file's 3, so the update
  // is attempted and only the compiler can stop it.
  Write(Path("templ.mdl"), Generated("static const double kValue = ;", 5));
  Data.AddModel(2, "ZpxWv3Mk2/Wv3Mk2SimpleCalc.cpp", Path("templ.mdl"));
  const QStringList old = Generated("static const double kValue = 3;", 3);
  Write(Path("m.mdl"), old);
  Data.UpdateModelFile(Path("m.mdl"));
  EXPECT_TRUE(Data.Updated.isEmpty());
  ASSERT_EQ(Data.Errors.size(), 1);
  EXPECT_EQ(Read(Path("m.mdl")), old);
  EXPECT_FALSE(QFileInfo::exists(Path("m.new.mdl")));
}

// The program after a load asks whether to update outdated models; "Yes"
// updates the model files of the scheme's blocks.
struct TSchemeProgram {
  static inline QString Folder;
  static inline int Boxes = 0;
  static inline ZPX_COMPMODULEDATA Module{};
  static inline ZPX_COMPMODELDATA Model{};
  static inline std::u16string ModelName = u"m.mdl", ModuleName = u"$DLL$\\Common.dll";
  static inline int Forced = 0, CompileAll = 0;

  // A box with flags 0x44 gets 6, which the updater takes as "Yes"; other boxes get 1. Every box
  // is counted.
  static int32_t MessageBoxW(const ZPX_WCHAR*, const ZPX_WCHAR*, int32_t flags) {
    ++Boxes;
    return flags == 0x44 ? 6 : 1;
  }
  static ZPX_WCHAR* FullPath(const ZPX_WCHAR* path, const ZPX_WCHAR*, int32_t*) {
    QString text = UStrFromChars(path);
    // Expands the macros to the temporary folder and turns backslashes around: "$DLL$\Common.dll"
    // becomes Common.dll in that folder. A relative name such as "m.mdl" is then placed there too.
    text.replace(QStringLiteral("$DLL$"), Folder)
        .replace(QStringLiteral("$ZPXINCLUDE$"), Folder)
        .replace(u'\\', u'/');
    if (QDir::isRelativePath(text)) text = QDir(Folder).filePath(text);
    // The size is in bytes, two per UTF-16 unit plus the terminator: a path of 12 units needs 26
    // bytes. The copy below includes the terminator, which utf16() guarantees.
    auto* out = static_cast<ZPX_WCHAR*>(wv3::Svc.zpxAllocate(static_cast<int32_t>(text.size() + 1) * 2));
    std::copy(text.utf16(), text.utf16() + text.size() + 1, out);
    return out;
  }
  static const ZPX_WCHAR* SystemPath(uint32_t) { return u"/scheme.zpx"; }
  static void* Root(ZPX_BLOCKDESCRIPTION*) { return reinterpret_cast<void*>(0x10); }
  static int32_t EditMode() { return 1; }
  // Two blocks share the model file: it is updated once.
  static void* Enum(void*, int32_t, int32_t, ZPX_ENUMBLOCKSCALLBACK callback, void* data) {
    // The block handles are mere distinct values that these fakes do not dereference; BlockModel
    // returns the same model for both.
    callback(reinterpret_cast<void*>(0x20), data);
    callback(reinterpret_cast<void*>(0x21), data);
    return nullptr;
  }
  static ZPX_COMPMODELDATA* BlockModel(void*) { return &Model; }
  static void* ModuleOf(void*) { return &Module; }
  static void Force(void*, int32_t) { ++Forced; }
  static int32_t CompileAllModels(int32_t) { ++CompileAll; return 1; }
};

TEST_F(UpdateACModels, AnsweringYesAfterALoadUpdatesTheSchemesModels) {
  TSchemeProgram::Folder = Dir.path();
  // The counters are static and would carry over into a repeated run.
  TSchemeProgram::Boxes = TSchemeProgram::Forced = TSchemeProgram::CompileAll = 0;
  // The records hold bare pointers into static strings, which outlive the calls made below.
  TSchemeProgram::Module.DllFullPathW = TSchemeProgram::ModuleName.c_str();
  TSchemeProgram::Model.ModelNameW = TSchemeProgram::ModelName.c_str();
  TSchemeProgram::Model.Module = &TSchemeProgram::Module;
  Host.Install("zpxMessageBoxW", &TSchemeProgram::MessageBoxW);
  // The unary plus turns the lambda into a function pointer, the form in which the other host
  // functions are installed. Messages count into the same Boxes as questions.
  Host.Install("zpxInfoMessageW", +[](const ZPX_WCHAR*, const ZPX_WCHAR*) { ++TSchemeProgram::Boxes; });
  Host.Install("zpxGetFullFilePathW", &TSchemeProgram::FullPath);
  Host.Install("zpxGetSystemPathW", &TSchemeProgram::SystemPath);
  Host.Install("zpxGetRootSystem", &TSchemeProgram::Root);
  Host.Install("zpxSystemInEditMode", &TSchemeProgram::EditMode);
  Host.Install("zpxEnumBlocks", &TSchemeProgram::Enum);
  Host.Install("zpxcompGetBlockModelData", &TSchemeProgram::BlockModel);
  Host.Install("zpxcompGetModelModuleData", &TSchemeProgram::ModuleOf);
  Host.Install("zpxcompForceModelNextCompile", &TSchemeProgram::Force);
  Host.Install("zpxcompCompileAll", &TSchemeProgram::CompileAllModels);
  Host.Attach();
  ASSERT_TRUE(QDir(Dir.path()).mkpath(QStringLiteral("ZpxWv3")));
  Write(Path("ZpxWv3/QelWv3_doviralimits.mdl"), DovIraTemplate(4));
  Write(Path("m.mdl"), Lines({"#include \"ZpxWv3/Wv3DovIraLimits.cpp\"", "#define Wv3_MODELVERSION 3"}));

  // INIT has to come first because it fills ModuleData, which the next step writes to; CLEANUP
  // comes last and ends its use.
  ZPX_TOOLMODULEDATA module{};
  wv3::ProcessVarAndFuncCall(ZPX_TOOLM_INIT, &module, nullptr);
  // Sets directly what loading an outdated model would have recorded, so no real load is needed.
  static_cast<wv3::TProcessVarAndFuncData*>(module.ModuleData)->OutdatedModelsSeen = true;
  wv3::ProcessVarAndFuncCall(9, &module, nullptr);
  wv3::ProcessVarAndFuncCall(ZPX_TOOLM_CLEANUP, &module, nullptr);

  EXPECT_EQ(Read(Path("m.mdl")).value(1), QStringLiteral("#define Wv3_MODELVERSION 4"));
  // Version 3 in the backup shows that it was taken before the rebuild.
  EXPECT_EQ(Read(Path("m.bak")).value(1), QStringLiteral("#define Wv3_MODELVERSION 3"));
  // One call for each of the two blocks, although their shared file is rebuilt once; the scheme is
  // then compiled a single time.
  EXPECT_EQ(TSchemeProgram::Forced, 2);
  EXPECT_EQ(TSchemeProgram::CompileAll, 1);
  EXPECT_EQ(TSchemeProgram::Boxes, 2);  // the question and the summary
}

}  // namespace
