// Structure variables: the gap-free value layout that model libraries read,
// the field list, value texts, and the binary and text forms.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/binary_values.h"
#include "foundation/string_pairs.h"
#include "interface_texts/message_boxes.h"
#include "struct_test_support.h"
#include "variables/plain_vars.h"
#include "variables/struct_holder.h"

namespace {

// What a model library compiled apart sees: the same fields as one packed C
// structure.
#pragma pack(push, 1)
struct TModelView {
  uint8_t s1;
  uint8_t s2;
  double d;
  int32_t i;
  uint8_t* sub;  // the nested structure's value block
  char* a;       // the string's text
};
#pragma pack(pop)
static_assert(sizeof(TModelView) == 30);

class StructVar : public StructKinds {};

std::unique_ptr<TStructVar> ModelStruct() {
  auto s = MakeStruct({{"S", "s1"}, {"S", "s2"}, {"D", "d"}, {"I", "i"}});
  s->AppendField(MakeStruct({{"H", "h"}, {"F", "f"}}, "Sub").release());
  s->GetField(4)->Name.SetUtf8("sub");
  s->AppendField(NewField("A", "a"));
  return s;
}

TEST_F(StructVar, FieldsLieWithoutGapsAsModelsReadThem) {
  auto s = ModelStruct();
  const size_t expected[] = {offsetof(TModelView, s1), offsetof(TModelView, s2),
                             offsetof(TModelView, d),  offsetof(TModelView, i),
                             offsetof(TModelView, sub), offsetof(TModelView, a)};
  for (int32_t k = 0; k < 6; ++k) EXPECT_EQ(size_t(s->FieldOffset(k)), expected[k]) << k;
  EXPECT_EQ(s->BlockSize(), 30);
  EXPECT_EQ(s->ValueSize(), 8);
  EXPECT_FALSE(s->PlainBlock());
  EXPECT_EQ(s->TypeText(), "{SSDI{HF}A}");

  TStructValue value(*s);
  s->ParseValueFull(value.cell, "{1, 0, 2.5, -7, {3, 0.5}, \"text\"}", true);
  TModelView view;
  std::memcpy(&view, value.Block(), sizeof view);
  // Packed members are copied out before they are compared.
  const int s1 = view.s1, s2 = view.s2;
  const double d = view.d;
  const int32_t i = view.i;
  uint8_t* const sub = view.sub;
  const char* const a = view.a;
  EXPECT_EQ(s1, 1);
  EXPECT_EQ(s2, 0);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(i, -7);
  ASSERT_NE(sub, nullptr);
  int16_t h;
  float f;
  std::memcpy(&h, sub, 2);
  std::memcpy(&f, sub + 2, 4);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(f, 0.5f);
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a, "text");

  // A model writes the unaligned cells; the variables read them back.
  view.d = -1.25;
  view.i = 123456;
  std::memcpy(value.Block(), &view, sizeof view);
  EXPECT_EQ(s->GetField(2)->ValueAsDouble(s->FieldCellAddress(2, value.cell)), -1.25);
  EXPECT_EQ(s->GetField(3)->ValueAsInt(s->FieldCellAddress(3, value.cell)), 123456);
}

TEST_F(StructVar, AStructureWithoutFieldsHasNoValueBlock) {
  TStructVar s;
  EXPECT_TRUE(s.IsEmptyStruct());
  EXPECT_EQ(s.BlockSize(), 0);
  TStructValue value(s);
  EXPECT_EQ(value.Block(), nullptr);
  EXPECT_EQ(s.FormatValuePrec(value.cell, -1), "{}");
  EXPECT_EQ(s.FormatValue(value.cell, true), "{}");
  EXPECT_EQ(BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(s.SaveFieldsText(io, 0, "vars")); }), "");
  EXPECT_EQ(BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(s.SaveValueBin(value.cell, io)); }),
            std::string(8, '\0'));
}

TEST_F(StructVar, PlainFlagFollowsTheFields) {
  auto s = MakeStruct({{"D", "d"}, {"I", "i"}, {"C", "c"}});
  EXPECT_TRUE(s->PlainBlock());
  s->InsertField(1, NewField("A", "text"));
  EXPECT_FALSE(s->PlainBlock());
  EXPECT_EQ(s->FieldOffset(2), 16);
  s->DeleteField(1);
  EXPECT_TRUE(s->PlainBlock());
  EXPECT_EQ(s->FieldOffset(1), 8);
  s->AppendField(NewField("S", "go"));  // signals are cleared after use: not plain
  EXPECT_FALSE(s->PlainBlock());
  s->ReplaceField(3, nullptr);  // an empty entry takes no room
  EXPECT_TRUE(s->PlainBlock());
  EXPECT_EQ(s->FieldOffset(3), -1);
  EXPECT_EQ(s->BlockSize(), 13);
}

TEST_F(StructVar, UniqueFieldNames) {
  const struct {
    std::vector<std::string> present;
    std::string wanted, result;
  } cases[] = {
      {{"x", "x3"}, "x", "x4"}, {{"x"}, "y", "y"},       {{"x"}, "x", "x1"},
      {{"x1", "x5"}, "x1", "x6"}, {{"x5", "x"}, "x5", "x6"}, {{"x2", "y"}, "x", "x"},
  };
  for (const auto& c : cases) {
    TStructVar s;
    for (const auto& n : c.present) s.AppendField(NewField("D", n));
    EXPECT_EQ(s.UniqueFieldName(c.wanted), c.result) << c.wanted;
    s.AppendField(NewField("I", c.wanted));
    EXPECT_EQ(s.GetField(s.FieldCount() - 1)->NameUtf8(), c.result);
  }
}

std::string Names(const TStructVar& s) {
  QStringList names;
  s.FieldNames(names);
  return names.join(',').toStdString();
}

TEST_F(StructVar, FieldListOperations) {
  auto s = MakeStruct({{"D", "a"}, {"I", "b"}, {"C", "c"}, {"H", "d"}});
  s->MoveField(0, 99);
  EXPECT_EQ(Names(*s), "b,c,d,a");
  EXPECT_EQ(s->FieldOffset(3), 4 + 1 + 2);
  s->MoveField(-1, 0);
  s->MoveField(3, -1);
  EXPECT_EQ(Names(*s), "b,c,d,a");
  s->MoveFieldByName("c", "a");
  EXPECT_EQ(Names(*s), "b,a,c,d");
  s->MoveFieldByName("", "d");
  EXPECT_EQ(Names(*s), "d,b,a,c");
  s->MoveFieldByName("nobody", "a");
  EXPECT_EQ(Names(*s), "d,b,a,c");
  s->ReorderFields({"a", "zz", "d"});
  EXPECT_EQ(Names(*s), "a,b,d,c");
  EXPECT_EQ(s->FieldOffset(1), 8);
  s->InsertField(1, NewField("L", "a"));
  EXPECT_EQ(Names(*s), "a,a1,b,d,c");
  s->DeleteFieldByName("b");
  s->DeleteField(17);
  EXPECT_EQ(Names(*s), "a,a1,d,c");
  EXPECT_EQ(s->IndexOfField("d"), 2);
  EXPECT_EQ(s->IndexOfField("D"), -1);
  EXPECT_EQ(s->FindFieldByChars("c"), s->GetField(3));
  EXPECT_EQ(s->GetField(4), nullptr);
  s->SetFieldRem(2, "gain");
  EXPECT_EQ(s->FieldRem(2), "gain");
  s->SetFieldRem(2, "");
  EXPECT_FALSE(s->GetField(2)->HasRem());
  EXPECT_EQ(s->FieldRem(9), "");
}

TEST_F(StructVar, ValueTextsSplitAtTopLevelCommasOnly) {
  auto s = MakeStruct({{"I", "a"}, {"D", "b"}, {"I", "c"}});
  s->ReplaceField(1, MakeStruct({{"I", "x"}, {"MI", "m"}}).release());
  TStructValue value(*s);
  s->ParseValueFull(value.cell, "{1, {2, {{3, 4}}}, 5}", true);
  EXPECT_EQ(s->FormatValue(value.cell, true), "{1, {2, {{3, 4}}}, 5}");
  EXPECT_EQ(s->FormatValuePrec(value.cell, 3), "{1,{2,[1,2]},5}");

  // The text ends inside the second piece: only the first field changes.
  s->ParseValueFull(value.cell, "{7, {8, {9", true);
  EXPECT_EQ(s->FormatValue(value.cell, true), "{7, {2, {{3, 4}}}, 5}");
  // Without the opening brace nothing changes; surplus pieces are ignored.
  s->ParseValue(value.cell, " {0, {0, [1] 0}, 0}");
  s->ParseValue(value.cell, "{6,{0,[1] 2},3,99}");
  EXPECT_EQ(s->FormatValue(value.cell, true), "{6, {0, {{2}}}, 3}");
}

TEST_F(StructVar, StringFieldsRoundTripAfterTheFirst) {
  auto s = MakeStruct({{"A", "p"}, {"A", "q"}, {"I", "n"}, {"A", "r"}});
  TStructValue value(*s);
  const std::string texts[] = {"one, two", "say \"hi\"\n", "ends in \\"};
  s->GetField(0)->ParseValue(s->FieldCellAddress(0, value.cell), texts[0]);
  s->GetField(1)->ParseValue(s->FieldCellAddress(1, value.cell), texts[1]);
  s->GetField(2)->ParseValue(s->FieldCellAddress(2, value.cell), "4");
  s->GetField(3)->ParseValue(s->FieldCellAddress(3, value.cell), texts[2]);
  const std::string text = s->FormatValue(value.cell, true);

  TStructValue copy(*s);
  s->ParseValueFull(copy.cell, text, true);
  EXPECT_EQ(s->FormatValue(copy.cell, true), text);
  EXPECT_EQ(s->GetField(0)->FormatValuePrec(s->FieldCellAddress(0, copy.cell), -1), texts[0]);
  EXPECT_EQ(s->GetField(1)->FormatValuePrec(s->FieldCellAddress(1, copy.cell), -1), texts[1]);
  EXPECT_EQ(s->GetField(3)->FormatValuePrec(s->FieldCellAddress(3, copy.cell), -1), texts[2]);
}

TEST_F(StructVar, DefaultTextRoundTrips) {
  auto s = MakeStruct({{"D", "d"}, {"A", "name"}, {"MD", "m"}, {"L", "on"}});
  s->ParseDefaultText("{2.5, first word, [2,3] 1.5, 1}");
  EXPECT_EQ(s->DefaultText(), "{2.5, first word, [2,3] 1.5, 1}");
  EXPECT_EQ(s->GetField(1)->DefaultText(), "first word");
  TStructValue value(*s);
  EXPECT_EQ(s->FormatValue(value.cell, false), "{2.5, \"first word\", {{1.5, 1.5, 1.5}, {1.5, 1.5, 1.5}}, 1}");
}

TEST_F(StructVar, ValueOperationsReachEveryField) {
  auto s = MakeStruct({{"D", "d"}, {"S", "go"}, {"MI", "m"}});
  s->ParseDefaultText("{1, 1, [2] 3}");
  TStructValue value(*s);
  s->ParseValueFull(value.cell, "{5, 1, {{4, 4, 4}}}", true);
  s->ClearSignals(value.cell);
  EXPECT_EQ(s->FormatValue(value.cell, true), "{5, 0, {{4, 4, 4}}}");
  s->TakeValueAsDefault(value.cell);
  EXPECT_EQ(s->DefaultText(), "{5, 0, [1,3] 4}");
  s->ParseValueFull(value.cell, "{6, 1, {}}", true);
  s->ResetFieldToDefault(0, value.cell);
  EXPECT_EQ(s->FormatValue(value.cell, true), "{5, 1, {}}");
  s->ResetToDefault(value.cell);
  EXPECT_EQ(s->FormatValue(value.cell, true), "{5, 0, {{4, 4, 4}}}");
  EXPECT_EQ(s->FieldCellAddress(3, value.cell), nullptr);
  bool greater = true, less = true;
  s->OrderValues(value.cell, value.cell, greater, less, s.get());
  EXPECT_FALSE(greater);
  EXPECT_FALSE(less);
}

// ------------------------------------------------------------ binary forms

TEST_F(StructVar, DescriptionRecordRoundTrips) {
  auto s = ModelStruct();
  s->Name.SetUtf8("vars");
  s->SetRem("the block's variables");
  s->GetField(2)->SetDirLetter('I');
  s->GetField(2)->SetRem("gain");
  const std::string record = BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(s->SaveBin(io)); });
  // The record begins with the common part, then the type name and count.
  const std::string head = std::string("\x04\0\0\0vars\0\x02\x01\x02\x02", 13) +
                           std::string("\x15\0\0\0the block's variables", 25) +
                           std::string("\0\0\0\0\x06\0\0\0S", 9);
  EXPECT_EQ(record.substr(0, head.size()), head);

  TByteSource source(record);
  TStructVar loaded;
  ASSERT_TRUE(loaded.LoadBin(source.io()));
  EXPECT_TRUE(loaded.SameAs(s.get(), 0));
  EXPECT_EQ(loaded.TypeText(), s->TypeText());
  EXPECT_EQ(loaded.GetField(4)->StructTypeName(), "Sub");
  EXPECT_EQ(loaded.FieldOffset(5), 22);
  EXPECT_EQ(BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(loaded.SaveBin(io)); }), record);

  // Every cut of the record fails.
  for (size_t cut : {size_t(3), size_t(40), record.size() / 2, record.size() - 1}) {
    TByteSource part(record.substr(0, cut));
    TStructVar broken;
    EXPECT_FALSE(broken.LoadBin(part.io())) << cut;
  }
}

TEST_F(StructVar, BadDescriptionRecordsFail) {
  auto s = MakeStruct({{"D", "d"}});
  s->SetFieldCount(2);
  EXPECT_FALSE(BytesWritten([&](TBaseIO* io) { EXPECT_FALSE(s->SaveBin(io)); }).empty());

  const std::string common = std::string(13, '\0') + std::string(4, '\0');
  // An unknown field letter; a count far beyond the bytes left.
  TByteSource unknown(common + std::string("\x01\0\0\0Z", 5) + std::string(40, '\0'));
  TStructVar a;
  EXPECT_FALSE(a.LoadBin(unknown.io()));
  TByteSource huge(common + std::string("\xff\xff\xff\x7f", 4) + std::string(40, '\0'));
  EXPECT_FALSE(a.LoadBin(huge.io()));
  EXPECT_EQ(a.FieldCount(), 0);

  // A stream that cannot tell how much it holds (a pipe): the stored count
  // must not allocate the field list before the fields are there.
  class TBlindSource : public TLocalMemIO {
   public:
    int32_t GetSize() override { return -1; }
  };
  const std::string blindBytes = common + std::string("\xff\xff\xff\x7f", 4) + "D" +
                                 std::string(13, '\0') + std::string(8, '\0');
  TBlindSource blind;
  blind.Attach(const_cast<char*>(blindBytes.data()), int32_t(blindBytes.size()));
  EXPECT_FALSE(a.LoadBin(&blind));
  EXPECT_LE(a.FieldCount(), 2);

  // Structures nested far deeper than any scheme: refused, not a stack overflow.
  std::string deep;
  const std::string level = common + std::string("\x01\0\0\0{", 5);
  for (int k = 0; k < 5000; ++k) deep += level;
  deep += common + std::string(4, '\0');
  TByteSource nested(deep);
  EXPECT_FALSE(a.LoadBin(nested.io()));
}

TEST_F(StructVar, ValueFormRoundTripsAndChecksItsShape) {
  auto s = MakeStruct({{"D", "d"}, {"A", "t"}, {"MI", "m"}, {"I", "n"}});
  s->ReplaceField(3, MakeStruct({{"C", "c"}}).release());
  TStructValue value(*s);
  s->ParseValueFull(value.cell, "{1.5, \"x,y\", {{1, 2}}, {9}}", true);
  const std::string stored =
      BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(s->SaveValueBin(value.cell, io)); });
  EXPECT_EQ(stored.substr(0, 16), std::string("\x28\0\0\0\x04\0\0\0", 8) +
                                      std::string("\0\0\0\0\0\0\xf8\x3f", 8));

  TStructValue copy(*s);
  TByteSource source(stored);
  ASSERT_TRUE(s->LoadValueBin(copy.cell, source.io()));
  EXPECT_EQ(s->FormatValue(copy.cell, true), "{1.5, \"x,y\", {{1, 2}}, {9}}");
  TByteSource same(stored);
  EXPECT_TRUE(s->CompareValues(copy.cell, same.io(), 0));
  s->ParseValueFull(copy.cell, "{1.5, \"x,y\", {{1, 3}}, {9}}", true);
  TByteSource differs(stored);
  EXPECT_FALSE(s->CompareValues(copy.cell, differs.io(), 0));

  // A value of another shape is refused before the cell changes.
  auto other = MakeStruct({{"D", "d"}, {"A", "t"}, {"MI", "m"}});
  TStructValue third(*other);
  TByteSource wrong(stored);
  EXPECT_FALSE(other->LoadValueBin(third.cell, wrong.io()));
  EXPECT_EQ(other->FormatValue(third.cell, true), "{0, \"\", {}}");
}

// -------------------------------------------------------------- text forms

TEST_F(StructVar, FieldListTextLines) {
  auto s = MakeStruct({{"D", "k"}, {"I", "n"}});
  s->GetField(0)->SetDirLetter('I');
  s->AppendField(NewField("D", ""));
  auto p = std::make_unique<TStructVar>("pos", "Point", 0);
  p->AppendField(NewField("D", "x"));
  s->AppendField(p.release());
  EXPECT_EQ(BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(s->SaveFieldsText(io, 1, "vars")); }),
            " vars\r\n"
            "  begin\r\n"
            "   double name \"k\" in menu default \"0\"\r\n"
            "   int name \"n\" default 0\r\n"
            "   double  default \"0\"\r\n"
            "   struct type \"Point\" name \"pos\" default \"{0}\"\r\n"
            "  end\r\n");
  // A type is written with its fields; a negative indent writes flat text.
  auto type = MakeStruct({{"D", "x"}}, "P\"q");
  EXPECT_EQ(BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(type->SaveText(io, -1, 1)); }),
            "struct type \"P\\\"q\" \r\nbegin\r\ndouble name \"x\" default \"0\"\r\nend\r\n");
}

TEST_F(StructVar, ReadingAListReportsBadLinesAndGoesOn) {
  TTextSource text(
      "vars\n"
      " begin\n"
      "  double name \"k\" in run default \"2.5\"\n"
      "  blob name \"b\"\n"
      "  ; a comment\n"
      "  int name \"k\" out default 3\n"
      "  matrix double oneindex name \"v\" default \"[3] 1\"\n"
      "  struct type \"Missing\" name \"s\"\n"
      " end\n"
      "after\n");
  text.reader.NextLine(true);  // the "vars" line
  TStructVar s;
  ASSERT_TRUE(s.ReadVarList(text.reader, "Блок", nullptr, nullptr, true));
  EXPECT_EQ(Names(s), "k,k1,v,s");
  EXPECT_EQ(s.TypeText(), "{DIMD{}}");
  EXPECT_EQ(s.GetField(0)->DefaultText(), "2.5");
  EXPECT_EQ(s.GetField(0)->RunMark, 1);
  EXPECT_EQ(s.GetField(2)->IndexCount(), 1);
  EXPECT_EQ(s.GetField(3)->StructTypeName(), "Missing");
  const auto errors = text.Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("Блок: ошибка в описании типа поля"), std::string::npos);
  EXPECT_NE(errors[1].find("Блок: имя \"k\" используется повторно"), std::string::npos);
  ASSERT_TRUE(text.reader.NextLine(true));
  EXPECT_EQ(text.reader.Line(), "after");
}

// A field refers to its structure type by name. One without a name is
// refused when read: it would be saved as "struct" alone, which no reader
// takes back, and the field would be lost on the next load.
TEST_F(StructVar, AStructureFieldWithoutTypeNameIsRefused) {
  TTextSource text(
      "vars\n begin\n  struct type \"\" name \"s\"\n  struct type\n  int name \"n\"\n end\n");
  text.reader.NextLine(true);
  TStructVar s;
  ASSERT_TRUE(s.ReadVarList(text.reader, "P", nullptr, nullptr, true));
  EXPECT_EQ(Names(s), "n");
  const auto errors = text.Errors();
  ASSERT_EQ(errors.size(), 2u);
  for (const auto& e : errors) EXPECT_NE(e.find("P: ошибка в описании типа поля"), std::string::npos);
}

// The list words and type words are read in any case; a word that only
// looks like one (a longer word, another letter) is no keyword.
TEST_F(StructVar, ListAndTypeWordsInAnyCase) {
  struct TCase {
    const char* text;
    const char* names;
    const char* typeText;
    size_t errors;
  };
  const TCase cases[] = {
      {"BEGIN\n DOUBLE name \"a\"\n Matrix INT name \"b\"\nEnd\nafter\n", "a,b", "{DMI}", 0},
      {"begin\n doublex name \"a\"\n int name \"b\"\nend\nafter\n", "b", "{I}", 1},
      {"begin\n aVeryLongWordThatIsNoType name \"a\"\n char name \"c\"\nend\nafter\n", "c",
       "{C}", 1},
      {"begin\n endx\n float name \"f\"\nENDE\nend\nafter\n", "f", "{F}", 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    TTextSource text(c.text);
    TStructVar s;
    EXPECT_TRUE(s.ReadVarList(text.reader, "P", nullptr, nullptr, true));
    EXPECT_EQ(Names(s), c.names);
    EXPECT_EQ(s.TypeText(), c.typeText);
    EXPECT_EQ(text.Errors().size(), c.errors);
    ASSERT_TRUE(text.reader.NextLine(true));
    EXPECT_EQ(text.reader.Line(), "after");
  }
}

TEST_F(StructVar, AListThatEndsEarly) {
  TTextSource strict("begin\n double name \"x\"\n");
  TStructVar s;
  EXPECT_FALSE(s.ReadVarList(strict.reader, "P", nullptr, nullptr, true));
  EXPECT_EQ(Names(s), "x");
  TTextSource lenient("begin\n double name \"x\"\n");
  EXPECT_TRUE(s.ReadVarList(lenient.reader, "P", nullptr, nullptr, false));
}

// A list read from text is laid out once at its end: offsets, size, the
// plain flag and the expanded count must match a list built field by field,
// also when the list ends early or a field is refused on the way.
TEST_F(StructVar, AListReadInOneGoHasTheLayoutOfOneBuiltFieldByField) {
  struct TCase {
    const char* text;
    bool strictOk;
    std::vector<std::pair<std::string, std::string>> fields;
  };
  const TCase cases[] = {
      {"begin\n double name \"d\"\n int name \"i\"\n float name \"b\"\nend\n", true,
       {{"D", "d"}, {"I", "i"}, {"F", "b"}}},
      {"begin\n signal name \"s\"\n double name \"d\"\n string name \"a\"\nend\n", true,
       {{"S", "s"}, {"D", "d"}, {"A", "a"}}},
      {"begin\n int name \"i\"\n nosuchtype name \"x\"\n double name \"d\"\n", false,
       {{"I", "i"}, {"D", "d"}}},
  };
  for (const TCase& c : cases) {
    TTextSource text(c.text);
    TStructVar read;
    EXPECT_EQ(read.ReadVarList(text.reader, "P", nullptr, nullptr, true), c.strictOk) << c.text;
    auto built = MakeStruct(c.fields);
    ASSERT_EQ(read.TypeText(), built->TypeText()) << c.text;
    EXPECT_EQ(read.BlockSize(), built->BlockSize()) << c.text;
    EXPECT_EQ(read.PlainBlock(), built->PlainBlock()) << c.text;
    EXPECT_EQ(read.ExpandedVarCount(), built->ExpandedVarCount()) << c.text;
    for (int32_t i = 0; i < built->FieldCount(); ++i)
      EXPECT_EQ(read.FieldOffset(i), built->FieldOffset(i)) << c.text << " field " << i;
    // The list stays usable: a field added later is laid out at once.
    read.AppendField(NewField("D", "later"));
    built->AppendField(NewField("D", "later"));
    EXPECT_EQ(read.FieldOffset(read.FieldCount() - 1), built->FieldOffset(built->FieldCount() - 1));
  }
}

// Two fields put in front of a laid-out list shift its layout instead of
// making it again: the result must equal two inserts done one by one, also
// with an empty entry, a nested structure and names that clash.
TEST_F(StructVar, TwoFieldsInFrontGiveTheLayoutOfTwoInserts) {
  using TFields = std::vector<std::pair<std::string, std::string>>;
  struct TCase {
    const char* title;
    TFields list;
    TFields front;  // an empty type leaves the entry empty
    int32_t emptyAt;  // an entry of the list emptied first, or -1
  };
  const TCase cases[] = {
      {"empty list", {}, {{"S", "Start"}, {"S", "Ready"}}, -1},
      {"plain list", {{"D", "a"}, {"I", "b"}}, {{"S", "Start"}, {"S", "Ready"}}, -1},
      {"names clash", {{"D", "Ready"}, {"S", "Start"}}, {{"S", "Start"}, {"S", "Start"}}, -1},
      {"empty entry kept empty", {{"D", "a"}, {"F", "b"}, {"A", "c"}}, {{"D", "x"}, {"I", "y"}}, 1},
      {"plain fields in front", {{"F", "f"}}, {{"D", "x"}, {"C", "y"}}, -1},
      {"empty entry in front", {{"D", "a"}}, {{"", ""}, {"S", "Ready"}}, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.title);
    auto shifted = MakeStruct(c.list);
    auto inserted = MakeStruct(c.list);
    for (TStructVar* s : {shifted.get(), inserted.get()}) {
      s->AppendField(MakeStruct({{"D", "x"}, {"MI", "m"}}, "Sub").release());
      if (c.emptyAt >= 0) s->ReplaceField(c.emptyAt, nullptr);
    }
    auto front = [&](size_t i) {
      const auto& [type, name] = c.front[i];
      return type.empty() ? nullptr : NewField(type, name);
    };
    shifted->InsertTwoFieldsInFront(front(0), front(1));
    inserted->InsertField(0, front(0));
    inserted->InsertField(1, front(1));
    ASSERT_EQ(shifted->FieldCount(), inserted->FieldCount());
    EXPECT_EQ(Names(*shifted), Names(*inserted));
    EXPECT_EQ(shifted->TypeText(), inserted->TypeText());
    EXPECT_EQ(shifted->BlockSize(), inserted->BlockSize());
    EXPECT_EQ(shifted->PlainBlock(), inserted->PlainBlock());
    EXPECT_EQ(shifted->ExpandedVarCount(), inserted->ExpandedVarCount());
    for (int32_t i = 0; i < inserted->FieldCount(); ++i)
      EXPECT_EQ(shifted->FieldOffset(i), inserted->FieldOffset(i)) << "field " << i;
    // Values of the shifted layout are made and read at the new offsets.
    TStructValue value(*shifted);
    if (shifted->GetField(1)) {
      shifted->GetField(1)->ParseDefaultText("1");
      shifted->ResetFieldToDefault(1, value.cell);
      EXPECT_EQ(shifted->FieldCellAddress(1, value.cell),
                static_cast<void*>(value.Block() + shifted->FieldOffset(1)));
    }
  }
}

// The owner's name in load messages is made only when a message is written,
// and once for all of a list's messages.
TEST_F(StructVar, TheMessagePrefixIsMadeOnlyForAMessage) {
  struct TCase {
    const char* text;
    int makes;
    size_t errors;
  };
  const TCase cases[] = {
      {"begin\n double name \"a\"\n int name \"b\" in\nend\n", 0, 0},
      {"begin\n nosuchtype name \"a\"\n int name \"a\"\n int name \"a\"\nend\n", 1, 2},
      {"begin\n double name \"a\" sparkle\nend\n", 1, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    static int makes;
    makes = 0;
    const TMessagePrefix prefix(
        [](void* owner) {
          ++makes;
          return std::string(static_cast<const char*>(owner));
        },
        const_cast<char*>("Блок.Под"));
    TTextSource text(c.text);
    TStructVar s;
    EXPECT_TRUE(s.ReadVarList(text.reader, prefix, nullptr, nullptr, true));
    EXPECT_EQ(makes, c.makes);
    const auto errors = text.Errors();
    ASSERT_EQ(errors.size(), c.errors);
    for (const auto& e : errors) EXPECT_NE(e.find("Блок.Под: "), std::string::npos) << e;
  }
}

TEST_F(StructVar, DeeplyNestedTypeWordsAreRefused) {
  std::string line = " ";
  for (int k = 0; k < 300; ++k) line += "matrix ";
  TTextSource text("begin\n" + line + "double name \"m\"\n matrix matrix int name \"ok\"\nend\n");
  TStructVar s;
  ASSERT_TRUE(s.ReadVarList(text.reader, "P", nullptr, nullptr, true));
  EXPECT_EQ(s.TypeText(), "{MMI}");
  EXPECT_EQ(text.Errors().size(), 1u);
}

TEST_F(StructVar, FieldDefaultsHoldingSeparatorsSurviveATextSaveAndLoad) {
  // Field defaults as typed: a number with a decimal comma, texts with
  // commas, quotes, backslashes and braces.
  struct Case {
    std::vector<std::pair<std::string, std::string>> fields;  // type, default
  } cases[] = {
      {{{"D", "1,5"}, {"D", "7"}, {"I", "0"}}},
      {{{"A", "x, y"}, {"I", "7"}}},
      {{{"A", "a}b"}, {"A", "say \"hi\", \\ ok"}, {"A", " lead"}, {"I", "3"}}},
      {{{"A", "[open"}, {"A", "{x"}, {"D", "2"}}},
  };
  for (const auto& c : cases) {
    // The types as the loader knows them carry no defaults: what the loaded
    // variables hold comes from their saved default texts.
    TStructHolder types;
    auto bare = std::make_unique<TStructVar>(std::string(), "T", 0);
    for (size_t i = 0; i < c.fields.size(); ++i)
      bare->AppendField(NewField(c.fields[i].first, "f" + std::to_string(i)));
    types.AddCopy(bare.get());
    auto bareOuter = MakeStruct({{"I", "k"}}, "U");
    bareOuter->AppendField(bare->CloneStruct());
    types.AddCopy(bareOuter.get());

    std::unique_ptr<TStructVar> type(bare->CloneStruct());
    for (size_t i = 0; i < c.fields.size(); ++i)
      type->GetField(int32_t(i))->ParseDefaultText(c.fields[i].second);
    // A structure-typed variable, a matrix of them and one inside another
    // structure, each keeping the type's defaults.
    TStructVar list;
    list.AppendField(type->CloneStruct());
    list.GetField(0)->Name.SetUtf8("s");
    auto* matrix = new TArrayVar("m", 1, 2, type->CloneStruct());
    list.AppendField(matrix);
    auto outer = MakeStruct({{"I", "k"}}, "U");
    outer->AppendField(type->CloneStruct());
    outer->Name.SetUtf8("o");
    list.AppendField(outer.release());

    const std::string saved =
        BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(list.SaveFieldsText(io, 0, "vars")); });
    TTextSource text(saved);
    text.reader.NextLine(true);
    TStructVar loaded;
    ASSERT_TRUE(loaded.ReadVarList(text.reader, "P", &types, nullptr, true)) << saved;
    EXPECT_TRUE(text.Errors().empty());
    ASSERT_EQ(loaded.FieldCount(), 3);
    auto* s = static_cast<TStructVar*>(loaded.GetField(0));
    auto* m = static_cast<TStructVar*>(static_cast<TArrayVar*>(loaded.GetField(1))->Element);
    auto* o = static_cast<TStructVar*>(static_cast<TStructVar*>(loaded.GetField(2))->GetField(1));
    for (TStructVar* read : {s, m, o})
      for (size_t i = 0; i < c.fields.size(); ++i)
        EXPECT_EQ(read->GetField(int32_t(i))->DefaultText(),
                  type->GetField(int32_t(i))->DefaultText())
            << saved;
    EXPECT_EQ(loaded.GetField(1)->DefaultText(), list.GetField(1)->DefaultText());
  }
}

TEST_F(StructVar, DefaultsWithoutQuotesReadAsBefore) {
  auto s = MakeStruct({{"A", "a"}, {"A", "b"}, {"I", "n"}});
  s->ParseDefaultText("{plain text, say \"hi\" there, 4}");
  EXPECT_EQ(s->GetField(0)->DefaultText(), "plain text");
  EXPECT_EQ(s->GetField(1)->DefaultText(), "say \"hi\" there");
  EXPECT_EQ(s->GetField(2)->DefaultText(), "4");
  // Written back unchanged where nothing needs quotes; a quoted piece reads
  // without its quotes.
  EXPECT_EQ(s->DefaultText(), "{plain text, say \"hi\" there, 4}");
  s->ParseDefaultText("{\"x, y\", \"q\\\"\" , 5}");
  EXPECT_EQ(s->GetField(0)->DefaultText(), "x, y");
  EXPECT_EQ(s->GetField(1)->DefaultText(), "q\"");
  EXPECT_EQ(s->GetField(2)->DefaultText(), "5");
}

TEST_F(StructVar, ListFieldsTakeTheirTypesFromTheHolder) {
  TStructHolder types;
  types.AddCopy(MakeStruct({{"D", "x"}, {"D", "y"}}, "Point").get());
  TStringPairs renames;
  renames.AddRename("Old", "Point");
  TTextSource text(
      "begin\n"
      " struct type \"Old\" name \"p\" default \"{1, 2}\"\n"
      " matrix struct type \"Point\" name \"ps\"\n"
      "end\n");
  TStructVar s;
  ASSERT_TRUE(s.ReadVarList(text.reader, "P", &types, &renames, true));
  EXPECT_EQ(s.TypeText(), "{{DD}M{DD}}");
  EXPECT_EQ(s.GetField(0)->StructTypeName(), "Point");
  EXPECT_EQ(s.GetField(0)->DefaultText(), "{1, 2}");
}

TEST_F(StructVar, SaveLoadSaveGivesTheSameText) {
  auto s = ModelStruct();
  s->GetField(5)->SetRem("a \"quoted\" remark");
  s->GetField(5)->ShowRemMark = 1;
  s->GetField(2)->ParseDefaultText("?");
  s->AppendField(NewField("V", "any"));
  s->AppendField(NewField("MA", "texts"));
  TStructHolder types;
  s->CollectStructs(&types, true);
  ASSERT_EQ(types.Count(), 1);
  const std::string first =
      BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(s->SaveFieldsText(io, 0, "vars")); });
  TTextSource text(first);
  text.reader.NextLine(true);
  TStructVar loaded;
  ASSERT_TRUE(loaded.ReadVarList(text.reader, "P", &types, nullptr, true));
  EXPECT_TRUE(text.Errors().empty());
  EXPECT_EQ(BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(loaded.SaveFieldsText(io, 0, "vars")); }),
            first);
}

// A field whose text line cannot be written because it throws.
class TThrowingVar : public TDoubleVar {
 public:
  using TDoubleVar::TDoubleVar;
  bool SaveText(TBaseIO*, int32_t, int32_t) override { throw std::runtime_error("broken"); }
};

QString lastBoxText;
int RecordBox(const QString& text, const QString&, int) {
  lastBoxText = text;
  return 1;
}

TEST_F(StructVar, AFieldThatThrowsIsMarkedAndTheListStillEnds) {
  SetMessageBoxPresenter(&RecordBox);
  lastBoxText.clear();
  auto s = MakeStruct({{"I", "a"}});
  s->AppendField(new TThrowingVar("bad"));
  s->AppendField(NewField("I", "c"));
  const std::string text =
      BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(s->SaveFieldsText(io, 0, "vars", 12)); });
  SetMessageBoxPresenter(nullptr);
  EXPECT_EQ(text,
            "vars\r\n begin\r\n  int name \"a\" default 0\r\n\r\n; $$$$ WRITE ERROR\r\n end\r\n");
  EXPECT_FALSE(lastBoxText.isEmpty());
}

// --------------------------------------------------------- type questions

TEST_F(StructVar, ComparisonsAndTypeChanges) {
  auto point = MakeStruct({{"D", "x"}, {"D", "y"}}, "Point");
  auto a = MakeStruct({{"I", "n"}});
  a->AppendField(std::make_unique<TStructVar>("p", "Point", 0).release());
  a->AppendField(NewField("MD", "m"));
  static_cast<TArrayVar*>(a->GetField(2))
      ->SetElement(std::make_unique<TStructVar>("", "Point", 0).release());
  EXPECT_EQ(a->TypeText(), "{I{}M{}}");
  EXPECT_TRUE(a->UsesStructType("Point"));
  EXPECT_EQ(a->StructDepth(), 2);
  EXPECT_EQ(a->Depth(), 3);

  a->GetField(1)->SetDirLetter('o');
  a->ReplaceStructType("Point", point.get());
  EXPECT_EQ(a->TypeText(), "{I{DD}M{DD}}");
  EXPECT_EQ(a->GetField(1)->NameUtf8(), "p");
  EXPECT_EQ(static_cast<TStructVar*>(a->GetField(1))->GetField(1)->DirLetter, 'o');
  EXPECT_EQ(a->FieldOffset(2), 12);

  std::unique_ptr<TVar> copy(a->Clone());
  EXPECT_TRUE(copy->SameAs(a.get(), 0));
  EXPECT_TRUE(copy->SameType(a.get()));
  static_cast<TStructVar*>(copy.get())->GetField(0)->ParseDefaultText("4");
  EXPECT_FALSE(copy->SameAs(a.get(), 0));
  EXPECT_TRUE(copy->SameAs(a.get(), VarSameType));
  EXPECT_TRUE(static_cast<TStructVar*>(copy.get())->SameShape(a.get()));
  static_cast<TStructVar*>(copy.get())->GetField(0)->Name.SetUtf8("other");
  EXPECT_FALSE(static_cast<TStructVar*>(copy.get())->SameShape(a.get()));
  EXPECT_TRUE(static_cast<TStructVar*>(copy.get())->SameLayout(a.get()));

  a->RemoveStructType("Point");
  EXPECT_EQ(a->TypeText(), "{IM{DD}}");
}

TEST_F(StructVar, CollectStructsGathersNestedTypesOnce) {
  auto inner = MakeStruct({{"D", "x"}}, "Inner");
  auto outer = MakeStruct({{"I", "n"}}, "Outer");
  outer->AppendField(inner->CloneStruct());
  auto vars = MakeStruct({{"D", "d"}});
  vars->AppendField(outer->CloneStruct());
  vars->AppendField(NewField("MD", "m"));
  static_cast<TArrayVar*>(vars->GetField(2))->SetElement(inner->CloneStruct());
  TStructHolder types;
  vars->CollectStructs(&types, true);
  EXPECT_EQ(types.Count(), 2);
  EXPECT_EQ(types.TypeNameAt(0), "Outer");
  EXPECT_EQ(types.TypeNameAt(1), "Inner");
}

}  // namespace

TEST_F(StructVar, StartsWithTwoSignalsNeedsBothLeadingFieldsToBeSignals) {
  const struct {
    std::vector<std::pair<std::string, std::string>> fields;
    bool result;
  } cases[] = {
      {{{"S", "a"}, {"S", "b"}}, true},
      {{{"S", "a"}, {"S", "b"}, {"D", "c"}}, true},
      {{{"S", "a"}, {"D", "b"}, {"S", "c"}}, false},
      {{{"D", "a"}, {"S", "b"}, {"S", "c"}}, false},
      {{{"S", "a"}}, false},
      {{}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MakeStruct(c.fields)->StartsWithTwoSignals(), c.result) << c.fields.size();
}

TEST_F(StructVar, SameLayoutComparesTheFieldsPairwiseByTheirSignatures) {
  auto base = MakeStruct({{"D", "a"}, {"I", "b"}});
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> fields;
    uint8_t secondDir;  // 0: as made
    bool same;
  } cases[] = {
      {"other names", {{"D", "x"}, {"I", "y"}}, 0, true},
      {"another type", {{"D", "a"}, {"F", "b"}}, 0, false},
      {"another direction", {{"D", "a"}, {"I", "b"}}, 'o', false},
      {"one field more", {{"D", "a"}, {"I", "b"}, {"I", "c"}}, 0, false},
      {"one field less", {{"D", "a"}}, 0, false},
  };
  for (const auto& c : cases) {
    auto other = MakeStruct(c.fields);
    if (c.secondDir) other->GetField(1)->SetDirLetter(c.secondDir);
    EXPECT_EQ(base->SameLayout(other.get()), c.same) << c.what;
  }
  EXPECT_FALSE(base->SameLayout(nullptr));
  auto empty = MakeStruct({});
  EXPECT_TRUE(empty->SameLayout(MakeStruct({}).get()));
}
