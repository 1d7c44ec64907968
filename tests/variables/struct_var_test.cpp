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
  // A signal takes one byte, so the two signals fill offsets 0 and 1.
  uint8_t s1;
  uint8_t s2;
  // With no padding the double starts at offset 2, so it is unaligned and is reached by copying
  // bytes, not through a reference.
  double d;
  int32_t i;
  uint8_t* sub;  // the nested structure's value block
  char* a;       // the string's text
};
#pragma pack(pop)
// The sum is 1 + 1 + 8 + 4 + 8 + 8 = 30, which holds only where pointers have eight bytes.
static_assert(sizeof(TModelView) == 30);

// The empty subclass gives these tests their own suite name while they share the fixture from the
// support header.
class StructVar : public StructKinds {};

// Builds the field list that matches TModelView entry for entry. The order of the appends matters,
// because each field's offset is the sum of the sizes before it. The list takes over the pointer
// it is given, hence the release().
std::unique_ptr<TStructVar> ModelStruct() {
  auto s = MakeStruct({{"S", "s1"}, {"S", "s2"}, {"D", "d"}, {"I", "i"}});
  s->AppendField(MakeStruct({{"H", "h"}, {"F", "f"}}, "Sub").release());
  // The nested structure gets its field name only here; "Sub" is its type name. The index 4 counts
  // from zero, after the four plain fields.
  s->GetField(4)->Name.SetUtf8("sub");
  s->AppendField(NewField("A", "a"));
  return s;
}

TEST_F(StructVar, FieldsLieWithoutGapsAsModelsReadThem) {
  auto s = ModelStruct();
  // The offsets come to 0, 1, 2, 10, 14 and 22. Taking them from the packed structure lets the
  // compiler, not a hand-made list, say what a model sees.
  const size_t expected[] = {offsetof(TModelView, s1), offsetof(TModelView, s2),
                             offsetof(TModelView, d),  offsetof(TModelView, i),
                             offsetof(TModelView, sub), offsetof(TModelView, a)};
  for (int32_t k = 0; k < 6; ++k) EXPECT_EQ(size_t(s->FieldOffset(k)), expected[k]) << k;
  EXPECT_EQ(s->BlockSize(), 30);
  // The value cell holds just a pointer to the block, so it has eight bytes however large the
  // 30-byte block is.
  EXPECT_EQ(s->ValueSize(), 8);
  // The string and the nested structure are pointers inside the block, so copying its bytes would
  // not copy the whole value.
  EXPECT_FALSE(s->PlainBlock());
  // The text is one letter per field in order, with a nested structure's letters in braces of
  // their own.
  EXPECT_EQ(s->TypeText(), "{SSDI{HF}A}");

  TStructValue value(*s);
  s->ParseValueFull(value.cell, "{1, 0, 2.5, -7, {3, 0.5}, \"text\"}", true);
  TModelView view;
  // Block() is the address a model would get. The view receives the two pointers as well, not
  // copies of what they point to.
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
  // The nested block is packed by the same rule: the short fills bytes 0 and 1, so the float
  // starts at offset 2 and has to be copied out too.
  std::memcpy(&h, sub, 2);
  std::memcpy(&f, sub + 2, 4);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(f, 0.5f);
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a, "text");

  // A model writes the unaligned cells; the variables read them back.
  view.d = -1.25;
  view.i = 123456;
  // The whole block is written back, including the sub and a pointers. They are unchanged since
  // they were read, so the value still holds the same nested block and text.
  std::memcpy(value.Block(), &view, sizeof view);
  EXPECT_EQ(s->GetField(2)->ValueAsDouble(s->FieldCellAddress(2, value.cell)), -1.25);
  EXPECT_EQ(s->GetField(3)->ValueAsInt(s->FieldCellAddress(3, value.cell)), 123456);
}

// The empty list is an edge case for every form: no block is made, the value text is a bare pair
// of braces, and the field list writes nothing at all, not even its heading.
TEST_F(StructVar, AStructureWithoutFieldsHasNoValueBlock) {
  TStructVar s;
  EXPECT_TRUE(s.IsEmptyStruct());
  EXPECT_EQ(s.BlockSize(), 0);
  TStructValue value(s);
  EXPECT_EQ(value.Block(), nullptr);
  EXPECT_EQ(s.FormatValuePrec(value.cell, -1), "{}");
  EXPECT_EQ(s.FormatValue(value.cell, true), "{}");
  EXPECT_EQ(BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(s.SaveFieldsText(io, 0, "vars")); }), "");
  // Even an empty structure stores its eight-byte head. Both of its four-byte numbers, the block
  // size and the field count, are zero here.
  EXPECT_EQ(BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(s.SaveValueBin(value.cell, io)); }),
            std::string(8, '\0'));
}

// The plain flag and the offsets must follow each change of the list, in both directions: removing
// the last field that is not plain makes the block plain again.
TEST_F(StructVar, PlainFlagFollowsTheFields) {
  auto s = MakeStruct({{"D", "d"}, {"I", "i"}, {"C", "c"}});
  EXPECT_TRUE(s->PlainBlock());
  s->InsertField(1, NewField("A", "text"));
  EXPECT_FALSE(s->PlainBlock());
  // The new eight-byte string cell lies between d and i, so i moves from 8 to 8 + 8 = 16.
  EXPECT_EQ(s->FieldOffset(2), 16);
  s->DeleteField(1);
  EXPECT_TRUE(s->PlainBlock());
  EXPECT_EQ(s->FieldOffset(1), 8);
  s->AppendField(NewField("S", "go"));  // signals are cleared after use: not plain
  EXPECT_FALSE(s->PlainBlock());
  s->ReplaceField(3, nullptr);  // an empty entry takes no room
  EXPECT_TRUE(s->PlainBlock());
  // The entry stays in the list and keeps its index, but -1 marks that it has no place in the
  // block.
  EXPECT_EQ(s->FieldOffset(3), -1);
  // Only d, i and c count: 8 + 4 + 1 = 13.
  EXPECT_EQ(s->BlockSize(), 13);
}

// A free name is kept as it is. A taken one loses its trailing digits and gets the highest number
// in use for that stem plus one: with x1 and x5 present, a wanted x1 becomes x6, not x2.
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
    // AppendField has to apply the same renaming by itself, so a caller cannot bring in a
    // duplicate name. The different type shows that only the name decides.
    s.AppendField(NewField("I", c.wanted));
    EXPECT_EQ(s.GetField(s.FieldCount() - 1)->NameUtf8(), c.result);
  }
}

// Joins the names in list order, so one comparison checks both which fields exist and how they are
// ordered.
std::string Names(const TStructVar& s) {
  QStringList names;
  s.FieldNames(names);
  return names.join(',').toStdString();
}

TEST_F(StructVar, FieldListOperations) {
  auto s = MakeStruct({{"D", "a"}, {"I", "b"}, {"C", "c"}, {"H", "d"}});
  // A target past the end means the last place, while a negative index on either side, tried
  // below, leaves the list alone.
  s->MoveField(0, 99);
  EXPECT_EQ(Names(*s), "b,c,d,a");
  // Once a has moved to the end, b, c and d lie before it with 4, 1 and 2 bytes, so it starts at
  // offset 7.
  EXPECT_EQ(s->FieldOffset(3), 4 + 1 + 2);
  s->MoveField(-1, 0);
  s->MoveField(3, -1);
  EXPECT_EQ(Names(*s), "b,c,d,a");
  // The second name is the field that moves, and it lands in front of the first. An empty first
  // name puts it at the head of the list, and an unknown one changes nothing.
  s->MoveFieldByName("c", "a");
  EXPECT_EQ(Names(*s), "b,a,c,d");
  s->MoveFieldByName("", "d");
  EXPECT_EQ(Names(*s), "d,b,a,c");
  s->MoveFieldByName("nobody", "a");
  EXPECT_EQ(Names(*s), "d,b,a,c");
  // The unknown name zz is skipped. The listed a and d come out in the given order, while b and c,
  // which are not listed, stay at indexes 1 and 3.
  s->ReorderFields({"a", "zz", "d"});
  EXPECT_EQ(Names(*s), "a,b,d,c");
  EXPECT_EQ(s->FieldOffset(1), 8);
  s->InsertField(1, NewField("L", "a"));
  EXPECT_EQ(Names(*s), "a,a1,b,d,c");
  s->DeleteFieldByName("b");
  // An index outside the list is ignored, so b is the only field that goes.
  s->DeleteField(17);
  EXPECT_EQ(Names(*s), "a,a1,d,c");
  EXPECT_EQ(s->IndexOfField("d"), 2);
  EXPECT_EQ(s->IndexOfField("D"), -1);
  EXPECT_EQ(s->FindFieldByChars("c"), s->GetField(3));
  EXPECT_EQ(s->GetField(4), nullptr);
  s->SetFieldRem(2, "gain");
  EXPECT_EQ(s->FieldRem(2), "gain");
  // Setting an empty remark removes it, so HasRem() turns false instead of reporting an empty
  // text.
  s->SetFieldRem(2, "");
  EXPECT_FALSE(s->GetField(2)->HasRem());
  EXPECT_EQ(s->FieldRem(9), "");
}

TEST_F(StructVar, ValueTextsSplitAtTopLevelCommasOnly) {
  auto s = MakeStruct({{"I", "a"}, {"D", "b"}, {"I", "c"}});
  s->ReplaceField(1, MakeStruct({{"I", "x"}, {"MI", "m"}}).release());
  TStructValue value(*s);
  // The text has four commas, but only the two outside the inner braces separate fields. Splitting
  // at each comma would hand the nested structure a torn piece.
  s->ParseValueFull(value.cell, "{1, {2, {{3, 4}}}, 5}", true);
  EXPECT_EQ(s->FormatValue(value.cell, true), "{1, {2, {{3, 4}}}, 5}");
  // With a precision given, the text is compact and the matrix appears only by its size: [1,2]
  // stands for one row of two elements.
  EXPECT_EQ(s->FormatValuePrec(value.cell, 3), "{1,{2,[1,2]},5}");

  // The text ends inside the second piece: only the first field changes.
  s->ParseValueFull(value.cell, "{7, {8, {9", true);
  // The 7 was closed by a comma and is taken. The nested piece has no closing brace, so not even
  // its complete 8 reaches x, which still reads 2.
  EXPECT_EQ(s->FormatValue(value.cell, true), "{7, {2, {{3, 4}}}, 5}");
  // Without the opening brace nothing changes; surplus pieces are ignored.
  s->ParseValue(value.cell, " {0, {0, [1] 0}, 0}");
  // Here the matrix is given as a size and a fill value: [1] 2 makes one element holding 2, which
  // is formatted as {{2}}.
  s->ParseValue(value.cell, "{6,{0,[1] 2},3,99}");
  EXPECT_EQ(s->FormatValue(value.cell, true), "{6, {0, {{2}}}, 3}");
}

TEST_F(StructVar, StringFieldsRoundTripAfterTheFirst) {
  auto s = MakeStruct({{"A", "p"}, {"A", "q"}, {"I", "n"}, {"A", "r"}});
  TStructValue value(*s);
  // Each text holds something that could end its piece too early: a comma, a quote with a line
  // break, and a final backslash that would escape the closing quote if it were written bare.
  const std::string texts[] = {"one, two", "say \"hi\"\n", "ends in \\"};
  // A field parsed alone takes the raw text. Quotes and escapes belong only to the form in which
  // several fields share one text.
  s->GetField(0)->ParseValue(s->FieldCellAddress(0, value.cell), texts[0]);
  s->GetField(1)->ParseValue(s->FieldCellAddress(1, value.cell), texts[1]);
  s->GetField(2)->ParseValue(s->FieldCellAddress(2, value.cell), "4");
  s->GetField(3)->ParseValue(s->FieldCellAddress(3, value.cell), texts[2]);
  const std::string text = s->FormatValue(value.cell, true);

  TStructValue copy(*s);
  s->ParseValueFull(copy.cell, text, true);
  EXPECT_EQ(s->FormatValue(copy.cell, true), text);
  // Comparing the raw texts as well is needed, since two values damaged in the same way would
  // still format alike.
  EXPECT_EQ(s->GetField(0)->FormatValuePrec(s->FieldCellAddress(0, copy.cell), -1), texts[0]);
  EXPECT_EQ(s->GetField(1)->FormatValuePrec(s->FieldCellAddress(1, copy.cell), -1), texts[1]);
  EXPECT_EQ(s->GetField(3)->FormatValuePrec(s->FieldCellAddress(3, copy.cell), -1), texts[2]);
}

TEST_F(StructVar, DefaultTextRoundTrips) {
  auto s = MakeStruct({{"D", "d"}, {"A", "name"}, {"MD", "m"}, {"L", "on"}});
  // A default may give a matrix as a size and one fill value: [2,3] 1.5 means two rows of three
  // elements, each 1.5.
  s->ParseDefaultText("{2.5, first word, [2,3] 1.5, 1}");
  EXPECT_EQ(s->DefaultText(), "{2.5, first word, [2,3] 1.5, 1}");
  EXPECT_EQ(s->GetField(1)->DefaultText(), "first word");
  // A new value starts from the defaults, so nothing has to be parsed into it before it is
  // formatted.
  TStructValue value(*s);
  // The value text quotes the string and writes out all six matrix elements, whereas the default
  // text above leaves the string bare and keeps the short matrix form.
  EXPECT_EQ(s->FormatValue(value.cell, false), "{2.5, \"first word\", {{1.5, 1.5, 1.5}, {1.5, 1.5, 1.5}}, 1}");
}

TEST_F(StructVar, ValueOperationsReachEveryField) {
  auto s = MakeStruct({{"D", "d"}, {"S", "go"}, {"MI", "m"}});
  s->ParseDefaultText("{1, 1, [2] 3}");
  TStructValue value(*s);
  s->ParseValueFull(value.cell, "{5, 1, {{4, 4, 4}}}", true);
  // Only the signal drops to 0; the double and the matrix keep their values.
  s->ClearSignals(value.cell);
  EXPECT_EQ(s->FormatValue(value.cell, true), "{5, 0, {{4, 4, 4}}}");
  s->TakeValueAsDefault(value.cell);
  // The matrix of three equal elements is written back in the short form, as one row of three with
  // the fill value 4.
  EXPECT_EQ(s->DefaultText(), "{5, 0, [1,3] 4}");
  s->ParseValueFull(value.cell, "{6, 1, {}}", true);
  // Only d returns to its default, from 6 to 5. The signal and the emptied matrix stay as parsed
  // until ResetToDefault() restores them, the matrix with its size.
  s->ResetFieldToDefault(0, value.cell);
  EXPECT_EQ(s->FormatValue(value.cell, true), "{5, 1, {}}");
  s->ResetToDefault(value.cell);
  EXPECT_EQ(s->FormatValue(value.cell, true), "{5, 0, {{4, 4, 4}}}");
  EXPECT_EQ(s->FieldCellAddress(3, value.cell), nullptr);
  // Both flags start as true, so they can end as false only if the comparison writes them. A cell
  // compared with itself is neither greater nor less.
  bool greater = true, less = true;
  s->OrderValues(value.cell, value.cell, greater, less, s.get());
  EXPECT_FALSE(greater);
  EXPECT_FALSE(less);
}

// ------------------------------------------------------------ binary forms

TEST_F(StructVar, ValueFormRoundTripsAndChecksItsShape) {
  auto s = MakeStruct({{"D", "d"}, {"A", "t"}, {"MI", "m"}, {"I", "n"}});
  s->ReplaceField(3, MakeStruct({{"C", "c"}}).release());
  TStructValue value(*s);
  s->ParseValueFull(value.cell, "{1.5, \"x,y\", {{1, 2}}, {9}}", true);
  const std::string stored =
      BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(s->SaveValueBin(value.cell, io)); });
  // The head is the block size and the field count as little-endian four-byte numbers: 0x28 is 40
  // = 8 + 8 + 16 + 8, followed by 4. The eight bytes after it are the double 1.5.
  EXPECT_EQ(stored.substr(0, 16), std::string("\x28\0\0\0\x04\0\0\0", 8) +
                                      std::string("\0\0\0\0\0\0\xf8\x3f", 8));

  TStructValue copy(*s);
  TByteSource source(stored);
  ASSERT_TRUE(s->LoadValueBin(copy.cell, source.io()));
  EXPECT_EQ(s->FormatValue(copy.cell, true), "{1.5, \"x,y\", {{1, 2}}, {9}}");
  // Each reading gets a source of its own, so it starts at the first stored byte.
  TByteSource same(stored);
  EXPECT_TRUE(s->CompareValues(copy.cell, same.io(), 0));
  // A single matrix element differs, 3 instead of 2, so the comparison has to look inside the
  // matrix and not just at its size.
  s->ParseValueFull(copy.cell, "{1.5, \"x,y\", {{1, 3}}, {9}}", true);
  TByteSource differs(stored);
  EXPECT_FALSE(s->CompareValues(copy.cell, differs.io(), 0));

  // A value of another shape is refused before the cell changes.
  auto other = MakeStruct({{"D", "d"}, {"A", "t"}, {"MI", "m"}});
  TStructValue third(*other);
  TByteSource wrong(stored);
  EXPECT_FALSE(other->LoadValueBin(third.cell, wrong.io()));
  // The cell still shows its starting values, so not even the leading double, which both shapes
  // share, was taken over.
  EXPECT_EQ(other->FormatValue(third.cell, true), "{0, \"\", {}}");
}

// -------------------------------------------------------------- text forms

TEST_F(StructVar, FieldListTextLines) {
  auto s = MakeStruct({{"D", "k"}, {"I", "n"}});
  s->GetField(0)->SetDirLetter('I');
  // A field with an empty name is written without the name part, which leaves two spaces before
  // "default".
  s->AppendField(NewField("D", ""));
  auto p = std::make_unique<TStructVar>("pos", "Point", 0);
  p->AppendField(NewField("D", "x"));
  s->AppendField(p.release());
  // A nested structure is written as one line with its type name and default, not with its fields.
  // Each level adds one space to the starting indent of 1.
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
  // The quote inside the type name is escaped with a backslash, so it does not end the name early.
  EXPECT_EQ(BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(type->SaveText(io, -1, 1)); }),
            "struct type \"P\\\"q\" \r\nbegin\r\ndouble name \"x\" default \"0\"\r\nend\r\n");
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
    // An emptied entry has offset -1, which must stay -1 when the others shift. In that case the
    // offsets become 0, 8, 12, -1, 20 and 28.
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
    // Both lists end with the same nested structure, so even the "empty list" case has a field to
    // move: Sub goes from offset 0 to 2 behind the two signals.
    for (TStructVar* s : {shifted.get(), inserted.get()}) {
      s->AppendField(MakeStruct({{"D", "x"}, {"MI", "m"}}, "Sub").release());
      if (c.emptyAt >= 0) s->ReplaceField(c.emptyAt, nullptr);
    }
    // Makes a new field on each call, because both lists take ownership of what they are given and
    // must not share a field.
    auto front = [&](size_t i) {
      const auto& [type, name] = c.front[i];
      return type.empty() ? nullptr : NewField(type, name);
    };
    shifted->InsertTwoFieldsInFront(front(0), front(1));
    inserted->InsertField(0, front(0));
    // The second field goes to index 1, behind the first. Inserting both at 0 would reverse them,
    // and with clashing names the numbers would be given out in another order.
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
      // The cell address must be the block's start plus the new offset; an offset left unshifted
      // would point into a neighbouring field.
      EXPECT_EQ(shifted->FieldCellAddress(1, value.cell),
                static_cast<void*>(value.Block() + shifted->FieldOffset(1)));
    }
  }
}

TEST_F(StructVar, DefaultsWithoutQuotesReadAsBefore) {
  auto s = MakeStruct({{"A", "a"}, {"A", "b"}, {"I", "n"}});
  // Quotes count only when a piece begins with one, so those around hi are ordinary characters of
  // the text.
  s->ParseDefaultText("{plain text, say \"hi\" there, 4}");
  EXPECT_EQ(s->GetField(0)->DefaultText(), "plain text");
  EXPECT_EQ(s->GetField(1)->DefaultText(), "say \"hi\" there");
  EXPECT_EQ(s->GetField(2)->DefaultText(), "4");
  // Written back unchanged where nothing needs quotes; a quoted piece reads
  // without its quotes.
  EXPECT_EQ(s->DefaultText(), "{plain text, say \"hi\" there, 4}");
  // In a quoted piece the comma does not split and \" gives a plain quote. The space between the
  // closing quote and the next comma is dropped.
  s->ParseDefaultText("{\"x, y\", \"q\\\"\" , 5}");
  EXPECT_EQ(s->GetField(0)->DefaultText(), "x, y");
  EXPECT_EQ(s->GetField(1)->DefaultText(), "q\"");
  EXPECT_EQ(s->GetField(2)->DefaultText(), "5");
}

// A field whose text line cannot be written because it throws.
class TThrowingVar : public TDoubleVar {
 public:
  using TDoubleVar::TDoubleVar;
  bool SaveText(TBaseIO*, int32_t, int32_t) override { throw std::runtime_error("broken"); }
};

// The presenter is a plain function without a context of its own, so the text it records has to
// live in a variable that the test clears first.
QString lastBoxText;
int RecordBox(const QString& text, const QString&, int) {
  lastBoxText = text;
  return 1;
}

TEST_F(StructVar, AFieldThatThrowsIsMarkedAndTheListStillEnds) {
  // The presenter is replaced only around the save, so the error message is recorded instead of
  // being shown.
  SetMessageBoxPresenter(&RecordBox);
  lastBoxText.clear();
  auto s = MakeStruct({{"I", "a"}});
  s->AppendField(new TThrowingVar("bad"));
  s->AppendField(NewField("I", "c"));
  const std::string text =
      BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(s->SaveFieldsText(io, 0, "vars", 12)); });
  SetMessageBoxPresenter(nullptr);
  // The failed field leaves an empty line and the mark, and c after it is not written, but the
  // closing "end" is, so the list stays complete as a block.
  EXPECT_EQ(text,
            "vars\r\n begin\r\n  int name \"a\" default 0\r\n\r\n; $$$$ WRITE ERROR\r\n end\r\n");
  EXPECT_FALSE(lastBoxText.isEmpty());
}

// --------------------------------------------------------- type questions

TEST_F(StructVar, ComparisonsAndTypeChanges) {
  auto point = MakeStruct({{"D", "x"}, {"D", "y"}}, "Point");
  auto a = MakeStruct({{"I", "n"}});
  // A structure made with a type name but no fields only refers to that type, which is why it
  // reads as {} until ReplaceStructType() fills it in.
  a->AppendField(std::make_unique<TStructVar>("p", "Point", 0).release());
  a->AppendField(NewField("MD", "m"));
  static_cast<TArrayVar*>(a->GetField(2))
      ->SetElement(std::make_unique<TStructVar>("", "Point", 0).release());
  EXPECT_EQ(a->TypeText(), "{I{}M{}}");
  EXPECT_TRUE(a->UsesStructType("Point"));
  EXPECT_EQ(a->StructDepth(), 2);
  // Depth() counts the matrix as a level, giving a, m and its Point element. StructDepth() counts
  // structures only, so it gives 2.
  EXPECT_EQ(a->Depth(), 3);

  // The direction is set on the still empty reference. Replacing the type must carry it over to
  // the new fields and keep the field name p.
  a->GetField(1)->SetDirLetter('o');
  a->ReplaceStructType("Point", point.get());
  EXPECT_EQ(a->TypeText(), "{I{DD}M{DD}}");
  EXPECT_EQ(a->GetField(1)->NameUtf8(), "p");
  EXPECT_EQ(static_cast<TStructVar*>(a->GetField(1))->GetField(1)->DirLetter, 'o');
  // Filling in Point does not move m: the nested structure takes an eight-byte pointer cell
  // whatever it contains, so the offset is 4 + 8 = 12.
  EXPECT_EQ(a->FieldOffset(2), 12);

  std::unique_ptr<TVar> copy(a->Clone());
  EXPECT_TRUE(copy->SameAs(a.get(), 0));
  EXPECT_TRUE(copy->SameType(a.get()));
  // The clone owns its fields, so this changes its default and not that of a. A full comparison
  // now fails, while VarSameType leaves defaults out.
  static_cast<TStructVar*>(copy.get())->GetField(0)->ParseDefaultText("4");
  EXPECT_FALSE(copy->SameAs(a.get(), 0));
  EXPECT_TRUE(copy->SameAs(a.get(), VarSameType));
  EXPECT_TRUE(static_cast<TStructVar*>(copy.get())->SameShape(a.get()));
  // Renaming separates the two weaker questions: SameShape() also compares field names,
  // SameLayout() does not.
  static_cast<TStructVar*>(copy.get())->GetField(0)->Name.SetUtf8("other");
  EXPECT_FALSE(static_cast<TStructVar*>(copy.get())->SameShape(a.get()));
  EXPECT_TRUE(static_cast<TStructVar*>(copy.get())->SameLayout(a.get()));

  // Only the field that is itself a Point goes. The matrix of Point elements stays, with its
  // element type intact.
  a->RemoveStructType("Point");
  EXPECT_EQ(a->TypeText(), "{IM{DD}}");
}

TEST_F(StructVar, CollectStructsGathersNestedTypesOnce) {
  auto inner = MakeStruct({{"D", "x"}}, "Inner");
  auto outer = MakeStruct({{"I", "n"}}, "Outer");
  // Clones are appended because each list owns its fields, while inner is needed again for the
  // matrix below.
  outer->AppendField(inner->CloneStruct());
  auto vars = MakeStruct({{"D", "d"}});
  vars->AppendField(outer->CloneStruct());
  vars->AppendField(NewField("MD", "m"));
  static_cast<TArrayVar*>(vars->GetField(2))->SetElement(inner->CloneStruct());
  TStructHolder types;
  // Inner is reached twice, through Outer and as the matrix element, but is stored once. The
  // containing type comes before the one nested in it.
  vars->CollectStructs(&types, true);
  EXPECT_EQ(types.Count(), 2);
  EXPECT_EQ(types.TypeNameAt(0), "Outer");
  EXPECT_EQ(types.TypeNameAt(1), "Inner");
}

}  // namespace

// Position matters, not the number of signals: S, D, S has two and still fails. Lists with fewer
// than two fields must give false.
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
    // The direction is part of a field's signature, so two integers at the same offset still
    // differ when one of them is an output.
    if (c.secondDir) other->GetField(1)->SetDirLetter(c.secondDir);
    EXPECT_EQ(base->SameLayout(other.get()), c.same) << c.what;
  }
  EXPECT_FALSE(base->SameLayout(nullptr));
  auto empty = MakeStruct({});
  // Two lists without fields have the same layout, whereas a null pointer, checked above, never
  // matches.
  EXPECT_TRUE(empty->SameLayout(MakeStruct({}).get()));
}
