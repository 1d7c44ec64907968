#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>

#include <string>

#include "execution/library_load_probe.h"
#include "model_library_fixture.h"

// The trial load runs in a child of the program: had the child kept the
// program's descriptors, a program ended during a trial load would leave its
// file locks held by the child.
TEST(LibraryLoadProbe, TheTrialLoadKeepsNoneOfTheProgramsDescriptors) {
  const int held = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 3);
  qputenv("ZPX_TEST_HELD_FD", QByteArray::number(held));
  std::string what;
  const TLibraryProbe probe =
      ProbeLibraryLoad(TestModelPath("LoadFdCheck.so").toStdString(), 10000, &what);
  qunsetenv("ZPX_TEST_HELD_FD");
  ::close(held);
  EXPECT_EQ(probe, TLibraryProbe::Loads) << what;
}
