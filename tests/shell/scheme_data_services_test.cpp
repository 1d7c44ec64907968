// The scheme-side services the main window installs for the lower layers:
// structure types and their users, value copies between kinds, the names
// of dynamic variables and the variable set handed to compiler modules.

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "connections/double_compare.h"
#include "foundation/some_block_data_list.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/vars_helper.h"
#include "scheme/block.h"
#include "scheme/dyn_vars.h"
#include "scheme/macro_block.h"
#include "shell/converting_value_transfer.h"
#include "shell/dyn_var_name_listing.h"
#include "shell/scheme_struct_services.h"
#include "shell/var_set_comp_block_vars.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_edit_row.h"
#include "variables/var_factory.h"

namespace {

// The number of fields is what tells one definition of Pt from another in these tests. The caller
// owns the result until it passes it on.
TStructVar* PointType(int32_t fields) {
  auto* type = new TStructVar("p", "Pt", 0);
  for (int32_t i = 0; i < fields; ++i) type->AppendField(NewVarOfType('D', "", nullptr, false));
  return type;
}

TStructVar* VarsWithPoint() {
  auto* vars = new TStructVar();
  vars->AppendField(PointType(1));
  return vars;
}

// The cast is unchecked, so this is only for blocks whose first variable is a structure, as
// VarsWithPoint makes it.
int32_t PointFieldsOf(TBlock* block) {
  return static_cast<TStructVar*>(block->VarStruct->GetField(0))->FieldCount();
}

TEST(SchemeStructServicesTest, UsersAreTheBlocksAndBusesOfTheCurrentTree) {
  RegisterBuiltInVarKinds();
  TMacroBlock* current = nullptr;
  // The tree is asked for through the callback, so assigning current later is enough to switch the
  // same object from no scheme to root.
  TSchemeStructTypeUsers users([&current] { return current; });
  TMacroBlock root(nullptr, "root", false);
  auto* sub = new TMacroBlock(&root, "S", false);
  auto* a = new TBlock(sub, "A");
  a->ReplaceVarStruct(VarsWithPoint());
  auto* b = new TBlock(&root, "B");
  b->ReplaceVarStruct(VarsWithPoint());
  // C has no Pt variable, so it must not be counted.
  new TBlock(&root, "C");

  // No scheme: nobody uses anything and a change goes nowhere.
  std::unique_ptr<TStructVar> wider(PointType(2));
  EXPECT_EQ(users.BlocksUsingStructType("Pt"), 0);
  EXPECT_FALSE(users.BusesUseStructType("Pt"));
  // The blocks already exist but current is still null, so A must keep its one-field definition.
  users.StructTypeChanged("Pt", wider.get(), nullptr, nullptr);
  EXPECT_EQ(PointFieldsOf(a), 1);

  current = &root;
  // A, nested inside S, and B directly under root make two; S itself has no such variable.
  EXPECT_EQ(users.BlocksUsingStructType("Pt"), 2);
  EXPECT_EQ(users.BlocksUsingStructType("Other"), 0);
  EXPECT_FALSE(users.BusesUseStructType("Pt"));
  // The nested block takes the new definition as well as the top one.
  users.StructTypeChanged("Pt", wider.get(), nullptr, nullptr);
  EXPECT_EQ(PointFieldsOf(a), 2);
  EXPECT_EQ(PointFieldsOf(b), 2);
}

TEST(SchemeStructServicesTest, EditServicesFollowTheSchemeAndEmptyTheSavedData) {
  TMacroBlock* current = nullptr;
  int32_t modified = 0;
  TSchemeStructEditServices services([&current] { return current; }, [&modified] { ++modified; });
  EXPECT_FALSE(services.SchemeOpen());
  TMacroBlock root(nullptr, "root", false);
  current = &root;
  EXPECT_TRUE(services.SchemeOpen());
  services.SetModified();
  EXPECT_EQ(modified, 1);

  // Saved data of blocks without a model is handed back (nothing to load)
  // and the list is left empty.
  auto* block = new TBlock(&root, "A");
  TSomeBlockDataList saved;
  // Two entries for the same block, so emptying the list means more than removing its first
  // element.
  for (int i = 0; i < 2; ++i) {
    TSomeBlockDataListElement* element = saved.Push();
    element->Block = block;
  }
  services.ApplyBlockDataChanges(saved);
  EXPECT_TRUE(saved.Empty());
}

// A compare object that records what it was offered.
class TRecordingCompare : public TDoubleCompare {
 public:
  // Recording does not alter the outcome: the answer is plain equality, and the stored pairs show
  // which values arrived and in what order.
  bool Equal(double a, double b) override {
    Offered.push_back({a, b});
    return a == b;
  }
  std::vector<std::pair<double, double>> Offered;
};

TEST(ConvertingValueTransferTest, CopiesComparesAndOrdersInTheFirstValuesKind) {
  // NewVarOfType makes variables from kind letters such as 'D' and 'I', so the built-in kinds are
  // registered first, in each test that needs them.
  RegisterBuiltInVarKinds();
  TConvertingValueTransfer transfer;
  std::unique_ptr<TVar> real(NewVarOfType('D', "", nullptr, false));
  std::unique_ptr<TVar> whole(NewVarOfType('I', "", nullptr, false));

  double source = 7.0;
  int32_t target = 0;
  // The destination's kind and address come first, then the source address and its kind. Here the
  // real 7.0 becomes the integer 7.
  transfer.CopyValueFrom(whole.get(), &target, &source, real.get());
  EXPECT_EQ(target, 7);

  TRecordingCompare compare;
  EXPECT_TRUE(transfer.CompareValueFrom(whole.get(), &target, &source, &compare, real.get()));
  source = 8.0;
  EXPECT_FALSE(transfer.CompareValueFrom(whole.get(), &target, &source, &compare, real.get()));
  ASSERT_EQ(compare.Offered.size(), 2u);
  // The first value is offered first and both arrive as doubles: target still holds 7 while source
  // is now 8.0. The earlier call offered 7.0 twice.
  EXPECT_EQ(compare.Offered[1], std::make_pair(7.0, 8.0));
  // Without a compare object the values never count as equal.
  EXPECT_FALSE(transfer.CompareValueFrom(whole.get(), &target, &target, nullptr, whole.get()));

  // The second value is seen in the first one's kind: 2.4 as an integer
  // is 2, so neither is greater.
  const struct {
    int32_t A;
    double B;
    bool Greater, Less;
  } cases[] = {{3, 2.4, true, false}, {2, 2.4, false, false}, {1, 2.4, false, true}};
  for (const auto& c : cases) {
    int32_t a = c.A;
    double b = c.B;
    // Both flags start as the opposite of what is expected, so OrderValues fails the test if it
    // leaves either one unset.
    bool greater = !c.Greater, less = !c.Less;
    transfer.OrderValues(whole.get(), &a, &b, greater, less, real.get());
    EXPECT_EQ(greater, c.Greater) << c.A;
    EXPECT_EQ(less, c.Less) << c.A;
  }
}

TEST(DynVarNameListingTest, ListsRealVariablesByTypeFilter) {
  // A question mark stands for one character and an asterisk for any run of them. The whole type
  // must match, so "P*x" fails on "Point", and an empty pattern does not match "Pt".
  const struct {
    const char* Type;
    const char* Pattern;
    bool Matches;
  } patterns[] = {{"D", "D", true},       {"D", "I", false},  {"Point", "P*", true},
                  {"Point", "P?int", true}, {"Point", "*t", true}, {"Point", "P*x", false},
                  {"", "*", true},         {"Pt", "", false}};
  for (const auto& p : patterns)
    EXPECT_EQ(DynVarTypeMatches(p.Type, p.Pattern), p.Matches) << p.Type << " " << p.Pattern;

  TDVRealContainer container(nullptr);
  container.Add(new TDVReal("speed", "D", false));
  // This variable's type begins with a dollar sign, and it is missing from the result even when
  // the filter is empty.
  container.Add(new TDVReal("provider", "$func", false));
  container.Add(new TDVReal("point", "Pt", false));
  TDynVarNameListing listing;
  // In a listing an empty filter lets types through, unlike an empty pattern in DynVarTypeMatches.
  // With Exact set, "P*" is compared as plain text, and no variable has a type of that name.
  const struct {
    const char* Filter;
    bool Exact;
    QStringList Expected;
  } cases[] = {
      {"", false, {"$DYN.speed", "$DYN.point"}},
      {"D", true, {"$DYN.speed"}},
      {"P*", false, {"$DYN.point"}},
      {"P*", true, {}},
  };
  for (const auto& c : cases) {
    QStringList names;
    listing.ListReal(&container, names, c.Filter, c.Exact, false, "$DYN.");
    EXPECT_EQ(names, c.Expected) << c.Filter;
  }
  QStringList none;
  // A null container is accepted and adds no names.
  listing.ListReal(nullptr, none, "", false, false, "$DYN.");
  EXPECT_TRUE(none.isEmpty());
  TBlock block(nullptr, "B");
  // A block that has been given no dynamic variables has no container, so callers must expect null
  // here.
  EXPECT_EQ(listing.RealContainerOf(&block), nullptr);
}

TEST(VarSetCompBlockVarsTest, TheModuleGetsALiveCopyThatGoesWithTheRequest) {
  RegisterBuiltInVarKinds();
  TVarSetCompBlockVars factory;
  std::unique_ptr<TStructVar> vars(VarsWithPoint());
  const std::vector<TVarEditAutoConn> autoConns = {{"x", "y"}};
  void* handle = factory.Make(vars.get(), &autoConns);
  // The lookup takes the handle together with the expected object kind and gives null when no such
  // live object exists, so the cast is only used after the check below.
  auto* set = static_cast<TVarsHelper*>(HelperObjectOfHandle(handle, hocVarSet));
  ASSERT_NE(set, nullptr);
  ASSERT_NE(set->Structure, nullptr);
  // The set holds its own structure, so freeing the request leaves the caller's vars untouched and
  // still owned by the unique_ptr.
  EXPECT_NE(set->Structure.get(), vars.get());
  EXPECT_EQ(set->Structure->FieldCount(), 1);
  ASSERT_NE(set->FindAutoConn("x"), nullptr);
  EXPECT_STREQ(set->FindAutoConn("x"), "y");
  // Free ends the life of the set and its copied structure, so set must not be used after this
  // line; only the handle value may still be looked up.
  factory.Free(handle);
  EXPECT_EQ(HelperObjectOfHandle(handle, hocVarSet), nullptr);
  // A handle that is no longer live is left alone.
  factory.Free(handle);
}

}  // namespace
