/*
 * Checks the text and binary forms of a global parameter holder on their own, in memory and
 * without a scheme around them. A holder is saved into a memory stream, the written bytes are
 * taken as a string, and that string is read back into a second holder or compared literally. Text
 * reading needs its reader placed on the keyword line first, which ReadSection does. The tests
 * work on local holders, but names read from text get their ids from the process-wide name table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "scheme/global_scheme_params.h"
#include "scheme/registered_name_tables.h"
#include "scheme_files/scheme_globals_form.h"

namespace {

// The write position gives the length of the text, so the result does not depend on a terminator
// in the buffer.
std::string SectionText(TGlobalSchemeParamsHolder& holder, int32_t indent) {
  TLocalMemIO out;
  out.Create(0, 0);
  EXPECT_TRUE(holder.SaveText(&out, indent));
  return std::string(out.Buffer(), static_cast<size_t>(out.GetPosition()));
}

// Reads a section text (which starts with its "schemeglobal" line).
bool ReadSection(const std::string& text, TGlobalSchemeParamsHolder& holder, bool skip = false) {
  // OpenBuffer gets a writable pointer, so the reader works on a copy and the caller's text stays
  // as it was. The copy is declared before the reader and so outlives it.
  std::string copy = text;
  TTextFileStack reader;
  reader.OpenBuffer(copy.data(), static_cast<int32_t>(copy.size()), QStringLiteral("sgp"), false);
  // The section reader expects the keyword line to be the current one; this step makes it so.
  EXPECT_TRUE(reader.NextLine(true));
  return ReadSchemeGlobalsText(holder, reader, skip);
}

// The lines passed in must end with their own line break, or the closing "end" would be glued to
// the last of them and the section would not finish.
std::string Section(const std::string& lines) {
  return "schemeglobal\r\n begin\r\n" + lines + " end\r\n";
}

class SchemeGlobalsForm : public ::testing::Test {
 protected:
  void SetUp() override { SchemeGlobalParams().Clear(); }
  void TearDown() override { SchemeGlobalParams().Clear(); }
};

}  // namespace

// The ids are added out of order, 9 before 7, and B still comes out before A: the order of the
// text follows the ids, not the calls or the names.
TEST_F(SchemeGlobalsForm, TextFormWritesIdOrderAndEveryKind) {
  TGlobalSchemeParamsHolder h;
  h.GetOrAdd(9, "A")->SetDouble(2.5);
  h.GetOrAdd(7, "B")->SetInt(-4);
  TGlobalSchemeParam* t = h.GetOrAdd(12, "T");
  t->SetString("x\"y");
  t->Flags = 1;
  const uint8_t bytes[] = {1, 0xAB, 0x0C};
  h.GetOrAdd(15, "V")->SetBytes(bytes, 3);
  TGlobalSchemeParam* flagged = h.GetOrAdd(20, "N");
  flagged->SetInt(1);
  flagged->Flags = 1;  // "translate" is written only for texts
  EXPECT_EQ(SectionText(h, 0),
            "schemeglobal\r\n begin\r\n"
            "  name \"B\" int -4\r\n"
            "  name \"A\" double \"2.5\"\r\n"
            "  name \"T\" translate string \"x\\\"y\"\r\n"
            "  name \"V\" blob 3\r\n"
            "    blob 01AB0C\r\n"
            "  name \"N\" int 1\r\n"
            " end\r\n");
  // Level -1 turns indentation off instead of shifting it by one: at level 0 a name line has two
  // spaces, here it has none. The 29 characters are 14 for the keyword line, 7 for "begin" and 8
  // for the name.
  EXPECT_EQ(SectionText(h, -1).substr(0, 29), "schemeglobal\r\nbegin\r\nname \"B\"");
}

TEST_F(SchemeGlobalsForm, LongBlockIsWrittenInLinesOfAHundredBytes) {
  TGlobalSchemeParamsHolder h;
  std::vector<uint8_t> bytes(250);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
  h.GetOrAdd(1, "Blk")->SetBytes(bytes.data(), 250);
  const std::string text = SectionText(h, 0);
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    // The split counts on a line break after each line, the last one included.
    const size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  // Keyword, begin and name lines, three lines of bytes, then the end line.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2], "  name \"Blk\" blob 250");
  // A byte takes two hex digits, so 250 bytes split as 100, 100 and 50 give 200, 200 and 100
  // digits.
  const size_t digits[] = {200, 200, 100};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[3 + i].substr(0, 9), "    blob ");
    EXPECT_EQ(lines[3 + i].size() - 9, digits[i]);
  }
  TGlobalSchemeParamsHolder back;
  ASSERT_TRUE(ReadSection(text, back));
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.At(0)->ByteCount, 250);
  EXPECT_EQ(std::memcmp(back.At(0)->Bytes.get(), bytes.data(), 250), 0);
}

TEST_F(SchemeGlobalsForm, ReadingValues) {
  struct Case {
    const char* lines;
    int32_t type;
    const char* value;
    uint32_t flags;
  } cases[] = {
      {"name \"p\" int \"3.9\"", 'I', "3", 0},
      {"name \"p\" int -3.9", 'I', "-3", 0},
      {"name \"p\" int 1e20", 'I', "2147483647", 0},
      {"name \"p\" int -1e20", 'I', "-2147483648", 0},
      {"name \"p\" int x", 'I', "0", 0},
      {"name \"p\" double \"2.5e3\"", 'D', "2500", 0},
      {"name \"p\" double \"7.25abc\"", 'D', "7.25", 0},
      {"name \"p\" translate string \"a\\\"b\\nc\"", 'A', "a\"b\nc", 1},
      {"name \"p\" translate int 4", 'I', "4", 1},
      {"name \"p\" blob 3\r\n blob 0A\r\n blob 0b0c0d", 'V', "0A0B0C", 0},
      {"name \"p\" blob 2\r\n blob 0A0B0C", 'V', "0A0B", 0},
      // A huge declared block reserves nothing: only delivered bytes count.
      {"name \"p\" blob 2000000000\r\n blob 0102", 'V', "0102", 0},
      {"name \"p\" blob 0\r\n blob 0102", 'V', "", 0},
      {"blob 0102\r\nname \"p\" int 1 unknown 5", 'I', "1", 0},
      // The second line of a name updates the same parameter.
      {"name \"p\" string \"s\"\r\nname \"p\" double 1.5", 'D', "1.5", 0},
  };
  for (const Case& c : cases) {
    TGlobalSchemeParamsHolder h;
    ASSERT_TRUE(ReadSection(Section(std::string(c.lines) + "\r\n"), h)) << c.lines;
    ASSERT_EQ(h.Count(), 1) << c.lines;
    TGlobalSchemeParam* p = h.At(0);
    EXPECT_EQ(p->Name.GetUtf8(), "p");
    // The text holds no ids, so the reader must look the name up in the shared table.
    EXPECT_EQ(p->Id, SchemeGlobalParamRegTable().IdOfName("p"));
    EXPECT_EQ(p->Type, c.type) << c.lines;
    EXPECT_EQ(p->ValueText(), c.value) << c.lines;
    EXPECT_EQ(p->Flags, c.flags) << c.lines;
  }
}

TEST_F(SchemeGlobalsForm, TextRoundTripKeepsEveryParameter) {
  TGlobalSchemeParamsHolder h;
  auto add = [&h](const char* name) {
    return h.GetOrAdd(SchemeGlobalParamRegTable().RegisterName(name), name);
  };
  add("int")->SetInt(INT32_MIN);
  add("dbl")->SetDouble(-1.25e-7);
  TGlobalSchemeParam* text = add("Текст \"q\"");
  text->SetString("line1\r\nline2 \\ \"x\"");
  // The bit 0x40 has no word in the text form, so it is lost on saving; the comparison below
  // allows for that.
  text->Flags = 1 | 0x40;
  add("empty")->SetString("");
  add("noBytes")->SetBytes(nullptr, 0);
  const std::string saved = SectionText(h, 2);
  TGlobalSchemeParamsHolder back;
  // Reading must empty the holder first: if this entry survived, the count would be 6 instead of
  // 5.
  back.GetOrAdd(99999, "stale")->SetInt(1);
  ASSERT_TRUE(ReadSection(saved, back));
  ASSERT_EQ(back.Count(), h.Count());
  for (int32_t i = 0; i < h.Count(); ++i) {
    TGlobalSchemeParam* mine = h.At(i);
    mine->Flags &= mine->Type == 'A' ? 1u : 0u;  // only the translation mark is written
    EXPECT_TRUE(back.At(i)->SameAs(*mine)) << mine->Name.GetUtf8();
  }
  // Writing the result again must give the same bytes, which also covers the escaping of quotes,
  // backslashes and line breaks.
  EXPECT_EQ(SectionText(back, 2), saved);
}

TEST_F(SchemeGlobalsForm, UnfinishedOrSkippedSections) {
  TGlobalSchemeParamsHolder h;
  // The text stops before "end": the result is false, yet the parameter already read stays in the
  // holder.
  EXPECT_FALSE(ReadSection("schemeglobal\r\n begin\r\n  name \"cut\" int 5\r\n", h));
  ASSERT_EQ(h.Count(), 1);
  EXPECT_EQ(h.At(0)->IntValue, 5);

  TGlobalSchemeParamsHolder kept;
  kept.GetOrAdd(3, "k")->SetInt(8);
  // When skipping, the section is still read to its end and reported as complete, but the holder
  // is neither cleared nor filled.
  EXPECT_TRUE(ReadSection(Section("  name \"other\" int 1\r\n"), kept, true));
  ASSERT_EQ(kept.Count(), 1);
  EXPECT_EQ(kept.At(0)->Name.GetUtf8(), "k");
}

TEST_F(SchemeGlobalsForm, BinaryFormRoundTripsAndRefusesDamage) {
  TGlobalSchemeParamsHolder h;
  h.GetOrAdd(SchemeGlobalParamRegTable().RegisterName("bi"), "bi")->SetInt(-9);
  h.GetOrAdd(SchemeGlobalParamRegTable().RegisterName("bd"), "bd")->SetDouble(0.1);
  TGlobalSchemeParam* s = h.GetOrAdd(SchemeGlobalParamRegTable().RegisterName("bs"), "bs");
  s->SetString("текст");
  // The flags are compared unmasked after the binary round trip, unlike after the text one.
  s->Flags = 0x81;
  const uint8_t bytes[] = {0, 1, 2};
  h.GetOrAdd(SchemeGlobalParamRegTable().RegisterName("bv"), "bv")->SetBytes(bytes, 3);
  TLocalMemIO out;
  out.Create(0, 0);
  ASSERT_TRUE(h.SaveBin(&out));
  std::string data(out.Buffer(), static_cast<size_t>(out.GetPosition()));

  TGlobalSchemeParamsHolder back;
  TLocalMemIO in;
  in.Attach(data.data(), static_cast<int32_t>(data.size()));
  ASSERT_TRUE(ReadSchemeGlobalsBin(back, &in));
  ASSERT_EQ(back.Count(), 4);
  for (int32_t i = 0; i < 4; ++i) EXPECT_TRUE(back.At(i)->SameAs(*h.At(i)));

  // A count beyond the bytes, a cut copy and a wrong mark leave the holder.
  std::string huge = data;
  // Each kind of damage goes into its own copy of the good data, so a refusal can have only that
  // one cause.
  huge[4] = '\x7f';
  std::string cut = data.substr(0, data.size() - 2);
  std::string marked = data;
  marked[0] = 'X';
  for (std::string* damaged : {&huge, &cut, &marked}) {
    TLocalMemIO bad;
    bad.Attach(damaged->data(), static_cast<int32_t>(damaged->size()));
    // The holder still has its four parameters from the good read. A reader that cleared it before
    // checking the data would fail the count below.
    EXPECT_FALSE(ReadSchemeGlobalsBin(back, &bad));
    EXPECT_EQ(back.Count(), 4);
  }
}
