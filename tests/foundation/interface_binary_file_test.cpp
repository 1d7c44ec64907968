/*
 * Checks the reader and writer of a binary table of groups, objects and parameters against
 * hand-built bytes, first in memory and then through files on disk. The fixtures spell out the
 * format field by field, so damage tests can patch single fields at fixed offsets and write tests
 * can compare whole buffers. The in-memory tests build a TInterfaceGroups tree, write it with
 * Write and read it back over a TBytes stream with one of three readers: whole table, one group or
 * one object. The file tests work in a temporary directory and look at result codes, backups and
 * what survives a failed write.
 */
#include "foundation/interface_binary_file.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>
#include <string>

#include "foundation/local_mem_io.h"

namespace {

// One group "A", one object "B", one parameter of kind 1, 'S', text "x":
// the 80 bytes of the format's worked example.
const QByteArray kMagic("ZPXINTERFACEBINARY");
// Integers are four bytes, little-endian, and a string is its length followed by its bytes.
// Offsets count from the start of the file, magic included. Later tests patch these positions:
// version 18, group count 22, group directory end 26, directory entry 30 with its offset at 35,
// name byte of the group record 43, object count 44, object directory end 48, object offset 57,
// parameter count 66, kind 70, text length 75. Resizing a field here moves every position after
// it. kMagic must stay defined above, because globals of one file are initialised in order.
const QByteArray kOneGroup = kMagic + QByteArray::fromHex(
    "01000000"                            // version 1
    "01000000"                            // one group
    "27000000"                            // group directory ends at 39
    "0100000041" "27000000"               // "A" at 39
    "0100000041"                          // group record: "A"
    "01000000"                            // one object
    "3d000000"                            // object directory ends at 61
    "0100000042" "3d000000"               // "B" at 61
    "0100000042"                          // object record: "B"
    "01000000"                            // one parameter
    "01000000" "53" "0100000078");        // kind 1, 'S', "x"

// The same table in version 0: no object directory.
const QByteArray kOneGroupV0 = kMagic + QByteArray::fromHex(
    "00000000" "01000000" "27000000" "0100000041" "27000000"
    "0100000041" "01000000"
    "0100000042" "01000000" "01000000" "53" "0100000078");

// With no groups the file stops after the count: 18 bytes of magic and two integers make 26, and
// no directory end is stored.
const QByteArray kEmpty = kMagic + QByteArray::fromHex("01000000" "00000000");

// Serialises the table in memory. The stream position after the write serves as the length, and
// QByteArray copies the bytes before the stream goes out of scope.
QByteArray Write(TInterfaceGroups& groups) {
  TLocalMemIO io;
  io.CreateAdaptive(16, 0, 0);
  EXPECT_TRUE(WriteInterfaceBinary(groups, &io));
  return QByteArray(io.Buffer(), io.GetPosition());
}

// A stream over a copy of `bytes`.
struct TBytes {
  explicit TBytes(const QByteArray& bytes) : data(bytes) {
    // The non-const data() detaches from the shared fixture, so the stream gets a private buffer
    // and cannot alter the constants.
    io.Attach(data.data(), static_cast<int32_t>(data.size()));
  }
  // Declared before the stream so that it is destroyed after it: the stream points into this
  // buffer.
  QByteArray data;
  TLocalMemIO io;
};

// Builds the tree that kOneGroup encodes, so the writer's output can be compared with the fixture
// directly.
void BuildOneGroup(TInterfaceGroups& groups) {
  TInterfaceObjectParam* p = groups.FindOrAddGroup("A")->FindOrAddObject("B")->AddParam();
  p->Kind = 1;
  p->SetText("x");
}

// Walks group, object and parameter, and gives null as soon as one step finds nothing. A parameter
// that exists but holds a null text gives null as well.
const char* TextOf(TInterfaceGroups& groups, const char* g, const char* o, int32_t kind) {
  TInterfaceGroup* group = groups.FindGroup(g);
  TInterfaceObject* object = group ? group->FindObject(o) : nullptr;
  TInterfaceObjectParam* p = object ? object->FindParamByKind(kind) : nullptr;
  return p ? p->Text() : nullptr;
}

// Overwrites bytes in a copy and leaves the fixture alone. As many bytes are removed as are put
// in, so the size and all other offsets stay: offset 18 with "02000000" turns version 1 into
// version 2 and nothing else.
QByteArray Patched(QByteArray bytes, int offset, const char* hex) {
  const QByteArray patch = QByteArray::fromHex(hex);
  bytes.replace(offset, patch.size(), patch);
  return bytes;
}

}  // namespace

TEST(InterfaceBinary, GoldenFixturesByteForByte) {
  // The patch offsets used below hold only for these exact sizes, so a wrong fixture stops the
  // test here.
  ASSERT_EQ(kOneGroup.size(), 80);
  ASSERT_EQ(kEmpty.size(), 26);
  TInterfaceGroups one;
  BuildOneGroup(one);
  EXPECT_EQ(Write(one).toHex(), kOneGroup.toHex());
  TInterfaceGroups empty;
  EXPECT_EQ(Write(empty).toHex(), kEmpty.toHex());
}

TEST(InterfaceBinary, GoldenReadBackWholeByGroupAndByObject) {
  // Each reader gets a fresh stream and a fresh table, so no result can come from an earlier read
  // or depend on where the last one stopped.
  for (const QByteArray& file : {kOneGroup, kOneGroupV0}) {
    {
      TBytes in(file);
      TInterfaceGroups groups;
      ASSERT_TRUE(ReadInterfaceBinary(groups, &in.io, nullptr, 0, false));
      EXPECT_STREQ(TextOf(groups, "A", "B", 1), "x");
      // Reading a parameter also sets its Seen mark, which starts at 0.
      EXPECT_EQ(groups.FindGroup("A")->FindObject("B")->FindParamByKind(1)->Seen, 1);
    }
    {
      TBytes in(file);
      TInterfaceGroups groups;
      TInterfaceGroup* g = ReadInterfaceBinaryGroup(groups, &in.io, "A", 0);
      ASSERT_NE(g, nullptr);
      EXPECT_STREQ(g->FindObject("B")->FindParamByKind(1)->Text(), "x");
    }
    {
      TBytes in(file);
      TInterfaceGroups groups;
      TInterfaceGroup* g = nullptr;
      TInterfaceObject* o = ReadInterfaceBinaryObject(groups, &in.io, "A", 0, &g, "B");
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(g, groups.FindGroup("A"));
      EXPECT_STREQ(o->FindParamByKind(1)->Text(), "x");
    }
  }
  // The written file is version 1 even when read from version 0.
  TBytes in(kOneGroupV0);
  TInterfaceGroups groups;
  ASSERT_TRUE(ReadInterfaceBinary(groups, &in.io, nullptr, 0, false));
  // The 67 bytes of version 0 come back as the 80 of version 1: the 13 extra are the object
  // directory's end (4) and its one entry (9).
  EXPECT_EQ(Write(groups).toHex(), kOneGroup.toHex());
}

TEST(InterfaceBinary, MissingGroupOrObject) {
  TInterfaceGroups groups;
  // A non-null dummy that is never dereferenced. It shows that the failing call below writes null
  // to the output itself instead of leaving it untouched.
  TInterfaceGroup* g = reinterpret_cast<TInterfaceGroup*>(1);
  {
    TBytes in(kOneGroup);
    EXPECT_EQ(ReadInterfaceBinaryGroup(groups, &in.io, "Z", 0), nullptr);
  }
  {
    TBytes in(kOneGroup);
    // In version 1 the object directory alone settles that "C" is missing, so the group is not
    // handed back either.
    EXPECT_EQ(ReadInterfaceBinaryObject(groups, &in.io, "A", 0, &g, "C"), nullptr);
    EXPECT_EQ(g, nullptr);
  }
  {
    // Version 0: the group is read whole and returned even without the object.
    TBytes in(kOneGroupV0);
    EXPECT_EQ(ReadInterfaceBinaryObject(groups, &in.io, "A", 0, &g, "C"), nullptr);
    EXPECT_EQ(g, groups.FindGroup("A"));
  }
  // An empty name and a null name are both ordinary misses, not errors that crash the lookup.
  for (const char* name : {"", static_cast<const char*>(nullptr)}) {
    TBytes in(kOneGroup);
    EXPECT_EQ(ReadInterfaceBinaryGroup(groups, &in.io, name, 0), nullptr);
  }
  // The empty table: read whole it adds nothing; one group or object is null.
  {
    TBytes in(kEmpty);
    TInterfaceGroups fresh;
    // An empty table is a successful read, unlike the lookups below, which report null because
    // their name is not there.
    EXPECT_TRUE(ReadInterfaceBinary(fresh, &in.io, nullptr, 0, false));
    EXPECT_EQ(fresh.Count, 0);
  }
  {
    TBytes in(kEmpty);
    EXPECT_EQ(ReadInterfaceBinaryGroup(groups, &in.io, "A", 0), nullptr);
  }
  {
    TBytes in(kEmpty);
    EXPECT_EQ(ReadInterfaceBinaryObject(groups, &in.io, "A", 0, &g, "B"), nullptr);
  }
}

TEST(InterfaceBinary, RejectedFilesAreCleanRefusals) {
  // Which readers refuse each damage: the whole-table reader skips the
  // directories, the group reader walks the group directory, the object
  // reader both directories (and stops at the first match).
  struct Case {
    const char* what;
    QByteArray bytes;
    // Each flag is the expected refusal of one reader. For example, a group directory end past the
    // file stops only the whole-table reader, which uses it to jump, while the other two find "A"
    // in the directory without needing it. An altered name byte at 43 is the reverse: the
    // whole-table reader takes the record as group "Z", but the others were sent there for "A" and
    // refuse.
    bool wholeFails, groupFails, objectFails;
  } cases[] = {
      {"bad magic", Patched(kOneGroup, 0, "7a"), true, true, true},
      {"version 2", Patched(kOneGroup, 18, "02000000"), true, true, true},
      {"version -1", Patched(kOneGroup, 18, "ffffffff"), true, true, true},
      {"negative group count", Patched(kOneGroup, 22, "ffffffff"), true, true, true},
      {"group directory end before itself", Patched(kOneGroup, 26, "05000000"), true, true, true},
      {"group directory end past the file", Patched(kOneGroup, 26, "ffffff7f"), true, false, false},
      {"group offset past the file", Patched(kOneGroup, 35, "ffffff7f"), false, true, true},
      {"group offset before the directory", Patched(kOneGroup, 35, "00000000"), false, true, true},
      {"huge group name length", Patched(kOneGroup, 30, "f0ffff7f"), false, true, true},
      {"negative group name length", Patched(kOneGroup, 30, "feffffff"), false, true, true},
      {"name differs after the seek", Patched(kOneGroup, 43, "5a"), false, true, true},
      {"negative object count", Patched(kOneGroup, 44, "ffffffff"), true, true, true},
      {"huge object count", Patched(kOneGroup, 44, "ffffff7f"), true, true, false},
      {"object directory end past the file", Patched(kOneGroup, 48, "ffffff7f"), true, true, false},
      {"object offset past the file", Patched(kOneGroup, 57, "ffffff7f"), false, false, true},
      {"negative parameter count", Patched(kOneGroup, 66, "ffffffff"), true, true, true},
      {"huge parameter count", Patched(kOneGroup, 66, "ffffff7f"), true, true, true},
      {"huge text length", Patched(kOneGroup, 75, "ffffff7f"), true, true, true},
      {"negative text length", Patched(kOneGroup, 75, "ffffffff"), true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One table serves all three reads on purpose or not, with an effect to keep in mind: where
    // the whole read succeeds, "A" is already present, and the group reader must still return null
    // for a damaged file instead of the entry from before.
    TInterfaceGroups groups;
    {
      TBytes in(c.bytes);
      EXPECT_EQ(ReadInterfaceBinary(groups, &in.io, nullptr, 0, false), !c.wholeFails);
    }
    {
      TBytes in(c.bytes);
      EXPECT_EQ(ReadInterfaceBinaryGroup(groups, &in.io, "A", 0) == nullptr, c.groupFails);
    }
    {
      TBytes in(c.bytes);
      TInterfaceGroup* g = nullptr;
      EXPECT_EQ(ReadInterfaceBinaryObject(groups, &in.io, "A", 0, &g, "B") == nullptr,
                c.objectFails);
      // The output group follows the object: it is set when the object is found and null when the
      // read is refused.
      EXPECT_EQ(g == nullptr, c.objectFails);
    }
  }
  // Every truncation of the fixture is refused by all three readers.
  for (int n = 0; n < kOneGroup.size(); ++n) {
    // The last round, n = 79, lacks only the byte "x": the text length still says 1, but nothing
    // follows it.
    SCOPED_TRACE(n);
    TInterfaceGroups groups;
    TBytes a(kOneGroup.left(n)), b(kOneGroup.left(n)), c(kOneGroup.left(n));
    EXPECT_FALSE(ReadInterfaceBinary(groups, &a.io, nullptr, 0, false));
    EXPECT_EQ(ReadInterfaceBinaryGroup(groups, &b.io, "A", 0), nullptr);
    TInterfaceGroup* g = nullptr;
    EXPECT_EQ(ReadInterfaceBinaryObject(groups, &c.io, "A", 0, &g, "B"), nullptr);
  }
}

TEST(InterfaceBinary, WriterLeavesOutExcludedEntries) {
  TInterfaceGroups groups;
  BuildOneGroup(groups);
  // Exclusion is tried at each level in turn: a group, an object inside a kept group, and a
  // parameter inside a kept object. The result must equal kOneGroup exactly, so the counts and
  // directories have to leave these entries out too, not just the records.
  groups.FindOrAddGroup("Hidden")->Excluded = 1;
  TInterfaceGroup* a = groups.FindGroup("A");
  a->FindOrAddObject("C")->Excluded = 1;
  TInterfaceObjectParam* hidden = a->FindObject("B")->AddParam();
  hidden->Kind = 3;
  hidden->Excluded = 1;
  EXPECT_EQ(Write(groups).toHex(), kOneGroup.toHex());

  // A group whose objects are all excluded: count 0, no object directory.
  // An object whose parameters are all excluded: count 0.
  TInterfaceGroups g2;
  g2.FindOrAddGroup("G")->FindOrAddObject("O")->Excluded = 1;
  TInterfaceGroup* h = g2.FindOrAddGroup("H");
  TInterfaceObjectParam* p = h->FindOrAddObject("P")->AddParam();
  p->Excluded = 1;
  const QByteArray bytes = Write(g2);
  TBytes in(bytes);
  TInterfaceGroups back;
  ASSERT_TRUE(ReadInterfaceBinary(back, &in.io, nullptr, 0, false));
  // The parents survive with nothing in them: "G" and "P" are not excluded themselves, so they are
  // written with a count of 0 and found again.
  EXPECT_EQ(back.FindGroup("G")->Count, 0);
  EXPECT_EQ(back.FindGroup("H")->FindObject("P")->ParamCount(), 0);
  // Header 22, count and end 8, two entries of 9: group "G" at 48 with count 0.
  EXPECT_EQ(bytes.mid(48, 9).toHex(), QByteArray("010000004700000000"));
}

TEST(InterfaceBinary, RoundTripOfEveryValueKind) {
  TInterfaceGroups groups;
  TInterfaceObject* o = groups.FindOrAddGroup("Messages")->FindOrAddObject("MemMsg");
  TInterfaceObjectParam* text = o->AddParam();
  text->Kind = 2;
  text->SetText("Ошибка\nпамяти");
  TInterfaceObjectParam* number = o->AddParam();
  number->Kind = 6;
  number->SetInt(-5);
  TInterfaceObjectParam* empty = o->AddParam();
  empty->Kind = 3;
  empty->SetText("");
  TInterfaceObjectParam* other = o->AddParam();
  other->Kind = 4;
  // A type that is neither 'S' nor 'I' has to come through the file unchanged.
  other->SetType('Q');
  for (int i = 0; i < 30; ++i) {
    // These parameters keep the default kind -1, which is why the lookup at the end of the test
    // asks for -1.
    groups.FindOrAddGroup(("G" + std::to_string(i)).c_str())->FindOrAddObject("O")->AddParam()->SetText("t");
  }
  const QByteArray bytes = Write(groups);
  TBytes in(bytes);
  TInterfaceGroups back;
  ASSERT_TRUE(ReadInterfaceBinary(back, &in.io, nullptr, 0, false));
  // Comparing the bytes of a second write covers all groups at once. It holds even though the
  // empty text comes back as null, because both are written with length 0.
  EXPECT_EQ(Write(back).toHex(), bytes.toHex());
  TInterfaceObject* b = back.FindGroup("Messages")->FindObject("MemMsg");
  EXPECT_STREQ(b->FindParamByKind(2)->Text(), "Ошибка\nпамяти");
  EXPECT_EQ(b->FindParamByKind(6)->Value, -5);
  EXPECT_EQ(b->FindParamByKind(3)->Text(), nullptr);  // length 0 reads as null
  EXPECT_EQ(b->FindParamByKind(4)->Type(), 'Q');
  // One object of a later group through both directories.
  TBytes in2(bytes);
  TInterfaceGroup* g = nullptr;
  TInterfaceObject* one = ReadInterfaceBinaryObject(back, &in2.io, "G17", 0, &g, "O");
  ASSERT_NE(one, nullptr);
  EXPECT_STREQ(one->FindParamByKind(-1)->Text(), "t");
}

TEST(InterfaceBinary, ConversionModes) {
  TInterfaceGroups groups;
  TInterfaceObjectParam* p = groups.FindOrAddGroup("A")->FindOrAddObject("B")->AddParam();
  p->Kind = 1;
  p->SetText("a\r\nb");
  const QByteArray bytes = Write(groups);
  const struct {
    // Line-break handling of the reader: 1 turns CR LF into LF and 3 turns it into one space.
    // Modes 0 and 2 leave this text as it is, and so does the unknown mode 9.
    int32_t mode;
    const char* expected;
  } cases[] = {{0, "a\r\nb"}, {1, "a\nb"}, {2, "a\r\nb"}, {3, "a b"}, {9, "a\r\nb"}};
  for (const auto& c : cases) {
    TBytes in(bytes);
    TInterfaceGroups back;
    TInterfaceGroup* g = ReadInterfaceBinaryGroup(back, &in.io, "A", c.mode);
    ASSERT_NE(g, nullptr);
    EXPECT_STREQ(g->FindObject("B")->FindParamByKind(1)->Text(), c.expected) << c.mode;
  }
}

// A record of kind -1 is matched with FindParamByKind(-1), which returns the first parameter
// whatever its kind. The first record finds an empty object and adds a parameter; the second finds
// that one and overwrites it, so two records leave one parameter.
TEST(InterfaceBinary, TwoRecordsOfKindMinusOneUpdateTheFirstParameter) {
  QByteArray bytes = kOneGroup;
  // Parameter count 2, both records of kind -1.
  bytes = Patched(bytes, 66, "02000000ffffffff");
  // The second record goes at the end, at offset 80, so neither directory needs changing: kind -1,
  // type 'I' (hex 49), value 7.
  bytes.append(QByteArray::fromHex("ffffffff" "49" "07000000"));
  TBytes in(bytes);
  TInterfaceGroups groups;
  ASSERT_TRUE(ReadInterfaceBinary(groups, &in.io, nullptr, 0, false));
  TInterfaceObject* o = groups.FindGroup("A")->FindObject("B");
  ASSERT_EQ(o->ParamCount(), 1);
  EXPECT_EQ(o->Param(0)->Type(), 'I');
  EXPECT_EQ(o->Param(0)->Value, 7);
  // The integer replaced the text "x": no accessor may hand the old text out.
  EXPECT_EQ(o->Param(0)->Text(), nullptr);
  EXPECT_EQ(QString::fromUtf16(o->Param(0)->WideText()), QString());
  // The text of an integer exists only after this call builds it from the value.
  o->Param(0)->MakeIntText();
  EXPECT_STREQ(o->Param(0)->Text(), "7");
}

TEST(InterfaceBinary, ParameterTableNamesAndConvertsByKind) {
  TInterfaceGroups groups;
  TInterfaceObject* o = groups.FindOrAddGroup("A")->FindOrAddObject("B");
  const struct {
    int32_t kind;
    const char* text;
    // The stored form differs from the declared one on purpose. Kind 2 holds "42abc" but is
    // declared 'I', so the leading digits give 42; kind 3 has no digits and gives 0; kind 5 holds
    // the integer -5 but is declared 'S' and becomes "-5". Kind 6 is declared with a type that
    // asks for no conversion and stays a text.
    int32_t value;
  } stored[] = {{2, "42abc", 0}, {3, "abc", 0}, {5, nullptr, -5}, {6, "keep", 0}};
  for (const auto& s : stored) {
    TInterfaceObjectParam* p = o->AddParam();
    p->Kind = s.kind;
    if (s.text) p->SetText(s.text);
    else p->SetInt(s.value);
  }
  TInterfaceParamTable table;
  table.Declare("Width", 2, 'I');
  table.Declare("Height", 3, 'I');
  table.Declare("Label", 5, 'S');
  table.Declare("Other", 6, 'X');
  const QByteArray bytes = Write(groups);
  TBytes in(bytes);
  TInterfaceGroups back;
  ASSERT_TRUE(ReadInterfaceBinary(back, &in.io, &table, 0, false));
  TInterfaceObject* b = back.FindGroup("A")->FindObject("B");
  TInterfaceObjectParam* width = b->FindParamByKind(2);
  EXPECT_EQ(width->Type(), 'I');
  EXPECT_EQ(width->Value, 42);
  EXPECT_STREQ(width->Name(), "Width");
  // The name is borrowed from the parameter table, so that table has to outlive the parameters.
  // Here it is declared before the groups and is destroyed after them.
  EXPECT_FALSE(width->OwnsName());
  EXPECT_EQ(b->FindParamByKind(3)->Value, 0);
  TInterfaceObjectParam* label = b->FindParamByKind(5);
  EXPECT_EQ(label->Type(), 'S');
  EXPECT_STREQ(label->Text(), "-5");
  EXPECT_STREQ(b->FindParamByKind(6)->Text(), "keep");
  EXPECT_EQ(b->FindParamByKind(6)->Type(), 'S');
}

TEST(InterfaceBinary, MarkNewExcludesWhatTheTemplateLacks) {
  TInterfaceGroups file;
  TInterfaceObject* b = file.FindOrAddGroup("A")->FindOrAddObject("B");
  TInterfaceObjectParam* p1 = b->AddParam();
  p1->Kind = 1;
  p1->SetText("new text");
  TInterfaceObjectParam* p3 = b->AddParam();
  p3->Kind = 3;
  p3->SetText("extra hint");
  file.FindGroup("A")->FindOrAddObject("C")->AddParam()->SetText("c");
  file.FindOrAddGroup("Z")->FindOrAddObject("Y")->AddParam()->SetText("z");
  const QByteArray bytes = Write(file);

  TInterfaceGroups table;  // the template: group A, object B, kind 1
  TInterfaceObjectParam* declared = table.FindOrAddGroup("A")->FindOrAddObject("B")->AddParam();
  declared->Kind = 1;
  declared->SetText("template text");
  TBytes in(bytes);
  // The last argument marks whatever the file adds to a table that is already filled. Entries that
  // were there are updated in place, so the pointer taken before the read still shows the new
  // text.
  ASSERT_TRUE(ReadInterfaceBinary(table, &in.io, nullptr, 0, true));
  EXPECT_STREQ(declared->Text(), "new text");
  EXPECT_EQ(declared->Excluded, 0);
  // The mark sits on the highest level that was new: the parameter in a known object, the object
  // in a known group, or the whole group.
  EXPECT_EQ(table.FindGroup("A")->FindObject("B")->FindParamByKind(3)->Excluded, 1);
  EXPECT_EQ(table.FindGroup("A")->FindObject("C")->Excluded, 1);
  EXPECT_EQ(table.FindGroup("Z")->Excluded, 1);
  // The next write leaves the added entries out.
  TInterfaceGroups expected;
  TInterfaceObjectParam* e = expected.FindOrAddGroup("A")->FindOrAddObject("B")->AddParam();
  e->Kind = 1;
  e->SetText("new text");
  EXPECT_EQ(Write(table).toHex(), Write(expected).toHex());
}

// Gives each test its own temporary directory, which QTemporaryDir removes together with its files
// when the fixture is destroyed.
class InterfaceBinaryFiles : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
  // A file that cannot be opened gives the same empty array as an empty file. The checks compare
  // with at least 26 bytes, so neither can pass for a good file.
  static QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir;
};

TEST_F(InterfaceBinaryFiles, WriteKeepsThePreviousFileAsBak) {
  const QString path = Path("zpx.bin");
  TInterfaceGroups empty;
  ASSERT_TRUE(WriteInterfaceBinaryFile(empty, path));
  EXPECT_EQ(empty.ResultCode, 0);
  EXPECT_EQ(Contents(path), kEmpty);
  EXPECT_FALSE(QFile::exists(Path("zpx.bak")));

  TInterfaceGroups one;
  BuildOneGroup(one);
  // The second write moves the old 26-byte file to "zpx.bak": the extension is replaced, not
  // appended.
  ASSERT_TRUE(WriteInterfaceBinaryFile(one, path));
  EXPECT_EQ(Contents(path), kOneGroup);
  EXPECT_EQ(Contents(Path("zpx.bak")), kEmpty);

  ASSERT_TRUE(WriteInterfaceBinaryFile(empty, path));  // an older ".bak" is replaced
  EXPECT_EQ(Contents(Path("zpx.bak")), kOneGroup);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no temporary left
}

TEST_F(InterfaceBinaryFiles, FailedWriteNeverReplacesAGoodFile) {
  const QString path = Path("zpx.bin");
  TInterfaceGroups empty;
  ASSERT_TRUE(WriteInterfaceBinaryFile(empty, path));

  TInterfaceGroups big;
  for (int i = 0; i < 200; ++i) {
    // The texts alone take 200 times 32, or 6400 bytes, which is more than the 4096 allowed below.
    big.FindOrAddGroup(("Group" + std::to_string(i)).c_str())->FindOrAddObject("O")->AddParam()->SetText(
        "some text to make the file large");
  }
  // A file size limit makes the write fail part-way.
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write call returns an error that the writer can report.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = WriteInterfaceBinaryFile(big, path);
  // Limit and handler are restored before any check, so a failing check cannot leave them in force
  // for later tests.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(big.ResultCode, 6);
  EXPECT_EQ(QString::fromStdString(big.ResultName), path);
  EXPECT_EQ(Contents(path), kEmpty);
  // The backup is there although the write failed: the first write had nothing to back up, so this
  // one made it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // zpx.bin, zpx.bak

  TInterfaceGroups folder;
  // A directory cannot be replaced by a file, and this gives the same code 6 as a write that
  // breaks off.
  EXPECT_FALSE(WriteInterfaceBinaryFile(folder, dir.path()));
  EXPECT_EQ(folder.ResultCode, 6);
}

TEST_F(InterfaceBinaryFiles, AFileNamedLikeItsBackupIsNotLost) {
  // "x.bak" is its own backup name: the good file must survive a failed write.
  const QString path = Path("texts.bak");
  TInterfaceGroups one;
  BuildOneGroup(one);
  ASSERT_TRUE(WriteInterfaceBinaryFile(one, path));
  TInterfaceGroups big;
  for (int i = 0; i < 200; ++i) {
    big.FindOrAddGroup(("Group" + std::to_string(i)).c_str())->FindOrAddObject("O")->AddParam()->SetText(
        "some text to make the file large");
  }
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // Same limit as in the test above, but target and backup now share one path, so a backup step
  // that moved the file away would leave nothing behind to keep.
  const bool written = WriteInterfaceBinaryFile(big, path);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(Contents(path), kOneGroup);
}

TEST_F(InterfaceBinaryFiles, ReadResultCodes) {
  TInterfaceGroups groups;
  EXPECT_FALSE(ReadInterfaceBinaryFile(groups, Path("missing.bin"), nullptr, false));
  EXPECT_EQ(groups.ResultCode, 1);
  EXPECT_EQ(QString::fromStdString(groups.ResultName), Path("missing.bin"));

  QFile bad(Path("bad.bin"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // Fifty bytes end in the middle of the object directory end, which takes up 48 to 51. The file
  // opens, so the code is 2 for bad content and not 1 for a file that is missing.
  bad.write(kOneGroup.left(50));
  bad.close();
  EXPECT_FALSE(ReadInterfaceBinaryFile(groups, Path("bad.bin"), nullptr, false));
  EXPECT_EQ(groups.ResultCode, 2);

  QFile good(Path("good.bin"));
  ASSERT_TRUE(good.open(QIODevice::WriteOnly));
  good.write(kOneGroup);
  good.close();
  EXPECT_TRUE(ReadInterfaceBinaryFile(groups, Path("good.bin"), nullptr, false));
  // The same table reported 1 and 2 before, so a good read has to reset both the code and the
  // name.
  EXPECT_EQ(groups.ResultCode, 0);
  EXPECT_TRUE(groups.ResultName.empty());
  EXPECT_STREQ(TextOf(groups, "A", "B", 1), "x");
}

TEST_F(InterfaceBinaryFiles, Loaders) {
  QFile good(Path("zpx.bin"));
  ASSERT_TRUE(good.open(QIODevice::WriteOnly));
  good.write(kOneGroup);
  good.close();

  TInterfaceGroups groups;
  BuildOneGroup(groups);
  // A missing file leaves the table as it was.
  EXPECT_EQ(LoadInterfaceGroup(groups, Path("none.bin"), "A", 0), nullptr);
  EXPECT_EQ(LoadInterfaceGroup(groups, QString(), "A", 0), nullptr);
  EXPECT_EQ(groups.Count, 1);

  TInterfaceGroup* g = LoadInterfaceGroup(groups, Path("zpx.bin"), "A", 0);
  ASSERT_NE(g, nullptr);
  // The loaded group takes the place of the "A" already in the table; no second one appears.
  EXPECT_EQ(groups.Count, 1);

  TInterfaceGroup* out = nullptr;
  TInterfaceObject* o = LoadInterfaceGroupObject(groups, Path("zpx.bin"), "A", 0, &out, "B");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(out, groups.FindGroup("A"));
  // The object loader clears the table whatever happens.
  EXPECT_EQ(LoadInterfaceGroupObject(groups, Path("none.bin"), "A", 0, &out, "B"), nullptr);
  // The output still held the group of the load before, so it must be reset along with the table.
  // Pointers from earlier loads, such as g and o, are not to be used after this call.
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(groups.Count, 0);
}

TEST_F(InterfaceBinaryFiles, HostileFilesAreRefusedWithoutAllocating) {
  // Lengths and counts near 2 GiB in a small file: every loader refuses it
  // before allocating anything for them.
  const QByteArray files[] = {Patched(kOneGroup, 75, "ffffff7f"), Patched(kOneGroup, 30, "f0ffff7f"),
                              Patched(kOneGroup, 66, "ffffff7f"), Patched(kOneGroup, 57, "f0ffff7f")};
  for (const QByteArray& bytes : files) {
    QFile file(Path("hostile.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    TInterfaceGroups groups;
    TInterfaceGroup* g = nullptr;
    EXPECT_EQ(LoadInterfaceGroupObject(groups, Path("hostile.bin"), "A", 0, &g, "B"), nullptr);
    // The last file has a bad object offset, which the group loader does not look at. The
    // whole-table reader skips both directories, so it is not asked about the bad name length in
    // the second file either.
    if (bytes != files[3]) {
      EXPECT_EQ(LoadInterfaceGroup(groups, Path("hostile.bin"), "A", 0), nullptr);
    }
    if (bytes != files[1] && bytes != files[3]) {
      EXPECT_FALSE(ReadInterfaceBinaryFile(groups, Path("hostile.bin"), nullptr, false));
      EXPECT_EQ(groups.ResultCode, 2);
    }
  }
}
