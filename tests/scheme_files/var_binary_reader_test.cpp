// The binary records of variables as the scheme readers read them: the
// common part and every kind's tail, byte-exact round trips, short and
// hostile records, and defaults too large to be made.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "foundation/local_mem_io.h"
#include "sample_variables.h"
#include "scheme_files/var_binary_reader.h"
#include "tests/variables/form_test_streams.h"
#include "tests/variables/matrix_test_values.h"
#include "tests/variables/struct_test_support.h"
#include "variables/array_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/plain_vars.h"
#include "variables/struct_var.h"
#include "variables/value_limits.h"
#include "variables/var_factory.h"

namespace {

class VarBinaryReader : public ::testing::Test {
 protected:
  void SetUp() override { RegisterBuiltInVarKinds(); }
};

std::string Record(TVar& v) {
  return WrittenBytes([&](TBaseIO* io) { EXPECT_TRUE(v.SaveBin(io)); });
}

std::string Int32Bytes(std::initializer_list<int32_t> values) {
  std::string bytes;
  for (int32_t v : values) bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
  return bytes;
}

std::unique_ptr<TArrayVar> Matrix(const std::string& type, int32_t rows, int32_t columns) {
  size_t position = 0;
  std::unique_ptr<TArrayVar> m(static_cast<TArrayVar*>(VarFromTypeString(type, position)));
  m->DefRows = rows;
  m->DefColumns = columns;
  return m;
}

// A block's variables as a model library reads them: two signals, plain
// fields, a nested structure and a string.
std::unique_ptr<TStructVar> ModelStruct() {
  auto s = MakeStruct({{"S", "s1"}, {"S", "s2"}, {"D", "d"}, {"I", "i"}});
  s->AppendField(MakeStruct({{"H", "h"}, {"F", "f"}}, "Sub").release());
  s->GetField(4)->Name.SetUtf8("sub");
  s->AppendField(NewField("A", "a"));
  return s;
}


TEST_F(VarBinaryReader, RecordRoundTripIsByteExact) {
  for (const auto& v : SampleVariables()) {
    const std::string bytes = Record(*v);
    SCOPED_TRACE(v->NameUtf8());
    std::unique_ptr<TVar> back(NewVarOfType(v->TypeLetter(), "", nullptr, false));
    ASSERT_NE(back, nullptr);
    TBytesStream in(bytes);
    EXPECT_TRUE(TVarBinaryReader(in.io()).Read(*back));
    EXPECT_EQ(in.Position(), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(Record(*back), bytes);
    EXPECT_TRUE(back->SameAs(v.get(), 0));
    EXPECT_EQ(back->MultiMark, v->MultiMark);
    EXPECT_EQ(back->ShowRemMark, v->ShowRemMark);
  }
}

TEST_F(VarBinaryReader, EveryShortRecordFails) {
  for (const auto& v : SampleVariables()) {
    const std::string bytes = Record(*v);
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      std::unique_ptr<TVar> back(NewVarOfType(v->TypeLetter(), "", nullptr, false));
      TBytesStream in(bytes.substr(0, cut));
      EXPECT_FALSE(TVarBinaryReader(in.io()).Read(*back)) << v->NameUtf8() << " cut at " << cut;
    }
  }
}

TEST_F(VarBinaryReader, HostileRecordsFailWithoutAllocating) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"negative name count", std::string("\xFF\xFF\xFF\xFF", 4)},
      {"name count beyond the data", std::string("\xFF\xFF\xFF\x7F" "abc", 7)},
      {"remark count beyond the data",
       std::string("\0\0\0\0" "\0\x02\x01\x02\x02" "\x00\x00\x00\x40" "x", 14)},
      {"default text count beyond the data",
       std::string("\0\0\0\0" "\0\x02\x01\x02\x02" "\0\0\0\0" "\0\0\0\0\0\0\0\0" "\xF0\xFF\xFF\x7F",
                   25)},
  };
  for (const auto& c : cases) {
    TDoubleVar v("keep");
    TBytesStream in(c.bytes);
    EXPECT_FALSE(TVarBinaryReader(in.io()).Read(v)) << c.what;
  }
}

TEST_F(VarBinaryReader, RemarkOnlyWhenTheCommonPartIsWhole) {
  TIntVar v("n");
  v.SetRem("old");
  // A whole common part with the remark "new", but no default.
  TBytesStream in(std::string("\x01\0\0\0m" "\0\x02\x01\x02\x02" "\x03\0\0\0new", 17));
  EXPECT_FALSE(TVarBinaryReader(in.io()).Read(v));
  EXPECT_EQ(v.GetRem(), "new");
  TIntVar w("n");
  w.SetRem("old");
  TBytesStream cut(std::string("\x01\0\0\0m" "\0\x02\x01\x02\x02" "\x03\0\0\0ne", 16));
  EXPECT_FALSE(TVarBinaryReader(cut.io()).Read(w));
  EXPECT_EQ(w.GetRem(), "old");
}

TEST_F(VarBinaryReader, StoredMarksAreNormalised) {
  // Marks other than 1 read as 2, an unknown direction letter as internal, a
  // logical default other than 0 as 1.
  TBytesStream in(std::string("\0\0\0\0" "X\x00\x07\x01\x00" "\0\0\0\0" "\x05", 14));
  TLogicalVar l;
  ASSERT_TRUE(TVarBinaryReader(in.io()).Read(l));
  EXPECT_EQ(l.DirLetter, 0);
  EXPECT_EQ(l.RunMark, 2);
  EXPECT_EQ(l.Visibility, 2);
  EXPECT_EQ(l.MultiMark, 1);
  EXPECT_EQ(l.ShowRemMark, 2);
  EXPECT_EQ(l.DefaultText(), "1");
}

TEST_F(VarBinaryReader, DescriptionRecordRoundTrips) {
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
  ASSERT_TRUE(TVarBinaryReader(source.io()).Read(loaded));
  EXPECT_TRUE(loaded.SameAs(s.get(), 0));
  EXPECT_EQ(loaded.TypeText(), s->TypeText());
  EXPECT_EQ(loaded.GetField(4)->StructTypeName(), "Sub");
  EXPECT_EQ(loaded.FieldOffset(5), 22);
  EXPECT_EQ(BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(loaded.SaveBin(io)); }), record);

  // Every cut of the record fails.
  for (size_t cut : {size_t(3), size_t(40), record.size() / 2, record.size() - 1}) {
    TByteSource part(record.substr(0, cut));
    TStructVar broken;
    EXPECT_FALSE(TVarBinaryReader(part.io()).Read(broken)) << cut;
  }
}

TEST_F(VarBinaryReader, BadDescriptionRecordsFail) {
  auto s = MakeStruct({{"D", "d"}});
  s->SetFieldCount(2);
  EXPECT_FALSE(BytesWritten([&](TBaseIO* io) { EXPECT_FALSE(s->SaveBin(io)); }).empty());

  const std::string common = std::string(13, '\0') + std::string(4, '\0');
  // An unknown field letter; a count far beyond the bytes left.
  TByteSource unknown(common + std::string("\x01\0\0\0Z", 5) + std::string(40, '\0'));
  TStructVar a;
  EXPECT_FALSE(TVarBinaryReader(unknown.io()).Read(a));
  TByteSource huge(common + std::string("\xff\xff\xff\x7f", 4) + std::string(40, '\0'));
  EXPECT_FALSE(TVarBinaryReader(huge.io()).Read(a));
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
  EXPECT_FALSE(TVarBinaryReader(&blind).Read(a));
  EXPECT_LE(a.FieldCount(), 2);

  // Structures nested far deeper than any scheme: refused, not a stack overflow.
  std::string deep;
  const std::string level = common + std::string("\x01\0\0\0{", 5);
  for (int k = 0; k < 5000; ++k) deep += level;
  deep += common + std::string(4, '\0');
  TByteSource nested(deep);
  EXPECT_FALSE(TVarBinaryReader(nested.io()).Read(a));
}

TEST_F(VarBinaryReader, BinaryRecord) {
  auto m = MakeMatrixVar("MD", true);
  m->Name.SetUtf8("v");
  m->ParseDefaultText("[3] 0.5");
  m->SetDirLetter('i');
  const std::string bytes = WrittenBytes([&](TBaseIO* io) { EXPECT_TRUE(m->SaveBin(io)); });
  // After the common part (13 bytes + the name): columns, rows, the mark,
  // the element's letter, then the element's record.
  const size_t tail = 4 + 1 + 5 + 4;
  ASSERT_GT(bytes.size(), tail + 10);
  EXPECT_EQ(bytes.substr(tail, 10), Int32Bytes({3, 1}) + std::string("\x01"
                                                                     "D",
                                                                     2));
  EXPECT_EQ(bytes.substr(tail + 10), WrittenBytes([&](TBaseIO* io) { m->Element->SaveBin(io); }));

  TArrayVar back;
  TBytesStream in(bytes);
  ASSERT_TRUE(TVarBinaryReader(in.io()).Read(back));
  EXPECT_EQ(back.TypeText(), "MD");
  EXPECT_EQ(back.OneIndex, 1);
  EXPECT_EQ(back.DefaultText(), "[3] 0.5");
  EXPECT_TRUE(back.SameAs(m.get(), 0));
  EXPECT_EQ(WrittenBytes([&](TBaseIO* io) { back.SaveBin(io); }), bytes);

  // The mark reads as set only for the byte 1.
  std::string two = bytes;
  two[tail + 8] = 2;
  TBytesStream twoIn(two);
  ASSERT_TRUE(TVarBinaryReader(twoIn.io()).Read(back));
  EXPECT_EQ(back.OneIndex, 0);

  // An unknown element letter, or a failing element, leaves no element.
  std::string unknown = bytes;
  unknown[tail + 9] = 'Q';
  TBytesStream unknownIn(unknown);
  EXPECT_FALSE(TVarBinaryReader(unknownIn.io()).Read(back));
  EXPECT_EQ(back.Element, nullptr);
  TBytesStream shortIn(bytes.substr(0, bytes.size() - 1));
  EXPECT_FALSE(TVarBinaryReader(shortIn.io()).Read(back));
  EXPECT_EQ(back.Element, nullptr);
  EXPECT_FALSE(WrittenBytes([&](TBaseIO* io) { EXPECT_FALSE(back.SaveBin(io)); }).empty());
}

TEST_F(VarBinaryReader, DeeplyNestedRecordsFailCleanly) {
  RegisterArrayVarKind();
  std::string level = Int32Bytes({0}) + std::string("\0\2\1\2\2", 5) + Int32Bytes({0, 0, 0}) +
                      std::string("\0M", 2);
  std::string bytes;
  for (int k = 0; k < 100000; ++k) bytes += level;
  TArrayVar var;
  TBytesStream in(bytes);
  EXPECT_FALSE(TVarBinaryReader(in.io()).Read(var));
  EXPECT_EQ(var.Element, nullptr);
}

TEST_F(VarBinaryReader, StoredDefaultsAreRefusedAsLoadErrors) {
  // A stored record whose default is 16,383 x 16,383 doubles (2 GiB).
  auto big = Matrix("MD", 16383, 16383);
  const std::string record = BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(big->SaveBin(io)); });
  EXPECT_LT(record.size(), 60u);
  TByteSource source(record);
  TArrayVar loaded;
  EXPECT_FALSE(TVarBinaryReader(source.io()).Read(loaded));
  EXPECT_EQ(loaded.DefaultValueBytes(), 16);

  // Five fields of 64 MiB each: every one fits, the structure does not.
  auto s = MakeStruct({});
  for (int i = 0; i < 5; ++i) {
    auto field = Matrix("MD", 8192, 1024);
    field->Name.SetUtf8("m" + std::to_string(i));
    s->AppendField(field.release());
  }
  const std::string structRecord = BytesWritten([&](TBaseIO* io) { EXPECT_TRUE(s->SaveBin(io)); });
  TByteSource structSource(structRecord);
  TStructVar structLoaded;
  EXPECT_FALSE(TVarBinaryReader(structSource.io()).Read(structLoaded));

  // The same structure's default as a text: refused as a whole.
  auto small = MakeStruct({{"MD", "a"}, {"MD", "b"}, {"MD", "c"}, {"MD", "d"}, {"MD", "e"}});
  const uint64_t refusals = ValueLimitRefusals();
  small->ParseDefaultText("{[8192,1024] 0, [8192,1024] 0, [8192,1024] 0, [8192,1024] 0, [8192,1024] 0}");
  EXPECT_NE(ValueLimitRefusals(), refusals);
  EXPECT_EQ(small->DefaultValueBytes(), 8 + 5 * 16);
  small->ParseDefaultText("{[2,2] 0, [1,3] 0}");
  EXPECT_EQ(small->DefaultValueBytes(), 8 + 5 * 16 + 4 * 8 + 3 * 8 + 2 * 8);
}

// Classes derived from a kind (as tests and watchers make them) read the
// kind's tail as the kind itself does.
TEST_F(VarBinaryReader, AClassDerivedFromAKindReadsTheKindsTail) {
  class TWatchedInt : public TIntVar {};
  class TWatchedSignal : public TSignalVar {};
  class TWatchedStruct : public TStructVar {};
  TIntVar n("n");
  n.ParseDefaultText("7");
  TSignalVar s("s");
  s.ParseDefaultText("1");
  auto list = MakeStruct({{"D", "d"}, {"MI", "m"}});
  const struct {
    TVar& written;
    std::unique_ptr<TVar> read;
  } cases[] = {
      {n, std::make_unique<TWatchedInt>()},
      {s, std::make_unique<TWatchedSignal>()},
      {*list, std::make_unique<TWatchedStruct>()},
  };
  for (const auto& c : cases) {
    const std::string bytes = Record(c.written);
    SCOPED_TRACE(c.written.NameUtf8());
    TBytesStream in(bytes);
    ASSERT_TRUE(TVarBinaryReader(in.io()).Read(*c.read));
    EXPECT_EQ(in.Position(), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(Record(*c.read), bytes);
  }
}

}  // namespace
