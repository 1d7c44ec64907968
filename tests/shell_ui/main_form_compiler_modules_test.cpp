// The main window and the settings dialog over blocks bound to the test
// compiler module: unloading a scheme asks the modules to close their
// editors and then frees them (as the program's end does), and the
// interface tools open on the scheme's models.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>

#include "../service_api/comp_module_test_support.h"
#include "execution/dll_manager.h"
#include "scheme/auto_comp_hooks.h"
#include "shell/program_objects.h"
#include "shell/program_options.h"
#include "shell/ui/main_form.h"
#include "shell/ui/setup_form.h"

TEST_F(CompModuleTest, UnloadingTheSchemeAsksTheCompilerModulesToCloseTheirEditors) {
  ASSERT_TRUE(Bind(A, "M"));
  int closeCalls = 0;
  CompScript() = [&](const TCompCall& call, ZPX_COMPMODULEDATA*, void*, bool& handled) {
    if (call.Mode != ZPX_COMPM_CLOSEALLWIN) return 0;
    handled = true;
    // One editor is still open at the first request.
    return ++closeCalls == 1 ? 1 : 0;
  };
  {
    TMainForm form;
    closeCalls = 0;
    form.Item("M_NewSystem")->trigger();
    EXPECT_EQ(closeCalls, 2);
  }
  CompScript() = nullptr;
  SetServiceRootSystem(&Root);
}

// The modules go at the end of the unload. A block outside the scheme that
// still uses one keeps naming its model, and its release later reaches
// neither the module nor freed memory.
TEST_F(CompModuleTest, UnloadingTheSchemeFreesTheCompilerModules) {
  {
    TMainForm form;
    form.FileCommands().NewScheme(false, 0);
    ASSERT_NE(form.State().SchemeRoot, nullptr);
    TBlock* inside = new TCompModelBlock(form.State().SchemeRoot, "Inside");
    ASSERT_TRUE(Bind(inside, "M"));
    ASSERT_TRUE(Bind(A, "M"));
    ASSERT_EQ(AutoCompHolder().Modules().size(), 1u);
    ASSERT_NE(DLLManager().FindByFileName(TestCompLibrary()), nullptr);
    CompCalls().clear();
    form.Item("M_NewSystem")->trigger();
    EXPECT_TRUE(AutoCompHolder().Modules().empty());
    EXPECT_EQ(CountCompMode(ZPX_COMPM_CLEANUP), 1);
    EXPECT_EQ(DLLManager().FindByFileName(TestCompLibrary()), nullptr);
  }
  SetServiceRootSystem(&Root);
  EXPECT_EQ(AutoCompHooks()->ModelName(ModelOf(A)), "M");
  EXPECT_EQ(AutoCompHolder().GoneModulesHeld(), 1);
  const size_t calls = CompCalls().size();
  A->ReleaseAutoCompModule();
  EXPECT_EQ(CompCalls().size(), calls);
  EXPECT_EQ(AutoCompHolder().GoneModulesHeld(), 0);
  // The next block loads the module anew.
  ASSERT_TRUE(Bind(B, "M"));
  EXPECT_EQ(AutoCompHolder().Modules().size(), 1u);
  EXPECT_EQ(CountCompMode(ZPX_COMPM_INIT), 1);
}

// The program's end frees the modules before the program-wide objects
// (the model-library manager among them) go.
TEST_F(CompModuleTest, TheProgramsEndFreesTheCompilerModules) {
  ASSERT_TRUE(Bind(A, "M"));
  ASSERT_TRUE(Bind(B, "N"));
  CompCalls().clear();
  ReleaseProgramObjects();
  EXPECT_TRUE(AutoCompHolder().Modules().empty());
  EXPECT_EQ(CountCompMode(ZPX_COMPM_CLEANUP), 1);
  EXPECT_EQ(DLLManager().FindByFileName(TestCompLibrary()), nullptr);
  for (TBlock* block : {A, B}) block->ReleaseAutoCompModule();
  EXPECT_EQ(CompCalls().size(), 1u);
  EXPECT_EQ(AutoCompHolder().GoneModulesHeld(), 0);
}

TEST_F(CompModuleTest, TheInterfaceToolsOpenOnTheSchemesModels) {
  const TProgramOptions saved = ProgramOptions;
  ProgramOptions.EnableIntModSettings = true;
  for (bool bound : {false, true}) {
    if (bound) {
      ASSERT_TRUE(Bind(A, "M"));
    }
    TSetupForm form(nullptr, true);
    auto* dataType = form.InterfaceToolsTab->findChild<QComboBox*>(QStringLiteral("CB_DataType"));
    auto* data = form.InterfaceToolsTab->findChild<QComboBox*>(QStringLiteral("CB_InterfaceFile"));
    ASSERT_NE(dataType, nullptr);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(dataType->currentIndex(), bound ? 1 : 0);
    if (!bound) continue;
    QStringList names;
    AutoCompHolder().ListModules(&names, nullptr);
    ASSERT_EQ(names.size(), 1);
    ASSERT_EQ(data->count(), 2);
    EXPECT_EQ(data->itemText(0), QStringLiteral("Все модули автокомпиляции"));
    EXPECT_EQ(data->itemText(1), QStringLiteral("Модуль: \"%1\"").arg(names[0]));
  }
  ProgramOptions = saved;
}
