/*
 * Creates, opens and closes named shared memory areas, within this process and between two. For
 * the second case the parent creates an area, hands its name over in an environment variable,
 * starts this same program filtered to the partner test, and reads the answer after the child has
 * ended. Each successful create or open yields a handle and a view that belong together and are
 * given up as a pair. The other tests cover refusals and their log lines, the lifetime of a name,
 * and names too long for one file name.
 */
#include "foundation/shared_areas.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "foundation/debug_log.h"
#include "platform/process_launch.h"
#include "platform/shared_memory.h"

namespace {

// Carries the area's name to the child and also serves as the switch: without it the partner test
// skips itself in an ordinary run.
constexpr char kChildVariable[] = "ZPX_TEST_SHARED_AREA";
// The log texts expected below contain this size and the size plus one, as (64) and (65), so they
// change with it.
constexpr uint32_t kSize = 64;

// The process id keeps test programs that run at once apart. The address of the parameter may
// differ from call to call, so keep the result when the same name is needed again. The name holds
// a slash and a backslash, neither of which may stay inside an object name.
QString UniqueName(const char* tag) {
  return QStringLiteral("zpx-test/%1\\%2-%3")
      .arg(tag)
      .arg(QCoreApplication::applicationPid())
      .arg(reinterpret_cast<quintptr>(&tag));
}

// Unmaps the view before closing its handle and skips a null view. Neither may be used afterwards.
void Release(TSharedMemoryHandle* handle, void* view) {
  if (view) UnmapSharedMemory(view);
  CloseSharedMemory(handle);
}

// Runs in a second copy of this test program, started by the test below:
// checks the parent's bytes and answers with its own.
TEST(SharedAreaPartner, ChildSide) {
  const char* name = std::getenv(kChildVariable);
  if (!name) GTEST_SKIP() << "runs only as the partner process of SharedArea.TwoProcesses";
  TSharedMemoryHandle* handle = nullptr;
  void* view = nullptr;
  ASSERT_TRUE(OpenSharedArea(QString::fromUtf8(name), kSize, &handle, &view));
  EXPECT_STREQ(static_cast<char*>(view), "from parent");
  std::strcpy(static_cast<char*>(view), "from child");
  Release(handle, view);
}

TEST(SharedArea, TwoProcessesSeeEachOthersBytes) {
  QString name;  // made up here
  TSharedMemoryHandle* handle = nullptr;
  void* view = nullptr;
  ASSERT_TRUE(CreateSharedArea(name, kSize, &handle, &view));
  EXPECT_TRUE(name.startsWith(QCoreApplication::applicationFilePath().replace(':', '_')));
  std::strcpy(static_cast<char*>(view), "from parent");

  // Set before the start, because the child takes its environment from this process, and removed
  // right after it, so that the partner test still skips if it runs here later.
  setenv(kChildVariable, name.toUtf8().constData(), 1);
  int error = 0;
  TProcessHandle* child = SpawnProcess(
      {QCoreApplication::applicationFilePath(), "--gtest_filter=SharedAreaPartner.ChildSide"},
      QString(), &error);
  unsetenv(kChildVariable);
  ASSERT_NE(child, nullptr) << error;
  EXPECT_EQ(WaitForProcess(child, 30000), TProcessWait::Ended);
  // A skipped test also ends with code 0, so this alone does not prove that the child found the
  // area; its bytes in the view below do.
  EXPECT_EQ(ProcessExitCode(child), 0);
  CloseProcessHandle(child);
  EXPECT_STREQ(static_cast<char*>(view), "from child");
  Release(handle, view);
}

TEST(SharedArea, NamesInUseAreRefusedAndSizesChecked) {
  QTemporaryDir dir;
  // The level and the log file belong to the whole process; the level is put back before the log
  // is read.
  const int32_t savedLevel = LogLevel.load();
  DebugLogSetFile(dir.path() + "/areas.log");
  LogLevel = 1;

  const QString name = UniqueName("in-use");
  TSharedMemoryHandle* handle = nullptr;
  void* view = nullptr;
  ASSERT_TRUE(CreateSharedArea(const_cast<QString&>(name), kSize, &handle, &view));
  static_cast<char*>(view)[0] = 'A';

  QString again = name;
  // Made-up non-null values, never followed: they show that a refused create sets both outputs to
  // null.
  TSharedMemoryHandle* h2 = reinterpret_cast<TSharedMemoryHandle*>(1);
  void* v2 = reinterpret_cast<void*>(1);
  EXPECT_FALSE(CreateSharedArea(again, kSize, &h2, &v2));
  EXPECT_EQ(h2, nullptr);
  EXPECT_EQ(v2, nullptr);
  EXPECT_EQ(static_cast<char*>(view)[0], 'A');  // the area in use is untouched

  EXPECT_FALSE(OpenSharedArea(name, kSize + 1, &h2, &v2));  // larger than the area
  EXPECT_FALSE(OpenSharedArea(name + "-none", kSize, &h2, &v2));
  ASSERT_TRUE(OpenSharedArea(name, 0, &h2, &v2));  // 0: the whole area
  EXPECT_EQ(static_cast<char*>(v2)[0], 'A');
  Release(h2, v2);

  EXPECT_FALSE(CreateSharedArea(again, kSize, nullptr, &v2));  // missing outs
  EXPECT_FALSE(OpenSharedArea(name, kSize, &h2, nullptr));
  Release(handle, view);

  LogLevel = savedLevel;
  QFile log(dir.path() + "/areas.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(log.readAll());
  // One line for each kind of refusal above: the name in use, the 65 bytes asked of a 64-byte
  // area, and the name that does not exist.
  EXPECT_TRUE(text.contains(QStringLiteral("Область уже существует: \"") + name + "\"")) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Невозможно подключить область \"") + name + "\" (65)"));
  EXPECT_TRUE(text.contains(QStringLiteral("Область памяти не найдена: \"") + name + "-none\" (64)"));
}

TEST(SharedArea, CreatorsCloseRemovesTheNameButNotAPartnersView) {
  const QString name = UniqueName("lifetime");
  QString created = name;
  TSharedMemoryHandle* creator = nullptr;
  void* creatorView = nullptr;
  ASSERT_TRUE(CreateSharedArea(created, kSize, &creator, &creatorView));
  TSharedMemoryHandle* partner = nullptr;
  void* partnerView = nullptr;
  ASSERT_TRUE(OpenSharedArea(name, kSize, &partner, &partnerView));
  std::strcpy(static_cast<char*>(creatorView), "kept");

  // Closing the creator's handle takes the name away at once, while the partner's own mapping
  // keeps the memory alive until it is released too.
  Release(creator, creatorView);
  TSharedMemoryHandle* late = nullptr;
  void* lateView = nullptr;
  EXPECT_FALSE(OpenSharedArea(name, kSize, &late, &lateView));  // the name is gone
  EXPECT_STREQ(static_cast<char*>(partnerView), "kept");       // the memory is not
  Release(partner, partnerView);

  // The name is free for a new area again.
  ASSERT_TRUE(CreateSharedArea(created, kSize, &creator, &creatorView));
  Release(creator, creatorView);
}

TEST(SharedArea, MadeUpNamesDiffer) {
  QString first, second;
  TSharedMemoryHandle *h1 = nullptr, *h2 = nullptr;
  void *v1 = nullptr, *v2 = nullptr;
  ASSERT_TRUE(CreateSharedArea(first, kSize, &h1, &v1));
  // Made while the first area is still open, so the two names have to differ for both to exist.
  ASSERT_TRUE(CreateSharedArea(second, kSize, &h2, &v2));
  EXPECT_NE(first, second);
  // The leading slash is the only one a portable object name may have, so both kinds of separator
  // become underscores.
  EXPECT_EQ(SharedMemoryObjectName("a/b\\c"), "/a_b_c");
  Release(h1, v1);
  Release(h2, v2);
}

TEST(SharedArea, LongPathNamesWork) {
  // An area named after a file deep in an install folder: far more than one
  // file name may hold. Two such names that differ only at their end stay
  // two areas.
  QString folder = QStringLiteral("/opt/");
  while (folder.size() < 600) folder += QStringLiteral("Папка-установки/");
  // The folder grows by 16 characters a turn, from 5 to 613, which is 1145 bytes in UTF-8.
  const QString first = folder + UniqueName("long") + "-a.zpx";
  const QString second = folder + UniqueName("long") + "-b.zpx";
  for (const QString& name : {first, second}) {
    const std::string object = SharedMemoryObjectName(name);
    EXPECT_LE(object.size(), kMaxSharedMemoryObjectName);
    EXPECT_EQ(object[0], '/');
    EXPECT_EQ(object.find('/', 1), std::string::npos);
    // A Cyrillic letter takes two bytes in UTF-8; a name cut between them would decode to U+FFFD.
    EXPECT_FALSE(QString::fromUtf8(object.c_str()).contains(QChar(0xFFFD)));  // whole characters
  }
  // Cutting off the end alone would make these equal, so the short name has to depend on the whole
  // long one.
  EXPECT_NE(SharedMemoryObjectName(first), SharedMemoryObjectName(second));

  QString created = first;
  TSharedMemoryHandle *h1 = nullptr, *h2 = nullptr, *h3 = nullptr;
  void *v1 = nullptr, *v2 = nullptr, *v3 = nullptr;
  ASSERT_TRUE(CreateSharedArea(created, kSize, &h1, &v1));
  static_cast<char*>(v1)[0] = 'L';
  QString other = second;
  ASSERT_TRUE(CreateSharedArea(other, kSize, &h3, &v3));
  // Opened while both areas exist: the 'L' shows that the first name leads to its own area and not
  // to the second.
  ASSERT_TRUE(OpenSharedArea(first, kSize, &h2, &v2));
  EXPECT_EQ(static_cast<char*>(v2)[0], 'L');
  Release(h2, v2);
  Release(h3, v3);
  Release(h1, v1);
}

}  // namespace
