// The rules the item property dialogs share: number fields, interlocks,
// anchor and alignment codes, bindings made from typed names, and the
// coordinate and angle arithmetic of single dialogs.

#include <gtest/gtest.h>

#include "pictures/color_connection.h"
#include "pictures/graph_box_connection.h"
#include "pictures/item_dialog_rules.h"

namespace {

// Both cleaners cut at the comma and drop letters, so "12,7" and "1x2" both give "12". A size
// loses its minus sign and is at least 1; a coordinate may be negative, zero or empty. Digits are
// left as typed, hence "007".
TEST(ItemDialogRulesTest, NumberFieldsAreCleanedWhenLeft) {
  struct Case {
    const char* typed;
    const char* size;
    const char* coord;
  } cases[] = {
      {"12,7", "12", "12"}, {"-3", "3", "-3"},  {"abc", "1", ""},
      {"0", "1", "0"},      {"", "1", ""},      {"1x2", "12", "12"},
      {"-0", "1", "-0"},    {"007", "007", "007"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(CleanSizeText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.size));
    EXPECT_EQ(CleanCoordText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.coord));
  }
}

// A whole number must fill the field apart from blanks and a sign: "12x" gives 0, and so does a
// number beyond the 32-bit range. The largest that passes is 2147483647.
TEST(ItemDialogRulesTest, FieldsReadOnOkAsWholeNumbers) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {{"12", 12},  {" 7 ", 7},  {"-5", -5},         {"+4", 4},
               {"12x", 0},  {"abc", 0},  {"", 0},            {"99999999999", 0},
               {"2147483647", 2147483647}};
  for (const Case& c : cases) EXPECT_EQ(DialogTextToInt(QString::fromUtf8(c.text)), c.value) << c.text;
  EXPECT_DOUBLE_EQ(DialogTextToDouble(QStringLiteral("-45")), -45.0);
  // Doubles are more lenient: the number at the start counts and the rest is ignored. Text without
  // one gives 0, and so does "inf", which keeps infinities out of the arithmetic.
  EXPECT_DOUBLE_EQ(DialogTextToDouble(QStringLiteral("2.5abc")), 2.5);
  EXPECT_DOUBLE_EQ(DialogTextToDouble(QStringLiteral("abc")), 0.0);
  EXPECT_DOUBLE_EQ(DialogTextToDouble(QString()), 0.0);
  EXPECT_DOUBLE_EQ(DialogTextToDouble(QStringLiteral("inf")), 0.0);
}

TEST(ItemDialogRulesTest, CentreTextsSnapToHalves) {
  const char* cases[][2] = {{"12.7", "12.5"}, {"12.3", "12"}, {"-3.7", "-3.5"},
                            {"12.5", "12.5"}, {"1.0", "1"},   {"12", "12"},
                            {"7.", "7."},     {".5", ".5"}};
  for (const auto& c : cases)
    EXPECT_EQ(SnapHalfText(QString::fromUtf8(c[0])), QString::fromUtf8(c[1])) << c[0];
}

// When both boxes are off, the one not just clicked is switched back on, so the user's click
// stands. Other combinations are left alone.
TEST(ItemDialogRulesTest, AnItemKeepsALineOrAFill) {
  struct Case {
    bool line, fill, lineClicked, lineAfter, fillAfter;
  } cases[] = {
      {false, false, true, false, true},   // line cleared while no fill: fill back
      {false, false, false, true, false},  // fill cleared while no line: line back
      {false, true, true, false, true},    {true, false, false, true, false},
      {true, true, true, true, true},
  };
  for (const Case& c : cases) {
    // Copies are passed because the function changes both flags in place.
    bool line = c.line, fill = c.fill;
    KeepLineOrFill(line, fill, c.lineClicked);
    EXPECT_EQ(line, c.lineAfter);
    EXPECT_EQ(fill, c.fillAfter);
  }
}

// Horizontal anchors are coded 0 to 2 and vertical ones 3 to 5, so a vertical list index is the
// code less 3.
TEST(ItemDialogRulesTest, AnchorIndexesMapToAnchorCodes) {
  const int32_t horz[][2] = {{0, 0}, {1, 1}, {2, 2}};
  for (const auto& c : horz) {
    EXPECT_EQ(HorzAnchorIndex(static_cast<uint8_t>(c[0])), c[1]);
    EXPECT_EQ(HorzAnchorOfIndex(c[1]), c[0]);
  }
  const int32_t vert[][2] = {{3, 0}, {4, 1}, {5, 2}};
  for (const auto& c : vert) {
    EXPECT_EQ(VertAnchorIndex(static_cast<uint8_t>(c[0])), c[1]);
    EXPECT_EQ(VertAnchorOfIndex(c[1]), c[0]);
  }
  // Codes of the other axis (or damage) show as the far edge.
  EXPECT_EQ(HorzAnchorIndex(7), 2);
  EXPECT_EQ(VertAnchorIndex(0), 2);
  // An index of -1, which Qt uses for no selection, falls back to the first anchor of the axis: 0
  // or 3.
  EXPECT_EQ(HorzAnchorOfIndex(-1), 0);
  EXPECT_EQ(VertAnchorOfIndex(-1), 3);
}

TEST(ItemDialogRulesTest, SizeBindingFollowsTheTypedNames) {
  std::unique_ptr<TGraphBoxConnection> binding;
  // Blanks do not count as a name, so no binding is made.
  ApplySizeBindingChoice(binding, QStringLiteral("  "), QString(), 2, 2);
  EXPECT_EQ(binding, nullptr);
  // One name is enough for a binding. It is trimmed, and the other stays empty.
  ApplySizeBindingChoice(binding, QStringLiteral(" kx "), QString(), 2, 2);
  ASSERT_NE(binding, nullptr);
  EXPECT_EQ(binding->XVar.Name, "kx");
  EXPECT_EQ(binding->YVar.Name, "");
  EXPECT_EQ(binding->XAnchor, 2);  // "Справа"
  EXPECT_EQ(binding->YAnchor, 5);  // "Снизу"
  TGraphBoxConnection* kept = binding.get();
  ApplySizeBindingChoice(binding, QString(), QStringLiteral("ky"), 1, 0);
  // The existing object is changed in place and not replaced, so pointers to it stay good while a
  // name remains.
  EXPECT_EQ(binding.get(), kept);
  EXPECT_EQ(binding->XVar.Name, "");
  EXPECT_EQ(binding->XAnchor, 1);
  // Vertical index 0 becomes code 3 + 0.
  EXPECT_EQ(binding->YAnchor, 3);
  // Clearing both names deletes the binding, after which kept must not be used.
  ApplySizeBindingChoice(binding, QString(), QString(), 1, 1);
  EXPECT_EQ(binding, nullptr);
}

TEST(ItemDialogRulesTest, ColourBindingNeedsTheFillAndAName) {
  std::unique_ptr<TColorConnection> binding;
  // Not filled: no binding even with names.
  ApplyColorBindingChoice(binding, false, QStringLiteral("c"), QStringLiteral("on"), 2,
                          QStringLiteral("1"), 0xFF);
  EXPECT_EQ(binding, nullptr);
  // A colour variable without a condition.
  ApplyColorBindingChoice(binding, true, QStringLiteral(" c "), QString(), 0, QStringLiteral("0"),
                          0x123456);
  ASSERT_NE(binding, nullptr);
  EXPECT_EQ(binding->ColorVar.Name, "c");
  EXPECT_EQ(binding->AltCondition.Var.Name, "");
  // The alternative colour is stored even though no condition is given to select it.
  EXPECT_EQ(binding->AltColor, 0x123456u);
  // The condition name is kept as typed; the operand is a constant or a
  // variable.
  ApplyColorBindingChoice(binding, true, QString(), QStringLiteral(" on "), 4,
                          QStringLiteral(" 0.5 "), 0);
  // Unlike the colour variable, the condition's name keeps its blanks. The operand " 0.5 " reads
  // as a number, so it becomes the constant and the operand variable stays empty.
  EXPECT_EQ(binding->AltCondition.Var.Name, " on ");
  EXPECT_EQ(binding->AltCondition.Relation, 4);
  EXPECT_DOUBLE_EQ(binding->AltCondition.Constant, 0.5);
  EXPECT_EQ(binding->AltCondition.OperandVar.Name, "");
  ApplyColorBindingChoice(binding, true, QString(), QStringLiteral("on"), 5,
                          QStringLiteral("limit"), 0);
  // "limit" is no number, so it is taken as a variable name.
  EXPECT_EQ(binding->AltCondition.OperandVar.Name, "limit");
  ApplyColorBindingChoice(binding, true, QStringLiteral(" "), QStringLiteral("  "), 5,
                          QStringLiteral("limit"), 0);
  // Names of blanks alone count as empty here, the condition's too, and the operand by itself does
  // not keep the binding.
  EXPECT_EQ(binding, nullptr);
  EXPECT_EQ(RelationIndex(7), 7);
  // A relation code outside the list shows as the first entry.
  EXPECT_EQ(RelationIndex(9), 0);
}

// The centre is the corner plus (size - 1) / 2: 10 + 7 = 17, 20 + 7.5 = 27.5 and -10 + 1.5 = -8.5.
// Going back subtracts the same half and cuts the fraction off.
TEST(ItemDialogRulesTest, EllipseCentreShowsThePixelCentre) {
  EXPECT_EQ(EllipseCenterText(10, 15), QStringLiteral("17"));
  EXPECT_EQ(EllipseCenterText(20, 16), QStringLiteral("27.5"));
  EXPECT_EQ(EllipseCenterText(-10, 4), QStringLiteral("-8.5"));
  EXPECT_EQ(EllipseCornerOfCenter(17, 15), 10);
  EXPECT_EQ(EllipseCornerOfCenter(27.5, 16), 20);
  EXPECT_EQ(EllipseCornerOfCenter(50, 20), 40);  // 50 - 9.5 truncated
  EXPECT_EQ(EllipseCornerOfCenter(-8.5, 4), -10);
  // The result would not fit a 32-bit integer, so 0 is returned in place of an undefined
  // conversion.
  EXPECT_EQ(EllipseCornerOfCenter(1e300, 4), 0);
}

TEST(ItemDialogRulesTest, TextAlignmentCodes) {
  // The list runs left, centre, right, while the codes are 0, 2, 1, so the last two change places
  // in both directions.
  const int32_t text[][2] = {{0, 0}, {2, 1}, {1, 2}};  // align, combo index
  for (const auto& c : text) {
    EXPECT_EQ(TextAlignIndex(static_cast<uint8_t>(c[0])), c[1]);
    EXPECT_EQ(TextAlignOfIndex(c[1]), c[0]);
  }
  // The nine tags are three times the horizontal place plus the vertical one, both counted from 0.
  // Right and down give 2 × 3 + 2 = 8, centre in both gives 4, and right with top gives 6.
  EXPECT_EQ(TextBlockAlignTag(0x33), 8);
  EXPECT_EQ(TextBlockAlignTag(0x11), 0);
  EXPECT_EQ(TextBlockAlignTag(0x22), 4);
  EXPECT_EQ(TextBlockAlignTag(0x00), 6);  // horizontal 0: right; vertical 0: top
  EXPECT_EQ(TextBlockAlignOfTag(4), 0x22);
  // The round trip starts from the tags because several codes can share one: 0x00 shows as 6, but
  // tag 6 leads back to a regular code.
  for (int32_t tag = 0; tag <= 8; ++tag) EXPECT_EQ(TextBlockAlignTag(TextBlockAlignOfTag(tag)), tag);
}

// A step is 10 degrees, or 0.174533 in radians. Going up wraps at a full turn: 355 gives 5.00, and
// 6.2 + 0.174533 - 6.283185 = 0.091348. Going down from 0 stays negative. Degrees lose their
// fraction, so 12.7 steps to 22.00, and text that is no number counts as 0.
TEST(ItemDialogRulesTest, AngleStepWrapsAndKeepsItsSign) {
  struct Case {
    const char* text;
    bool degrees, up;
    const char* result;
  } cases[] = {
      {"350.00", true, true, "0.00"},    {"0", false, false, "-0.174533"},
      {"12.7", true, true, "22.00"},     {"355", true, true, "5.00"},
      {"0", true, false, "-10.00"},      {"6.2", false, true, "0.091348"},
      {"abc", true, true, "10.00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StepAngleText(QString::fromUtf8(c.text), c.degrees, c.up), QString::fromUtf8(c.result))
        << c.text;
}

// A factor of 0 would shrink the item to nothing. An empty field and plain words read as 0 too, so
// they take the same way and return the previous factor.
TEST(ItemDialogRulesTest, AZeroScaleFactorKeepsThePreviousOne) {
  EXPECT_DOUBLE_EQ(ScaleFactorFromText(QStringLiteral("2.5"), 1.0), 2.5);
  EXPECT_DOUBLE_EQ(ScaleFactorFromText(QStringLiteral("0"), 1.5), 1.5);
  EXPECT_DOUBLE_EQ(ScaleFactorFromText(QString(), 1.5), 1.5);
  EXPECT_DOUBLE_EQ(ScaleFactorFromText(QStringLiteral("abc"), 3.0), 3.0);
}

}  // namespace
