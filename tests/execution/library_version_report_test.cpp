/*
 * Asks ReportLibraryVersions for the versions of model libraries and compares the whole result
 * file byte for byte, with its byte order mark and CRLF line ends. A test writes a request into
 * the library folder, and Report runs it and reads the answer back. The library manager outlives
 * each report, so two tests also check that no count is left behind in it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "execution/dll_manager.h"
#include "execution/library_version_report.h"
#include "model_library_fixture.h"

namespace {

class LibraryVersionReportTest : public ModelLibraryTest {
 protected:
  QByteArray Report(const QString& request) {
    const QString result = DllFolder() + "result.ini";
    ReportLibraryVersions(request, result);
    QFile file(result);
    // Matches no expected text, so a report that writes nothing fails the comparison.
    if (!file.open(QIODevice::ReadOnly)) return QByteArray("<no result file>");
    return file.readAll();
  }
};

TEST_F(LibraryVersionReportTest, OneLinePerLibrary) {
  CopyModel("Gain.so", "Gain.so");
  CopyModel("Counter.so", "Counter.so");
  CopyModel("Incompatible.so", "Incompatible.so");
  QString self = QCoreApplication::applicationFilePath();
  // The program itself in another letter case.
  const qsizetype slash = self.lastIndexOf(u'/');
  self = self.left(slash + 1) + self.mid(slash + 1).toUpper();
  const QString request = DllFolder() + "request.ini";
  // Two entries must stay unanswered: x stands in another section, and empty names no file. A path
  // asked for twice is answered twice.
  WriteFile(request, ("[Other]\nx=$DLL$\\Gain.dll\n[versions]\n"
                      "self=" + self.toUtf8() + "\n"
                      "gain=$DLL$\\Gain.dll\n"
                      "gain again=$DLL$\\Gain.dll\n"
                      "empty=\n"
                      "counter=$DLL$\\Counter.dll\n"
                      "old=$DLL$\\Incompatible.dll\n"
                      "missing=$DLL$\\Missing.dll\n"));
  EXPECT_EQ(Report(request),
            "\xEF\xBB\xBF[Result]\r\nResult=1\r\n[Versions]\r\n"
            "self=33554452,0,0\r\n"
            "gain=131075,0,0\r\n"
            "gain again=131075,0,0\r\n"
            "counter=65538,1,0\r\n"
            "old=589825,0,1\r\n"
            "missing=0,0,0\r\n");
  // Every library was let go again.
  EXPECT_EQ(DLLManager().Count(), 0);
}

TEST_F(LibraryVersionReportTest, RequestWithoutVersionsOrWithoutFile) {
  EXPECT_EQ(Report(DllFolder() + "none.ini"), "\xEF\xBB\xBF[Result]\r\nResult=0\r\n");
  WriteFile(DllFolder() + "empty.ini", "[Other]\na=b\n");
  EXPECT_EQ(Report(DllFolder() + "empty.ini"), "\xEF\xBB\xBF[Result]\r\nResult=1\r\n");
}

TEST_F(LibraryVersionReportTest, LoadedLibraryKeepsItsRecord) {
  const QString gain = CopyModel("Gain.so", "Gain.so");
  TDLLInfo* record = nullptr;
  void* held = LoadModelLibrary(gain, nullptr, &record);
  ASSERT_NE(held, nullptr);
  // The file itself would give 131075, as in the first test; 77 can only come from the record.
  record->Version = 77;  // what it said at its first load
  WriteFile(DllFolder() + "request.ini", "[Versions]\ng=$DLL$\\Gain.dll\n");
  EXPECT_EQ(Report(DllFolder() + "request.ini"),
            "\xEF\xBB\xBF[Result]\r\nResult=1\r\n[Versions]\r\ng=77,0,0\r\n");
  EXPECT_EQ(DLLManager().FindByHandle(held), record);
  // The one count left is the test's own.
  EXPECT_EQ(record->RefCount, 1);
  ReleaseModelLibrary(held);
}

TEST_F(LibraryVersionReportTest, OldResultFileIsReplaced) {
  // Longer than the new answer, so bytes left over would show after it.
  WriteFile(DllFolder() + "result.ini", QByteArray(5000, 'x'));
  EXPECT_EQ(Report(DllFolder() + "none.ini"), "\xEF\xBB\xBF[Result]\r\nResult=0\r\n");
}

}  // namespace
