/*
 * Tests the editing of a set of named line styles, from the working copy to its effect on
 * connections. TLineStylesEditing is loaded with a set and changes its own copy in Styles, with
 * Current as the selected index; ShowStyle and StoreStyle convert between a style and the values
 * of the controls. ApplyLineStyleEdit then brings the edited set into the scheme's holder and
 * updates the connections linked to changed styles. The last test watches this through two
 * installed hooks that report in the globals below.
 */
#include <gtest/gtest.h>

#include <utility>

#include "connections/conn_refresh_request.h"
#include "connections/line_styles_editing.h"
#include "connections/plain_connection.h"
#include "foundation/installed_slot.h"
#include "scheme/macro_block.h"

namespace {

int gStyleEditRefreshes = 0;
void StyleEditCountRefresh(TMacroBlock*, int32_t) { ++gStyleEditRefreshes; }
int32_t gStyleEditRecords = 0;
int32_t gStyleEditBeforeWidth = 0;
// Reads the second style of the old set, so a set applied while this hook is installed needs at
// least two styles.
void StyleEditRecord(const TLineStyleHolder& before, const TLineStyleHolder&) {
  ++gStyleEditRecords;
  gStyleEditBeforeWidth = before.Item(1)->Style.Pen.Width;
}

// Gives every style an id of its own, since connections refer to a style by LinkStyleId and not by
// its index or name.
TLineStyleHolder StyleEditSet(std::initializer_list<const char*> names) {
  TLineStyleHolder set;
  for (const char* n : names) {
    const int32_t i = set.AddStyle(n, nullptr);
    set.Item(i)->Id = set.NewId();
  }
  return set;
}

}  // namespace

TEST(LineStylesEditing, AddTakesTheFirstFreeNumberedName) {
  TLineStylesEditing e;
  e.Load(StyleEditSet({"Стиль 2", "Стиль 3", "x"}));
  EXPECT_EQ(e.Current, 0);
  // Number 1 is not tried here although it is free: 2 and 3 are taken, so 4 comes out. The set a,
  // b, c below gives 2 for the same reason, while an empty set gives 1.
  EXPECT_EQ(e.NewStyleName("Стиль"), "Стиль 4");
  const int32_t i = e.Add("Стиль");
  EXPECT_EQ(i, 3);
  EXPECT_EQ(e.Current, 3);
  const TLineStyleItem* s = e.Styles.Item(3);
  EXPECT_EQ(s->Name, "Стиль 4");
  EXPECT_EQ(s->Style.DotSize, 5);
  EXPECT_EQ(s->Style.ArrowLength, 10);
  EXPECT_EQ(s->Style.ArrowWidth, 2);

  TLineStylesEditing empty;
  empty.Load(TLineStyleHolder());
  EXPECT_EQ(empty.Current, -1);
  EXPECT_FALSE(empty.NameEnabled());
  EXPECT_FALSE(empty.DeleteEnabled());
  EXPECT_EQ(empty.NewStyleName("Стиль"), "Стиль 1");
  TLineStylesEditing three;
  three.Load(StyleEditSet({"a", "b", "c"}));
  EXPECT_EQ(three.NewStyleName("Стиль"), "Стиль 2");
}

TEST(LineStylesEditing, ControlsRoundTripAndClampArrows) {
  struct Case {
    TLineStyleControls in;
    uint8_t use, target, linked;
    const char* letters;
  };
  TLineStyleControls base;
  base.PenStyleItem = 2;
  base.Width = 3;
  base.Color = 0x123456;
  base.DotSize = 7;
  // More than can be stored: StoreStyle must limit it to 255, not let it wrap to 44 as a plain
  // cast to a byte would.
  base.ArrowLength = 300;
  base.ArrowWidth = 4;
  auto with = [&](int32_t kind, int32_t type, bool linked) {
    TLineStyleControls c = base;
    c.DefaultKind = kind;
    c.TypeKind = type;
    c.Linked = linked;
    if (type == 3) c.TypeLetters = "MD";
    return c;
  };
  // DefaultKind 0 is stored as use 2 and drops the link even when asked for; kinds 1 and 2 are use
  // 1 with target 2 and 1. Linked is stored as 1 for yes and 2 for no. The letters follow
  // TypeKind, and only kind 3 takes them from the controls.
  const Case cases[] = {
      {with(0, -1, true), 2, 1, 2, ""},
      {with(1, -1, true), 1, 2, 1, ""},
      {with(2, 0, false), 1, 1, 2, ""},
      {with(2, 1, true), 1, 1, 1, "{"},
      {with(2, 2, true), 1, 1, 1, "M"},
      {with(2, 3, true), 1, 1, 1, "MD"},
  };
  for (const Case& c : cases) {
    TLineStylesEditing e;
    e.Load(StyleEditSet({"s"}));
    e.StoreStyle(c.in);
    const TLineStyleItem* s = e.Styles.Item(0);
    EXPECT_EQ(s->Style.ArrowLength, 255);
    EXPECT_EQ(s->Style.Pen.Style, 2);
    EXPECT_EQ(s->Style.Pen.Width, 3);
    EXPECT_EQ(s->DefaultUse, c.use);
    EXPECT_EQ(s->Linked, c.linked);
    // The target in the row with use 2 is a filler and is not compared.
    if (c.use == 1) {
      EXPECT_EQ(s->DefaultTarget, c.target);
    }
    EXPECT_EQ(s->TypeLetters, c.letters);
    const TLineStyleControls back = e.ShowStyle(0);
    EXPECT_EQ(back.DefaultKind, c.in.DefaultKind);
    // What does not apply to the chosen kind is not shown again: the first row goes in with Linked
    // true and comes back false.
    EXPECT_EQ(back.TypeKind, c.in.DefaultKind == 2 ? c.in.TypeKind : -1);
    EXPECT_EQ(back.Linked, c.in.DefaultKind != 0 && c.in.Linked);
    EXPECT_EQ(back.Color, 0x123456u);
    EXPECT_EQ(back.DotSize, 7);
  }
  // No pen entry chosen means no line; a stored "no line" shows as solid.
  TLineStylesEditing e;
  e.Load(StyleEditSet({"s"}));
  TLineStyleControls none = base;
  none.PenStyleItem = -1;
  e.StoreStyle(none);
  EXPECT_EQ(e.Styles.Item(0)->Style.Pen.Style, 5);
  EXPECT_EQ(e.ShowStyle(0).PenStyleItem, 0);
}

TEST(LineStylesEditing, ArrowFieldKeepsDigitsAndShowsZeroWhenEmptied) {
  // Stray characters are dropped, so "1a-2" gives "12", but "12.5" gives "12" and not "125". Zeros
  // alone shrink to one "0", while the leading zero of "05" stays.
  const std::pair<const char*, const char*> cases[] = {
      {"", "0"},   {"00", "0"}, {"0", "0"},   {"a-", "0"},
      {"12", "12"}, {"1a-2", "12"}, {"12.5", "12"}, {"05", "05"},
  };
  for (const auto& [typed, shown] : cases) {
    EXPECT_EQ(LineStyleArrowFieldText(typed), shown) << '"' << typed << '"';
  }
}

TEST(LineStylesEditing, DeleteMoveAndRenameKeepTheCurrentStyle) {
  TLineStylesEditing e;
  e.Load(StyleEditSet({"a", "b", "c"}));
  e.Current = 2;
  EXPECT_TRUE(e.DeleteCurrent());
  EXPECT_EQ(e.Current, 1);  // the new last
  EXPECT_EQ(e.Styles.Item(1)->Name, "b");
  // Current follows the moved style, so b is still selected at index 0 and the order is now b, a.
  EXPECT_TRUE(e.MoveCurrent(0));
  EXPECT_EQ(e.Current, 0);
  EXPECT_EQ(e.Styles.Item(0)->Name, "b");
  EXPECT_FALSE(e.UpEnabled());
  EXPECT_TRUE(e.DownEnabled());
  EXPECT_TRUE(e.MoveCurrent(99));  // below every entry: to the end
  EXPECT_EQ(e.Current, 1);
  EXPECT_EQ(e.RenameCurrent("b"), TLineStyleRenameResult::Unchanged);
  EXPECT_EQ(e.RenameCurrent("a"), TLineStyleRenameResult::NameExists);
  EXPECT_EQ(e.Styles.Item(1)->Name, "b");
  // Names are compared with case, so "B" is a new name and not a duplicate of "b".
  EXPECT_EQ(e.RenameCurrent("B"), TLineStyleRenameResult::Renamed);
  EXPECT_EQ(e.Styles.Item(1)->Name, "B");
  e.Current = 0;
  // Current has to stay on the remaining style after the first deletion, or the second would have
  // nothing to delete.
  EXPECT_TRUE(e.DeleteCurrent());
  EXPECT_TRUE(e.DeleteCurrent());
  EXPECT_EQ(e.Current, -1);
  EXPECT_FALSE(e.DeleteCurrent());
}

TEST(LineStylesEditing, DefaultRuleControlsEnableByChoice) {
  TLineStyleControls c;
  c.DefaultKind = 0;
  EXPECT_FALSE(LineStyleTypeOptionsEnabled(c));
  EXPECT_FALSE(LineStyleLinkEnabled(c));
  c.DefaultKind = 2;
  c.TypeKind = 1;
  EXPECT_TRUE(LineStyleTypeOptionsEnabled(c));
  // Kinds 1 and 2 bring their own letters, so the chooser is of use for kind 3 alone.
  EXPECT_FALSE(LineStyleTypeChooserEnabled(c));
  EXPECT_TRUE(LineStyleLinkEnabled(c));
  c.TypeKind = 3;
  EXPECT_TRUE(LineStyleTypeChooserEnabled(c));
}

TEST(LineStylesEditing, ApplyMakesLinkedConnectionsFollowOnlyChangedStyles) {
  const TInstallScope connRefreshRequestInstalled(InstallConnRefreshRequest, StyleEditCountRefresh);
  const TInstallScope lineStylesEditRecorderInstalled(
      InstallLineStylesEditRecorder, StyleEditRecord);
  gStyleEditRefreshes = 0;
  TMacroBlock root(nullptr, "root", false);
  TLineStyleHolder scheme = StyleEditSet({"kept", "changed"});
  // Created under root, because ApplyLineStyleEdit gets only root and has to find the linked
  // connections through it.
  auto* onKept = new TPlainConnection(&root);
  auto* onChanged = new TPlainConnection(&root);
  onKept->Flags |= cfLinkStyle;
  onKept->LinkStyleId = scheme.Item(0)->Id;
  onChanged->Flags |= cfLinkStyle;
  onChanged->LinkStyleId = scheme.Item(1)->Id;

  TLineStylesEditing e;
  e.Load(scheme);
  TLineStyleControls c = e.ShowStyle(0);
  e.StoreStyle(c);  // stored unchanged
  // ShowStyle also selects the style that the next StoreStyle writes to; without this call the
  // width 4 would go into "kept".
  c = e.ShowStyle(1);
  c.Width = 4;
  e.StoreStyle(c);
  EXPECT_EQ(ChangedLineStyles(scheme, e.Styles).size(), 1u);

  EXPECT_TRUE(ApplyLineStyleEdit(scheme, e.Styles, &root));
  EXPECT_EQ(scheme.Item(1)->Style.Pen.Width, 4);
  EXPECT_EQ(onChanged->StoredStyle().Pen.Width, 4);
  EXPECT_EQ(onKept->StoredStyle().Pen.Width, 1);
  EXPECT_EQ(gStyleEditRefreshes, 1);
  EXPECT_EQ(gStyleEditRecords, 1);
  // Width 1 is the old value: the hook is given the set as it was before the edit, though scheme
  // already holds 4.
  EXPECT_EQ(gStyleEditBeforeWidth, 1);

  // Without a loaded scheme nothing follows and nothing is recorded.
  TLineStyleHolder loose = StyleEditSet({"kept", "changed"});
  // False does not mean the set was left alone: the new width still arrives in loose.
  EXPECT_FALSE(ApplyLineStyleEdit(loose, e.Styles, nullptr));
  EXPECT_EQ(loose.Item(1)->Style.Pen.Width, 4);
  EXPECT_EQ(gStyleEditRecords, 1);

  // A second apply of the same set changes nothing and redraws nothing.
  EXPECT_FALSE(ApplyLineStyleEdit(scheme, e.Styles, &root));
  EXPECT_EQ(gStyleEditRefreshes, 1);
}
