// The auto-compilation page's working state against the test compiler
// module: the module list, the options a module answers, requests and
// their name answers, validation of typed names, and applying on OK.

#include "service_api/auto_comp_prop_edit.h"

#include <QFile>

#include "comp_module_test_support.h"
#include "foundation/installed_slot.h"
#include "variables/var_edit_row.h"

namespace {

// Base for the page tests. Each test writes description files into a temporary folder, loads them,
// and scripts what the module answers; the page state under test then works on the same holder as
// the blocks.
class AutoCompPropEditTest : public CompModuleTest {
 protected:
  // Descriptions already in the holder are dropped, so the module list shows just what a test
  // describes itself.
  AutoCompPropEditTest() { AutoCompHolder().Clear(); }

  // A description of the test module's function `function`.
  void Describe(const char* file, const char* function, const char* title,
                const char* extra = "") {
    // The file is closed when this object goes out of scope, so its text is complete on disk
    // before the folder is loaded.
    QFile out(Descriptions.path() + "/" + file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // All four values are filled in by one arg call, so a percent sign inside a path or title is
    // not taken for a placeholder. The extra text comes last, as lines of its own.
    out.write(QStringLiteral("autocomp\nfile64 \"%1\"\nfunc64 %2\ntitle default \"%3\"\n%4")
                  .arg(TestCompLibrary(), function, QString::fromUtf8(title), extra)
                  .toUtf8());
  }
  void LoadDescriptions() {
    ASSERT_TRUE(AutoCompHolder().LoadFolder(true, Descriptions.path(), false, "*.acm",
                                            "autocomp", false));
  }
  // The module answers GETOPTIONS with `options` (and the label, when
  // given), EXECFUNCTION through `exec`.
  void Script(int32_t options, const char* label = nullptr,
              std::function<int32_t(ZPX_COMPEXECFUNCDATA*)> exec = nullptr) {
    // The lambda copies the label pointer and not its text, so the label must outlive the script;
    // the tests pass literals.
    CompScript() = [=](const TCompCall& call, ZPX_COMPMODULEDATA*, void* record, bool& handled) {
      if (call.Mode == ZPX_COMPM_GETOPTIONS) {
        // The label goes back through a separate call while the options are the return value, so
        // leaving it out means that the module names none.
        if (label) zpxcompReturnModelNameLabelA(label);
        handled = true;
        return options;
      }
      if (call.Mode == ZPX_COMPM_EXECFUNCTION) {
        handled = true;
        return exec ? exec(static_cast<ZPX_COMPEXECFUNCDATA*>(record)) : 0;
      }
      return 0;
    };
  }
  // One entry for each request sent, so an empty list proves that the module was not asked.
  std::vector<std::string> ExecNames() const {
    std::vector<std::string> out;
    for (const TCompCall& call : CompCalls())
      if (call.Mode == ZPX_COMPM_EXECFUNCTION) out.push_back(call.Function);
    return out;
  }

  QTemporaryDir Descriptions;
};

// A model block has the code 2, the value a module later receives as BlockType with a request.
TEST_F(AutoCompPropEditTest, KindCodes) {
  const std::pair<int32_t, int32_t> cases[] = {{bkPlain, 0}, {bkSubsystem, 1}, {bkModel, 2},
                                               {bkInput, 4}, {bkOutput, 8},    {bkBusPort, 64}};
  for (const auto& [kind, code] : cases) EXPECT_EQ(TAutoCompPropEdit::KindCode(kind), code);
}

TEST_F(AutoCompPropEditTest, SwitchingOnTakesTheFirstModuleAndAsksItsOptions) {
  Describe("a.acm", "CompModule", "Первый");
  Describe("b.acm", "CompModuleB", "Второй");
  LoadDescriptions();
  Script(acoTypedName | acoBrowse, "Файл модели:");
  TAutoCompPropEdit edit(AutoCompHolder());
  // The page's own label, used whenever the selected module gives none.
  edit.DefaultSourceLabel = "Исходный текст:";
  EXPECT_EQ(edit.ModuleNames, (QStringList{"Первый", "Второй"}));
  // A is bound to nothing, so the page starts switched off with no selection. The second argument
  // decides whether the editor button is shown at all: true here makes it visible, false in the
  // next test hides it.
  edit.LoadFromBlock(A, true);
  EXPECT_FALSE(edit.AutocompOn);
  EXPECT_EQ(edit.Selected, -1);
  EXPECT_EQ(edit.ModuleOptions, 0);
  EXPECT_TRUE(CompCalls().empty());  // no module to ask
  TAutoCompPropControls c = edit.Controls();
  EXPECT_FALSE(c.Module);
  EXPECT_FALSE(c.Source);

  // Switching on with nothing selected takes index 0, loads that module, asks for its options and
  // label, and lets it go again.
  edit.SetAutocompOn(true);
  EXPECT_EQ(edit.Selected, 0);
  EXPECT_EQ(edit.ModuleOptions, acoTypedName | acoBrowse);
  EXPECT_EQ(edit.SourceLabel, "Файл модели:");
  // CLEANUP as the last call shows that the module was unloaded after the question.
  EXPECT_EQ(CompModes("CompModule").back(), ZPX_COMPM_CLEANUP);
  EXPECT_TRUE(AutoCompHolder().Modules().empty());  // released at once
  c = edit.Controls();
  EXPECT_TRUE(c.Module);
  EXPECT_TRUE(c.Source);
  // The buttons follow the option bits: acoTypedName makes the name editable and acoBrowse enables
  // browsing, while creating and saving stay off because their bits are missing.
  EXPECT_FALSE(c.SourceReadOnly);
  EXPECT_TRUE(c.Browse);
  EXPECT_FALSE(c.Create);
  EXPECT_FALSE(c.SaveAs);
  EXPECT_TRUE(c.Setup);
  EXPECT_TRUE(c.EditorVisible);
  EXPECT_FALSE(c.Editor);  // no source name yet

  // A module that names no label gets the page's own back.
  Script(0);
  // Choosing another module asks again, so neither the options nor the label of the previous one
  // may stay behind.
  edit.SelectModule(1);
  EXPECT_EQ(edit.ModuleOptions, 0);
  EXPECT_EQ(edit.SourceLabel, "Исходный текст:");
  EXPECT_EQ(DualStringText(edit.ModuleRef.Pair64.Func), "CompModuleB");
  c = edit.Controls();
  // With no option bits the name can only be read, and no request button is enabled.
  EXPECT_TRUE(c.SourceReadOnly);
  EXPECT_FALSE(c.Browse);
}

TEST_F(AutoCompPropEditTest, ABlockModuleWithoutDescriptionGetsAnExtraItem) {
  Describe("b.acm", "CompModuleB", "Второй");
  LoadDescriptions();
  ASSERT_TRUE(Bind(A, "model1"));
  TAutoCompPropEdit edit(AutoCompHolder());
  edit.LoadFromBlock(A, false);
  ASSERT_EQ(edit.ModuleNames.size(), 2);
  // The block uses CompModule, but only CompModuleB is described. The extra item follows the
  // described ones, so its index is 1, and is named "function@library" for want of a title.
  EXPECT_EQ(edit.ModuleNames[1], "CompModule@" + TestCompLibrary());
  EXPECT_EQ(edit.Selected, 1);
  EXPECT_TRUE(edit.AutocompOn);
  EXPECT_EQ(edit.Source, "model1");
  // The name at load is kept apart from the working name, so a later change in the dialog can be
  // told from what the block had.
  EXPECT_EQ(edit.SourceAtLoad, "model1");
  EXPECT_TRUE(edit.ModuleRef.Equals(TestCompFunction()));
  edit.SelectModule(0);
  EXPECT_EQ(DualStringText(edit.ModuleRef.Pair64.Func), "CompModuleB");
  // Choosing the extra item again gives back the block's own module.
  edit.SelectModule(1);
  EXPECT_TRUE(edit.ModuleRef.Equals(TestCompFunction()));
  // ModuleRef follows the selection, while BlockModuleRef keeps what the block was loaded with;
  // that is how the extra item can be chosen again.
  EXPECT_TRUE(edit.BlockModuleRef.Equals(TestCompFunction()));
  EXPECT_FALSE(edit.Controls().EditorVisible);
  // Loading twice does not add the item twice.
  edit.LoadFromBlock(A, false);
  EXPECT_EQ(edit.ModuleNames.size(), 2);
}

TEST_F(AutoCompPropEditTest, ADescribedModuleIsSelectedAmongTheUsableOnes) {
  Describe("a.acm", "CompModuleB", "Скрытый", "hidden\n");
  Describe("b.acm", "CompModule", "Видимый");
  LoadDescriptions();
  ASSERT_TRUE(Bind(A, "m"));
  TAutoCompPropEdit edit(AutoCompHolder());
  edit.LoadFromBlock(A, true);
  // The hidden description is left out of the list, so the selection is an index into the usable
  // modules: the second file has index 0.
  EXPECT_EQ(edit.ModuleNames, QStringList{"Видимый"});
  EXPECT_EQ(edit.Selected, 0);
}

TEST_F(AutoCompPropEditTest, WithoutTheTypedNameBitValidateNeverAsks) {
  Describe("a.acm", "CompModule", "Первый");
  LoadDescriptions();
  ASSERT_TRUE(Bind(A, "m"));
  Script(acoBrowse);
  TAutoCompPropEdit edit(AutoCompHolder());
  edit.LoadFromBlock(A, true);
  EXPECT_TRUE(edit.Controls().SourceReadOnly);
  // A changed name alone does not lead to a question; the module must also have offered to check
  // typed names.
  edit.SourceTyped("other");
  EXPECT_TRUE(edit.Validate());
  EXPECT_TRUE(ExecNames().empty());
  // Requests the module does not offer are not sent either.
  EXPECT_EQ(edit.RequestFromButton(acoCreate), 0);
  EXPECT_EQ(edit.RequestFromButton(acoSaveAs), 0);
  EXPECT_TRUE(ExecNames().empty());
}

TEST_F(AutoCompPropEditTest, TypedNamesAreCheckedByTheModule) {
  Describe("a.acm", "CompModule", "Первый");
  LoadDescriptions();
  ASSERT_TRUE(Bind(A, "m"));
  // The module's answer to the check: 0 accepts the name, anything else rejects it. The script
  // reads it at call time, so changing it below changes the next answer.
  int32_t verdict = 0;
  std::vector<std::string> asked;
  std::vector<int32_t> codes;
  std::vector<int32_t> types;
  std::vector<std::u16string> wide;
  Script(acoTypedName, nullptr, [&](ZPX_COMPEXECFUNCDATA* r) {
    asked.push_back(r->ModelNameA);
    // The record carries the name in both encodings, and a module may read either one.
    wide.push_back(r->ModelNameW);
    codes.push_back(r->Function);
    types.push_back(r->BlockType);
    EXPECT_EQ(r->BlockVars, nullptr);
    return verdict;
  });
  TAutoCompPropEdit edit(AutoCompHolder());
  edit.LoadFromBlock(A, true);
  EXPECT_TRUE(edit.Validate());  // nothing typed: nothing to check
  EXPECT_TRUE(asked.empty());
  edit.SourceTyped("Модель");
  EXPECT_TRUE(edit.Validate());
  verdict = 1;
  EXPECT_FALSE(edit.Validate());
  // Two entries, one for each Validate after typing; the accepted name is asked about again the
  // second time.
  EXPECT_EQ(asked, (std::vector<std::string>{"Модель", "Модель"}));
  EXPECT_EQ(wide[0], u"Модель");
  EXPECT_EQ(codes, (std::vector<int32_t>{acoTypedName, acoTypedName}));
  EXPECT_EQ(types, (std::vector<int32_t>{2, 2}));
  // Switched off, nothing is checked.
  edit.SetAutocompOn(false);
  // The verdict is still 1 here, so a question to the module would make this fail.
  EXPECT_TRUE(edit.Validate());
}

TEST_F(AutoCompPropEditTest, NameAnswersReplaceTheSourceOnlyWhenTheyDiffer) {
  Describe("a.acm", "CompModule", "Первый");
  LoadDescriptions();
  ASSERT_TRUE(Bind(A, "m"));
  std::string answer;
  // The script reads answer at call time. When it is empty no name is returned, but the label and
  // the 7 still are.
  Script(acoCreate | acoBrowse, nullptr, [&](ZPX_COMPEXECFUNCDATA*) {
    if (!answer.empty()) zpxcompReturnModelNameA(answer.c_str());
    zpxcompReturnModelNameLabelA("Новая подпись");
    return 7;
  });
  TAutoCompPropEdit edit(AutoCompHolder());
  edit.LoadFromBlock(A, true);
  // The name is the one the block is bound to, so its editor can be opened.
  EXPECT_TRUE(edit.Controls().Editor);
  edit.SourceTyped("typed");
  EXPECT_FALSE(edit.Controls().Editor);  // changed in the dialog
  // The same name back: nothing changes.
  answer = "typed";
  // The module's return value is passed through to the caller unchanged, whatever happens to the
  // name.
  EXPECT_EQ(edit.RequestFromButton(acoBrowse), 7);
  // Getting the same name back does not count as the module's choice: it is still a typed name
  // that may need a check. The label is taken over all the same.
  EXPECT_TRUE(edit.SourceEdited);
  EXPECT_EQ(edit.SourceLabel, "Новая подпись");
  // No name back: the preset (the present name) stays.
  answer.clear();
  edit.RequestFromButton(acoBrowse);
  EXPECT_EQ(edit.Source, "typed");
  EXPECT_TRUE(edit.SourceEdited);
  // Another name: it becomes the source, chosen by the module.
  answer = "created";
  edit.RequestFromButton(acoCreate);
  // Here the answer differs from "typed", so it replaces the source, clears the typed mark and
  // asks for a compile.
  EXPECT_EQ(edit.Source, "created");
  EXPECT_FALSE(edit.SourceEdited);
  EXPECT_TRUE(edit.CompileNeeded);
  EXPECT_EQ(ExecNames().size(), 3u);
  // Each request loads or references the module for its own duration and gives that reference
  // back.
  EXPECT_EQ(AutoCompHolder().Modules().size(), 1u);  // only the block's reference
}

// Hands out one fixed object and counts its uses, so a test can see whether the variables were
// made, passed on and given back.
class TFakeBlockVars : public TCompBlockVarsFactory {
 public:
  void* Make(const TStructVar* vars, const std::vector<TVarEditAutoConn>* autoConns) override {
    ++Made;
    SeenConns = autoConns;
    return &Object;
  }
  // Giving back a foreign pointer adds 100, so the expected count of 1 also proves that the right
  // object came back.
  void Free(void* object) override { Freed += object == &Object ? 1 : 100; }
  int Made = 0;
  int Freed = 0;
  const std::vector<TVarEditAutoConn>* SeenConns = nullptr;
  int Object = 0;
};

TEST_F(AutoCompPropEditTest, ModelBlocksHandTheirWorkingVariablesToRequests) {
  Describe("a.acm", "CompModule", "Первый");
  LoadDescriptions();
  TFakeBlockVars factory;
  const TInstallScope compBlockVarsFactoryInstalled(InstallCompBlockVarsFactory, &factory);
  void* passed = nullptr;
  Script(acoSaveAs, nullptr, [&](ZPX_COMPEXECFUNCDATA* r) {
    // Just the address is kept for comparison, since the object is given back once the request is
    // over.
    passed = r->BlockVars;
    return 0;
  });
  std::vector<TVarEditAutoConn> conns{{"x", "y"}};
  TAutoCompPropEdit edit(AutoCompHolder());
  edit.LoadFromBlock(A, true);
  edit.WorkAutoConnections = &conns;
  // A is not bound, so the page must be switched on first: this selects the module and learns that
  // acoSaveAs is offered. Without it the request would not be sent.
  edit.SetAutocompOn(true);
  edit.RequestFromButton(acoSaveAs);
  EXPECT_EQ(passed, &factory.Object);
  EXPECT_EQ(factory.SeenConns, &conns);
  // The object lives for one request: made before the call, freed once after it.
  EXPECT_EQ(factory.Freed, 1);
  // Other kinds of block get none.
  edit.BlockKindCode = 1;
  edit.RequestFromButton(acoSaveAs);
  EXPECT_EQ(passed, nullptr);
  // For a block that is no model the factory is not even asked, so the count stays at the one
  // object of the first request.
  EXPECT_EQ(factory.Made, 1);
}

TEST_F(AutoCompPropEditTest, ApplyAttachesOrReleases) {
  Describe("a.acm", "CompModule", "Первый");
  LoadDescriptions();
  TAutoCompPropEdit edit(AutoCompHolder());
  edit.LoadFromBlock(A, true);
  edit.SetAutocompOn(true);
  edit.SourceTyped("m1");
  // The page has changed only its own state so far; this is where the block is bound.
  edit.ApplyToBlock(A);
  ASSERT_TRUE(A->UsesAutoCompModel());
  EXPECT_EQ(ModelOf(A)->Name.Utf8(), "m1");
  EXPECT_TRUE(edit.CompileNeeded);
  // Taken after the first apply, so an equal count later shows that the second one did not attach
  // the block again.
  const int attaches = CountCompMode(ZPX_COMPM_ATTACHBLOCK);
  // The same module and source again: nothing is done.
  TAutoCompPropEdit again(AutoCompHolder());
  again.LoadFromBlock(A, true);
  again.ApplyToBlock(A);
  EXPECT_FALSE(again.CompileNeeded);
  EXPECT_EQ(CountCompMode(ZPX_COMPM_ATTACHBLOCK), attaches);
  // Switched off: the block lets its module go.
  again.SetAutocompOn(false);
  again.ApplyToBlock(A);
  EXPECT_EQ(A->AutoComp, nullptr);
  // Both page states still exist here, so an empty list also shows that neither keeps a reference
  // to the module.
  EXPECT_TRUE(AutoCompHolder().Modules().empty());
}

TEST_F(AutoCompPropEditTest, SetupRunsTheModuleOrGivesItsLoadError) {
  TAutoCompPropEdit edit(AutoCompHolder());
  // The reference is set by hand, without a description or a block, as the setup needs nothing
  // else.
  edit.ModuleRef = TestCompFunction("NoSuchFunction");
  std::string error;
  EXPECT_FALSE(edit.RunModuleSetup(error));
  EXPECT_FALSE(error.empty());
  edit.ModuleRef = TestCompFunction();
  EXPECT_TRUE(edit.RunModuleSetup(error));
  // The text still held the error of the failed try, so a successful setup has to clear it.
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(CountCompMode(ZPX_COMPM_SETUP), 1);
  // The module is loaded for the setup call and released afterwards, also after the try that
  // failed.
  EXPECT_TRUE(AutoCompHolder().Modules().empty());
}

}  // namespace
