// A scheme window left over from an earlier one of its subsystem (the
// subsystem has opened a newer window since) lets go of the subsystem when
// the subsystem goes: closing it afterwards (as the program's close does
// with every window) reads nothing of the freed scheme.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"

TEST(SysWinLeftoverWindow, ALeftoverWindowLetsGoOfItsSubsystemWhenItGoes) {
  InstallSchemeWindowHosts();
  auto* subsystem = new TMacroBlock(nullptr, "A", false);
  subsystem->FieldWidth = 800;
  subsystem->FieldHeight = 600;
  subsystem->ShowWindow();
  TSysWinForm* leftover = subsystem->Window;
  ASSERT_NE(leftover, nullptr);
  // A newer window takes the subsystem's place; the first one stays open.
  subsystem->Window = nullptr;
  subsystem->ShowWindow();
  ASSERT_NE(subsystem->Window, nullptr);
  ASSERT_NE(subsystem->Window, leftover);
  EXPECT_EQ(leftover->System, subsystem);
  delete subsystem;  // frees its own window
  EXPECT_EQ(leftover->System, nullptr);
  // A closed window goes by itself.
  QPointer<TSysWinForm> closing(leftover);
  EXPECT_TRUE(leftover->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete closing.data();
  InstallSubsystemWindowHooks(nullptr);
}
