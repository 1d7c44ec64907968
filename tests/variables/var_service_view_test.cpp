// What model libraries see of a variable: the flags byte, the description
// record, the parameter answers and value buffers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "struct_test_support.h"
#include "variables/plain_vars.h"
#include "variables/var_service_view.h"

namespace {

class VarServiceView : public StructKinds {};

TEST_F(VarServiceView, FlagsByte) {
  TDoubleVar v("x");
  EXPECT_EQ(v.FlagsByte(), 0x10);  // internal and shown
  const struct {
    uint8_t letter, run, visibility, multi, showRem;
    uint8_t flags;
  } cases[] = {
      {'I', 2, 1, 2, 2, 0x19}, {'O', 1, 2, 2, 2, 0x0E}, {'i', 2, 2, 1, 1, 0xC1},
      {'o', 2, 2, 1, 2, 0x02},  // multi is reported for inputs only
      {'X', 1, 1, 2, 2, 0x14},
  };
  for (const auto& c : cases) {
    v.DirLetter = c.letter;
    v.RunMark = c.run;
    v.Visibility = c.visibility;
    v.MultiMark = c.multi;
    v.ShowRemMark = c.showRem;
    EXPECT_EQ(v.FlagsByte(), c.flags) << c.letter;
  }
}

TEST_F(VarServiceView, SettingFlagsByMask) {
  const struct {
    uint8_t letterBefore, flags, mask, letterAfter;
  } letters[] = {
      {'O', 0x01, 0x03, 'I'}, {'o', 0x01, 0x03, 'i'}, {'I', 0x02, 0x03, 'O'},
      {'i', 0x00, 0x03, 0},   {'i', 0x08, 0x08, 'I'}, {'O', 0x00, 0x08, 'o'},
      {0, 0x08, 0x08, 0},     {0, 0x09, 0x0B, 'I'},  {'i', 0x02, 0x00, 'i'},
  };
  for (const auto& c : letters) {
    TIntVar v("n");
    v.DirLetter = c.letterBefore;
    v.SetFlagsByMask(c.flags, c.mask);
    EXPECT_EQ(v.DirLetter, c.letterAfter) << int(c.letterBefore) << " " << int(c.flags);
  }

  TIntVar out("n");
  out.DirLetter = 'o';
  out.SetFlagsByMask(0x40, 0x40);
  EXPECT_EQ(out.MultiMark, 2);
  out.SetFlagsByMask(0xD5, 0xFF);  // input, run, shown, multi, show-remark
  EXPECT_EQ(out.DirLetter, 'i');
  EXPECT_EQ(out.RunMark, 1);
  EXPECT_EQ(out.Visibility, 1);
  EXPECT_EQ(out.MultiMark, 1);
  EXPECT_EQ(out.ShowRemMark, 1);
  out.SetFlagsByMask(0x00, 0x94);
  EXPECT_EQ(out.RunMark, 2);
  EXPECT_EQ(out.Visibility, 2);
  EXPECT_EQ(out.ShowRemMark, 2);
  EXPECT_EQ(out.MultiMark, 1);

  // The run mark goes through the kind (a structure passes it to its
  // fields); the direction letter stays on the variable itself.
  auto s = MakeStruct({{"D", "a"}});
  s->SetFlagsByMask(0x05, 0x07);
  EXPECT_EQ(s->DirLetter, 'i');
  EXPECT_EQ(s->GetField(0)->RunMark, 1);
  EXPECT_EQ(s->GetField(0)->DirLetter, 0);

  std::unique_ptr<TVar> m(NewField("MD", "m"));
  m->SetFlagsByMask(0x20, 0x20);
  EXPECT_EQ(m->IndexCount(), 1);
  m->SetFlagsByMask(0x00, 0x20);
  EXPECT_EQ(m->IndexCount(), 2);
}

TEST_F(VarServiceView, DescriptionRecord) {
  TDoubleVar v("speed");
  v.DirLetter = 'O';
  v.SetRem("м/с");

  ZPX_VARDESCRIPTION small;
  std::memset(&small, 0xAB, sizeof small);
  small.servSize = 83;  // does not hold the 32-bit Rank at 80
  v.FillDescription(&small);
  EXPECT_EQ(small.Type, int32_t(0xABABABAB));
  v.FillDescription(nullptr);

  ZPX_VARDESCRIPTION r;
  std::memset(&r, 0xAB, sizeof r);
  r.servSize = 84;  // up to Rank: no remark
  v.FillDescription(&r);
  EXPECT_EQ(r.Type, 'D');
  EXPECT_EQ(r.Flags, 0x1A);
  EXPECT_STREQ(r.NameA, "speed");
  EXPECT_EQ(std::u16string(r.NameW), u"speed");
  EXPECT_EQ(r.StructTypeA, nullptr);
  EXPECT_EQ(r.StructFields, 0);
  EXPECT_EQ(r.DataSize, 8);
  EXPECT_EQ(r.Var, &v);
  EXPECT_EQ(r.Rank, 0);
  EXPECT_EQ(r.RemarkASlot, 0xABABABABABABABABull);
  // 32-bit values leave the upper half of their slot as it was.
  EXPECT_EQ(r.TypeSlot >> 32, 0xABABABABull);

  r.servSize = sizeof r;
  v.FillDescription(&r);
  EXPECT_STREQ(r.RemarkA, "м/с");
  EXPECT_EQ(std::u16string(r.RemarkW), u"м/с");

  TIntVar plain("n");
  plain.FillDescription(&r);
  EXPECT_STREQ(r.RemarkA, "");

  auto s = MakeStruct({{"D", "x"}, {"MI", "v"}}, "Point");
  static_cast<TArrayVar*>(s->GetField(1))->OneIndex = 1;
  s->FillDescription(&r);
  EXPECT_EQ(r.Type, '{');
  EXPECT_STREQ(r.StructTypeA, "Point");
  EXPECT_EQ(std::u16string(r.StructTypeW), u"Point");
  EXPECT_EQ(r.StructFields, 2);
  EXPECT_EQ(r.DataSize, 8);
  EXPECT_EQ(r.Rank, 2);
  s->GetField(1)->FillDescription(&r);
  EXPECT_EQ(r.Type, 'M');
  EXPECT_EQ(r.Flags, 0x30);
  EXPECT_EQ(r.DataSize, 16);
  EXPECT_EQ(r.Rank, 1);
}

TEST_F(VarServiceView, ParametersReachTheInnermostElement) {
  std::unique_ptr<TVar> m(NewField("MMD", "grid"));
  auto* inner = static_cast<TArrayVar*>(static_cast<TArrayVar*>(m.get())->Element);
  inner->SetElement(MakeStruct({{"D", "x"}}, "T").release());
  static_cast<TArrayVar*>(m.get())->OneIndex = 1;
  m->SetRem("сетка");

  const char* nameA = nullptr;
  const char16_t* nameW = nullptr;
  const char* remA = nullptr;
  const char* typeA = nullptr;
  const char16_t* typeW = nullptr;
  uint8_t flags = 0;
  char letter = 0;
  int32_t depth = -1;
  m->GetParams(&nameA, &nameW, &remA, nullptr, &typeA, &typeW, &flags, &letter, &depth);
  EXPECT_STREQ(nameA, "grid");
  EXPECT_EQ(std::u16string(nameW), u"grid");
  EXPECT_STREQ(remA, "сетка");
  EXPECT_STREQ(typeA, "T");
  EXPECT_EQ(std::u16string(typeW), u"T");
  EXPECT_EQ(flags, 0x30);
  EXPECT_EQ(letter, '{');
  EXPECT_EQ(depth, 2);

  TIntVar n("n");
  n.GetParams(nullptr, nullptr, nullptr, nullptr, &typeA, nullptr, &flags, &letter, &depth);
  EXPECT_STREQ(typeA, "");
  EXPECT_EQ(letter, 'I');
  EXPECT_EQ(depth, 0);
}

std::string BufferBytes(TVar& var, void* cell, bool withType) {
  int32_t size = -1;
  void* buffer = VarValueToBuffer(&var, cell, withType, size);
  if (!buffer) {
    EXPECT_EQ(size, 0);
    return std::string();
  }
  std::string bytes(static_cast<const char*>(buffer), static_cast<size_t>(size));
  std::free(buffer);
  return bytes;
}

TEST_F(VarServiceView, BuffersByteForByte) {
  TDoubleVar d("d");
  unsigned char cell[8];
  const double value = 2.0;
  std::memcpy(cell, &value, 8);
  const std::string valueBytes(reinterpret_cast<const char*>(&value), 8);
  EXPECT_EQ(BufferBytes(d, cell, false), "\xAA" + valueBytes);
  EXPECT_EQ(BufferBytes(d, cell, true),
            std::string("\x55\x01\0\0\0\x01\0\0\0D", 10) + valueBytes);
  EXPECT_EQ(BufferBytes(d, nullptr, true), "");

  auto s = MakeStruct({{"I", "n"}, {"A", "t"}});
  TStructValue sv(*s);
  s->ParseValueFull(sv.cell, "{7, \"ab\"}", true);
  EXPECT_EQ(BufferBytes(*s, sv.cell, true),
            std::string("\x55\x04\0\0\0\x04\0\0\0{IA}", 13) +
                std::string("\x0c\0\0\0\x02\0\0\0\x07\0\0\0\x02\0\0\0\x02\0\0\0ab", 22));
}

TEST_F(VarServiceView, BuffersReadBack) {
  auto s = MakeStruct({{"D", "x"}, {"MI", "m"}, {"A", "t"}});
  TStructValue from(*s);
  s->ParseValueFull(from.cell, "{1.5, {{1, 2}, {3, 4}}, \"text\"}", true);
  for (bool withType : {false, true}) {
    int32_t size = 0;
    void* buffer = VarValueToBuffer(s.get(), from.cell, withType, size);
    ASSERT_NE(buffer, nullptr);
    TStructValue to(*s);
    EXPECT_TRUE(VarValueFromBuffer(s.get(), to.cell, buffer, size));
    EXPECT_EQ(s->FormatValue(to.cell, true), "{1.5, {{1, 2}, {3, 4}}, \"text\"}");
    // Nothing is read past the given length.
    EXPECT_FALSE(VarValueFromBuffer(s.get(), to.cell, buffer, size - 1));
    std::free(buffer);
  }
}

TEST_F(VarServiceView, BuffersOfAnotherTypeAreRefused) {
  std::unique_ptr<TVar> mi(NewField("MI", "a"));
  std::unique_ptr<TVar> md(NewField("MD", "b"));
  TStructValue ci(*mi);
  TStructValue cd(*md);
  mi->ParseValueFull(ci.cell, "{{1, 2}}", true);
  md->ParseValueFull(cd.cell, "{{0.5}}", true);
  for (bool withType : {true, false}) {
    int32_t size = 0;
    void* buffer = VarValueToBuffer(mi.get(), ci.cell, withType, size);
    ASSERT_NE(buffer, nullptr);
    EXPECT_FALSE(VarValueFromBuffer(md.get(), cd.cell, buffer, size)) << withType;
    EXPECT_EQ(md->FormatValue(cd.cell, true), "{{0.5}}");
    std::free(buffer);
  }

  TDoubleVar d("d");
  unsigned char cell[8] = {};
  const unsigned char badMarker[] = {0x56, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(VarValueFromBuffer(&d, cell, badMarker, sizeof badMarker));
  const unsigned char unequalLengths[] = {0x55, 1, 0, 0, 0, 2, 0, 0, 0, 'D', 'x'};
  EXPECT_FALSE(VarValueFromBuffer(&d, cell, unequalLengths, sizeof unequalLengths));
  EXPECT_FALSE(VarValueFromBuffer(&d, cell, badMarker, 0));
  EXPECT_FALSE(VarValueFromBuffer(&d, nullptr, badMarker, sizeof badMarker));
  EXPECT_FALSE(VarValueFromBuffer(&d, cell, nullptr, 9));
}

}  // namespace
