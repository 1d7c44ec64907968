/*
 * Builds small tables of groups, objects and parameters in memory, writes them as a text or CSV
 * description, and checks the exact bytes, the result codes and the table that reading gives back.
 * The usual path is a round trip: one table is filled, written to a temporary folder, read into a
 * second empty table, and the two are compared as flat dumps or value by value. Other tests feed
 * hand-written bytes to the readers to pin down header detection, templates and error handling.
 * The outcome of a read or write is left in the table itself, in ResultCode and ResultName, so a
 * check of them belongs to the latest call on that table.
 */
#include "interface_texts/interface_description.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

// Opens without the Text flag, so "\r\n" reaches the comparison untouched on every platform. A
// file that cannot be opened gives "<missing>", which keeps it apart from an empty one.
std::string DescrReadBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<missing>";
  return f.readAll().toStdString();
}

// Returns void because ASSERT_TRUE needs that. A failed open ends only this helper: the failure is
// recorded, but the calling test goes on. The size is passed explicitly, so a NUL byte would be
// written like any other.
void DescrWriteBytes(const QString& path, const std::string& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Creates the group and the object on first use. The order of these calls therefore decides the
// order of sections and lines in the expected files.
TInterfaceObjectParam* PutDescrText(TInterfaceGroups& groups, const char* g, const char* o, const char* p,
                           const char* text) {
  return groups.FindOrAddGroup(g)->FindOrAddObject(o)->SetTextByName(p, text, false);
}

// Looks up without creating anything, so a check cannot add the entry it asks for. A gap at any of
// the three levels gives "<absent>", which differs from a parameter that holds an empty text.
std::string DescrTextOf(const TInterfaceGroups& groups, const char* g, const char* o, const char* p) {
  const TInterfaceGroup* group = groups.FindGroup(g);
  const TInterfaceObject* object = group ? group->FindObject(o) : nullptr;
  const TInterfaceObjectParam* param = object ? object->FindParamByName(p) : nullptr;
  return param ? param->ValueText() : "<absent>";
}

// Every group, object and parameter with its value, in table order.
std::vector<std::string> DumpDescr(const TInterfaceGroups& groups) {
  // Each entry has the form group|object|parameter|type|value. Comparing two dumps thus checks
  // names, order and type letters along with the values: an integer 7 and a text "7" do not
  // compare equal.
  std::vector<std::string> out;
  for (int32_t g = 0; g < groups.Count; ++g) {
    const TInterfaceGroup* group = groups.GroupAt(g);
    for (int32_t o = 0; o < group->Count; ++o)
      for (const auto& p : group->ObjectAt(o)->Params)
        out.push_back(std::string(groups.KeyAt(g)) + "|" + group->KeyAt(o) + "|" + p->Name() +
                      "|" + static_cast<char>(p->Type()) + "|" + p->ValueText());
  }
  return out;
}

// GoogleTest builds a new fixture object for each test, so each starts with an empty folder of its
// own, which QTemporaryDir deletes with the object. File names may repeat between tests, and
// within one test a later write replaces the earlier file.
class InterfaceDescription : public ::testing::Test {
 protected:
  QString PathOf(const char* name) const { return dir_.path() + QLatin1Char('/') + QLatin1String(name); }
  QTemporaryDir dir_;
};

TEST_F(InterfaceDescription, LongTextsAreCutIntoPiecesOf80Units) {
  // The longest text that still fits one line: 80 units give no second piece, while the 81 units
  // of "more" below give one of a single character.
  const std::string eighty(80, 'a');
  // 79 + 1 + 20 = 100 units, so the first piece ends exactly on the blank and the second holds the
  // 20 letters.
  std::string hundred = std::string(79, 'b') + " " + std::string(20, 'c');  // unit 80 is a blank
  TInterfaceGroups groups;
  PutDescrText(groups, "G", "o", "eighty", eighty.c_str());
  PutDescrText(groups, "G", "o", "more", (eighty + "z").c_str());
  PutDescrText(groups, "G", "o", "blank", hundred.c_str());
  ASSERT_TRUE(WriteInterfaceDescription(groups, InterfaceDescrText, PathOf("d.txt"), false, nullptr,
                                        false, QString(), "English", "Language"));
  // The first piece carries the plain name and the next one the suffix ".1". The blank that ends a
  // piece is written as \x20, so no line ends in a bare blank.
  EXPECT_EQ(DescrReadBytes(PathOf("d.txt")),
            "[$Descr]\r\nType=Language\r\nMod=English\r\n\r\n[G]\r\n"
            "o.eighty=" + eighty + "\r\n"
            "o.more=" + eighty + "\r\no.more.1=z\r\n"
            "o.blank=" + std::string(79, 'b') + "\\x20\r\no.blank.1=" + std::string(20, 'c') + "\r\n");
  TInterfaceGroups back;
  ASSERT_TRUE(ReadInterfaceDescription(back, InterfaceDescrText, PathOf("d.txt"), nullptr, nullptr,
                                       nullptr, false));
  // The pieces are joined again on reading: five lines in the file come back as three parameters,
  // and no parameter named "more.1" appears.
  EXPECT_EQ(DumpDescr(back), DumpDescr(groups));
}

TEST_F(InterfaceDescription, PiecesKeepBlanksAndSurrogatePairs) {
  // A piece after the first that begins with a blank, and a pair that the
  // 80-unit cut would split.
  const std::string leading = std::string(80, 'a') + " tail";
  // The character takes four bytes in UTF-8 but two UTF-16 units, here units 80 and 81. A cut
  // strictly after unit 80 would leave half of it in each piece.
  std::string pair = std::string(79, 'x') + "\xF0\x9F\x98\x80" + "end";
  TInterfaceGroups groups;
  PutDescrText(groups, "G", "o", "leading", leading.c_str());
  PutDescrText(groups, "G", "o", "pair", pair.c_str());
  ASSERT_TRUE(WriteInterfaceDescription(groups, InterfaceDescrText, PathOf("p.txt"), false, nullptr,
                                        false, QString(), "M", "T"));
  // The blank is unit 81 and so opens the second piece. It is written as a code there, just as a
  // blank at the end of a piece is.
  EXPECT_NE(DescrReadBytes(PathOf("p.txt")).find("o.leading.1=\\x20tail\r\n"), std::string::npos);
  TInterfaceGroups back;
  ASSERT_TRUE(ReadInterfaceDescription(back, InterfaceDescrText, PathOf("p.txt"), nullptr, nullptr,
                                       nullptr, false));
  EXPECT_EQ(DescrTextOf(back, "G", "o", "leading"), leading);
  EXPECT_EQ(DescrTextOf(back, "G", "o", "pair"), pair);
}

TEST_F(InterfaceDescription, PiecesKeepBytesThatAreNotUtf8) {
  // A long text whose bytes are not all UTF-8 is cut between bytes, a stray
  // byte counting as one unit, and reads back byte for byte: two texts that
  // differ only in their stray bytes stay two texts in join mode.
  const std::string stray = std::string(79, 'a') + "\xFF\xA6z";
  // E2 82 starts a three-byte character that never ends, so each of the two bytes counts as a
  // unit: E2 is the 80th and 82 opens the next piece. The literal is split before "c" because the
  // compiler would otherwise read that letter as one more hex digit of the escape.
  const std::string cut = std::string(79, 'b') + "\xE2\x82" "c";  // a character broken off
  const std::string ff = std::string(85, '\xFF');
  // As long as the text above and different only in its last byte. Were the two compared after a
  // lossy conversion to Unicode, they would look equal and this one would be written as a
  // reference.
  const std::string other = std::string(84, '\xFF') + "\xA6";
  TInterfaceGroups groups;
  PutDescrText(groups, "G", "o", "stray", stray.c_str());
  PutDescrText(groups, "G", "o", "cut", cut.c_str());
  PutDescrText(groups, "G", "o", "ff", ff.c_str());
  PutDescrText(groups, "G", "o", "other", other.c_str());
  // Join mode is on here, although no two texts are equal: each parameter must still be written
  // with a value of its own.
  ASSERT_TRUE(WriteInterfaceDescription(groups, InterfaceDescrText, PathOf("u.txt"), true, nullptr,
                                        false, QString(), "M", "T"));
  EXPECT_EQ(DescrReadBytes(PathOf("u.txt")),
            "[$Descr]\r\nType=T\r\nMod=M\r\n\r\n[G]\r\n"
            "o.stray=" + std::string(79, 'a') + "\xFF\r\no.stray.1=\xA6z\r\n"
            "o.cut=" + std::string(79, 'b') + "\xE2\r\no.cut.1=\x82" "c\r\n"
            "o.ff=" + std::string(80, '\xFF') + "\r\no.ff.1=" + std::string(5, '\xFF') + "\r\n"
            "o.other=" + std::string(80, '\xFF') + "\r\no.other.1=" + std::string(4, '\xFF') +
            "\xA6\r\n");
  TInterfaceGroups back;
  ASSERT_TRUE(ReadInterfaceDescription(back, InterfaceDescrText, PathOf("u.txt"), nullptr, nullptr,
                                       nullptr, false));
  EXPECT_EQ(DumpDescr(back), DumpDescr(groups));
}

TEST_F(InterfaceDescription, NamesAreEscapedAndReadBack) {
  // The characters with a meaning in a key, a section line or a reference become \x codes of two
  // hex digits, while the backslash is simply doubled.
  EXPECT_EQ(EscapeInterfaceName("a.b=c:d$[e],f\\"), "a\\x2Eb\\x3Dc\\x3Ad\\x24\\x5Be\\x5D\\x2Cf\\\\");
  EXPECT_EQ(UnescapeInterfaceName("a\\x2Eb\\x3Dc\\x3Ad"), "a.b=c:d");
  TInterfaceGroups groups;
  // The group name holds a dot and an equals sign, the object name a colon and the parameter name
  // all three, so a reader that split before unescaping correctly would find the wrong parts. The
  // value holds ";" and brackets, which have to survive in both formats.
  PutDescrText(groups, "Gr.oup=1", "ob:j", "p.a=r:", "v=1; [x]");
  // An integer parameter beside the text one. It is checked through its decimal form, since
  // reading without a template gives a text.
  groups.FindOrAddGroup("Gr.oup=1")->FindOrAddObject("ob:j")->SetIntByName("n", -12, false);
  for (int32_t format : {InterfaceDescrText, InterfaceDescrCsv}) {
    ASSERT_TRUE(WriteInterfaceDescription(groups, format, PathOf("n"), false, nullptr, false,
                                          QString(), "M", "T"));
    const std::string bytes = DescrReadBytes(PathOf("n"));
    // Both formats share the same escapes for names, so one search string serves for both.
    EXPECT_NE(bytes.find("Gr\\x2Eoup\\x3D1"), std::string::npos) << format;
    EXPECT_NE(bytes.find("ob\\x3Aj"), std::string::npos) << format;
    TInterfaceGroups back;
    ASSERT_TRUE(ReadInterfaceDescription(back, format, PathOf("n"), nullptr, nullptr, nullptr, false));
    EXPECT_EQ(DescrTextOf(back, "Gr.oup=1", "ob:j", "p.a=r:"), "v=1; [x]") << format;
    EXPECT_EQ(DescrTextOf(back, "Gr.oup=1", "ob:j", "n"), "-12") << format;
  }
}

// Names whose first or last byte a reader would take otherwise: a key line
// that begins with ";" is a comment in the text format, and the CSV reader
// trims blanks and control bytes at both ends of every part of a reference.
TEST_F(InterfaceDescription, NamesWithCommentOrBlankEndsReadBack) {
  struct TCase {
    const char* group;
    const char* object;
    const char* param;
  };
  // Each row puts a comment sign, a blank or a control byte at an end of one of the names. The
  // last two rows go further: all three names are a single blank, and a lone ";" stands with an
  // empty parameter name.
  const TCase cases[] = {
      {"G", ";descr", "p"}, {"G", "o", ";p"},     {" G", "o", "p"},     {"G ", "o", "p"},
      {"G", " o ", "p"},    {"G", "o", " p "},    {"\x01G", "o", "p"}, {"G", "o", "p\x1F"},
      {" ", " ", " "},      {"G", ";", ""},
  };
  for (const TCase& c : cases) {
    TInterfaceGroups groups;
    PutDescrText(groups, c.group, c.object, c.param, "same");
    // The equal value matters when joining: this parameter then refers to the first one, so the
    // awkward name is also tested as the target of a reference and not just as a key.
    PutDescrText(groups, c.group, c.object, "other", "same");
    for (int32_t format : {InterfaceDescrText, InterfaceDescrCsv})
      for (bool join : {false, true}) {
        // Added to each failure message, because one test body runs every combination of name,
        // format and join mode.
        const std::string where = std::string("[") + c.group + "|" + c.object + "|" + c.param +
                                  "] format " + std::to_string(format) +
                                  (join ? " joined" : "");
        ASSERT_TRUE(WriteInterfaceDescription(groups, format, PathOf("e"), join, nullptr, false,
                                              QString(), "M", "T"))
            << where;
        const std::string first = DescrReadBytes(PathOf("e"));
        TInterfaceGroups back;
        ASSERT_TRUE(
            ReadInterfaceDescription(back, format, PathOf("e"), nullptr, nullptr, nullptr, false))
            << where;
        EXPECT_EQ(DumpDescr(back), DumpDescr(groups)) << where;
        // Writing the table just read has to give the same bytes. This would show a name that
        // survives the round trip but is escaped differently the second time.
        ASSERT_TRUE(WriteInterfaceDescription(back, format, PathOf("e2"), join, nullptr, false,
                                              QString(), "M", "T"))
            << where;
        EXPECT_EQ(DescrReadBytes(PathOf("e2")), first) << where;
      }
  }
  // Only the byte that a reader would take is written as a code.
  TInterfaceGroups groups;
  // Of the two semicolons only the leading one becomes \x3B, and of the three blanks in " c d "
  // only the outer two become \x20.
  PutDescrText(groups, "G", ";a;b", " c d ", "v");
  ASSERT_TRUE(WriteInterfaceDescription(groups, InterfaceDescrText, PathOf("t"), false, nullptr,
                                        false, QString(), "M", "T"));
  EXPECT_EQ(DescrReadBytes(PathOf("t")),
            "[$Descr]\r\nType=T\r\nMod=M\r\n\r\n[G]\r\n\\x3Ba;b.\\x20c d\\x20=v\r\n");
}

TEST_F(InterfaceDescription, BothFormatsReadBackTheSameTable) {
  TInterfaceGroups groups;
  // Line breaks and double quotes strain the CSV cells, tabs and backslashes the text lines. The
  // final line break must not be lost either.
  PutDescrText(groups, "TForm", "Label1", "Caption", "Line one\nline \"two\"\n");
  PutDescrText(groups, "TForm", "Label1", "Hint", "tab\there, back\\slash");
  PutDescrText(groups, "TForm", "Edit", "Caption", "\xD0\x98\xD0\xBC\xD1\x8F");
  PutDescrText(groups, "Messages", "Key", "Text", "semi;colon, comma");
  // An empty text is still a parameter: it counts in the dump sizes compared below, so neither
  // format may drop it.
  PutDescrText(groups, "Messages", "Empty", "Text", "");
  // The one entry whose type letter changes on the way, from integer to text. That is why the
  // dumps are compared by size here and the values one by one.
  groups.FindOrAddGroup("Messages")->FindOrAddObject("Key")->SetIntByName("Count", 7, false);
  for (int32_t format : {InterfaceDescrText, InterfaceDescrCsv}) {
    ASSERT_TRUE(WriteInterfaceDescription(groups, format, PathOf("all"), false, nullptr, false,
                                          QStringLiteral("Dir\\Main.dat"), "English", "Language"));
    const std::string first = DescrReadBytes(PathOf("all"));
    TInterfaceGroups back;
    QString dat;
    std::string mod, type;
    // The format is not passed on: the automatic choice has to recognise both files by their
    // content, as the file name "all" has no extension to go by.
    ASSERT_TRUE(ReadInterfaceDescription(back, InterfaceDescrAuto, PathOf("all"), &dat, &mod, &type,
                                         false));
    EXPECT_EQ(dat, QStringLiteral("Dir\\Main.dat"));
    EXPECT_EQ(mod, "English");
    EXPECT_EQ(type, "Language");
    // Integers come back as texts of their value (no template declares them).
    EXPECT_EQ(DumpDescr(back).size(), DumpDescr(groups).size()) << format;
    EXPECT_EQ(DescrTextOf(back, "TForm", "Label1", "Caption"), "Line one\nline \"two\"\n") << format;
    EXPECT_EQ(DescrTextOf(back, "TForm", "Label1", "Hint"), "tab\there, back\\slash") << format;
    EXPECT_EQ(DescrTextOf(back, "Messages", "Key", "Text"), "semi;colon, comma") << format;
    EXPECT_EQ(DescrTextOf(back, "Messages", "Key", "Count"), "7") << format;
    // Written again from what was read, the file is byte for byte the same.
    ASSERT_TRUE(WriteInterfaceDescription(back, format, PathOf("again"), false, nullptr, false,
                                          dat, mod, type));
    EXPECT_EQ(DescrReadBytes(PathOf("again")), first) << format;
  }
}

TEST_F(InterfaceDescription, JoinModeWritesEqualTextsOnce) {
  TInterfaceGroups groups;
  // The backslash shows how the formats differ: it is doubled in the text file and stands single
  // in the CSV cell.
  PutDescrText(groups, "A", "o", "p", "same \\ text");
  PutDescrText(groups, "B", "o", "p", "same \\ text");
  PutDescrText(groups, "B", "o", "q", "other");
  PutDescrText(groups, "C", "x", "p", "same \\ text");
  ASSERT_TRUE(WriteInterfaceDescription(groups, InterfaceDescrText, PathOf("j.txt"), true, nullptr,
                                        false, QString(), "M", "T"));
  // The first parameter in table order holds the text, and later ones refer to it with ":=". Both
  // B.o.p and C.x.p name A.o.p directly, so no reference leads to another reference.
  EXPECT_EQ(DescrReadBytes(PathOf("j.txt")),
            "[$Descr]\r\nType=T\r\nMod=M\r\n\r\n"
            "[A]\r\no.p=same \\\\ text\r\n\r\n[B]\r\no.p:=A.o.p\r\no.q=other\r\n\r\n[C]\r\nx.p:=A.o.p\r\n");
  ASSERT_TRUE(WriteInterfaceDescription(groups, InterfaceDescrCsv, PathOf("j.csv"), true, nullptr,
                                        false, QString(), "M", "T"));
  const std::string csv = DescrReadBytes(PathOf("j.csv"));
  // In CSV the joined names share one cell, a name to a line, and the row stands where its first
  // name belongs. B.o.q therefore comes after C.x.p, although the table has it earlier.
  EXPECT_NE(csv.find("\r\n\"A.o.p\r\nB.o.p\r\nC.x.p\",\"same \\ text\"\r\n\"B.o.q\",\"other\"\r\n"),
            std::string::npos);
  for (const QString& path : {PathOf("j.txt"), PathOf("j.csv")}) {
    TInterfaceGroups back;
    ASSERT_TRUE(ReadInterfaceDescription(back, InterfaceDescrAuto, path, nullptr, nullptr, nullptr,
                                         false));
    // The dumps match in order too, even for the CSV file, whose rows name C.x.p before B.o.q.
    EXPECT_EQ(DumpDescr(back), DumpDescr(groups));
  }
}

TEST_F(InterfaceDescription, CsvHeaderRow) {
  TInterfaceGroups groups;
  PutDescrText(groups, "G", "o", "p", "v");
  ASSERT_TRUE(WriteInterfaceDescription(groups, InterfaceDescrCsv, PathOf("h.csv"), false, nullptr,
                                        false, QString(), "English", "Language"));
  // The second cell is a chain of names and values divided by backslashes. With an empty data file
  // name there is no DAT field at all, rather than one with an empty value.
  EXPECT_EQ(DescrReadBytes(PathOf("h.csv")),
            "\"ZPXINTERFACEDESCRIPTION\",\"CODING\\\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94"
            "\\TYPE\\Language\\MOD\\English\"\r\n\"G.o.p\",\"v\"\r\n");
  ASSERT_TRUE(WriteInterfaceDescription(groups, InterfaceDescrCsv, PathOf("h.csv"), false, nullptr,
                                        false, QStringLiteral("Sub\\Main.dat"), "English", "Language"));
  // A backslash inside the path would read as the end of the field, so it is written as "*":
  // Sub\Main.dat becomes Sub*Main.dat. The reader turns it back.
  EXPECT_NE(DescrReadBytes(PathOf("h.csv")).find("\\MOD\\English\\DAT\\Sub*Main.dat\""), std::string::npos);
}

// The field that opens the second header cell. The reader refuses a header with another value here
// or without the field, so the hand-written files below have to carry exactly these bytes.
const char* const kCoding = "CODING\\\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94";

// The reader takes the header cell trimmed; a line break in it is written as
// a blank: the header is written as it reads back, so that a table read and
// written again gives the same file.
TEST_F(InterfaceDescription, CsvHeaderIsWrittenAsItReadsBack) {
  // Only the ends of the whole cell are trimmed. The blank in "English " is lost when MOD is the
  // last field, but stays when a DAT field follows, because it then lies inside the cell.
  const struct {
    const char* mod;
    QString dat;
    const char* header;
  } cases[] = {
      {"English ", QString(), "\\MOD\\English\""},
      {"English\n", QString(), "\\MOD\\English\""},
      {"English\r\n\t", QString(), "\\MOD\\English\""},
      {"Eng\nlish", QString(), "\\MOD\\Eng lish\""},
      {"English ", QStringLiteral("m.dat"), "\\MOD\\English \\DAT\\m.dat\""},
      {"English", QStringLiteral("m.dat\n"), "\\MOD\\English\\DAT\\m.dat\""},
  };
  for (const auto& c : cases) {
    // Names the case in failure output. Only the modification is shown, so the two rows with
    // "English " have to be told apart by the expected header.
    SCOPED_TRACE(c.mod);
    TInterfaceGroups groups;
    PutDescrText(groups, "G", "o", "p", "v");
    ASSERT_TRUE(WriteInterfaceDescription(groups, InterfaceDescrCsv, PathOf("h.csv"), false,
                                          nullptr, false, c.dat, c.mod, "Language"));
    const std::string first = DescrReadBytes(PathOf("h.csv"));
    // Compares the first row alone. The closing quote is part of c.header, so anything written
    // after the last field would show.
    EXPECT_EQ(first.substr(0, first.find("\r\n")),
              std::string("\"ZPXINTERFACEDESCRIPTION\",\"") + kCoding + "\\TYPE\\Language" +
                  c.header);
    TInterfaceGroups back;
    QString dat;
    std::string mod, type;
    ASSERT_TRUE(ReadInterfaceDescriptionCsv(back, PathOf("h.csv"), nullptr, &dat, &mod, &type,
                                            false, false));
    // Writes over the same path with the values just read, while "first" keeps the earlier bytes
    // for the comparison.
    ASSERT_TRUE(WriteInterfaceDescription(back, InterfaceDescrCsv, PathOf("h.csv"), false, nullptr,
                                          false, dat, mod, type));
    EXPECT_EQ(DescrReadBytes(PathOf("h.csv")), first);
  }
}

// A type, a modification or a data file name of nothing but line breaks
// and blanks comes back empty from the CSV header, and the reader takes such
// a file for none of ours: the CSV write refuses it instead of writing it.
TEST_F(InterfaceDescription, CsvHeaderThatWouldReadBackEmptyIsRefused) {
  // A data file name may be absent, as in the rows with an empty QString, but one made up of
  // blanks may not: it would produce a DAT field that reads back empty.
  const struct {
    const char* type;
    const char* mod;
    QString dat;
  } cases[] = {
      {"Language", "\n", QString()},          {"Language", "\r\n\t ", QString()},
      {"Language", "", QString()},            {"", "English", QString()},
      {"\r", "English", QString()},           {"Language", "English", QStringLiteral(" ")},
      {"Language", "English", QStringLiteral("\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "|" + c.mod + "|" + c.dat.toStdString());
    TInterfaceGroups groups;
    PutDescrText(groups, "G", "o", "p", "v");
    // The check on its own and the writer have to agree, so that a caller can ask beforehand and
    // get the answer the write would give.
    EXPECT_FALSE(InterfaceDescrCsvHeaderReadable(c.dat, c.mod, c.type));
    EXPECT_FALSE(WriteInterfaceDescription(groups, InterfaceDescrCsv, PathOf("e.csv"), false,
                                           nullptr, false, c.dat, c.mod, c.type));
    // Code 7 stands for a refused request, and no file may be left behind by it.
    EXPECT_EQ(groups.ResultCode, 7);
    EXPECT_FALSE(QFile::exists(PathOf("e.csv")));
  }
  // The counterpart to the cases above: line breaks at the end are trimmed, but "English" and
  // "m.dat" remain, so the header is accepted.
  EXPECT_TRUE(InterfaceDescrCsvHeaderReadable(QStringLiteral("m.dat\n"), "English\n", "Language"));
}

TEST_F(InterfaceDescription, CsvReaderLearnsQuoteAndSeparator) {
  // Here a single quote encloses the cells and ";" divides them, which the reader has to learn
  // from the header row. The header cell also begins with a blank and ends with a tab, both of
  // which are trimmed.
  DescrWriteBytes(PathOf("q.csv"), std::string("'ZPXINTERFACEDESCRIPTION';' ") + kCoding +
                                  "\\TYPE\\Language\\MOD\\English\\DAT\\a*b.dat\t'\r\n"
                                  "'G.o.p';'it''s; fine'\r\n'G.o.q\r\n\r\n  G.x.q ';'two\r\nlines'\r\n");
  TInterfaceGroups groups;
  QString dat;
  std::string mod, type;
  ASSERT_TRUE(ReadInterfaceDescriptionCsv(groups, PathOf("q.csv"), nullptr, &dat, &mod, &type, false,
                                          false));
  EXPECT_EQ(type, "Language");
  EXPECT_EQ(mod, "English");
  EXPECT_EQ(dat, QStringLiteral("a\\b.dat"));
  // A doubled quote stands for one quote, and a separator inside quotes is part of the text:
  // 'it''s; fine' gives it's; fine.
  EXPECT_EQ(DescrTextOf(groups, "G", "o", "p"), "it's; fine");
  // The name cell of this row has three lines: G.o.q, an empty one that is passed over, and G.x.q
  // with blanks around it. Both names get the text, whose "\r\n" is read as a single "\n".
  EXPECT_EQ(DescrTextOf(groups, "G", "o", "q"), "two\nlines");
  EXPECT_EQ(DescrTextOf(groups, "G", "x", "q"), "two\nlines");
}

TEST_F(InterfaceDescription, CsvHeaderErrorsAndRowErrors) {
  // Every entry spoils the header in one way only, so a failure points to the rule that no longer
  // holds.
  const struct {
    const char* name;
    std::string header;
  } bad[] = {
      {"other coding", "\"ZPXINTERFACEDESCRIPTION\",\"CODING\\ABCDE\\TYPE\\T\\MOD\\M\"\r\n"},
      {"empty mod", std::string("\"ZPXINTERFACEDESCRIPTION\",\"") + kCoding + "\\TYPE\\T\\MOD\\\"\r\n"},
      {"no coding", "\"ZPXINTERFACEDESCRIPTION\",\"TYPE\\T\\MOD\\M\"\r\n"},
      {"three cells", std::string("\"ZPXINTERFACEDESCRIPTION\",\"") + kCoding + "\\TYPE\\T\\MOD\\M\",x\r\n"},
      {"other magic", "\"ZPXTRANSLATESERV\",\"whatever it says\"\r\n"},
  };
  for (const auto& c : bad) {
    // The rest of the file is a text description, which the automatic
    // choice then reads.
    DescrWriteBytes(PathOf("bad"), c.header + "[G]\r\no.p=text\r\n");
    TInterfaceGroups groups;
    EXPECT_FALSE(ReadInterfaceDescriptionCsv(groups, PathOf("bad"), nullptr, nullptr, nullptr,
                                             nullptr, false, false))
        << c.name;
    // All five faults give the same code 9, and ResultName tells which file was at fault.
    EXPECT_EQ(groups.ResultCode, 9) << c.name;
    EXPECT_EQ(groups.ResultName, PathOf("bad").toStdString()) << c.name;
    // The same table is used again, so this read also shows that an earlier error does not stand
    // in the way. The CSV header line comes before the first section, and the text reader gets
    // past it.
    EXPECT_TRUE(ReadInterfaceDescriptionAuto(groups, PathOf("bad"), nullptr, nullptr, nullptr,
                                             nullptr, false, false))
        << c.name;
    EXPECT_EQ(DescrTextOf(groups, "G", "o", "p"), "text") << c.name;
  }

  // The second data row has three cells where two are expected. It stands between two good rows to
  // show what is kept and what is never reached.
  DescrWriteBytes(PathOf("rows.csv"), std::string("\"ZPXINTERFACEDESCRIPTION\",\"") + kCoding +
                                     "\\TYPE\\T\\MOD\\M\"\r\n\"G.o.a\",\"1\"\r\n\"G.o.b\",\"2\",\"3\"\r\n"
                                     "\"G.o.c\",\"4\"\r\n");
  TInterfaceGroups groups;
  EXPECT_FALSE(ReadInterfaceDescription(groups, InterfaceDescrCsv, PathOf("rows.csv"), nullptr,
                                        nullptr, nullptr, false));
  EXPECT_EQ(groups.ResultCode, 10);
  // Reading stops at the faulty row without undoing the rows before it: G.o.a stays in the table
  // and G.o.c never arrives. A caller that gets false may therefore hold a partly filled table.
  EXPECT_EQ(DescrTextOf(groups, "G", "o", "a"), "1");
  EXPECT_EQ(DescrTextOf(groups, "G", "o", "c"), "<absent>");
  EXPECT_FALSE(ReadInterfaceDescriptionAuto(groups, PathOf("rows.csv"), nullptr, nullptr, nullptr,
                                            nullptr, false, false));
  EXPECT_EQ(groups.ResultCode, 10);  // only a header error falls back to the text format

  // Header only: the path is the result name, the rows are not read.
  TInterfaceGroups header;
  std::string mod;
  EXPECT_TRUE(ReadInterfaceDescription(header, InterfaceDescrCsv, PathOf("rows.csv"), nullptr, &mod,
                                       nullptr, true));
  EXPECT_EQ(mod, "M");
  EXPECT_EQ(header.ResultName, PathOf("rows.csv").toStdString());
  EXPECT_EQ(header.Count, 0);
}

TEST_F(InterfaceDescription, MissingAndUnreadableFiles) {
  for (int32_t format : {InterfaceDescrText, InterfaceDescrCsv, InterfaceDescrAuto}) {
    TInterfaceGroups groups;
    // A path that does not exist gives code 1, whichever format is asked for, the automatic choice
    // included.
    EXPECT_FALSE(ReadInterfaceDescription(groups, format, PathOf("none"), nullptr, nullptr, nullptr,
                                          false));
    EXPECT_EQ(groups.ResultCode, 1);
    EXPECT_EQ(groups.ResultName, PathOf("none").toStdString());
    // The folder itself serves as a path that exists but cannot be read as a file. This gives code
    // 2, distinct from a missing file.
    EXPECT_FALSE(ReadInterfaceDescription(groups, format, dir_.path(), nullptr, nullptr, nullptr,
                                          false));
    EXPECT_EQ(groups.ResultCode, 2);
  }
  DescrWriteBytes(PathOf("empty.csv"), "");
  TInterfaceGroups groups;
  EXPECT_FALSE(ReadInterfaceDescription(groups, InterfaceDescrCsv, PathOf("empty.csv"), nullptr,
                                        nullptr, nullptr, false));
  EXPECT_EQ(groups.ResultCode, 9);  // too short to hold a header
}

TEST_F(InterfaceDescription, TemplateSections) {
  // A template in one piece. The Language line lists the parameter names of that type, divided by
  // commas, blanks or quotes. The $Params section then gives each name a letter and a kind, and
  // the later sections hold the values.
  DescrWriteBytes(PathOf("t.txt"),
             "[$Descr]\r\nType=Skipped\r\n\r\n"
             "[$Types]\r\nOther=Hint\r\nLanguage=Caption, \"Hint\" Items\r\nLanguage=Nothing\r\n"
             "[$Params]\r\nCaption=I,1\r\nHint=3\r\nCaption=S,5\r\nItems=S,7\r\nUnlisted=2\r\n"
             "; a comment\r\n[TForm]\r\nLabel.Caption=12\r\nLabel.Hint=h\r\nLabel.Unlisted=u\r\n"
             "Label.items=i\r\n");
  TInterfaceGroups groups;
  // Filled by the read itself: the declarations have to be taken in before the values, as they
  // decide which parameters are kept and with what type.
  TInterfaceParamTable params;
  std::string type = "unchanged";
  // "Language" selects the line of the $Types section, so the list given for "Other" plays no
  // part.
  ASSERT_TRUE(ReadInterfaceDescriptionText(groups, PathOf("t.txt"), "Language", nullptr, nullptr,
                                           &type, false, false, &params, true));
  EXPECT_EQ(type, "unchanged");  // a template's header is skipped
  int32_t kind = 0, letter = 0;
  ASSERT_TRUE(params.Lookup("Caption", &kind, &letter));
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(letter, 'I');  // the second declaration is ignored
  ASSERT_TRUE(params.Lookup("Hint", &kind, &letter));
  // "Hint=3" has a kind but no letter. The letter then defaults to S, a text.
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(letter, 'S');
  EXPECT_FALSE(params.Lookup("Unlisted", &kind, &letter));  // not a name of the type
  const TInterfaceObject* label = groups.FindGroup("TForm")->FindObject("Label");
  ASSERT_NE(label, nullptr);
  const TInterfaceObjectParam* caption = label->FindParamByName("Caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->Type(), 'I');
  // Declared with the letter I, so "12" is stored as the number 12, and the kind 1 is copied from
  // the declaration to the parameter.
  EXPECT_EQ(caption->Value, 12);
  EXPECT_EQ(caption->Kind, 1);
  EXPECT_EQ(label->FindParamByName("Hint")->Kind, 3);
  // The file has a value for it, but a name outside the type's list is left out of the table
  // without making the read fail.
  EXPECT_EQ(label->FindParamByName("Unlisted"), nullptr);
  EXPECT_NE(label->FindParamByName("items"), nullptr);  // the type's list ignores case
}

TEST_F(InterfaceDescription, HeaderOnlyStopsAtTheFirstOtherSection) {
  // The $Descr section comes second here. A header-only read gives up at [G] and never sees it,
  // yet still reports success with empty fields.
  DescrWriteBytes(PathOf("late.txt"), "[G]\r\no.p=v\r\n[$Descr]\r\nType=Language\r\nMod=English\r\n");
  // Begins with a UTF-8 byte order mark, which must not hide the first section. The doubled
  // backslash in Dat reads as one, and the unknown key Other is ignored.
  DescrWriteBytes(PathOf("early.txt"),
             "\xEF\xBB\xBF[$Descr]\r\nType=Language\r\nMod=English\r\nDat=a\\\\b.dat\r\nOther=x\r\n[G]\r\no.p=v\r\n");
  TInterfaceGroups groups;
  std::string type, mod;
  QString dat;
  ASSERT_TRUE(ReadInterfaceDescription(groups, InterfaceDescrText, PathOf("late.txt"), &dat, &mod,
                                       &type, true));
  EXPECT_EQ(type, "");
  EXPECT_EQ(groups.Count, 0);
  // The table and the three variables are the ones from the read before, so the values checked
  // next can only come from this file.
  ASSERT_TRUE(ReadInterfaceDescription(groups, InterfaceDescrText, PathOf("early.txt"), &dat, &mod,
                                       &type, true));
  EXPECT_EQ(type, "Language");
  EXPECT_EQ(mod, "English");
  EXPECT_EQ(dat, QStringLiteral("a\\b.dat"));
  EXPECT_EQ(groups.Count, 0);
}

TEST_F(InterfaceDescription, ExistingOnlyCreatesNothing) {
  TInterfaceGroups groups;
  // The only entry present beforehand, and so the only one that the file is able to change.
  PutDescrText(groups, "G", "o", "Caption", "old");
  TInterfaceParamTable params;
  params.Declare("Caption", 1, 'S');
  // Covers a known parameter, an undeclared one, an object missing from the table and a group
  // missing from it.
  DescrWriteBytes(PathOf("e.txt"), "[G]\r\no.Caption=new\r\no.Hint=h\r\nx.Caption=c\r\n[H]\r\no.Caption=c\r\n");
  ASSERT_TRUE(ReadInterfaceDescriptionText(groups, PathOf("e.txt"), "", nullptr, nullptr, nullptr,
                                           false, true, &params, false));
  EXPECT_EQ(DescrTextOf(groups, "G", "o", "Caption"), "new");
  // Seen marks the parameter as met in the file, apart from the change of its value.
  EXPECT_EQ(groups.FindGroup("G")->FindObject("o")->FindParamByName("Caption")->Seen, 1);
  EXPECT_EQ(DescrTextOf(groups, "G", "o", "Hint"), "<absent>");
  // Unknown objects and groups do get an entry, but one marked Excluded and without the value from
  // the file. For the unknown group H not even the object is entered, hence its Count of 0.
  EXPECT_TRUE(groups.FindGroup("G")->FindObject("x")->Excluded);
  EXPECT_TRUE(groups.FindGroup("H")->Excluded);
  EXPECT_EQ(groups.FindGroup("H")->Count, 0);
}

TEST_F(InterfaceDescription, WriterResults) {
  TInterfaceGroups groups;
  PutDescrText(groups, "G", "o", "p", "v");
  // An older file is put in place first, so that its absence afterwards proves the writer removed
  // it even though it wrote nothing.
  DescrWriteBytes(PathOf("out"), "old");
  EXPECT_FALSE(WriteInterfaceDescription(groups, 2, PathOf("out"), false, nullptr, false, QString(),
                                         "M", "T"));
  EXPECT_EQ(groups.ResultCode, 7);
  EXPECT_FALSE(QFile::exists(PathOf("out")));

  // Serves as the table to compare with. When the flag after it is true, only parameters that it
  // lacks are written. The match goes by name, so a different value does not make G.o.p new.
  TInterfaceGroups current;
  PutDescrText(current, "G", "o", "p", "different value, same name");
  DescrWriteBytes(PathOf("out"), "old");
  // Nothing is left to write, which counts as success: the call returns true and code 8 tells it
  // apart from a real write. The old file goes here as well, so a caller must not expect one after
  // true.
  EXPECT_TRUE(WriteInterfaceDescription(groups, InterfaceDescrCsv, PathOf("out"), false, &current,
                                        true, QString(), "M", "T"));
  EXPECT_EQ(groups.ResultCode, 8);
  EXPECT_EQ(groups.ResultName, PathOf("out").toStdString());
  EXPECT_FALSE(QFile::exists(PathOf("out")));

  PutDescrText(groups, "G", "o", "new", "n");
  // X.o.p is missing from the other table too, so the mark on the group is all that keeps it out
  // of the file.
  groups.FindOrAddGroup("X")->Excluded = 1;
  PutDescrText(groups, "X", "o", "p", "excluded");
  EXPECT_TRUE(WriteInterfaceDescription(groups, InterfaceDescrText, PathOf("out"), false, &current,
                                        true, QString(), "M", "T"));
  EXPECT_EQ(groups.ResultCode, 0);
  EXPECT_EQ(DescrReadBytes(PathOf("out")), "[$Descr]\r\nType=T\r\nMod=M\r\n\r\n[G]\r\no.new=n\r\n");

  // The folders on the way do not exist and are not created. Code 6 reports this, as opposed to 7
  // for input that is refused.
  EXPECT_FALSE(WriteInterfaceDescription(groups, InterfaceDescrText, PathOf("no/such/out"), false,
                                         nullptr, false, QString(), "M", "T"));
  EXPECT_EQ(groups.ResultCode, 6);

  // A type or modification with a line break (a CSV header can bring one)
  // cannot stand on its line of the text header: refused, nothing written.
  for (const auto& [mod, type] : {std::pair{"M\r", "T"}, {"M", "T\nU"}}) {
    // Put back in every round, since the refused write has just deleted it.
    DescrWriteBytes(PathOf("out"), "old");
    EXPECT_FALSE(WriteInterfaceDescription(groups, InterfaceDescrText, PathOf("out"), false, nullptr,
                                           false, QString(), mod, type));
    EXPECT_EQ(groups.ResultCode, 7);
    EXPECT_FALSE(QFile::exists(PathOf("out")));
  }
}

TEST_F(InterfaceDescription, ReferencesAndHeaderFields) {
  TInterfaceGroups groups;
  PutDescrText(groups, "G.1", "o", "p", "value");
  EXPECT_EQ(ResolveInterfaceReference(groups, "G\\x2E1.o.p"), "value");
  // A reference needs exactly three parts. With two, the result is the empty text rather than an
  // error.
  EXPECT_EQ(ResolveInterfaceReference(groups, "G\\x2E1.o"), "");
  // The bare dot in the group name makes four parts of G, 1, o and p, so nothing is found. Names
  // have to be escaped before they go into a reference.
  EXPECT_EQ(ResolveInterfaceReference(groups, "G.1.o.p"), "");

  const char* cursor = "TYPE\\Language\\MOD\\x";
  bool empty = true;
  std::string value;
  EXPECT_FALSE(TakeHeaderField(cursor, "MOD\\", 4, &empty, &value));
  ASSERT_TRUE(TakeHeaderField(cursor, "TYPE\\", 5, &empty, &value));
  EXPECT_EQ(value, "Language");
  EXPECT_FALSE(empty);
  // On success the cursor moves past the value and the backslash that ends it, ready for the next
  // field.
  EXPECT_STREQ(cursor, "MOD\\x");
}

}  // namespace

namespace {

// Works on memory alone, so it needs no temporary folder and no fixture. The helpers above can be
// called here because all unnamed namespaces of one source file are the same namespace.
TEST(InterfaceDescriptionBytes, ReadsLikeAFileAndRefusesDamagedInput) {
  const std::string csv = std::string("\"ZPXINTERFACEDESCRIPTION\",\"CODING\\\xD0\x90\xD0\x91\xD0\x92") +
                          "\xD0\x93\xD0\x94\\TYPE\\T\\MOD\\M\"\r\n\"G.o.p\",\"v\"\r\n";
  TInterfaceGroups groups;
  std::string mod;
  TInterfaceDescrReadOptions options;
  options.Mod = &mod;
  ASSERT_TRUE(ReadInterfaceDescriptionBytes(groups, InterfaceDescrAuto, csv.data(), csv.size(), options));
  EXPECT_EQ(mod, "M");
  EXPECT_EQ(DescrTextOf(groups, "G", "o", "p"), "v");

  TInterfaceParamTable params;
  // The options from the first read are extended, not replaced, so Mod still points to the same
  // string in the second read.
  options.Params = &params;
  options.IsTemplate = true;
  options.TypeFilter = "T";
  const std::string text = "[$Types]\r\nT=p\r\n[$Params]\r\np=I,4\r\n[G]\r\no.p=12\r\no.p.1=3\r\n";
  ASSERT_TRUE(ReadInterfaceDescriptionBytes(groups, InterfaceDescrText, text.data(), text.size(), options));
  // For a text parameter the piece "o.p.1=3" would make "123" out of "12". As p is declared with
  // the letter I, the piece replaces the number and leaves 3.
  EXPECT_EQ(DescrTextOf(groups, "G", "o", "p"), "3");  // an integer is set, never appended to

  // Damaged or hostile input ends cleanly: a cut quote, a NUL, stray
  // escapes, a key without "=", pieces of an unknown value, a huge number.
  const std::string damaged[] = {
      csv.substr(0, csv.size() - 6),
      std::string("[G]\r\no.p=a\0b\r\n", 15),
      "[G]\r\no.p=\\x\\x4\\\r\n.=\r\n=\r\n..=\r\no..=x\r\n[\r\n]\r\n[G\r\no.q:=G.o\r\n",
      "[G]\r\no.p.7=tail\r\no.p.99999999999=x\r\n",
      std::string("\"ZPXINTERFACEDESCRIPTION\",\"CODING\\\xD0\x90\xD0\x91\xD0\x92\xD0\x93\xD0\x94") +
          "\\TYPE\\\\MOD\\M\"",
      std::string(200, '"'),
      "",
  };
  for (const std::string& bytes : damaged)
    for (int32_t format : {InterfaceDescrText, InterfaceDescrCsv, InterfaceDescrAuto}) {
      TInterfaceGroups any;
      // The return value is left unchecked on purpose: some inputs are readable in one format and
      // not in another. What counts is that the call returns and leaves a valid result code.
      ReadInterfaceDescriptionBytes(any, format, bytes.data(), bytes.size(), TInterfaceDescrReadOptions());
      EXPECT_GE(any.ResultCode, 0);
    }
  // Uses the fourth entry by its index, so a new entry in the list has to go after it. No plain
  // "o.p" line precedes the pieces, and neither the gap in the numbers nor the huge one matters.
  TInterfaceGroups cut;
  EXPECT_TRUE(ReadInterfaceDescriptionBytes(cut, InterfaceDescrText, damaged[3].data(), damaged[3].size(),
                                            TInterfaceDescrReadOptions()));
  EXPECT_EQ(DescrTextOf(cut, "G", "o", "p"), "tailx");  // pieces append in file order
}

}  // namespace
