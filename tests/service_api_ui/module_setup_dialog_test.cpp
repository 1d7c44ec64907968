// The module setup command over the tool-module list: OK writes the
// user's order back to the list and its order file, Cancel leaves both.

#include "service_api/ui/module_setup_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "service_api/available_methods.h"
#include "service_api/tool_module_descriptions.h"
#include "service_api/tool_modules.h"

namespace {

// Runs `act` on the form once it is shown modally.
void OnModalSetupForm(std::function<void(TAutoCompSetupForm&)> act) {
  // Must be queued before the command, which returns after its dialog has closed; the timer fires
  // in that dialog's loop. `act` is copied because this function has returned by then.
  QTimer::singleShot(0, [act] {
    auto* form = dynamic_cast<TAutoCompSetupForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    act(*form);
  });
}

TEST(ModuleSetupDialog, OkStoresTheNewOrderAndCancelKeepsTheOld) {
  QTemporaryDir dir;
  for (const char* name : {"a", "b"}) {
    QFile file(dir.path() + "/" + name + ".ext");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("tools\nfile64 %1.so\nfunc64 F\nname %1\n").arg(name).toUtf8());
  }
  ASSERT_TRUE(LoadToolModuleDescriptions(dir.path(), QString(), QString()));
  const QString order = dir.path() + "/Tools.dat";

  OnModalSetupForm([](TAutoCompSetupForm& form) {
    form.CheckListBox1->setCurrentRow(1);
    // Changing the row from code emits no click signal, so the click handler is called directly
    // before the buttons are used.
    form.CheckListBox1Click();
    // Moves "b" from row 1 to row 0, giving the order b, a.
    form.B_Up->click();
    form.Button1->click();
  });
  EXPECT_FALSE(ExecModuleSetupForm(nullptr, mskToolModules, nullptr, order));
  EXPECT_EQ(ToolModuleDescriptions()[0].ServiceName, "a");
  EXPECT_FALSE(QFile::exists(order));

  OnModalSetupForm([](TAutoCompSetupForm& form) {
    form.CheckListBox1->setCurrentRow(1);
    form.CheckListBox1Click();
    form.B_Up->click();
    form.Button2->click();
  });
  EXPECT_TRUE(ExecModuleSetupForm(nullptr, mskToolModules, nullptr, order));
  EXPECT_EQ(ToolModuleDescriptions()[0].ServiceName, "b");
  ASSERT_TRUE(QFile::exists(order));
  // Loads again from disk, this time with the order file, so "b" in first place comes from the
  // file and not from the list in memory.
  ASSERT_TRUE(LoadToolModuleDescriptions(dir.path(), QString(), order));
  EXPECT_EQ(ToolModuleDescriptions()[0].ServiceName, "b");

  // Both lists are shared by the process, so they are emptied for the tests that follow.
  ToolModuleHolder().Clear();
  ToolModuleDescriptions().clear();
}

}  // namespace
