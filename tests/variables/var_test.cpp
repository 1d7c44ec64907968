// What every variable kind shares: attributes, their comparison and copy,
// the data-copy hook and the translation of remarks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "foundation/installed_slot.h"
#include "tests/variables/fake_value_transfer.h"
#include "variables/plain_vars.h"
#include "variables/value_transfer_services.h"
#include "variables/var_translation.h"

namespace {

TEST(Var, NewVariableDefaults) {
  TDoubleVar v("x");
  EXPECT_EQ(v.NameUtf8(), "x");
  EXPECT_EQ(v.DirLetter, 0);
  EXPECT_EQ(v.RunMark, 2);
  EXPECT_EQ(v.Visibility, 1);
  EXPECT_EQ(v.MultiMark, 2);
  EXPECT_EQ(v.ShowRemMark, 2);
  EXPECT_FALSE(v.HasRem());
  TIntVar nameless;
  EXPECT_EQ(nameless.NameUtf8(), "");
  EXPECT_TRUE(nameless.Name.IsEmpty());
}

TEST(Var, FlagByteAndDirection) {
  TIntVar v("n");
  v.SetFlagByte(1);
  EXPECT_EQ(v.RunMark, 1);
  v.SetFlagByte(2);
  EXPECT_EQ(v.RunMark, 2);
  v.SetFlagByte(0);  // the mark never becomes 0
  EXPECT_EQ(v.RunMark, 2);
  v.SetDirLetter('O');
  EXPECT_TRUE(v.IsOutput());
  EXPECT_FALSE(v.IsInput());
  EXPECT_EQ(v.DescriptionText(), "int");
}

// A pair of variables that differ in one respect, and the mask bits that see it.
struct TAttrCase {
  const char* what;
  std::function<void(TVar&)> change;
  uint32_t seenBy;  // mask bits under which the change makes them differ
};

TEST(Var, SameAttributesByMask) {
  const std::vector<TAttrCase> cases = {
      {"name", [](TVar& v) { v.Name.SetUtf8("Y"); }, VarSameName},
      {"name case", [](TVar& v) { v.Name.SetUtf8("X"); }, VarSameName},
      {"run", [](TVar& v) { v.RunMark = 1; }, VarSameRun},
      {"direction", [](TVar& v) { v.DirLetter = 'o'; }, VarSameDirClass},
      {"menu mark", [](TVar& v) { v.DirLetter = 'I'; }, VarSameMenuAndHide},
      {"visibility", [](TVar& v) { v.Visibility = 2; }, VarSameMenuAndHide},
      {"remark", [](TVar& v) { v.SetRem("r"); }, VarSameRemark},
      {"multi mark", [](TVar& v) { v.MultiMark = 1; }, 0},
      {"show mark", [](TVar& v) { v.ShowRemMark = 1; }, 0},
  };
  const uint32_t masks[] = {VarSameType, VarSameName, VarSameDirClass, VarSameMenuAndHide,
                            VarSameRun, VarSameRemark};
  for (const TAttrCase& c : cases) {
    SCOPED_TRACE(c.what);
    TDoubleVar a("x"), b("x");
    a.DirLetter = b.DirLetter = 'i';
    c.change(b);
    for (uint32_t mask : masks) {
      SCOPED_TRACE(mask);
      EXPECT_EQ(a.SameAttributes(&b, mask), (mask & c.seenBy) == 0);
    }
    EXPECT_EQ(a.SameAttributes(&b, 0), c.seenBy == 0);  // 0 compares everything
  }
  TDoubleVar d("x");
  TFloatVar f("x");
  EXPECT_FALSE(d.SameAttributes(&f, VarSameType));
  EXPECT_TRUE(d.SameAttributes(&f, VarSameName));
  EXPECT_FALSE(d.SameAttributes(nullptr, VarSameName));
  // An absent remark equals an empty one.
  TSharedVarRem* empty = new TSharedVarRem();
  f.Rem = empty;
  EXPECT_TRUE(f.HasRem());
  EXPECT_FALSE(f.HasRemarkText());
  EXPECT_TRUE(d.SameAttributes(&f, VarSameRemark));
}

TEST(Var, SameSignatureAndType) {
  TDoubleVar a("a"), b("b");
  EXPECT_TRUE(a.SameSignature(&b));  // names do not count
  b.MultiMark = 1;
  EXPECT_TRUE(a.SameSignature(&b));
  b.RunMark = 1;
  EXPECT_FALSE(a.SameSignature(&b));
  TLogicalVar l("a");
  TCharVar c("a");
  EXPECT_FALSE(l.SameType(&c));  // a logical is no char, though derived from it
  EXPECT_TRUE(a.SameType(&b));
  EXPECT_FALSE(a.SameType(nullptr));
}

TEST(Var, CopyAttributesTakesAllButTheName) {
  TIntVar src("src");
  src.DirLetter = 'I';
  src.RunMark = 1;
  src.Visibility = 2;
  src.MultiMark = 1;
  src.ShowRemMark = 1;
  src.SetRem("remark");
  TDoubleVar dst("dst");
  dst.CopyAttributes(&src);
  EXPECT_EQ(dst.NameUtf8(), "dst");
  EXPECT_EQ(dst.DirLetter, 'I');
  EXPECT_EQ(dst.RunMark, 1);
  EXPECT_EQ(dst.Visibility, 2);
  EXPECT_EQ(dst.MultiMark, 1);
  EXPECT_EQ(dst.ShowRemMark, 1);
  EXPECT_EQ(dst.GetRem(), "remark");

  TIntVar plain("p");  // no remark: the copy drops its remark and the show mark
  dst.CopyAttributes(&plain);
  EXPECT_FALSE(dst.HasRem());
  EXPECT_EQ(dst.ShowRemMark, 2);
  EXPECT_EQ(dst.DirLetter, 0);
}

TEST(Var, PathTextShowsTheRemarkOnlyWhenMarked) {
  TDoubleVar v("speed");
  std::string out;
  v.PathText(nullptr, 0, out);
  EXPECT_EQ(out, "speed");
  v.SetRem("скорость");
  out = "s.";
  v.PathText(nullptr, 0, out);
  EXPECT_EQ(out, "s.speed");
  v.ShowRemMark = 1;
  out.clear();
  v.PathText(nullptr, 0, out);
  EXPECT_EQ(out, "скорость");
}

TEST(Var, DataCopyGoesThroughTheInstalledService) {
  TDoubleVar d("d");
  TIntVar i("i");
  double dv = 2.0;
  int32_t iv = 7;
  bool greater = true, less = true;

  // Nothing installed: the built-in conversion copies; nothing compares;
  // plain values are ordered as numbers.
  InstallVarValueTransfer(nullptr);
  d.CopyValueFrom(&dv, &iv, &i);
  EXPECT_EQ(dv, 7.0);
  dv = 2.0;
  EXPECT_FALSE(d.CompareValueFrom(&dv, &iv, nullptr, &i));
  d.OrderValues(&dv, &iv, greater, less, &i);
  EXPECT_FALSE(greater);
  EXPECT_TRUE(less);

  TFakeValueTransfer transfer;
  const TInstallScope varValueTransferInstalled(InstallVarValueTransfer, &transfer);
  d.CopyValueFrom(&dv, &iv, &i);
  EXPECT_EQ(dv, 7.0);
  EXPECT_TRUE(d.CompareValueFrom(&dv, &iv, nullptr, &i));
  iv = 3;
  d.OrderValues(&dv, &iv, greater, less, &i);
  EXPECT_TRUE(greater);
  EXPECT_FALSE(less);
  EXPECT_EQ(transfer.copies, 1);
  EXPECT_EQ(transfer.compares, 1);
  EXPECT_EQ(transfer.orders, 1);
}

// A translation table with one row per text; an empty translation is a row
// without translation.
class FakeTranslation : public TVarTranslation {
 public:
  bool collecting = false;
  bool collectsProblems = true;
  std::vector<std::pair<std::string, std::string>> rows;  // text, translation
  std::vector<std::string> registered, pathsSeen, reported;
  int ownerChanges = 0, changedFlags = 0;

  bool Collecting() const override { return collecting; }
  bool ProcessText(int32_t kind, const std::string& text, const std::string& ownerPath,
                   std::string& translation, int32_t& row) override {
    EXPECT_EQ(kind, VarRemarkTextKind);
    pathsSeen.push_back(ownerPath);
    row = -1;
    if (collecting) {
      registered.push_back(text);
      return false;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].first != text) continue;
      if (rows[i].second.empty()) {
        row = static_cast<int32_t>(i);
        return false;
      }
      translation = rows[i].second;
      return true;
    }
    row = -2;
    return false;
  }
  void BeginOwnerChange() override { ++ownerChanges; }
  void SetChanged() override { ++changedFlags; }
  bool CollectsProblems() const override { return collectsProblems; }
  void ReportMissingTranslation(int32_t, const std::string& text, int32_t,
                                const std::string&) override {
    reported.push_back(text);
  }
};

TEST(VarTranslate, CollectsRemarksThatHoldLetters) {
  FakeTranslation t;
  t.collecting = true;
  TDoubleVar gain("k"), number("n"), none("z"), cyr("c");
  gain.SetRem("gain");
  number.SetRem("12.5e3");
  cyr.SetRem("усиление");
  EXPECT_FALSE(gain.Translate(t, "Block.k"));
  EXPECT_FALSE(number.Translate(t, "Block.n"));
  EXPECT_FALSE(none.Translate(t, "Block.z"));
  EXPECT_FALSE(cyr.Translate(t, "Block.c"));
  EXPECT_EQ(t.registered, (std::vector<std::string>{"gain", "усиление"}));
  EXPECT_EQ(t.pathsSeen, (std::vector<std::string>{"Block.k", "Block.c"}));
  EXPECT_EQ(gain.GetRem(), "gain");
  EXPECT_EQ(t.ownerChanges + t.changedFlags, 0);
}

TEST(VarTranslate, AppliesADifferingTranslationWithUndoFirst) {
  FakeTranslation t;
  t.rows = {{"gain", "усиление"}, {"same", "same"}, {"untranslated", ""}};
  TDoubleVar gain("k"), same("s"), missing("m"), unknown("u");
  gain.SetRem("gain");
  same.SetRem("same");
  missing.SetRem("untranslated");
  unknown.SetRem("not in the table");

  EXPECT_TRUE(gain.Translate(t, "B.k"));
  EXPECT_EQ(gain.GetRem(), "усиление");
  EXPECT_EQ(t.ownerChanges, 1);
  EXPECT_EQ(t.changedFlags, 1);

  EXPECT_FALSE(same.Translate(t, "B.s"));
  EXPECT_FALSE(missing.Translate(t, "B.m"));
  EXPECT_FALSE(unknown.Translate(t, "B.u"));
  EXPECT_EQ(t.ownerChanges, 1);
  EXPECT_EQ(t.changedFlags, 1);
  // Only a row without translation is a problem; a text the table lacks is not.
  EXPECT_EQ(t.reported, (std::vector<std::string>{"untranslated"}));

  FakeTranslation quiet;
  quiet.rows = t.rows;
  quiet.collectsProblems = false;
  EXPECT_FALSE(missing.Translate(quiet, "B.m"));
  EXPECT_TRUE(quiet.reported.empty());
}

}  // namespace
