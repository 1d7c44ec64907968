// The main window and the settings dialog over blocks bound to the test
// compiler module: unloading a scheme asks the modules to close their
// editors, and the interface tools open on the scheme's models.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>

#include "../service_api/comp_module_test_support.h"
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
