#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/binary_values.h"
#include "foundation/global_data_directory.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "written_text.h"

namespace {

std::vector<std::string> DirectoryTextLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  return lines;
}

// Reads a "global" section back; the reader is left for the caller to check.
struct SectionReader {
  explicit SectionReader(const std::string& content) : text(content) {
    io.Attach(text.data(), int32_t(text.size()));
    reader.OpenStream(&io, QStringLiteral("scheme.txt"), false);
  }
  bool ReadInto(TGlobalDataDirectory& directory) {
    EXPECT_TRUE(reader.NextLine(true));
    EXPECT_EQ(reader.Line(), "global");
    return directory.ReadText(&reader);
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    if (reader.ErrorList())
      for (const QString& s : *reader.ErrorList()) out.push_back(s.toStdString());
    return out;
  }
  std::string text;
  TLocalMemIO io;
  TTextFileStack reader;
};

}  // namespace

TEST(GlobalData, LookupIgnoresCaseAndKeepsTheFirstSpelling) {
  TGlobalDataDirectory directory;
  TGlobalDataDirectoryEntry* entry = directory.Store("Curve", "table", true);
  entry->Id = 5;
  directory.StoreData(entry, "xyz", 3);
  EXPECT_EQ(directory.ReadData("CURVE", "TABLE"), entry);
  EXPECT_EQ(directory.ReadData("CURVE", "TABLE", true), entry);
  EXPECT_EQ(directory.ReadData("curve", "table", true), nullptr);  // keys must be upper case
  EXPECT_EQ(directory.ReadData("Кривая", "table"), nullptr);

  EXPECT_EQ(directory.Store("CURVE", "Table", false), entry);  // found, not reset
  EXPECT_EQ(entry->Name, "Curve");
  EXPECT_EQ(entry->Type, "table");
  EXPECT_EQ(entry->Id, 5);
  EXPECT_EQ(directory.Store("curve", "TABLE", true), entry);  // reset
  EXPECT_EQ(entry->Id, 0);
  EXPECT_EQ(entry->DataPointer(), nullptr);
  EXPECT_EQ(entry->DataLength(), 0u);

  TGlobalDataDirectoryEntry* cyrillic = directory.Store("Кривая", "т", true);
  EXPECT_EQ(directory.ReadData("КРИВАЯ", "Т"), cyrillic);  // upper case beyond ASCII
  EXPECT_EQ(directory.Count(), 2);
  EXPECT_EQ(directory.First(), entry);
  EXPECT_EQ(directory.Last(), cyrillic);
  EXPECT_EQ(cyrillic->Prev, entry);
  EXPECT_EQ(cyrillic->Owner, &directory);
}

TEST(GlobalData, BinaryFormAndTruncation) {
  TGlobalDataDirectory directory;
  TGlobalDataDirectoryEntry* a = directory.Store("a", "T", true);
  a->Id = -2;
  a->StringValue.SetUtf8("s");
  directory.StoreData(a, "\x01\x02", 2);
  directory.Store("b", "", true);
  const std::string bytes = stream_test::Written([&](TBaseIO* io) { return directory.Save(io); });
  const std::string expected = std::string("\x01", 1) +
                               std::string("\x01\0\0\0a\x01\0\0\0T\xFE\xFF\xFF\xFF\x01\0\0\0s", 19) +
                               std::string("\x02\0\0\0\x01\x02", 6) +
                               std::string("\x01\x01\0\0\0b\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22) +
                               std::string("\0", 1);
  EXPECT_EQ(bytes, expected);

  TLocalMemIO io;
  std::string copy = bytes;
  io.Attach(copy.data(), int32_t(copy.size()));
  TGlobalDataDirectory back;
  back.Store("old", "old", true);
  ASSERT_TRUE(back.Load(&io));
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.ReadData("A", "t")->DataLength(), 2u);
  EXPECT_EQ(back.ReadData("a", "t")->StringValue.GetUtf8(), "s");
  EXPECT_EQ(back.ReadData("a", "t")->Id, -2);
  EXPECT_EQ(back.ReadData("old", "old"), nullptr);

  // Without the end mark: both entries, but a failure.
  io.Attach(copy.data(), int32_t(bytes.size() - 1));
  EXPECT_FALSE(back.Load(&io));
  EXPECT_EQ(back.Count(), 2);
  // Cut inside the last entry: the complete ones stay.
  for (size_t cut : {bytes.size() - 5, size_t(30)}) {
    io.Attach(copy.data(), int32_t(cut));
    EXPECT_FALSE(back.Load(&io)) << cut;
    EXPECT_EQ(back.Count(), 1) << cut;
    EXPECT_NE(back.ReadData("a", "t"), nullptr);
  }
  // A data length beyond the stream is damage, read before anything is reserved.
  std::string forged = bytes.substr(0, 20) + std::string("\xF0\xFF\xFF\x7F", 4) + "ab";
  io.Attach(forged.data(), int32_t(forged.size()));
  EXPECT_FALSE(back.Load(&io));
  EXPECT_EQ(back.Count(), 0);
}

TEST(GlobalData, TextForm) {
  TGlobalDataDirectory directory;
  EXPECT_EQ(stream_test::Written([&](TBaseIO* io) { return directory.WriteText(io, 1); }), "");
  directory.Store("Curve", "ta\"ble", true)->Id = 12;
  TGlobalDataDirectoryEntry* b = directory.Store("b", "t", true);
  b->StringValue.SetUtf8(std::string(100, 's'));
  directory.StoreData(b, "\xAB\xCD", 2);

  const std::vector<std::string> lines =
      DirectoryTextLines(stream_test::Written([&](TBaseIO* io) { return directory.WriteText(io, 1); }));
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], " global");
  EXPECT_EQ(lines[1], "  begin");
  EXPECT_EQ(lines[2], "   object name \"Curve\" type \"ta\\\"ble\" id 12 ");
  EXPECT_EQ(lines[3].rfind("   object name \"b\" type \"t\" id 0 string \"s", 0), 0u) << lines[3];
  EXPECT_EQ(lines[3].back(), '+');  // the long string goes on over several lines
  std::string all;
  for (const std::string& line : lines) all += line + "|";
  // The long string's lines count towards the first line of the data block.
  EXPECT_NE(all.find("\" data 2 +|    +ABCD|  end|"), std::string::npos) << all;
  EXPECT_EQ(lines.back(), "  end");

  const std::vector<std::string> flat =
      DirectoryTextLines(stream_test::Written([&](TBaseIO* io) { return directory.WriteText(io, -1); }));
  EXPECT_EQ(flat[0], "global");
  EXPECT_EQ(flat[2], "object name \"Curve\" type \"ta\\\"ble\" id 12 ");
  EXPECT_EQ(flat.back(), "end");

  // At indentation 0 the entry lines stand at two blanks, data or not.
  const std::vector<std::string> level0 =
      DirectoryTextLines(stream_test::Written([&](TBaseIO* io) { return directory.WriteText(io, 0); }));
  ASSERT_GE(level0.size(), 5u);
  EXPECT_EQ(level0[0], "global");
  EXPECT_EQ(level0[1], " begin");
  EXPECT_EQ(level0[2], "  object name \"Curve\" type \"ta\\\"ble\" id 12 ");
  EXPECT_EQ(level0[3].rfind("  object name \"b\" type \"t\" id 0 string \"s", 0), 0u) << level0[3];
  EXPECT_EQ(level0.back(), " end");

  // Both forms read back the same records.
  for (int32_t indentation : {1, -1, 0}) {
    SectionReader section(
        stream_test::Written([&](TBaseIO* io) { return directory.WriteText(io, indentation); }) + "after\r\n");
    TGlobalDataDirectory back;
    ASSERT_TRUE(section.ReadInto(back));
    EXPECT_TRUE(section.Errors().empty());
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.First()->Name, "Curve");
    EXPECT_EQ(back.First()->Type, "ta\"ble");
    EXPECT_EQ(back.First()->Id, 12);
    EXPECT_EQ(back.Last()->StringValue.GetUtf8(), std::string(100, 's'));
    EXPECT_EQ(back.Last()->Data, "\xAB\xCD");
    ASSERT_TRUE(section.reader.NextLine(true));
    EXPECT_EQ(section.reader.Line(), "after");
  }
}

TEST(GlobalData, TextErrorsKeepTheReaderInStep) {
  SectionReader section(
      "global\r\n begin\r\n  object name \"a\" colour 5 id 3\r\n"
      "  object name \"b\"\r\n end\r\nnext\r\n");
  TGlobalDataDirectory directory;
  ASSERT_TRUE(section.ReadInto(directory));
  EXPECT_EQ(section.Errors(), std::vector<std::string>{"global: ошибка синтаксиса: \"colour\""});
  ASSERT_EQ(directory.Count(), 1);
  EXPECT_EQ(directory.First()->Name, "a");
  EXPECT_EQ(directory.First()->Type, "");
  ASSERT_TRUE(section.reader.NextLine(true));
  EXPECT_EQ(section.reader.Line(), "next");  // behind the section's own end

  SectionReader stray("global\r\nbegin\r\nstray words\r\nobject name x data 3 0a0b\r\n"
                      "object name y data 1 0c\r\nend\r\n");
  TGlobalDataDirectory other;
  ASSERT_TRUE(stray.ReadInto(other));
  EXPECT_EQ(stray.Errors(), std::vector<std::string>{"global: ошибка синтаксиса: \"stray\""});
  ASSERT_EQ(other.Count(), 2);
  EXPECT_EQ(other.First()->DataPointer(), nullptr);  // a bad block gives no data
  EXPECT_EQ(other.Last()->Data, "\x0C");

  SectionReader cut("global\r\nbegin\r\nobject name x\r\n");
  TGlobalDataDirectory third;
  EXPECT_FALSE(cut.ReadInto(third));
}
