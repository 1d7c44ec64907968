/*
 * Tests printer measures, a string list kept in a text file and a stack of data blocks. The
 * printer tests install a fake query, and a flag shared by the whole file decides whether that
 * query finds a printer. The string list goes through a temporary folder, where the saved file is
 * compared byte by byte. The stack gets made-up block addresses that are compared but never
 * followed.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "file_test_support.h"
#include "foundation/installed_slot.h"
#include "foundation/printer_parameters.h"
#include "foundation/some_block_data_list.h"
#include "foundation/string_list_holder.h"

namespace {

bool gPrinterPresent = false;

bool FakePrinter(TPrinterParameters& p) {
  // Leaves p untouched when there is no printer, so the earlier numbers survive a Refresh.
  if (!gPrinterPresent) return false;
  p.ResolutionX = 300;
  p.ResolutionY = 1200;
  p.PhysicalOffsetX = 12;
  p.PrinterName = QStringLiteral("Office");
  return true;
}

}  // namespace

TEST(PrinterParameters, Conversions) {
  TPrinterParameters printer;
  printer.ResolutionX = 600;
  printer.ResolutionY = 300;
  EXPECT_EQ(printer.MmToPixelsX(10), 236);  // 236.2 truncated
  EXPECT_DOUBLE_EQ(printer.PixelsToMmX(600), 25.4);
  EXPECT_EQ(printer.MmToPixelsY(5), 59);  // 59.05 truncated
  // 150 pixels at 300 per inch are half an inch, 12.7 mm.
  EXPECT_DOUBLE_EQ(printer.PixelsToMmY(150), 12.7);
  printer.ResolutionX = 0;
  EXPECT_EQ(printer.PixelsToMmX(100), 0.0);  // no division by zero
}

TEST(PrinterParameters, SnapshotComesFromTheInstalledQuery) {
  {
    TPrinterParameters none;  // no query: an A4 page at 600 pixels per inch
    EXPECT_EQ(none.ResolutionX, 600);
    EXPECT_TRUE(none.PrinterName.isEmpty());
    // The result corresponds to 4960 pixels: 210 mm at 600 per inch is 4960.6, cut to a whole
    // pixel.
    EXPECT_EQ(none.PixelsToMmX(none.PhysicalWidth), 209.97333333333333);
  }
  const TInstallScope printerQueryInstalled(InstallPrinterQuery, FakePrinter);
  gPrinterPresent = true;
  // Built after the query is installed, because construction takes the snapshot.
  TPrinterParameters printer;
  EXPECT_EQ(printer.ResolutionY, 1200);
  EXPECT_EQ(printer.PhysicalOffsetX, 12);
  EXPECT_EQ(printer.PrinterName, QStringLiteral("Office"));
  gPrinterPresent = false;
  // A value the query never gives, so finding it again proves that Refresh left it alone.
  printer.ResolutionY = 77;
  printer.Refresh();  // no printer: the name goes, the numbers stay
  EXPECT_TRUE(printer.PrinterName.isEmpty());
  EXPECT_EQ(printer.ResolutionY, 77);
}

TEST(StringListHolder, LoadAndSave) {
  QTemporaryDir dir;
  TStringListHolder holder;
  // A failed load must not clear the list.
  holder.Strings = {QStringLiteral("kept")};
  EXPECT_FALSE(holder.LoadFromFile(dir.filePath(QStringLiteral("missing.txt"))));
  EXPECT_EQ(holder.Strings, QStringList{QStringLiteral("kept")});

  const QString path = dir.filePath(QStringLiteral("lines.txt"));
  holder.Strings = {QStringLiteral("один"), QString(), QStringLiteral("two")};
  ASSERT_TRUE(holder.SaveToFile(path));
  // The file starts with the UTF-8 byte order mark and ends its lines with CR LF, so the empty
  // string becomes a bare CR LF.
  EXPECT_EQ(file_test::ReadBytes(path), "\xEF\xBB\xBF\xD0\xBE\xD0\xB4\xD0\xB8\xD0\xBD\r\n\r\ntwo\r\n");
  TStringListHolder other;
  other.Strings = {QStringLiteral("old")};
  ASSERT_TRUE(other.LoadFromFile(path));
  EXPECT_EQ(other.Strings, holder.Strings);

  // Text that is not UTF-8 reads in the legacy code page.
  file_test::MakeFile(path, "\xCF\xF0\xE8\r\n");
  // The byte CF opens a two-byte UTF-8 sequence, but F0 cannot continue it.
  ASSERT_TRUE(other.LoadFromFile(path));
  EXPECT_EQ(other.Strings, QStringList{QStringLiteral("При")});
  EXPECT_FALSE(other.SaveToFile(dir.filePath(QStringLiteral("no/such/folder.txt"))));
}

TEST(SomeBlockDataList, StackOrder) {
  TSomeBlockDataList list;
  EXPECT_EQ(list.Pop(), nullptr);
  auto* blockA = reinterpret_cast<TBlock*>(0x10);
  auto* blockB = reinterpret_cast<TBlock*>(0x20);
  TSomeBlockDataListElement* first = list.Push();
  EXPECT_EQ(first->Block, nullptr);
  EXPECT_EQ(first->DataSize, 0u);
  first->Block = blockA;
  first->Data.reset(new uint8_t[3]{1, 2, 3});
  first->DataSize = 3;
  list.Push()->Block = blockB;

  auto top = list.Pop();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->Block, blockB);
  auto next = list.Pop();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->Block, blockA);
  // The data stays with its element after the pop.
  EXPECT_EQ(next->Data[2], 3);
  EXPECT_TRUE(list.Empty());

  for (int i = 0; i < 100000; ++i) list.Push();  // a long chain frees without recursion
  list.Clear();
  EXPECT_TRUE(list.Empty());
}
