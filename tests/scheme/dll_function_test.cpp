#include <gtest/gtest.h>

#include "foundation/binary_values.h"
#include "foundation/file_listing.h"
#include "foundation/local_mem_io.h"
#include "scheme/dll_function.h"

namespace {

TDualString RefText(const char* text) {
  TDualString s;
  if (text && *text) s.SetUtf8(text);
  return s;
}

// A reference from four texts (empty or null: unset); the 64-bit file is
// given in UTF-16 so that comparisons cross the two forms.
TDllFunction Ref(const char* file32, const char* func32, const char* file64 = nullptr,
                 const char* func64 = nullptr) {
  TDllFunction r;
  r.Pair32.File = RefText(file32);
  r.Pair32.Func = RefText(func32);
  if (file64 && *file64) r.Pair64.File.SetUnicode(QString::fromUtf8(file64));
  r.Pair64.Func = RefText(func64);
  return r;
}

TEST(DllFunctionTest, PairStates) {
  EXPECT_FALSE(Ref("", "").Pair32.IsSet());
  EXPECT_TRUE(Ref("m.dll", "").Pair32.IsSet());
  EXPECT_TRUE(Ref("", "f").Pair32.IsSet());
  EXPECT_FALSE(Ref("m.dll", "").Pair32.IsComplete());
  EXPECT_TRUE(Ref("m.dll", "f").Pair32.IsComplete());
  EXPECT_TRUE(Ref("M.DLL", "f").Pair32.SameAs(Ref("m.dll", "f").Pair32));
  EXPECT_FALSE(Ref("m.dll", "F").Pair32.SameAs(Ref("m.dll", "f").Pair32));
}

TEST(DllFunctionTest, ComparisonsTable) {
  struct Case {
    TDllFunction a, b;
    bool equals, sameAs;
  };
  const Case cases[] = {
      // Files compare ignoring case, functions exactly.
      {Ref("A.dll", "f", "B.dll", "g"), Ref("a.DLL", "f", "b.dll", "g"), true, true},
      {Ref("A.dll", "f"), Ref("A.dll", "F"), false, false},
      // One complete slot in common is enough for SameAs, not for Equals.
      {Ref("A.dll", "f", "B.dll", "g"), Ref("A.dll", "f"), false, true},
      {Ref("", "", "B.dll", "g"), Ref("X.dll", "f", "b.dll", "g"), false, true},
      // Incomplete slots never make two references the same.
      {Ref("A.dll", ""), Ref("A.dll", ""), true, false},
      {Ref("", ""), Ref("", ""), true, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(cases[i].a.Equals(cases[i].b), cases[i].equals) << i;
    EXPECT_EQ(cases[i].a.SameAs(cases[i].b), cases[i].sameAs) << i;
  }
}

TEST(DllFunctionTest, TextsAndTests) {
  EXPECT_EQ(Ref("", "").Describe(), "?");
  EXPECT_EQ(Ref("m.so", "").Describe(), "?");
  EXPECT_EQ(Ref("m.so", "f").Describe(), "m.so @ f");
  EXPECT_EQ(Ref("", "", "w.so", "g").Describe(), "w.so @ g");
  EXPECT_EQ(Ref("m.so", "f", "w.so", "g").Describe(), "m.so @ f");

  EXPECT_EQ(Ref("m.so", "", "w.so", "g").FirstFunctionName(), "g");
  EXPECT_EQ(Ref("", "f", "", "g").FirstFunctionName(), "f");
  EXPECT_EQ(Ref("", "").FirstFunctionName(), "");

  EXPECT_TRUE(Ref("m.so", "f").HasEmptySlot());
  EXPECT_TRUE(Ref("", "f", "w.so", "").HasEmptySlot() == false);

  const TDllFunction r = Ref("$DLL$\\Lib.dll", "f", "W.dll", "g");
  EXPECT_TRUE(r.Uses(QStringLiteral("$dll$\\lib.DLL"), "f"));
  EXPECT_TRUE(r.Uses(QStringLiteral("w.dll"), "g"));
  EXPECT_FALSE(r.Uses(QStringLiteral("W.dll"), "f"));  // file and function of one slot
  EXPECT_FALSE(r.Uses(QString(), "f"));
  EXPECT_FALSE(r.Uses(QStringLiteral("W.dll"), ""));

  const struct {
    const char* mask;
    bool matches;
  } masks[] = {
      {"*.DLL", true}, {"w*", true}, {"*.so", false}, {"?.dll", true}, {"x*", false},
  };
  for (const auto& m : masks) {
    const TFileMask mask(QString::fromLatin1(m.mask));
    EXPECT_EQ(r.FileMatches(&mask), m.matches) << m.mask;
  }
  EXPECT_FALSE(r.FileMatches(nullptr));
}

TEST(DllFunctionTest, CallSlotPrefersTheNativeSlot) {
  EXPECT_EQ(Ref("a.dll", "f").NativeFile(), QStringLiteral("a.dll"));
  EXPECT_EQ(Ref("a.dll", "f", "b.so", "g").NativeFile(), QStringLiteral("b.so"));
  // A native slot with only a function still wins: it names something.
  EXPECT_EQ(Ref("a.dll", "f", "", "g").NativeFile(), QString());
}

TEST(DllFunctionTest, BinaryFormRoundTripAndTruncation) {
  const TDllFunction source = Ref("$DLL$\\Модель.dll", "f", "", "g64");
  TLocalMemIO io;
  io.Create(0, 0);
  ASSERT_TRUE(source.SaveBin(&io));
  io.Seek(0);
  TDllFunction back = Ref("x", "y", "z", "w");
  ASSERT_TRUE(back.LoadBin(&io));
  EXPECT_TRUE(back.Equals(source));
  EXPECT_TRUE(back.Pair64.File.IsEmpty());  // an empty string leaves the part unset
  EXPECT_EQ(back.Pair32.File.GetUnicode(), QStringLiteral("$DLL$\\Модель.dll"));

  // A stream that ends inside the third string fails.
  TLocalMemIO cut;
  cut.Create(0, 0);
  ASSERT_TRUE(IOWriteUtf8(&cut, "a.dll"));
  ASSERT_TRUE(IOWriteUtf8(&cut, "f"));
  ASSERT_TRUE(IOWriteInt(&cut, 10));
  ASSERT_TRUE(cut.Write("ab", 2));
  cut.Seek(0);
  TDllFunction partial;
  EXPECT_FALSE(partial.LoadBin(&cut));
}

TEST(DllFunctionTest, OptionalReferenceHoldsOnlyWhatNamesSomething) {
  TOptionalDllFunction held;
  EXPECT_FALSE(held.Get().Pair32.IsSet());
  EXPECT_FALSE(held.Get().Pair64.IsSet());

  held = Ref("comp.dll", "", "", "");
  EXPECT_EQ(DualStringText(held.Get().Pair32.File), QStringLiteral("comp.dll"));
  held = Ref("a.dll", "f", "b.so", "g");
  EXPECT_TRUE(held.Get().Equals(Ref("a.dll", "f", "b.so", "g")));
  EXPECT_EQ(DualStringText(held.CallSlot().Func), QStringLiteral("g"));
  // Assigned its own reference back, it keeps it.
  held = held.Get();
  EXPECT_TRUE(held.Get().Equals(Ref("a.dll", "f", "b.so", "g")));

  // An empty reference clears it; reading it then gives an empty one.
  held = TDllFunction();
  EXPECT_FALSE(held.Get().Pair32.IsSet());
  EXPECT_FALSE(held.Get().Pair64.IsSet());
}

}  // namespace
