// Variables of run-time type: values made from a type-letter string, their
// value form (type text, then the value in its type's form) and the reuse
// or replacement of the type when a value is read.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "form_test_streams.h"
#include "variables/array_var.h"
#include "variables/plain_vars.h"
#include "variables/runtime_var.h"
#include "variables/string_var.h"
#include "variables/var_factory.h"
#include "variables/var_forms.h"

namespace {

// Drives a variable whose type is chosen at run time through one shared cell that holds both a
// type object and its value data. Most tests give the cell a type with SetRuntimeValueType and
// then read or write through v, which passes the work to the held type. ValueBytes and Load turn
// the cell into bytes and back, so layouts and round trips are checked on the same state. Kinds
// must be registered before a type is made from their letter, and the tests that need matrices
// register that kind themselves.
class RuntimeVar : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterStringVarKind();
    RegisterRuntimeVarKind();
    v.InitValue(cell);
  }
  void TearDown() override {
    // Several tests finish with the cell already released, so releasing an empty cell again has to
    // be harmless.
    v.ReleaseValue(cell);
    // Other tests expect these letters unregistered.
    RegisterVarKind('A', nullptr);
    RegisterVarKind('V', nullptr);
  }

  // A failed save is recorded without stopping the test, so the bytes written so far are still
  // returned and compared.
  std::string ValueBytes() {
    return WrittenBytes([&](TBaseIO* io) { EXPECT_TRUE(v.SaveValueBin(cell, io)); });
  }
  // Hands back the reader's result unchecked, because some tests expect loading to fail.
  bool Load(const std::string& bytes) {
    TBytesStream in(bytes);
    return v.LoadValueBin(cell, in.io());
  }

  TRuntimeVar v{"r"};
  // The size has to agree with the ValueSize of 16 checked in KindConstantsAndFactory.
  alignas(8) unsigned char cell[16] = {};
};

TEST_F(RuntimeVar, KindConstantsAndFactory) {
  std::unique_ptr<TVar> made(NewVarOfType('V', "", nullptr, false));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->TypeLetter(), 'V');
  EXPECT_EQ(made->TypeText(), "V");
  EXPECT_EQ(made->ValueSize(), 16);
  EXPECT_FALSE(made->IsPlain());
  EXPECT_EQ(made->TypeDisplayText(), QStringLiteral("Произв."));
  EXPECT_EQ(made->DescriptionText(), "runtime");
  EXPECT_EQ(made->Depth(), 0);
}

TEST_F(RuntimeVar, AnEmptyCellAnswersNothing) {
  EXPECT_EQ(TRuntimeVar::ValueData(cell), nullptr);
  EXPECT_EQ(TRuntimeVar::ValueType(cell), nullptr);
  EXPECT_EQ(v.FormatValue(cell, true), "");
  EXPECT_EQ(v.FormatValuePrec(cell, 2), "");
  EXPECT_EQ(v.ValueAsDouble(cell), 0.0);
  EXPECT_EQ(v.ValueAsInt(cell), 0);
  EXPECT_FALSE(v.ValueIsTrue(cell));
  // Without a type there is nothing to interpret "5" with. These calls must leave the cell empty
  // rather than pick a type for it, which the last check confirms.
  v.ParseValue(cell, "5");
  v.ParseValueFull(cell, "5", true);
  v.TakeValueAsDefault(cell);
  v.ClearSignals(cell);
  EXPECT_EQ(TRuntimeVar::ValueType(cell), nullptr);
}

TEST_F(RuntimeVar, ValueOfATypeTakesTheDefaultText) {
  // Must come before the type is set: the new type object copies this text as its own default, and
  // the value starts from it.
  v.ParseDefaultText("2.5");
  ASSERT_TRUE(SetRuntimeValueType(&v, cell, "D"));
  TVar* type = TRuntimeVar::ValueType(cell);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->TypeLetter(), 'D');
  EXPECT_EQ(type->DefaultText(), "2.5");
  EXPECT_EQ(v.ValueAsDouble(cell), 2.5);
  EXPECT_EQ(v.FormatValue(cell, false), "2.5");
  v.ParseValue(cell, "7");
  EXPECT_EQ(v.ValueAsInt(cell), 7);
  EXPECT_TRUE(v.ValueIsTrue(cell));
  double stored = 0;
  // Reads the data directly to show that a 'D' value is stored as a plain double, not as text.
  std::memcpy(&stored, TRuntimeVar::ValueData(cell), sizeof stored);
  EXPECT_EQ(stored, 7.0);

  ASSERT_TRUE(SetRuntimeValueType(&v, cell, "A"));  // the old value goes
  EXPECT_EQ(TRuntimeVar::ValueType(cell)->TypeLetter(), 'A');
  // The new string starts from v's default "2.5", not from the 7 that the double held.
  EXPECT_EQ(v.FormatValue(cell, true), "\"2.5\"");
  v.ParseValueFull(cell, "\"a\\nb\"", true);
  EXPECT_EQ(v.FormatValuePrec(cell, 0), "a\nb");

  // A failed change still drops the old value, so a caller can't count on the string surviving an
  // unknown letter.
  EXPECT_FALSE(SetRuntimeValueType(&v, cell, "Q"));
  EXPECT_EQ(TRuntimeVar::ValueType(cell), nullptr);
  EXPECT_EQ(TRuntimeVar::ValueData(cell), nullptr);
}

TEST_F(RuntimeVar, ResetAndRebindClearTheValue) {
  // Resetting behaves like releasing here: the cell ends up without a type, not with the held
  // type's default value.
  for (auto clear : {&TRuntimeVar::ResetToDefault, &TRuntimeVar::RebindValue,
                     &TRuntimeVar::ReleaseValue}) {
    ASSERT_TRUE(SetRuntimeValueType(&v, cell, "I"));
    (v.*clear)(cell);
    EXPECT_EQ(TRuntimeVar::ValueType(cell), nullptr);
    EXPECT_EQ(TRuntimeVar::ValueData(cell), nullptr);
  }
}

TEST_F(RuntimeVar, SignalsInsideTheValueAreCleared) {
  ASSERT_TRUE(SetRuntimeValueType(&v, cell, "S"));
  v.ParseValue(cell, "1");
  EXPECT_TRUE(v.ValueIsTrue(cell));
  // The signal belongs to the held 'S' type, so the call on the outer variable has to reach inside
  // the cell.
  v.ClearSignals(cell);
  EXPECT_FALSE(v.ValueIsTrue(cell));
}

TEST_F(RuntimeVar, ValueFormLayouts) {
  // An empty cell is written as two zero lengths with no value after them.
  EXPECT_EQ(ValueBytes(), std::string(8, '\0'));
  ASSERT_TRUE(SetRuntimeValueType(&v, cell, "D"));
  v.ParseValue(cell, "0.5");
  // The type text's length is written twice, then the text, then the value: 4 + 4 + 1 + 8 = 17
  // bytes. The explicit count is needed because the literal contains zero bytes.
  EXPECT_EQ(ValueBytes(), std::string("\x01\0\0\0\x01\0\0\0" "D" "\0\0\0\0\0\0\xE0\x3F", 17));
  ASSERT_TRUE(SetRuntimeValueType(&v, cell, "A"));
  v.ParseValue(cell, "hi");
  // A string value brings its own pair of lengths after the type text, giving 8 + 1 + 8 + 2 = 19
  // bytes.
  EXPECT_EQ(ValueBytes(),
            std::string("\x01\0\0\0\x01\0\0\0" "A" "\x02\0\0\0\x02\0\0\0hi", 19));
}

TEST_F(RuntimeVar, LoadingReusesAnEqualTypeAndReplacesAnother) {
  const std::string doubleValue("\x01\0\0\0\x01\0\0\0" "D" "\0\0\0\0\0\0\x10\x40", 17);  // 4.0

  ASSERT_TRUE(SetRuntimeValueType(&v, cell, "D"));
  // Kept to compare addresses after loading: an equal type text must leave the same type object in
  // place, not an equal new one.
  TVar* before = TRuntimeVar::ValueType(cell);
  ASSERT_TRUE(Load(doubleValue));
  EXPECT_EQ(TRuntimeVar::ValueType(cell), before);
  EXPECT_EQ(v.ValueAsDouble(cell), 4.0);

  ASSERT_TRUE(SetRuntimeValueType(&v, cell, "I"));
  ASSERT_TRUE(Load(doubleValue));
  ASSERT_NE(TRuntimeVar::ValueType(cell), nullptr);
  EXPECT_EQ(TRuntimeVar::ValueType(cell)->TypeLetter(), 'D');
  EXPECT_EQ(v.ValueAsDouble(cell), 4.0);

  v.ReleaseValue(cell);
  ASSERT_TRUE(Load(doubleValue));  // an empty cell gets the type
  EXPECT_EQ(v.ValueAsDouble(cell), 4.0);
  EXPECT_EQ(ValueBytes(), doubleValue);

  ASSERT_TRUE(Load(std::string(8, '\0')));  // an empty type text empties the cell
  EXPECT_EQ(TRuntimeVar::ValueType(cell), nullptr);
}

TEST_F(RuntimeVar, ARunTimeValueInsideARunTimeValue) {
  ASSERT_TRUE(SetRuntimeValueType(&v, cell, "V"));
  // The cast holds because the type set for letter 'V' is itself a TRuntimeVar, and the outer
  // value data serves as its cell.
  TRuntimeVar* inner = static_cast<TRuntimeVar*>(TRuntimeVar::ValueType(cell));
  void* innerCell = TRuntimeVar::ValueData(cell);
  ASSERT_TRUE(SetRuntimeValueType(inner, innerCell, "I"));
  inner->ParseValue(innerCell, "-3");
  const std::string bytes = ValueBytes();
  // Both levels write their type text first, then the int -3 follows as FD FF FF FF: 9 + 9 + 4 =
  // 22 bytes.
  EXPECT_EQ(bytes, std::string("\x01\0\0\0\x01\0\0\0" "V" "\x01\0\0\0\x01\0\0\0" "I" "\xFD\xFF\xFF\xFF",
                               22));
  v.ReleaseValue(cell);
  ASSERT_TRUE(Load(bytes));
  EXPECT_EQ(ValueBytes(), bytes);
}

TEST_F(RuntimeVar, BadValueFormsFail) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"unequal type text lengths", std::string("\x01\0\0\0\x02\0\0\0" "DD", 10)},
      {"type text beyond the data", std::string("\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x7F" "D", 9)},
      {"unknown type letter", std::string("\x01\0\0\0\x01\0\0\0" "Q", 9)},
      {"structure without a builder", std::string("\x03\0\0\0\x03\0\0\0" "{D}", 11)},
      {"short value", std::string("\x01\0\0\0\x01\0\0\0" "D" "\0\0\0", 12)},
      {"type nested too deep", [] {
         std::string text(MaxVarNesting + 1, 'M');
         text += 'D';
         const int32_t n = static_cast<int32_t>(text.size());
         std::string bytes(8, '\0');
         std::memcpy(&bytes[0], &n, 4);
         std::memcpy(&bytes[4], &n, 4);
         return bytes + text;
       }()},
  };
  for (const auto& k : cases) {
    EXPECT_FALSE(Load(k.bytes)) << k.what;
    // Each case starts from an empty cell, whatever the failed load before it left behind.
    v.ReleaseValue(cell);
  }
}

TEST_F(RuntimeVar, DeeplyNestedRunTimeValuesFailCleanly) {
  // Each level is a run-time value holding the next one: the reader stops
  // at the nesting bound instead of recursing on.
  std::string bytes;
  for (int i = 0; i < MaxVarNesting + 10; ++i)
    bytes += std::string("\x01\0\0\0\x01\0\0\0" "V", 9);
  // The innermost value is empty, so the bytes are well formed and only their depth can make the
  // load fail.
  bytes += std::string(8, '\0');
  EXPECT_FALSE(Load(bytes));
  v.ReleaseValue(cell);

  std::string shallow;
  // Ten levels of the same form load and round trip, which shows that nesting as such is accepted.
  for (int i = 0; i < 10; ++i) shallow += std::string("\x01\0\0\0\x01\0\0\0" "V", 9);
  shallow += std::string(8, '\0');
  EXPECT_TRUE(Load(shallow));
  EXPECT_EQ(ValueBytes(), shallow);
}

TEST_F(RuntimeVar, AMatrixValueRoundTrips) {
  RegisterArrayVarKind();
  ASSERT_TRUE(SetRuntimeValueType(&v, cell, "MI"));
  // The bracket gives the size, two rows of three, and the single 7 fills all six elements.
  v.ParseValue(cell, "[2,3] 7");
  EXPECT_EQ(v.FormatValue(cell, false), "{{7, 7, 7}, {7, 7, 7}}");
  const std::string bytes = ValueBytes();
  // Only the type text is compared literally; the matrix data is covered by the round trip below.
  EXPECT_EQ(bytes.substr(0, 10), std::string("\x02\0\0\0\x02\0\0\0MI", 10));
  v.ReleaseValue(cell);
  ASSERT_TRUE(Load(bytes));
  EXPECT_EQ(TRuntimeVar::ValueType(cell)->TypeText(), "MI");
  EXPECT_EQ(ValueBytes(), bytes);
  // A value stored for a matrix of ints does not fit a matrix of doubles:
  // the type text differs, so the type is replaced.
  ASSERT_TRUE(SetRuntimeValueType(&v, cell, "MD"));
  ASSERT_TRUE(Load(bytes));
  EXPECT_EQ(TRuntimeVar::ValueType(cell)->TypeText(), "MI");
}

TEST_F(RuntimeVar, TheLevelsOfTheTypeCountTowardsTheBound) {
  RegisterArrayVarKind();
  // A type text of `matrices` levels of 'M' around a double, and an empty
  // matrix value.
  auto stored = [](int matrices) {
    const std::string text = std::string(static_cast<size_t>(matrices), 'M') + "D";
    const int32_t n = static_cast<int32_t>(text.size());
    std::string bytes(8, '\0');
    std::memcpy(&bytes[0], &n, 4);
    std::memcpy(&bytes[4], &n, 4);
    // An element that is itself a matrix takes a 16-byte cell, while a double takes 8.
    const int32_t elementSize = matrices > 1 ? 16 : 8;
    std::string value(16, '\0');
    std::memcpy(&value[0], &elementSize, 4);
    return bytes + text + value;
  };
  // Readers further up hold 200 levels already.
  TVarNestingGuard outer(200);
  ASSERT_TRUE(outer.Ok());
  EXPECT_TRUE(Load(stored(50)));  // 200 + 1 + 51 levels
  // The type's own levels are added to those already held: 252 in total passes above, 261 is
  // refused here.
  EXPECT_FALSE(Load(stored(60)));  // 200 + 1 + 61 levels
}

TEST_F(RuntimeVar, NeverEqualsAStoredValue) {
  ASSERT_TRUE(SetRuntimeValueType(&v, cell, "I"));
  const std::string bytes = ValueBytes();
  TBytesStream in(bytes);
  // The stream holds this very value, yet the answer is still unequal.
  EXPECT_FALSE(v.CompareValues(cell, in.io(), 1.0));
}

TEST_F(RuntimeVar, TakingTheValueAsDefaultGoesToTheType) {
  ASSERT_TRUE(SetRuntimeValueType(&v, cell, "I"));
  v.ParseValue(cell, "9");
  v.TakeValueAsDefault(cell);
  EXPECT_EQ(TRuntimeVar::ValueType(cell)->DefaultText(), "9");
  // The variable's own default stays empty; only the held type's default changes.
  EXPECT_EQ(v.DefText, "");
}

TEST_F(RuntimeVar, RecordCloneAndSameAs) {
  v.DirLetter = 'o';
  v.ParseDefaultText("1");
  const std::string bytes = WrittenBytes([&](TBaseIO* io) { EXPECT_TRUE(v.SaveBin(io)); });
  // Name (5 bytes), five single bytes starting with the direction letter, an empty remark (4),
  // then the default (5) make 19. The cell's value is no part of the record.
  EXPECT_EQ(bytes, std::string("\x01\0\0\0r" "o\x02\x01\x02\x02" "\0\0\0\0" "\x01\0\0\0" "1", 19));
  std::unique_ptr<TVar> clone(v.Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->TypeLetter(), 'V');
  EXPECT_TRUE(v.SameAs(clone.get(), 0));
  TStringVar s("r");
  s.DirLetter = 'o';
  s.ParseDefaultText("1");
  // Name, direction and default all agree, so it is the differing kind that makes these unequal.
  // Comparing by name alone ignores it.
  EXPECT_FALSE(v.SameAs(&s, VarSameDefault));
  EXPECT_TRUE(v.SameAs(&s, VarSameName));
}

}  // namespace
