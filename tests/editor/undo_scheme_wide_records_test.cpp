// Undo of the scheme's line styles: a style is passed on to the connections
// that follow it only when its appearance differs.

#include "editor/undo_scheme_wide_records.h"

#include <gtest/gtest.h>

#include "undo_test_scheme.h"

TEST(UndoSchemeWideRecords, LineStyleUndoReappliesOnlyStylesWhoseAppearanceDiffers) {
  TUndoTestScheme scheme;
  TLineStyleHolder& styles = SchemeLineStyles();
  styles.Clear();
  TConnectionStyle thin;
  const int32_t first = styles.AddStyle("Thin", &thin);
  const int32_t second = styles.AddStyle("Other", &thin);
  styles.Item(first)->Id = styles.NewId();
  styles.Item(second)->Id = styles.NewId();
  scheme.AddBlock("A", 10, 10);
  scheme.AddBlock("B", 100, 10);
  TPlainConnection* followsFirst = scheme.Connect("A", "B", 50);
  TPlainConnection* followsSecond = scheme.Connect("B", "A", 60);
  for (auto [c, index] : {std::pair{followsFirst, first}, std::pair{followsSecond, second}}) {
    c->Flags |= cfLinkStyle;
    c->LinkStyleId = styles.Item(index)->Id;
  }
  TUndoLineStylesEdit record;
  record.SaveBefore();
  styles.Item(first)->Style.ArrowLength = 30;  // appearance changed
  styles.Item(second)->Name = "Renamed";       // only the name
  record.SaveAfter();
  // Both connections were given another look by hand meanwhile.
  followsFirst->Style.ArrowLength = 50;
  followsSecond->Style.ArrowLength = 50;
  record.Undo(true);
  EXPECT_EQ(10, followsFirst->Style.ArrowLength);
  EXPECT_EQ(50, followsSecond->Style.ArrowLength);
  EXPECT_EQ("Other", styles.Item(second)->Name);
  record.Redo(true);
  EXPECT_EQ(30, followsFirst->Style.ArrowLength);
  EXPECT_EQ("Renamed", styles.Item(second)->Name);
  styles.Clear();
}
