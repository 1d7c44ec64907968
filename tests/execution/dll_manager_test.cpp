#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <thread>

#include "execution/dll_manager.h"
#include "execution/engine_model_gate.h"
#include "foundation/debug_log.h"
#include "model_library_fixture.h"
#include "model_api/zpx_service_version.h"

namespace {

using DllManagerTest = ModelLibraryTest;

TEST_F(DllManagerTest, LibraryNamesMapToSharedObjects) {
  CopyModel("Gain.so", "Gain.so");
  struct Case {
    QString stored;
    QString expanded;
  };
  const Case cases[] = {
      {QStringLiteral("$DLL$\\Gain.dll"), DllFolder() + "Gain.so"},
      {QStringLiteral("$DLL$\\GAIN.DLL"), DllFolder() + "Gain.so"},  // found ignoring case
      {QStringLiteral("$DLL$\\Gain"), DllFolder() + "Gain.so"},
      {QStringLiteral("$DLL$\\Gain.so"), DllFolder() + "Gain.so"},
      {QStringLiteral("$DLL$\\sub\\m.v2.dll"), DllFolder() + "sub/m.v2.so"},
      {QString(), QString()},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandModelLibraryPath(c.stored), c.expanded) << c.stored.toStdString();
}

TEST_F(DllManagerTest, OneRecordPerFileCountedByUsers) {
  const QString path = CopyModel("Gain.so", "Gain.so");
  TDLLManager& manager = DLLManager();
  bool incompatible = true;
  TDLLInfo* first = nullptr;
  void* a = LoadModelLibrary(ExpandModelLibraryPath("$DLL$\\Gain.dll"), &incompatible, &first);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(incompatible);
  EXPECT_EQ(first->Version, 0x00020003);
  EXPECT_EQ(first->VersionDate, ZPX_SERVICE_VERSION_DATE);
  EXPECT_FALSE(first->Debug);
  // The same file spelled in another letter case: one record, count 2.
  TDLLInfo* second = nullptr;
  void* b = LoadModelLibrary(ExpandModelLibraryPath(DllFolder() + "GAIN.dll"), nullptr, &second);
  EXPECT_EQ(a, b);
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->RefCount, 2);
  EXPECT_EQ(manager.Count(), 1);
  EXPECT_EQ(manager.FindByFileName("$DLL$\\gain.dll"), first);
  EXPECT_EQ(manager.FindByHandle(a), first);
  EXPECT_EQ(manager.FindByKey(TDLLManager::KeyOf(path)), first);

  ReleaseModelLibrary(a);
  EXPECT_EQ(manager.FindByHandle(a), first);  // still used once
  ReleaseModelLibrary(b);
  EXPECT_EQ(manager.Count(), 0);
  ReleaseModelLibrary(nullptr);
  int stranger = 0;
  manager.Release(&stranger);  // an unknown handle is ignored
}

TEST_F(DllManagerTest, ReportsOfTheLibrariesAreKeptPerRecord) {
  struct Case {
    const char* library;
    int32_t version;
    bool debug, incompatible;
  };
  const Case cases[] = {
      {"Gain.so", 0x00020003, false, false},
      {"Counter.so", 0x00010002, true, false},
      {"Sum.so", 0, false, false},  // reports nothing
      {"Incompatible.so", 0x00090001, false, true},
  };
  std::vector<void*> handles;
  for (const Case& c : cases) {
    bool incompatible = false;
    TDLLInfo* record = nullptr;
    void* h = LoadModelLibrary(TestModelPath(c.library), &incompatible, &record);
    ASSERT_NE(h, nullptr) << c.library;
    EXPECT_EQ(record->Version, c.version) << c.library;
    EXPECT_EQ(record->Debug, c.debug) << c.library;
    EXPECT_EQ(record->Incompatible, c.incompatible) << c.library;
    EXPECT_EQ(incompatible, c.incompatible) << c.library;
    handles.push_back(h);
  }
  TDLLManager& manager = DLLManager();
  EXPECT_TRUE(manager.HasDebugLibrary());
  // A second user of the incompatible library gets the flag from the record:
  // nothing is loaded again, and the report slots stay as they were.
  manager.ReportedVersion = 12345;
  bool again = false;
  void* h = LoadModelLibrary(TestModelPath("Incompatible.so"), &again, nullptr);
  EXPECT_EQ(h, handles[3]);
  EXPECT_TRUE(again);
  EXPECT_EQ(manager.ReportedVersion, 12345);
  ReleaseModelLibrary(h);
  for (void* handle : handles) ReleaseModelLibrary(handle);
  EXPECT_EQ(manager.Count(), 0);
  EXPECT_FALSE(manager.HasDebugLibrary());
}

TEST_F(DllManagerTest, MissingFileLoadsNothing) {
  TDLLInfo* record = reinterpret_cast<TDLLInfo*>(1);
  bool incompatible = true;
  EXPECT_EQ(LoadModelLibrary(DllFolder() + "Missing.so", &incompatible, &record), nullptr);
  EXPECT_EQ(record, nullptr);
  EXPECT_FALSE(incompatible);
  EXPECT_EQ(LoadModelLibrary(QString(), nullptr, nullptr), nullptr);
  // A file that is no shared object.
  WriteFile(DllFolder() + "Broken.so", "not a library");
  EXPECT_EQ(LoadModelLibrary(DllFolder() + "Broken.so", nullptr, nullptr), nullptr);
  EXPECT_EQ(DLLManager().Count(), 0);
}

// Libraries whose load-time code crashes or throws are refused with a line
// in the debug log, each time they are asked for; the loader stays usable
// for the next library, on this thread and on others.
TEST_F(DllManagerTest, LibrariesFailingAtLoadAreRefusedAndOthersStillLoad) {
  QTemporaryDir logDir;
  DebugLogSetFile(logDir.filePath("load.log"));
  const int32_t oldLevel = LogLevel.load();
  LogLevel = 1;
  struct {
    const char* Library;
    const char* Reason;
  } const cases[] = {{"LoadCrash.so", "(SIGSEGV)"}, {"LoadThrow.so", "(исключение)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Library);
    const QString path = CopyModel(c.Library, QString::fromUtf8(c.Library));
    for (int attempt = 0; attempt < 2; ++attempt) {
      TDLLInfo* record = nullptr;
      EXPECT_EQ(LoadModelLibrary(path, nullptr, &record), nullptr);
      EXPECT_EQ(record, nullptr);
    }
    void* gain = LoadModelLibrary(TestModelPath("Gain.so"), nullptr, nullptr);
    EXPECT_NE(gain, nullptr);
    void* fromOther = nullptr;
    std::thread([&] {
      fromOther = LoadModelLibrary(TestModelPath("Counter.so"), nullptr, nullptr);
    }).join();
    EXPECT_NE(fromOther, nullptr);
    ReleaseModelLibrary(fromOther);
    ReleaseModelLibrary(gain);
    EXPECT_EQ(DLLManager().Count(), 0);
    QFile log(logDir.filePath("load.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_EQ(text.count(path + QStringLiteral(" ") + QString::fromUtf8(c.Reason)), 2)
        << text.toStdString();
  }
  LogLevel = oldLevel;
  DebugLogSetFile(QString());
}

TEST_F(DllManagerTest, Marks) {
  void* gain = LoadModelLibrary(TestModelPath("Gain.so"), nullptr, nullptr);
  void* sum = LoadModelLibrary(TestModelPath("Sum.so"), nullptr, nullptr);
  TDLLManager& manager = DLLManager();
  const QString sumKey = TDLLManager::KeyOf(TestModelPath("Sum.so"));
  manager.SetAllMarks(true);
  EXPECT_EQ(manager.MarkedCount(), 2);
  EXPECT_EQ(manager.MarkedHandles(), (std::vector<void*>{sum, gain}));  // newest first
  manager.SetAllMarks(false);
  EXPECT_EQ(manager.MarkedCount(), 0);
  EXPECT_TRUE(manager.MarkedHandles().empty());
  manager.SetMark(sumKey, true);
  manager.SetMark(sumKey, true);  // no change, no count
  manager.SetMark(QStringLiteral("/no/such.so"), true);
  EXPECT_EQ(manager.MarkedCount(), 1);
  EXPECT_EQ(manager.MarkedNames(), sumKey + u'\n');
  // Unloading a marked library takes it off the count.
  ReleaseModelLibrary(sum);
  EXPECT_EQ(manager.MarkedCount(), 0);
  ReleaseModelLibrary(gain);
}

TEST(ModelLibraryServiceTest, VersionFunctions) {
  EXPECT_EQ(zpxServiceVersion(), 0x02000014);
  EXPECT_EQ(zpxServiceVersionDate(), 0x066C2000);
  const uint64_t both = zpxReportVersion(4, 0x066C2000);
  EXPECT_EQ(both, (uint64_t{0x066C2000} << 32) | 4u);
  EXPECT_EQ(DLLManager().ReportedVersion, 4);
  EXPECT_EQ(DLLManager().ReportedVersionDate, 0x066C2000);
  // Negative values keep their 32 bits in their half.
  EXPECT_EQ(zpxReportVersion(-1, 1), (uint64_t{1} << 32) | 0xFFFFFFFFu);
}

// The program exports the service functions, and each test library its
// model functions, under their plain names.
QStringList DynamicSymbols(const QString& nm, const QString& file) {
  QProcess process;
  process.start(nm, {QStringLiteral("-D"), QStringLiteral("--defined-only"), file});
  if (!process.waitForFinished(30000)) return {};
  QStringList names;
  for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
    const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() == 3 && (parts[1] == u"T" || parts[1] == u"W")) names.append(parts[2]);
  }
  return names;
}

TEST(ModelLibraryExportsTest, ExportedModelAndServiceFunctions) {
  const QString nm = QStandardPaths::findExecutable(QStringLiteral("nm"));
  if (nm.isEmpty()) GTEST_SKIP() << "nm is not installed";
  struct Case {
    const char* library;
    QStringList functions;
  };
  const Case cases[] = {
      {"Gain.so", {"Gain"}},
      {"Counter.so", {"Counter"}},
      {"Sum.so", {"Sum"}},
      {"SignalSource.so", {"SineSource"}},
      {"Fault.so", {"FaultCheck", "FaultHang", "FaultHangAtCleanup", "FaultHangAtStart",
                    "FaultHangMasked", "FaultHangPaused", "FaultInit", "FaultSegv", "FaultThrow"}},
      {"Incompatible.so", {"Model"}},
      {"Probe.so", {"Probe"}},
      {"ChainLink.so", {"ChainCounter", "ChainGain", "ChainStop", "KeptCounter"}},
  };
  for (const Case& c : cases) {
    QStringList exported = DynamicSymbols(nm, TestModelPath(c.library));
    exported.sort();
    EXPECT_EQ(exported, c.functions) << c.library;
  }
  const QStringList program = DynamicSymbols(nm, QCoreApplication::applicationFilePath());
  for (const char* name : {"zpxServiceVersion", "zpxServiceVersionDate", "zpxReportVersion",
                           "zpxThisIsDebugVersion", "zpxIncompatibleDll"})
    EXPECT_TRUE(program.contains(QString::fromUtf8(name))) << name;
}

}  // namespace

namespace {

TEST_F(DllManagerTest, LinksToOneFileShareItsRecord) {
  const QString path = CopyModel("Gain.so", "Gain.so");
  ASSERT_TRUE(QFile::link(path, DllFolder() + "Symbolic.so"));
  ASSERT_EQ(::link(path.toUtf8().constData(), (DllFolder() + "Hard.so").toUtf8().constData()), 0);
  TDLLInfo* a = nullptr;
  TDLLInfo* b = nullptr;
  TDLLInfo* c = nullptr;
  void* ha = LoadModelLibrary(path, nullptr, &a);
  void* hb = LoadModelLibrary(DllFolder() + "Symbolic.so", nullptr, &b);
  // A hard link is another name of the same file: the loader hands out the
  // same handle, which must not get a second record.
  void* hc = LoadModelLibrary(DllFolder() + "Hard.so", nullptr, &c);
  ASSERT_NE(ha, nullptr);
  EXPECT_EQ(hb, ha);
  EXPECT_EQ(hc, ha);
  EXPECT_EQ(b, a);
  EXPECT_EQ(c, a);
  EXPECT_EQ(a->RefCount, 3);
  EXPECT_EQ(DLLManager().Count(), 1);
  for (void* h : {ha, hb, hc}) ReleaseModelLibrary(h);
  EXPECT_EQ(DLLManager().Count(), 0);
}

// An attach pass asks the file system once per name: what a name resolved
// to stays for the pass even when the file goes, and is asked again after
// the pass. Nested passes end with the outermost.
TEST_F(DllManagerTest, AnAttachPassResolvesEachNameOnce) {
  const QString path = CopyModel("Gain.so", "Gain.so");
  const QString stored = QStringLiteral("$DLL$\\gain.dll");
  const QString key = TDLLManager::KeyOf(path);
  {
    TModelAttachPass pass;
    EXPECT_EQ(ExpandModelLibraryPath(stored), path);
    EXPECT_TRUE(ModelLibraryIsFile(path));
    EXPECT_EQ(TDLLManager::KeyOf(path), key);
    {
      TModelAttachPass nested;
    }
    ASSERT_TRUE(QFile::rename(path, DllFolder() + "Other.so"));
    EXPECT_EQ(ExpandModelLibraryPath(stored), path);
    EXPECT_TRUE(ModelLibraryIsFile(path));
    EXPECT_EQ(TDLLManager::KeyOf(path), key);
  }
  EXPECT_EQ(ExpandModelLibraryPath(stored), DllFolder() + "gain.so");
  EXPECT_FALSE(ModelLibraryIsFile(path));
  EXPECT_EQ(TDLLManager::KeyOf(path), path);
}

// The engine gate's attach pass (around blocks read together) is such a
// pass: it lasts from the first begin to the matching last end, and an end
// too many does nothing.
TEST_F(DllManagerTest, TheEngineGatesAttachPassLastsUntilItsLastEnd) {
  const QString path = CopyModel("Gain.so", "Gain.so");
  TEngineModelGate gate;
  gate.BeginAttachPass();
  gate.BeginAttachPass();
  EXPECT_TRUE(ModelLibraryIsFile(path));
  gate.EndAttachPass();
  ASSERT_TRUE(QFile::rename(path, DllFolder() + "Other.so"));
  EXPECT_TRUE(ModelLibraryIsFile(path));
  gate.EndAttachPass();
  EXPECT_FALSE(ModelLibraryIsFile(path));
  gate.EndAttachPass();
  gate.BeginAttachPass();
  EXPECT_FALSE(ModelLibraryIsFile(path));
  gate.EndAttachPass();
}

TEST_F(DllManagerTest, IncompatibleOutsideLoadingHasNoLastingEffect) {
  // Called while no library is being loaded, the declaration marks nothing:
  // the next load starts compatible again.
  zpxIncompatibleDll();
  bool incompatible = true;
  TDLLInfo* record = nullptr;
  void* h = LoadModelLibrary(TestModelPath("Gain.so"), &incompatible, &record);
  ASSERT_NE(h, nullptr);
  EXPECT_FALSE(incompatible);
  EXPECT_FALSE(record->Incompatible);
  ReleaseModelLibrary(h);
}

}  // namespace
