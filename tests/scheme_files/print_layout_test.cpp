// The print layout of a subsystem: its defaults, its binary and text forms,
// copying its page style, and its place in the subsystem's stored forms.

#include "scheme/print_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/binary_values.h"
#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "scheme/macro_block.h"
#include "scheme_text_test_support.h"
#include "scheme_files/print_layout_form.h"
#include "scheme_files/subsystem_print_layout.h"
#include "variables/builtin_var_kinds.h"

namespace {

// The length comes from the stream position after writing, and it is passed to the string
// explicitly because the form holds zero bytes, for example inside an int32 of 11. Stopping at the
// first zero would cut the form short.
std::string PrintLayoutBytes(const TPrintLayout& layout) {
  TLocalMemIO out;
  out.CreateAdaptive(512, 512, 0);
  // EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and so can't
  // stand in a function that returns a string.
  EXPECT_TRUE(layout.SaveBin(&out));
  return std::string(out.Buffer(), static_cast<size_t>(out.GetPosition()));
}

// Takes the string by value so that the stream gets a writable buffer which lives until the read
// is over, while the caller's bytes stay as they were.
bool LoadPrintLayoutBytes(TPrintLayout& layout, std::string bytes) {
  TLocalMemIO in;
  in.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
  // A read that succeeds but leaves bytes over counts as a failure too. This catches a reader that
  // skips a trailing item the writer puts out.
  return ReadPrintLayoutBin(layout, &in) && in.GetPosition() == static_cast<int64_t>(bytes.size());
}

std::string PrintLayoutText(const TPrintLayout& layout, int32_t level, bool show) {
  return SchemeTextOf([&](TBaseIO* io) { EXPECT_TRUE(layout.SaveText(io, level, show)); });
}

// Reads a text that starts with the "print" line.
bool LoadPrintLayoutText(TPrintLayout& layout, const std::string& text, TMacroBlock* owner,
                         std::vector<std::string>* errors = nullptr) {
  // The section reader expects to stand on the "print" line already, so the line is fetched first.
  // The result and the errors are separate signals: a bad line adds an error while the read still
  // returns true, and a section without its "end" returns false.
  TSchemeTextSource source(text);
  EXPECT_TRUE(source.reader.NextLine(true));
  const bool ok = ReadPrintLayoutText(layout, source.reader, owner);
  if (errors) *errors = source.Errors();
  return ok;
}

// A layout with every field away from its default.
TPrintLayout FilledPrintLayout() {
  // The four margins and two overlaps are all different, so two fields swapped on writing or
  // reading show up in a comparison.
  TPrintLayout l;
  l.LeftMargin = 11;
  l.RightMargin = 12;
  l.TopMargin = 13;
  l.BottomMargin = 14;
  l.OverlapH = 7;
  l.OverlapV = 8;
  l.Scale = 2.5;
  // Both positions have a fraction, which the binary form keeps and the text form drops: 12.75
  // becomes 12 and -3.5 becomes -3.
  l.PosX = 12.75;
  l.PosY = -3.5;
  // plPortrait is left out, which makes this a landscape layout, whereas a default one is
  // portrait.
  l.Flags = plPageNumber | plPageLinks | plGlueMarks | plWallpaper | plUsePrintZone;
  // The quotes inside the title make the text form escape them.
  l.LabelText = "Title \"A\"";
  l.LabelAlign = 2;
  // Each of the three fonts departs from its default in another attribute: this one in name and
  // height, the page number's in style, the links' in colour. Fonts mixed up with each other would
  // therefore be noticed.
  l.LabelFont.Name = QStringLiteral("Arial");
  l.LabelFont.Height = -20;
  l.PageNumBefore = "Page ";
  l.PageNumAfter = " of 9";
  l.PageNumAlign = 5;
  l.PageNumFont.Style = fsBold;
  l.FirstPageNum = 3;
  l.LineStyle = 3;
  l.LineWidth = 1.5;
  l.LineColor = 0x00FF8040;
  l.LinksFont.Color = 0x123456;
  // The arguments are left, top, width and height, not two corners; the text form writes them as
  // "from 5 6 size 70 80".
  l.PrintZone = TERect(5, 6, 70, 80);
  return l;
}

// gtest builds a new fixture for each test, so the fake services exist before SetUp runs and last
// until the test ends. SetUp repeats the registration before each test in the same process.
class PrintLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterBuiltInVarKinds(); }
  TFakeSchemeProgramServices program;
};

}  // namespace

TEST_F(PrintLayoutTest, Defaults) {
  const TPrintLayout l;
  EXPECT_EQ(l.LeftMargin + l.RightMargin + l.TopMargin + l.BottomMargin, 0);
  EXPECT_EQ(l.OverlapH, 5);
  EXPECT_EQ(l.OverlapV, 5);
  EXPECT_EQ(l.PosX, 0.0);
  EXPECT_EQ(l.PosY, 0.0);
  EXPECT_EQ(l.Scale, -1.0);
  // 0x81 is portrait (0x01) plus use of the print zone (0x80). The reading cases below show the
  // two bits: "page landscape" drops the first and "rect ... on" adds the second.
  EXPECT_EQ(l.Flags, 0x81);
  EXPECT_EQ(l.LabelAlign, 7);
  EXPECT_EQ(l.PageNumAlign, 7);
  EXPECT_EQ(l.FirstPageNum, 1);
  EXPECT_EQ(l.LineStyle, 5);
  EXPECT_EQ(l.LineWidth, 0.0);
  EXPECT_EQ(l.LineColor, 0u);
  EXPECT_EQ(l.LabelFont.Name, QStringLiteral("Tahoma"));
  EXPECT_EQ(l.PrintZone.Left, 0);
  EXPECT_EQ(l.PrintZone.Top, 0);
  // A negative size marks the zone as empty; the style copying test relies on IsEmpty being true
  // for this default.
  EXPECT_EQ(l.PrintZone.Width, -1);
  EXPECT_EQ(l.PrintZone.Height, -1);
}

// Reads the form item by item with the basic readers instead of the layout's own reader. A round
// trip alone would still pass if writer and reader changed their order together; this test would
// not.
TEST_F(PrintLayoutTest, BinaryFormItemsInOrder) {
  const TPrintLayout l = FilledPrintLayout();
  std::string bytes = PrintLayoutBytes(l);
  TLocalMemIO in;
  in.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
  int32_t ints[6] = {};
  // ASSERT ends the test on a failed read, since all later items would then be read from the wrong
  // offset.
  for (int32_t& v : ints) ASSERT_TRUE(IOReadInt(&in, v));
  EXPECT_EQ(std::vector<int32_t>(ints, ints + 6), (std::vector<int32_t>{11, 12, 13, 14, 7, 8}));
  double posX = 0, posY = 0, scale = 0;
  // The position comes before the scale here, while the text form gives the scale first.
  ASSERT_TRUE(IOReadDouble(&in, posX) && IOReadDouble(&in, posY) && IOReadDouble(&in, scale));
  EXPECT_EQ(posX, 12.75);
  EXPECT_EQ(posY, -3.5);
  EXPECT_EQ(scale, 2.5);
  int32_t flags = 0, labelAlign = 0, pageAlign = 0, first = 0;
  std::string label, before, after;
  TFontParams font;
  ASSERT_TRUE(IOReadInt(&in, flags) && IOReadUtf8(&in, label) && IOReadInt(&in, labelAlign));
  EXPECT_EQ(flags, l.Flags);
  EXPECT_EQ(label, l.LabelText);
  EXPECT_EQ(labelAlign, 2);
  // The same font object is loaded three times, so its checks have to stand before the next Load
  // replaces what it holds.
  ASSERT_TRUE(font.Load(&in));
  EXPECT_EQ(font.Name, QStringLiteral("Arial"));
  // The texts in front of and behind the page number.
  ASSERT_TRUE(IOReadUtf8(&in, before) && IOReadUtf8(&in, after));
  EXPECT_EQ(before, "Page ");
  EXPECT_EQ(after, " of 9");
  ASSERT_TRUE(IOReadInt(&in, pageAlign) && font.Load(&in) && IOReadInt(&in, first));
  EXPECT_EQ(pageAlign, 5);
  EXPECT_EQ(font.Style, fsBold);
  EXPECT_EQ(first, 3);
  uint8_t style = 0;
  double width = 0;
  uint32_t color = 0;
  // The line style takes a single byte, unlike the flags and alignments, which are stored as ints.
  ASSERT_TRUE(IOReadByte(&in, style) && IOReadDouble(&in, width) && IOReadDWord(&in, color));
  EXPECT_EQ(style, 3);
  EXPECT_EQ(width, 1.5);
  EXPECT_EQ(color, 0x00FF8040u);
  ASSERT_TRUE(font.Load(&in));
  EXPECT_EQ(font.Color, 0x123456u);
  TERect zone;
  ASSERT_TRUE(zone.Load(&in));
  EXPECT_TRUE(zone.Equals(TERect(5, 6, 70, 80)));
  // Being at the end shows that the zone is the last item and that nothing follows it.
  EXPECT_EQ(in.GetPosition(), static_cast<int64_t>(bytes.size()));
}

TEST_F(PrintLayoutTest, BinaryRoundTripKeepsEverythingWithBothPageNumberTexts) {
  const TPrintLayout l = FilledPrintLayout();
  TPrintLayout copy;
  // A value that differs from both the default and the source proves that the text behind the page
  // number is really read and not just left alone.
  copy.PageNumAfter = "overwritten";
  ASSERT_TRUE(LoadPrintLayoutBytes(copy, PrintLayoutBytes(l)));
  EXPECT_EQ(copy.PageNumBefore, "Page ");
  EXPECT_EQ(copy.PageNumAfter, " of 9");
  EXPECT_EQ(copy.PosX, 12.75);  // doubles kept whole
  EXPECT_EQ(copy.LabelText, l.LabelText);
  EXPECT_EQ(copy.LineColor, l.LineColor);
  EXPECT_TRUE(copy.PrintZone.Equals(l.PrintZone));
  // Comparing the bytes again covers the fields that have no check of their own above, such as the
  // margins and fonts.
  EXPECT_EQ(PrintLayoutBytes(copy), PrintLayoutBytes(l));

  // Every cut fails.
  const std::string bytes = PrintLayoutBytes(l);
  // Steps of three try about a third of the possible lengths, starting with an empty form. The
  // cuts fall inside numbers, strings and fonts as well as between items.
  for (size_t cut = 0; cut < bytes.size(); cut += 3) {
    TPrintLayout part;
    EXPECT_FALSE(LoadPrintLayoutBytes(part, bytes.substr(0, cut))) << cut;
  }
}

TEST_F(PrintLayoutTest, BinaryRealsOutsideTheirRangeAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    // A pointer to member lets one loop put the bad value into whichever real the case names.
    double TPrintLayout::*field;
    double value;
    bool accepted;
  } cases[] = {
      {&TPrintLayout::LineWidth, 0.0, true},
      {&TPrintLayout::LineWidth, 2147483647.0, true},
      {&TPrintLayout::LineWidth, 2147483648.0, false},
      {&TPrintLayout::LineWidth, 1e300, false},
      {&TPrintLayout::LineWidth, -1.0, false},
      {&TPrintLayout::LineWidth, nan, false},
      {&TPrintLayout::PosX, -2147483647.0, true},
      {&TPrintLayout::PosX, 1e33, false},
      {&TPrintLayout::PosY, -inf, false},
      {&TPrintLayout::PosY, nan, false},
      {&TPrintLayout::Scale, 9.99e32, true},
      {&TPrintLayout::Scale, inf, false},
      {&TPrintLayout::Scale, nan, false},
  };
  for (const Case& c : cases) {
    TPrintLayout l = FilledPrintLayout();
    // The writer takes out-of-range values without complaint, NaN included, so the refusal tested
    // here comes from the reader.
    l.*c.field = c.value;
    TPrintLayout read;
    EXPECT_EQ(LoadPrintLayoutBytes(read, PrintLayoutBytes(l)), c.accepted) << c.value;
    // A refused layout keeps the reals it had: what was read of a damaged
    // scheme is still written, and its position as whole numbers.
    if (!c.accepted) {
      // All four reals are compared, not just the bad one. With a line width of -1, the position
      // 12.75 has already been read by the time the width turns up, yet PosX must still be 0. The
      // reader therefore can't store the reals until all of them have passed.
      const TPrintLayout before;
      EXPECT_EQ(read.PosX, before.PosX) << c.value;
      EXPECT_EQ(read.PosY, before.PosY) << c.value;
      EXPECT_EQ(read.Scale, before.Scale) << c.value;
      EXPECT_EQ(read.LineWidth, before.LineWidth) << c.value;
    }
  }
}

TEST_F(PrintLayoutTest, ADefaultLayoutWritesOnlyItsFrame) {
  const TPrintLayout l;
  // Level 2 indents "print" by two spaces and "begin" by three; level -1 gives no indent to
  // either. The show argument is true here and still brings out no "rect" line, because the zone
  // is at its default.
  EXPECT_EQ(PrintLayoutText(l, 2, true), "  print\r\n   begin\r\n   end\r\n");
  EXPECT_EQ(PrintLayoutText(l, -1, false), "print\r\nbegin\r\nend\r\n");
}

TEST_F(PrintLayoutTest, TextLines) {
  TPrintLayout l = FilledPrintLayout();
  l.Flags |= plCombineBands;
  l.Flags &= ~plPortrait;
  l.Scale = 0.1;
  const std::string text = PrintLayoutText(l, 0, true);
  // The spacing goes left, top, right, bottom, so margins 11, 12, 13, 14 appear as 11 13 12 14.
  // The scale is written with enough digits to read back as the same double, the colour in decimal
  // (0xFF8040 is 16744512), and "combine" stands on the page number's line.
  const std::vector<std::string> expected = {
      "print",
      " begin",
      "  page landscape spacing 11 13 12 14",
      "  field scale 0.100000000000000005551115123126 pos 12 -3",
      "  zone 7 8",
      "  label text \"Title \\\"A\\\"\" " + l.LabelFont.ToText(true, true) + " down left",
      "  pgnum from 3 before \"Page \" after \" of 9\" " + l.PageNumFont.ToText(true, true) +
          " up right combine",
      "  line dashdot width 1.5 color 16744512",
      "  links " + l.LinksFont.ToText(true, true),
      "  rect from 5 6 size 70 80 on show",
      "  options match wallpaper",
      " end",
  };
  std::string joined;
  for (const std::string& line : expected) joined += line + "\r\n";
  EXPECT_EQ(text, joined);
}

TEST_F(PrintLayoutTest, TextRoundTrip) {
  TPrintLayout l = FilledPrintLayout();
  l.Flags &= ~plPortrait;
  TMacroBlock owner(nullptr, "S", false);
  TPrintLayout copy;
  ASSERT_TRUE(LoadPrintLayoutText(copy, PrintLayoutText(l, 1, true), &owner));
  EXPECT_EQ(copy.Flags, l.Flags);
  EXPECT_EQ(copy.LeftMargin, 11);
  EXPECT_EQ(copy.BottomMargin, 14);
  EXPECT_EQ(copy.Scale, 2.5);
  EXPECT_EQ(copy.PosX, 12.0);  // whole millimetres in the text form
  EXPECT_EQ(copy.PosY, -3.0);
  EXPECT_EQ(copy.LabelText, l.LabelText);
  // Only the low three bits hold the alignment, so the rest is masked off before comparing.
  EXPECT_EQ(copy.LabelAlign & 7, 2);
  EXPECT_TRUE(copy.LabelFont.Equals(l.LabelFont));
  EXPECT_EQ(copy.PageNumBefore, "Page ");
  EXPECT_EQ(copy.PageNumAfter, " of 9");  // survives the text form
  EXPECT_EQ(copy.PageNumAlign & 7, 5);
  EXPECT_TRUE(copy.PageNumFont.Equals(l.PageNumFont));
  EXPECT_EQ(copy.FirstPageNum, 3);
  EXPECT_EQ(copy.LineStyle, 3);
  EXPECT_EQ(copy.LineWidth, 1.5);
  EXPECT_EQ(copy.LineColor, l.LineColor);
  EXPECT_TRUE(copy.LinksFont.Equals(l.LinksFont));
  EXPECT_TRUE(copy.PrintZone.Equals(l.PrintZone));
  // Showing the zone is an editor flag of the owning subsystem and not a layout field. The "show"
  // word on the "rect" line sets it on the owner passed to the reader.
  EXPECT_NE(owner.EditorFlags & efShowPrintZone, 0u);
}

TEST_F(PrintLayoutTest, ReadingTheTextForm) {
  struct TCase {
    const char* Name;
    const char* Body;  // lines between "begin" and "end"
    // State of the owner's efShowPrintZone before reading. With ShowAfter it covers three
    // outcomes: a "rect" line with "show" sets the flag, one without it clears the flag, and no
    // "rect" line leaves it.
    bool ShowBefore;
    // What to check afterwards.
    int32_t Flags;
    double Scale;
    bool ShowAfter;
    int32_t LabelAlign;
  };
  // Flags start again from 0x01 on reading, whatever the layout had before. The "options fill
  // combine" case ends at 0x27, three bits more, one of them from the bare "pgnum" line; it also
  // shows that "combine" is accepted on the options line. In the "left center" case, "center"
  // overrides the side given before it.
  const TCase cases[] = {
      {"a title without page number", "label text \"T\"\n", false, 0x01, -1, false, 7},
      {"down gives the bottom", "label text \"T\" down right\n", false, 0x01, -1, false, 4},
      {"center", "label left center\n", false, 0x01, -1, false, 7},
      {"scale 0 stays in fit mode", "field scale 0\n", false, 0x01, 0, false, 7},
      {"rect without show hides the zone", "rect from 1 2 size 3 4 on\n", true, 0x81, -1, false, 7},
      {"rect with show", "rect from 1 2 size 3 4 off show\n", false, 0x01, -1, true, 7},
      {"no rect line leaves the flag", "page portrait\n", true, 0x01, -1, true, 7},
      {"options and combine", "options fill combine\npgnum\n", false, 0x27, -1, false, 7},
      {"landscape, links", "page landscape\nlinks font \"Arial\" size 9\n", false, 0x10, -1, false,
       7},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMacroBlock owner(nullptr, "S", false);
    if (c.ShowBefore) owner.EditorFlags |= efShowPrintZone;
    TPrintLayout l = FilledPrintLayout();  // every field away from its default
    l.LabelAlign = 7;
    std::vector<std::string> errors;
    // The lines end in a bare line feed here, while the writer uses a carriage return and line
    // feed; the reader takes both.
    ASSERT_TRUE(
        LoadPrintLayoutText(l, std::string("print\nbegin\n") + c.Body + "end\n", &owner, &errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(l.Flags, c.Flags);
    EXPECT_EQ(l.Scale, c.Scale);
    EXPECT_EQ((owner.EditorFlags & efShowPrintZone) != 0, c.ShowAfter);
    EXPECT_EQ(l.LabelAlign, c.LabelAlign);
    // What the reader resets, and what it keeps unless a line gives it.
    EXPECT_EQ(l.OverlapH, 5);
    EXPECT_TRUE(l.PageNumBefore.empty());
    EXPECT_EQ(l.FirstPageNum, 3);
    EXPECT_EQ(l.LineColor, 0x00FF8040u);
  }
}

TEST_F(PrintLayoutTest, BadLinesAreReportedAndReadingGoesOn) {
  TMacroBlock root(nullptr, std::string(), false);
  TPrintLayout l;
  std::vector<std::string> errors;
  ASSERT_TRUE(LoadPrintLayoutText(l,
                                  "print\nbegin\nzone 7 x\nbogus 1\npage landscape sideways\n"
                                  "line dot color 5 width\nfield scale 1e999\nend\n",
                                  &root, &errors));
  // Five bad lines give five messages: a word for a number, an unknown keyword, an unknown page
  // word, "width" without its value, and a scale too large for a double. None of them stops the
  // section, so the read returns true.
  ASSERT_EQ(errors.size(), 5u);
  EXPECT_NE(errors[0].find(", <print>"), std::string::npos);
  // What the bad lines understood keeps its effect.
  EXPECT_EQ(l.OverlapH, 7);
  EXPECT_EQ(l.Flags & plPortrait, 0);
  EXPECT_EQ(l.LineStyle, 2);
  EXPECT_EQ(l.LineColor, 5u);
  EXPECT_EQ(l.Scale, -1.0);  // an infinite scale is refused

  // A text that ends inside the section fails.
  TPrintLayout cut;
  EXPECT_FALSE(LoadPrintLayoutText(cut, "print\nbegin\nzone 1 2\n", &root));
  // The failed read has already changed the layout: the overlap from the "zone" line stays. A
  // caller can't count on the old values after a false result.
  EXPECT_EQ(cut.OverlapH, 1);
}

TEST_F(PrintLayoutTest, CopyingThePageStyle) {
  const TPrintLayout from = FilledPrintLayout();
  TPrintLayout to;
  // A null source is allowed and changes nothing, as the byte comparison with a new layout shows.
  to.CopyStyleFrom(nullptr);
  EXPECT_EQ(PrintLayoutBytes(to), PrintLayoutBytes(TPrintLayout()));
  to.CopyStyleFrom(&from);
  EXPECT_EQ(to.LeftMargin, 11);
  EXPECT_EQ(to.OverlapV, 8);
  // The flags are copied whole, including the bit for using the print zone, although the zone
  // itself is not part of the style.
  EXPECT_EQ(to.Flags, from.Flags);
  EXPECT_EQ(to.LabelAlign, 2);
  EXPECT_EQ(to.PageNumBefore, "Page ");
  EXPECT_EQ(to.PageNumAfter, " of 9");
  EXPECT_EQ(to.LineStyle, 3);
  EXPECT_EQ(to.LineWidth, 1.5);
  EXPECT_TRUE(to.LabelFont.Equals(from.LabelFont));
  EXPECT_TRUE(to.LinksFont.Equals(from.LinksFont));
  // Not part of the style.
  EXPECT_EQ(to.Scale, -1.0);
  EXPECT_EQ(to.PosX, 0.0);
  // The title belongs to one particular sheet and stays behind, whereas the texts around the page
  // number do go along.
  EXPECT_TRUE(to.LabelText.empty());
  EXPECT_EQ(to.FirstPageNum, 1);
  EXPECT_TRUE(to.PrintZone.IsEmpty());
}

TEST_F(PrintLayoutTest, AlignmentWords) {
  struct TCase {
    int32_t Align;
    const char* Text;
  };
  // The value is made of bits: 1 is up, 2 is left, 4 is right. Both side bits or neither mean
  // center, so 7 is "up center" and 0 and 6 are both "down center"; 5 is 1 + 4, "up right".
  const TCase cases[] = {{7, "up center"}, {0, "down center"}, {2, "down left"},
                         {5, "up right"},  {6, "down center"}, {3, "up left"}};
  for (const TCase& c : cases) EXPECT_EQ(TPrintLayout::AlignText(c.Align), c.Text) << c.Align;

  int32_t align = 0;
  bool recognised = false;
  // The return value is true for an unknown word as well, so a caller has to look at the
  // recognised flag to learn whether the word was an alignment.
  EXPECT_TRUE(TPrintLayout::ReadAlignWord("bold", &recognised, &align));
  EXPECT_FALSE(recognised);
  EXPECT_TRUE(TPrintLayout::ReadAlignWord("UP", &recognised, &align));
  EXPECT_TRUE(recognised);
  // The words build on each other from 0: "UP", in any case, gives 1, "right" makes it 5, "left"
  // swaps the side bit for 3, and "down" removes the up bit, leaving 2.
  TPrintLayout::ReadAlignWord("right", &recognised, &align);
  EXPECT_EQ(align, 5);
  TPrintLayout::ReadAlignWord("left", &recognised, &align);
  EXPECT_EQ(align, 3);
  TPrintLayout::ReadAlignWord("down", &recognised, &align);
  EXPECT_EQ(align, 2);
}

// ------------------------------------------------ in the subsystem

TEST_F(PrintLayoutTest, TheSubsystemsZoneTravelsWithItsLayout) {
  TMacroBlock sub(nullptr, "S", false);
  // The subsystem keeps its zone in its own PrintZone: the active flag, then left, top, width and
  // height. Saving the layout must take the zone from there, and loading must put it back there.
  sub.PrintZone = {true, 5, 6, 70, 80};
  SubsystemPrintLayout(&sub).LabelText = "T";
  // Repeated calls must return the same object, or the title set through one reference would be
  // lost to the next caller.
  EXPECT_EQ(&SubsystemPrintLayout(&sub), &SubsystemPrintLayout(&sub));

  TLocalMemIO out;
  out.CreateAdaptive(512, 512, 0);
  ASSERT_TRUE(SaveSubsystemPrintLayoutBin(&sub, &out));
  std::string bytes(out.Buffer(), static_cast<size_t>(out.GetPosition()));
  TMacroBlock copy(nullptr, "S", false);
  TLocalMemIO in;
  in.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
  ASSERT_TRUE(LoadSubsystemPrintLayoutBin(&copy, &in));
  EXPECT_TRUE(copy.PrintZoneActive());
  EXPECT_EQ(copy.PrintZone.Width, 70);
  EXPECT_EQ(SubsystemPrintLayout(&copy).LabelText, "T");

  // Copying the style carries the use flag, not the zone.
  TMacroBlock other(nullptr, "O", false);
  other.PrintZone = {false, 1, 1, 10, 10};
  CopySubsystemPrintLayoutStyle(&other, &sub);
  // The target began inactive with a width of 10. It takes the source's active flag but keeps that
  // width instead of getting 70.
  EXPECT_TRUE(other.PrintZone.Active);
  EXPECT_EQ(other.PrintZone.Width, 10);
  EXPECT_TRUE(SubsystemPrintLayout(&other).LabelText.empty());
}

TEST_F(PrintLayoutTest, TheSubsystemsTextCarriesItsLayout) {
  TTestBlockCreation creation;
  // A named object, since a temporary would be destroyed at the end of its statement, before the
  // save and the load that need the layout text installed.
  const TInstallScope<bool> printText(InstallSubsystemPrintLayoutText, true);
  TMacroBlock root(nullptr, std::string(), false);
  root.PrintZone = {true, 5, 6, 70, 80};
  root.EditorFlags |= efShowPrintZone;
  SubsystemPrintLayout(&root).FirstPageNum = 4;
  // The default flags don't include the page number, and its line is what carries "from 4" through
  // the text.
  SubsystemPrintLayout(&root).Flags |= plPageNumber;
  const std::string text = SaveRootText(root);
  EXPECT_NE(text.find("rect from 5 6 size 70 80 on show"), std::string::npos);
  TSchemeTextSource source(text);
  std::unique_ptr<TMacroBlock> loaded = LoadRootText(source);
  EXPECT_TRUE(source.Errors().empty());
  EXPECT_TRUE(loaded->PrintZoneActive());
  EXPECT_EQ(loaded->PrintZone.Height, 80);
  EXPECT_NE(loaded->EditorFlags & efShowPrintZone, 0u);
  EXPECT_EQ(SubsystemPrintLayout(loaded.get()).FirstPageNum, 4);
}

namespace {

// A fourth kind needs its own case in both functions below; otherwise their default branches would
// treat it as the print line width.
enum class TSubsystemRealForm { kZoom, kPrintScale, kPrintLineWidth };

const char* SubsystemRealFormName(TSubsystemRealForm form) {
  switch (form) {
    case TSubsystemRealForm::kZoom: return "zoom";
    case TSubsystemRealForm::kPrintScale: return "print scale";
    default: return "print line width";
  }
}

// Returns a reference so that the same function sets the value before saving and fetches it after
// loading.
double& SubsystemReal(TMacroBlock& root, TSubsystemRealForm form) {
  switch (form) {
    case TSubsystemRealForm::kZoom: return root.Zoom;
    case TSubsystemRealForm::kPrintScale: return SubsystemPrintLayout(&root).Scale;
    default: return SubsystemPrintLayout(&root).LineWidth;
  }
}

}  // namespace

// The reals a subsystem's text keeps go through it and back, exponents
// and all; values outside what the subsystem can use are refused with a
// load error and the default stays.
TEST_F(PrintLayoutTest, TheSubsystemsRealsReadBackOrAreRefused) {
  TTestBlockCreation creation;
  const TInstallScope<bool> printText(InstallSubsystemPrintLayoutText, true);
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    TSubsystemRealForm form;
    double value;
    bool accepted;
  } cases[] = {
      {TSubsystemRealForm::kZoom, 1.5, true},
      {TSubsystemRealForm::kZoom, 1000, true},  // "zoom 100000"
      {TSubsystemRealForm::kZoom, 32766, true},
      {TSubsystemRealForm::kZoom, 2147483647, true},
      {TSubsystemRealForm::kZoom, 2147483648.0 * 2, false},
      {TSubsystemRealForm::kZoom, 1e-4, true},
      {TSubsystemRealForm::kZoom, 6.9e42, false},  // "zoom 6.9e+44"
      {TSubsystemRealForm::kZoom, 1e-300, false},
      {TSubsystemRealForm::kZoom, inf, false},
      {TSubsystemRealForm::kZoom, std::nan(""), false},
      {TSubsystemRealForm::kPrintScale, 9.99e32, true},
      {TSubsystemRealForm::kPrintScale, 1e44, true},
      {TSubsystemRealForm::kPrintScale, 1.5e-300, true},
      {TSubsystemRealForm::kPrintScale, 0.1, true},
      {TSubsystemRealForm::kPrintScale, 3, true},
      {TSubsystemRealForm::kPrintScale, inf, false},
      {TSubsystemRealForm::kPrintLineWidth, 1.5, true},
      {TSubsystemRealForm::kPrintLineWidth, 7, true},
      {TSubsystemRealForm::kPrintLineWidth, 2147483647, true},
      {TSubsystemRealForm::kPrintLineWidth, 1e33, false},
      {TSubsystemRealForm::kPrintLineWidth, 9.99e32, false},
      {TSubsystemRealForm::kPrintLineWidth, inf, false},
  };
  for (const Case& c : cases) {
    TMacroBlock root(nullptr, std::string(), false);
    SubsystemPrintLayout(&root).LineStyle = 0;  // the line line is written
    // Has to be read before the next line overwrites it. It is the default that a refused value
    // must leave in the loaded subsystem.
    const double fallback = SubsystemReal(root, c.form);
    SubsystemReal(root, c.form) = c.value;
    const std::string text = SaveRootText(root);
    TSchemeTextSource source(text);
    std::unique_ptr<TMacroBlock> loaded = LoadRootText(source);
    const double read = SubsystemReal(*loaded, c.form);
    const char* name = SubsystemRealFormName(c.form);
    if (c.accepted) {
      EXPECT_TRUE(source.Errors().empty()) << name << " " << c.value << "\n" << text;
      // The zoom goes through its percent in the short form.
      if (c.form == TSubsystemRealForm::kZoom)
        EXPECT_DOUBLE_EQ(read, c.value) << name << "\n" << text;
      else
        EXPECT_EQ(read, c.value) << name << "\n" << text;
    } else {
      // Exactly one error means that the value did reach the text and was turned down on loading,
      // and that the refusal caused no further errors in the lines after it.
      EXPECT_EQ(source.Errors().size(), 1u) << name << " " << c.value << "\n" << text;
      EXPECT_EQ(read, fallback) << name << " " << c.value << "\n" << text;
    }
  }
}
