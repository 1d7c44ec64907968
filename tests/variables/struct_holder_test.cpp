// Structure types: the holder's operations, its "types" section and binary
// form, and the default type set file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/binary_values.h"
#include "foundation/installed_slot.h"
#include "struct_test_support.h"
#include "tests/variables/fake_struct_users.h"
#include "variables/struct_holder.h"
#include "variables/struct_type_users.h"
#include "variables/var_translation.h"

namespace {

// Checks a holder of named structure types whose entries can contain one another by type name.
// Tests usually fill a local holder with FillShapes, change it, and compare names and order
// through TypeNames. Further tests translate remarks with an undo log, build structure variables
// from held types through the factory, and ask the scheme's blocks and buses about types through
// an installed hook. That last test works on the global SchemeStructTypes and has to undo its own
// changes.
class StructHolder : public StructKinds {};

// Joins the names in holder order, so a single comparison checks both which types are held and
// where they stand.
std::string TypeNames(const TStructHolder& h) {
  std::string all;
  for (int32_t i = 0; i < h.Count(); ++i) all += (i ? "," : "") + h.TypeNameAt(i);
  return all;
}

// Point {x, y}; Segment {a Point, b Point}; Plain {n}.
void FillShapes(TStructHolder& h) {
  // The holder keeps its own copy, so the temporary may go at the end of the statement. Point has
  // to be added first because Segment's fields are cloned from it.
  h.AddCopy(MakeStruct({{"D", "x"}, {"D", "y"}}, "Point").get());
  auto segment = MakeStruct({}, "Segment");
  for (const char* name : {"a", "b"}) {
    TStructVar* p = h.CloneOfType("Point");
    // Only the field's name changes; its type name stays "Point", which is how ReplaceType later
    // finds it.
    p->Name.SetUtf8(name);
    segment->AppendField(p);
  }
  h.AddCopy(segment.get());
  h.AddCopy(MakeStruct({{"I", "n"}}, "Plain").get());
}

TEST_F(StructHolder, CopiesAreTemplates) {
  auto s = MakeStruct({{"D", "x"}}, "P");
  // These marks belong to one use of the type. The stored copy must lose them, in the structure
  // and its fields alike.
  s->SetDirLetter('I');
  s->SetFlagByte(1);
  TStructHolder h;
  h.AddCopy(s.get());
  TStructVar* t = h.FindByName("P");
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t, s.get());
  EXPECT_EQ(t->DirLetter, 0);
  EXPECT_EQ(t->RunMark, 2);
  EXPECT_EQ(t->GetField(0)->DirLetter, 0);
  EXPECT_EQ(t->GetField(0)->RunMark, 2);
  EXPECT_EQ(h.CloneOfType(""), nullptr);
  EXPECT_EQ(h.CloneOfType("Q"), nullptr);
  std::unique_ptr<TStructVar> c(h.CloneOfType("P"));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->TypeText(), "{D}");
}

TEST_F(StructHolder, UniqueTypeNames) {
  TStructHolder h;
  for (const char* n : {"Point", "Point2", "Pointer"}) h.AddCopy(MakeStruct({}, n).get());
  // The result is one above the highest number in use. "Pointer" doesn't count as a numbered
  // "Point", and a name not yet taken is returned unchanged.
  EXPECT_EQ(h.UniqueTypeName("Point"), "Point3");
  EXPECT_EQ(h.UniqueTypeName("Pointer"), "Pointer1");
  EXPECT_EQ(h.UniqueTypeName("Line"), "Line");
  h.AddCopy(MakeStruct({}, "Point4").get());
  // Point3 is still free, but 4 is now the highest number, so gaps are not filled.
  EXPECT_EQ(h.UniqueTypeName("Point"), "Point5");
}

TEST_F(StructHolder, ReplacingATypeReachesItsUses) {
  TStructHolder h;
  FillShapes(h);
  auto point3 = MakeStruct({{"D", "x"}, {"D", "y"}, {"D", "z"}}, "Point");
  h.ReplaceType("Point", point3.get());
  EXPECT_EQ(h.FindByName("Point")->TypeText(), "{DDD}");
  // This pointer is used again after the rename below, so replacing Point must update Segment in
  // place.
  TStructVar* segment = h.FindByName("Segment");
  EXPECT_EQ(segment->TypeText(), "{{DDD}{DDD}}");
  // The field takes the new layout but keeps its own name.
  EXPECT_EQ(segment->GetField(1)->NameUtf8(), "b");
  h.ReplaceType("Nothing", point3.get());
  EXPECT_EQ(TypeNames(h), "Point,Segment,Plain");

  // A rename: the definition carries the new name.
  auto renamed = MakeStruct({{"D", "x"}}, "Pt");
  // The new name takes over Point's position, and the fields of that type follow it.
  h.ReplaceType("Point", renamed.get());
  EXPECT_EQ(TypeNames(h), "Pt,Segment,Plain");
  EXPECT_EQ(segment->GetField(0)->StructTypeName(), "Pt");
}

TEST_F(StructHolder, UseQueries) {
  TStructHolder h;
  FillShapes(h);
  QStringList names;
  // Leaves out Point itself as well as Segment, which contains it. An empty name excludes nothing.
  h.ListTypesNotUsing(names, "Point");
  EXPECT_EQ(names.join(',').toStdString(), "Plain");
  names.clear();
  h.ListTypesNotUsing(names, "");
  EXPECT_EQ(names.size(), 3);
  EXPECT_TRUE(h.UsedByOtherType("Point"));
  EXPECT_FALSE(h.UsedByOtherType("Segment"));
  // A type may keep its own name or take a free one, but not another type's name or an empty one.
  EXPECT_TRUE(h.CanUseTypeName("Point", "Point"));
  EXPECT_FALSE(h.CanUseTypeName("Point", "Plain"));
  EXPECT_TRUE(h.CanUseTypeName("Point", "Vector"));
  EXPECT_FALSE(h.CanUseTypeName("Point", ""));
  EXPECT_EQ(h.DefaultTextOfType("Segment"), "{{0, 0}, {0, 0}}");
  EXPECT_EQ(h.DefaultTextOfType("None"), "");

  h.AddCopy(MakeStruct({{"D", "x"}, {"D", "y"}}, "Coords").get());
  auto probe = MakeStruct({{"D", "x"}, {"D", "y"}});
  std::unique_ptr<QStringList> same(h.SameLayoutTypes(probe.get()));
  ASSERT_NE(same, nullptr);
  // Coords was added last yet comes first, so the list doesn't follow holder order.
  EXPECT_EQ(same->join(',').toStdString(), "Coords,Point");
  auto other = MakeStruct({{"D", "x"}, {"D", "z"}});
  // Field names count as well as types: {x, z} has the same two doubles but matches nothing. No
  // match gives null, not an empty list.
  EXPECT_EQ(h.SameLayoutTypes(other.get()), nullptr);
  EXPECT_EQ(h.SameLayoutTypes(nullptr), nullptr);
}

TEST_F(StructHolder, OrderCopyAndDelete) {
  TStructHolder h;
  FillShapes(h);
  // A target past the end is cut to the last position. A bad source index or a negative target, as
  // below, changes nothing.
  h.MoveType(0, 10);
  EXPECT_EQ(TypeNames(h), "Segment,Plain,Point");
  h.MoveType(5, 0);
  h.MoveType(1, -1);
  EXPECT_EQ(TypeNames(h), "Segment,Plain,Point");
  TStructHolder copy;
  copy.AddCopy(MakeStruct({}, "Old").get());
  // Replaces the previous contents, so "Old" must be gone, and the types are new objects instead
  // of shared ones.
  copy.CopyFrom(&h);
  EXPECT_EQ(TypeNames(copy), "Segment,Plain,Point");
  EXPECT_NE(copy.TypeAt(0), h.TypeAt(0));
  copy.DeleteType("Plain");
  copy.DeleteType("Nothing");
  EXPECT_EQ(TypeNames(copy), "Segment,Point");
  copy.CopyFrom(nullptr);
  EXPECT_TRUE(copy.IsEmpty());
  EXPECT_EQ(copy.TypeNameAt(0), "");
}

// ------------------------------------------------------------ text section

class TFakeTranslation : public TVarTranslation {
 public:
  bool Collecting() const override { return false; }
  bool ProcessText(int32_t, const std::string& text, const std::string& ownerPath,
                   std::string& translation, int32_t& row) override {
    paths += ownerPath + ";";
    row = -2;
    // Only this one text has a translation, so a second run over the result finds nothing left to
    // change.
    if (text != "gain") return false;
    translation = "усиление";
    return true;
  }
  void BeginOwnerChange() override {}
  void SetChanged() override {}
  bool CollectsProblems() const override { return false; }
  void ReportMissingTranslation(int32_t, const std::string&, int32_t,
                                const std::string&) override {}
  std::string paths;
};

class TFakeUndo : public TStructTypesUndo {
 public:
  // Logs the held names too, which shows the state was taken with the types in place.
  void TakeStateBefore(const TStructHolder& h) override { log += "before" + TypeNames(h) + ";"; }
  void TakeStateAfterAndAdd(const TStructHolder&) override { log += "after;"; }
  void Drop() override { log += "drop;"; }
  std::string log;
};

TEST_F(StructHolder, TranslationOfTypeRemarks) {
  TStructHolder h;
  FillShapes(h);
  h.FindByName("Segment")->GetField(1)->SetRem("gain");
  h.FindByName("Plain")->SetRem("plain text");
  TFakeTranslation translation;
  TFakeUndo undo;
  bool changed = false;
  EXPECT_TRUE(h.Translate(translation, &undo, &changed));
  EXPECT_TRUE(changed);
  EXPECT_EQ(h.FindByName("Segment")->GetField(1)->GetRem(), "усиление");
  // Only items with a remark are asked about, each under its type name and, for a field, the field
  // name after a dot.
  EXPECT_EQ(translation.paths, "Segment.b;Plain;");
  EXPECT_EQ(undo.log, "beforePoint,Segment,Plain;after;");

  TFakeUndo second;
  changed = false;
  EXPECT_FALSE(h.Translate(translation, &second, &changed));
  EXPECT_FALSE(changed);
  // The state before is taken in advance, so a run without changes has to drop it or an empty undo
  // step would remain.
  EXPECT_EQ(second.log, "beforePoint,Segment,Plain;drop;");
}

// ------------------------------------------------------------- binary form

TEST_F(StructHolder, TheFactoryMakesStructuresOfHeldTypes) {
  TStructHolder h;
  FillShapes(h);
  std::unique_ptr<TVar> v(NewVarOfType('{', "Segment", &h, false));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->TypeText(), "{{DD}{DD}}");
  // The last argument decides what an unknown type gives: null when false, an empty structure that
  // keeps the name when true.
  EXPECT_EQ(NewVarOfType('{', "Missing", &h, false), nullptr);
  std::unique_ptr<TVar> missing(NewVarOfType('{', "Missing", &h, true));
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->StructTypeName(), "Missing");
  EXPECT_TRUE(missing->IsEmptyStruct());
  std::unique_ptr<TVar> anonymous(NewVarOfType('{', "", nullptr, false));
  ASSERT_NE(anonymous, nullptr);
  EXPECT_TRUE(anonymous->IsEmptyStruct());

  size_t position = 0;
  std::unique_ptr<TVar> built(VarFromTypeString("{IM{DA}}x", position));
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->TypeText(), "{IM{DA}}");
  // Parsing stops after the brace that closes the first one, so the "x" is left unread.
  EXPECT_EQ(position, 8u);
  // The matrix follows the 4-byte int directly, with no padding up to 8.
  EXPECT_EQ(static_cast<TStructVar*>(built.get())->FieldOffset(1), 4);
}

TEST_F(StructHolder, SchemeUsersAreReachedThroughTheirHook) {
  // With no users installed the queries answer 0 and false instead of failing.
  EXPECT_EQ(BlocksUsingStructType("Point"), 0);
  EXPECT_FALSE(BusesUseStructType("Bus"));
  TFakeStructUsers users;
  users.Blocks["Point"] = 3;
  users.Buses["Bus"] = true;
  SchemeStructTypes.AddCopy(MakeStruct({{"D", "x"}}, "NewPoint").get());
  EXPECT_EQ(BlocksUsingStructType("Point"), 3);
  EXPECT_TRUE(BusesUseStructType("Bus"));
  PropagateStructTypeChange("Point", "NewPoint", nullptr, nullptr);
  // "Unknown" is not among the scheme's types, so this call must not reach the users; only the
  // first change is recorded.
  PropagateStructTypeChange("Point", "Unknown", nullptr, nullptr);
  EXPECT_EQ(users.Changes, std::vector<std::string>{"Point->NewPoint:1"});
  InstallStructTypeUsers(nullptr);
  // The holder is global, so a type left in it would be visible to later tests.
  SchemeStructTypes.DeleteType("NewPoint");
}

}  // namespace
