#include "foundation/dual_string.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

std::u16string Units(const char16_t* p) { return p ? std::u16string(p) : u"<null>"; }

}  // namespace

TEST(DualString, EmptySettersLeaveStateZero) {
  TDualString s;
  EXPECT_EQ(s.State(), TDualString::StateEmpty);
  s.SetUtf8("");
  EXPECT_EQ(s.State(), 0);
  s.SetWideChars(nullptr);
  EXPECT_EQ(s.State(), 0);
  s.SetUtf8Chars(nullptr);
  EXPECT_EQ(s.State(), 0);
  s.SetUnicode(QString());
  EXPECT_EQ(s.State(), 0);
  EXPECT_STREQ(s.Utf8Chars(), "");
  EXPECT_EQ(Units(s.WideChars()), u"");
  const char* u = "x";
  const char16_t* w = u"x";
  s.GetBothChars(&u, &w);
  EXPECT_EQ(u, nullptr);
  EXPECT_EQ(w, nullptr);
}

TEST(DualString, LazyConversionAndSetterStates) {
  TDualString s;
  s.SetUtf8("Интегратор");
  EXPECT_EQ(s.State(), TDualString::StateUtf8);
  EXPECT_TRUE(s.RawUnicode().isEmpty());
  EXPECT_EQ(Units(s.WideChars()), u"Интегратор");
  EXPECT_EQ(s.State(), TDualString::StateBoth);
  const char16_t* first = s.WideChars();
  EXPECT_EQ(s.WideChars(), first);  // converted once, then kept

  s.SetUnicode(QStringLiteral("Сумматор"));
  EXPECT_EQ(s.State(), TDualString::StateUnicode);
  EXPECT_TRUE(s.RawUtf8().empty());
  EXPECT_EQ(s.GetUtf8(), "Сумматор");
  EXPECT_EQ(s.State(), TDualString::StateBoth);

  s.SetWideChars(u"w");
  EXPECT_EQ(s.State(), TDualString::StateUnicode);
  s.SetUtf8Chars("u");
  EXPECT_EQ(s.State(), TDualString::StateUtf8);
  const char* u = nullptr;
  const char16_t* w = nullptr;
  s.GetBothChars(&u, &w);
  EXPECT_STREQ(u, "u");
  EXPECT_EQ(Units(w), u"u");
  EXPECT_EQ(s.State(), TDualString::StateBoth);
  EXPECT_EQ(DualStrToUtf8(s), "u");
  EXPECT_EQ(DualStrToUStr(s), QStringLiteral("u"));
}

TEST(DualString, InvalidMasterBecomesUnderscore) {
  TDualString s;
  s.SetUtf8("a\xFF" "b");
  EXPECT_EQ(s.GetUnicode(), QStringLiteral("a_b"));
  EXPECT_EQ(s.GetUtf8(), "a\xFF" "b");  // the master form is kept as set
  TDualString w;
  w.SetWideChars(std::u16string{u'x', char16_t(0xD800)}.c_str());
  EXPECT_EQ(w.GetUtf8(), "x_");
}

// A UTF-16 text is taken unit for unit, whatever its first unit is (a text
// beginning with U+FEFF or U+FFFE is no byte-order mark here).
TEST(DualString, SetWideCharsKeepsEveryUnit) {
  struct Case {
    char16_t first;
    const char* utf8;
  } cases[] = {{0xFEFF, "\xEF\xBB\xBF" "a\xD0\x96"}, {0xFFFE, "\xEF\xBF\xBE" "a\xD0\x96"}};
  for (const auto& c : cases) {
    const std::u16string units{c.first, u'a', u'Ж'};
    TDualString s;
    s.SetWideChars(units.c_str());
    EXPECT_EQ(Units(s.WideChars()), units) << int(c.first);
    EXPECT_EQ(s.GetUtf8(), c.utf8) << int(c.first);
  }
}

TEST(DualString, Comparisons) {
  TDualString a, b;
  a.SetUtf8("Блок");
  b.SetUnicode(QStringLiteral("Блок"));
  EXPECT_TRUE(a.Equals(b));
  EXPECT_EQ(a.State(), 3);  // the UTF-16 forms were compared
  EXPECT_EQ(b.State(), 2);

  EXPECT_TRUE(a.EqualsUtf8("Блок"));
  EXPECT_FALSE(a.EqualsUtf8("блок"));
  EXPECT_FALSE(a.EqualsUtf8("Бло"));
  EXPECT_TRUE(a.EqualsUnicode(QStringLiteral("Блок")));
  EXPECT_FALSE(a.EqualsUnicode(QStringLiteral("Блокк")));

  TDualString p, q;
  p.SetUtf8("/tmp/Схема.ZPX");
  q.SetUnicode(QStringLiteral("/TMP/схема.zpx"));
  EXPECT_TRUE(p.SameFileName(q));
  EXPECT_FALSE(p.Equals(q));

  TDualString e1, e2;
  EXPECT_TRUE(e1.Equals(e2));
}

TEST(DualString, CaseCopiesChangeOnlyAsciiLetters) {
  TDualString s;
  s.SetUtf8("abc_Жz");
  const TDualString up = DualStrUpperCase(s);
  EXPECT_EQ(up.State(), TDualString::StateUnicode);
  EXPECT_EQ(up.RawUnicode(), QStringLiteral("ABC_ЖZ"));
  TDualString mixed;
  mixed.SetUtf8("AbЖж[@`{");
  EXPECT_EQ(DualStrLowerCase(mixed).RawUnicode(), QStringLiteral("abЖж[@`{"));
  EXPECT_EQ(DualStrUpperCase(mixed).RawUnicode(), QStringLiteral("ABЖж[@`{"));
  TDualString empty;
  EXPECT_EQ(DualStrUpperCase(empty).State(), TDualString::StateEmpty);
  EXPECT_EQ(s.State(), TDualString::StateBoth);  // the source's UTF-16 form was filled
}

TEST(DualString, CopyCarriesState) {
  TDualString s;
  s.SetUtf8("x");
  TDualString c = s;
  EXPECT_EQ(c.State(), TDualString::StateUtf8);
  EXPECT_EQ(c.GetUnicode(), QStringLiteral("x"));
}

// The UTF-16 form lives apart from the holder: copies and assignments must
// take their own, and an assignment from a text without one drops it.
TEST(DualString, CopiesAndAssignmentsOwnTheirForms) {
  TDualString both;
  both.SetUtf8("Блок");
  both.EnsureUnicode();
  TDualString copy(both);
  TDualString assigned;
  assigned.SetUnicode(QStringLiteral("old"));
  assigned = both;
  both.SetUnicode(QStringLiteral("other"));
  for (TDualString* s : {&copy, &assigned}) {
    EXPECT_EQ(s->State(), TDualString::StateBoth);
    EXPECT_EQ(s->RawUnicode(), QStringLiteral("Блок"));
    EXPECT_EQ(s->RawUtf8(), "Блок");
  }

  TDualString utf8Only;
  utf8Only.SetUtf8("x");
  assigned = utf8Only;
  EXPECT_EQ(assigned.State(), TDualString::StateUtf8);
  EXPECT_TRUE(assigned.RawUnicode().isEmpty());
  const TDualString& same = assigned;
  assigned = same;
  EXPECT_EQ(assigned.GetUnicode(), QStringLiteral("x"));

  TDualString moved(std::move(copy));
  EXPECT_EQ(moved.RawUnicode(), QStringLiteral("Блок"));
  both = std::move(moved);
  EXPECT_EQ(both.GetUtf8(), "Блок");
  EXPECT_EQ(both.State(), TDualString::StateBoth);
}

// Equal master texts share one copy, which goes with its last holder; a
// text set as UTF-8 and the same text set as UTF-16 are two copies, since
// each keeps its master form exactly.
TEST(DualString, EqualTextsShareOneCopy) {
  const int64_t before = DualStringTextCount();
  {
    TDualString a, b, c;
    a.SetUtf8("dual-shared-name");
    b.SetUtf8(std::string("dual-shared-") + "name");
    c.SetUnicode(QStringLiteral("dual-shared-name"));
    EXPECT_EQ(DualStringTextCount(), before + 2);
    EXPECT_EQ(a.Utf8Chars(), b.Utf8Chars());  // one copy of the characters
    EXPECT_EQ(a.WideChars(), b.WideChars());  // converted once for both
    EXPECT_EQ(b.State(), TDualString::StateBoth);
    TDualString d = b;
    b.SetUtf8("dual-shared-other");
    EXPECT_EQ(DualStringTextCount(), before + 3);
    EXPECT_EQ(d.RawUtf8(), "dual-shared-name");
    EXPECT_TRUE(a.Equals(c));
  }
  EXPECT_EQ(DualStringTextCount(), before);
}

// A holder set to its own text (or a text it holds a view of) keeps it.
TEST(DualString, SetFromItsOwnFormKeepsTheText) {
  TDualString s;
  s.SetUtf8("dual-self");
  s.SetUtf8(s.RawUtf8());
  EXPECT_EQ(s.RawUtf8(), "dual-self");
  s.SetUnicode(s.GetUnicode());
  EXPECT_EQ(s.RawUnicode(), QStringLiteral("dual-self"));
  s = s;
  EXPECT_EQ(s.GetUtf8(), "dual-self");
}

// Many texts come and go: the table keeps finding the ones that stay after
// others were removed from between them.
TEST(DualString, TableKeepsTextsAcrossGrowthAndRemoval) {
  const int64_t before = DualStringTextCount();
  std::vector<TDualString> held(3000);
  for (size_t i = 0; i < held.size(); ++i) held[i].SetUtf8("dual-table-" + std::to_string(i));
  for (size_t i = 0; i < held.size(); i += 2) held[i] = TDualString();
  EXPECT_EQ(DualStringTextCount(), before + int64_t(held.size() / 2));
  for (size_t i = 1; i < held.size(); i += 2) {
    TDualString again;
    again.SetUtf8("dual-table-" + std::to_string(i));
    ASSERT_EQ(again.Utf8Chars(), held[i].Utf8Chars()) << i;  // found, not made anew
  }
  EXPECT_EQ(DualStringTextCount(), before + int64_t(held.size() / 2));
  held.clear();
  EXPECT_EQ(DualStringTextCount(), before);
}

// Holders on several threads set, copy, convert and drop the same texts.
TEST(DualString, ThreadsShareCopiesSafely) {
  const int64_t before = DualStringTextCount();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 2000; ++i) {
        TDualString s;
        s.SetUtf8("dual-thread-" + std::to_string(i % 50));
        TDualString copy = s;
        EXPECT_EQ(copy.GetUnicode(), QString::fromStdString(s.RawUtf8()));
        if ((i + t) % 3 == 0) copy.SetUnicode(QStringLiteral("dual-thread-w"));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(DualStringTextCount(), before);
}

TEST(DualStringList, FindDeleteAndEnsureCount) {
  TDualStringList l;
  EXPECT_EQ(l.FindDualStringUtf8("a"), -1);
  l.AddDualString()->SetUnicode(QStringLiteral("a"));
  l.AddDualString()->SetUtf8("b");
  l.AddDualString()->SetUtf8("a");
  EXPECT_EQ(l.FindDualStringUtf8("a"), 0);  // the lower index of two equal items
  EXPECT_EQ(l.FindDualStringUtf8("b"), 1);
  EXPECT_EQ(l.FindDualStringUtf8("A"), -1);
  EXPECT_EQ(l.At(0)->State(), TDualString::StateBoth);  // filled on demand

  l.DeleteDualStringAt(-1);
  l.DeleteDualStringAt(3);
  EXPECT_EQ(l.Count(), 3);
  l.DeleteDualStringAt(0);
  EXPECT_EQ(l.Count(), 2);
  EXPECT_EQ(l.FindDualStringUtf8("a"), 1);

  l.EnsureDualStringCount(1);
  EXPECT_EQ(l.Count(), 2);
  l.EnsureDualStringCount(5);
  EXPECT_EQ(l.Count(), 5);
  EXPECT_TRUE(l.At(4)->IsEmpty());
  l.ClearDualStringList();
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.List.Capacity, 0);
}

TEST(DualStringList, CopyKeepsFormsWithoutConverting) {
  TDualStringList src;
  src.AddDualString()->SetUtf8("Имя");
  src.AddDualString()->SetUnicode(QStringLiteral("Параметр"));
  src.AddDualString();
  src.List.Add(nullptr);  // a null entry copies as an empty item

  TDualStringList dst;
  dst.AddDualString()->SetUtf8("old");
  dst.CopyDualStringList(src);
  ASSERT_EQ(dst.Count(), 4);
  EXPECT_EQ(dst.At(0)->State(), TDualString::StateUtf8);
  EXPECT_EQ(dst.At(0)->RawUtf8(), "Имя");
  EXPECT_EQ(dst.At(1)->State(), TDualString::StateUnicode);
  EXPECT_EQ(dst.At(2)->State(), TDualString::StateEmpty);
  EXPECT_TRUE(dst.At(3)->IsEmpty());
  EXPECT_NE(dst.At(0), src.At(0));  // own items
  EXPECT_EQ(src.At(0)->State(), TDualString::StateUtf8);

  dst.CopyDualStringList(dst);  // copying onto itself keeps the items
  EXPECT_EQ(dst.Count(), 4);
  EXPECT_EQ(dst.At(1)->GetUtf8(), "Параметр");
}
