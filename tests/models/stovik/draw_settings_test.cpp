// The drawing of state-graph positions against the fake program's drawing
// functions: names from the template, the node picture, colours by value,
// the preview and the saved keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_settings.h"
#include "fake_host.h"
#include "number_utils.h"
#include "service_table.h"

using namespace stovik;

namespace {

// Each test begins on a freshly bound fake program, so Host.Drawing and the other logs hold only
// what that test caused.
class StovikDrawing : public ::testing::Test {
 protected:
  void SetUp() override { BindLibraryToFakeHost(); }
};

// Returns copies of the recorded calls that start with `prefix`, in drawing order. rfind with
// position 0 can match only at the start, so "Text" inside a later part of a line does not count.
// A test may clear Host.Drawing afterwards and keep the result.
std::vector<std::string> DrawingOf(const char* prefix) {
  std::vector<std::string> found;
  for (const std::string& call : Host.Drawing)
    if (call.rfind(prefix, 0) == 0) found.push_back(call);
  return found;
}

}  // namespace

// A run of # takes the number padded with zeros to the length of the run, and a longer number is
// written in full: "P###" gives "P007" for 7 and "P1234" for 1234. "%%" stands for one percent
// sign, while a % before another character or at the end puts "!!!!" into the name. Without a
// template the name is the bare number.
TEST_F(StovikDrawing, PositionNamesFromTheTemplate) {
  struct Case {
    const char* Template;  // null: no template
    int32_t Number;
    const char* Name;
  };
  const Case cases[] = {{"S#", 0, "S0"},        {"S#", 9, "S9"},     {"S#", 10, "S10"},
                        {"##", 5, "05"},        {"##", 123, "123"},  {"P###", 7, "P007"},
                        {"P###", 1234, "P1234"}, {"%%#", 7, "%7"},   {"a%", 3, "a!!!!"},
                        {"a%b#", 2, "a!!!!b2"}, {nullptr, 42, "42"}, {"#-#", 4, "4-4"}};
  for (const Case& c : cases) {
    TDrawSettings settings;
    settings.PosName.Adopt(c.Template ? StrNew(c.Template) : nullptr);
    // The label starts with a text, so a MakePosName that appended or left it alone would fail.
    TStr label(StrNew("old"));
    settings.MakePosName(c.Number, label);
    EXPECT_STREQ(label.Text(), c.Name) << (c.Template ? c.Template : "(none)") << " " << c.Number;
  }
}

// The box is given as position and size and drawn as corners: 10 + 60 = 70 and 100 + 41 = 141. The
// separator lies at half the height cut to a whole, 100 + 20 = 120, and ends one pixel inside the
// right edge, at 69.
TEST_F(StovikDrawing, NodeWithNameValueAndSeparator) {
  TDrawSettings settings;
  settings.NodeShape = 1;
  settings.LineWidth = 2;
  settings.LineColor = 0x123456;
  TStr label;
  settings.DrawNode(10, 100, 60, 41, 1.5, 3, 0.25, label);
  ASSERT_GE(Host.Drawing.size(), 3u);
  EXPECT_EQ(Host.Drawing[0], "Brush 0 1 16777215");
  EXPECT_EQ(Host.Drawing[1], "Pen 0 0 3 1193046 13");  // 2 · 1.5, the line colour, copy
  EXPECT_EQ(Host.Drawing[2], "Rectangle 10 100 70 141");
  EXPECT_EQ(DrawingOf("MoveTo"), std::vector<std::string>{"MoveTo 10 120"});
  EXPECT_EQ(DrawingOf("LineTo"), std::vector<std::string>{"LineTo 69 120"});
  EXPECT_EQ(DrawingOf("Font"), std::vector<std::string>{"Font Tahoma 50 0"});
  const std::vector<std::string> texts = DrawingOf("Text");
  ASSERT_EQ(texts.size(), 2u);
  // The log writes a text after its coordinates, so searching for it with a leading space checks
  // the words without fixing the place the font fitting chose.
  EXPECT_NE(texts[0].find(" S3"), std::string::npos);
  EXPECT_NE(texts[1].find(" 0.25"), std::string::npos);
  EXPECT_STREQ(label.Text(), "S3");  // kept for later drawings

  // A negative number draws the shape alone; an unlinked block a red square.
  Host.Drawing.clear();
  settings.DrawNode(0, 0, 20, 20, 1, -1, 0, label);
  EXPECT_TRUE(DrawingOf("Text").empty());
  Host.Drawing.clear();
  // Pen width 2.7 is cut to 2, not rounded. Colours keep red in the lowest byte, so 255 is pure
  // red.
  DrawUnlinkedNode(1, 2, 30, 40, 2.7);
  EXPECT_EQ(Host.Drawing, (std::vector<std::string>{"Brush 0 1 255", "Pen 0 0 2 0 13",
                                                     "Rectangle 1 2 31 42"}));
}

// A set font height is scaled by the zoom, 10 · 1.5 = 15. Height 0 starts from twice the box
// height, 2 · 40 = 80. Only shape 2 gives an ellipse here; 0, 1 and 7 all give a rectangle.
TEST_F(StovikDrawing, ShapesAndStartHeights) {
  struct Case {
    int32_t Shape;
    int32_t FontHeight;
    double Zoom;
    const char* Outline;
    int32_t StartHeight;
  };
  const Case cases[] = {{1, 10, 1.5, "Rectangle", 15}, {0, 0, 1, "Rectangle", 80},
                        {7, 0, 1, "Rectangle", 80},   {2, 0, 1, "Ellipse", 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Shape);
    // Binding again empties the logs, so the fixed indexes below refer to this case's own calls
    // and not to those of the case before.
    BindLibraryToFakeHost();
    TDrawSettings settings;
    settings.NodeShape = c.Shape;
    settings.FontHeight = c.FontHeight;
    settings.DrawValue = false;
    TStr label;
    settings.DrawNode(0, 0, 40, 40, c.Zoom, 1, 0, label);
    // Index 2 is the outline because the brush and the pen are set first.
    EXPECT_EQ(Host.Drawing[2].rfind(c.Outline, 0), 0u) << Host.Drawing[2];
    ASSERT_FALSE(Host.FontHeights.empty());
    EXPECT_EQ(Host.FontHeights[0], c.StartHeight);
    EXPECT_TRUE(DrawingOf("MoveTo").empty());  // one text: no separator
    // Arc ends sit on the outline that is drawn.
    EXPECT_EQ(settings.ArcShape(), c.Shape == 2 ? 2 : 1);
  }
}

TEST_F(StovikDrawing, ColoursByValue) {
  struct Case {
    bool Below, Above, ByValue, Editing;
    const char *Low, *High;
    double Value;
    uint32_t Fill, Text;
  };
  const Case cases[] = {
      // At a limit no limit colour applies.
      {true, true, false, false, "0.1", "0.9", 0.1, 0xFFFFFF, 0},
      {true, true, false, false, "0.1", "0.9", 0.9, 0xFFFFFF, 0},
      {true, false, false, false, "0.1", "0.9", 0.05, 0x00FF00, 0x111111},
      {false, true, false, false, "0.1", "0.9", 0.95, 0x0000FF, 0x222222},
      // Inverted limits: below the low and above the high at once, the
      // low-limit colours win.
      {true, true, false, false, "0.8", "0.2", 0.5, 0x00FF00, 0x111111},
      // The blend, between the limits, from the low to the high colour
      // (whole channels cut, so white comes out as 254 per channel).
      {false, false, true, false, "0.1", "0.9", 0.0, 0xFEFEFE, 0},
      {false, false, true, false, "0.1", "0.9", 1.0, 0x00FE00, 0},
      {true, true, true, false, "0.1", "0.9", 0.5, MixColorsSRGB(0xFFFFFF, 0, 0x00FF00, 1, 0.5), 0},
      // While the scheme is edited every node keeps its own colours.
      {true, true, true, true, "0.1", "0.9", 0.0, 0xFFFFFF, 0},
      // Limits written "nan" are the default ones, 0.1 and 0.9.
      {true, true, false, false, "nan", "nan", 0.05, 0x00FF00, 0x111111},
      {true, true, false, false, "nan", "nan", 0.95, 0x0000FF, 0x222222},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Value << " " << c.Low << " " << c.High);
    TDrawSettings settings;
    settings.ColorBelowLimit = c.Below;
    settings.ColorAboveLimit = c.Above;
    settings.ColorsByValue = c.ByValue;
    settings.LowPLimitFontColor = 0x111111;
    settings.HighPLimitFontColor = 0x222222;
    settings.LowPLimitS.Adopt(StrNew(c.Low));
    settings.HighPLimitS.Adopt(StrNew(c.High));
    // The limits are assigned as texts, and the comparisons need their numbers, so the conversion
    // has to come before NodeColours.
    settings.UpdateNumbers();
    // No case expects the value 1, so a colour that NodeColours leaves unwritten shows up as a
    // failure.
    uint32_t fill = 1, text = 1;
    settings.NodeColours(c.Value, c.Editing, &fill, &text);
    EXPECT_EQ(fill, c.Fill);
    EXPECT_EQ(text, c.Text);
  }
  // The drawing asks the program for the mode.
  TDrawSettings settings;
  // One value drawn in both modes: 16777215 is 0xFFFFFF, the node's own fill, and 65024 is
  // 0x00FE00, the high end of the blend with its channel cut from 255 to 254.
  settings.ColorsByValue = true;
  settings.UpdateNumbers();
  Host.EditMode = true;
  TStr label;
  settings.DrawNode(0, 0, 10, 10, 1, 1, 1.0, label);
  EXPECT_EQ(Host.Drawing[0], "Brush 0 1 16777215");
  Host.Drawing.clear();
  Host.EditMode = false;
  settings.DrawNode(0, 0, 10, 10, 1, 1, 1.0, label);
  EXPECT_EQ(Host.Drawing[0], "Brush 0 1 65024");
}

// The square is centred along the longer side. Its left edge is 5 + 10 = 15, and its top is 7 + 10
// + (280 - 80) / 2 = 117, which puts the far corner at 95 and 197.
TEST_F(StovikDrawing, PreviewCentresASquareNode) {
  TDrawSettings settings;
  settings.NodeShape = 1;
  ZPX_FORMSERVFUNCDATA box{};
  box.Left = 5;
  box.Top = 7;
  box.Width = 100;
  box.Height = 300;
  settings.DrawPreview(&box, -1, -1, -1, 1);
  // Margin 10, available 80 × 280, the square side 80.
  EXPECT_EQ(Host.Drawing[2], "Rectangle 15 117 95 197");
}

// Colours are saved as decimal numbers, 0xABCDEF as 11259375. The written lines are fed back as
// ini text, with one key left out to show that reading falls back to the value already held.
TEST_F(StovikDrawing, SavedKeysRoundTrip) {
  TDrawSettings settings;
  settings.FillColor = 0xABCDEF;
  settings.PosName.Adopt(StrNew("Q#"));
  settings.HighPLimitS.Adopt(StrNew("0.75"));
  settings.ColorAboveLimit = true;
  FakeObject writer(FakeObject::IniHolder);
  writer.Section = "Global_Draw";
  settings.WriteKeys(&writer);
  ASSERT_EQ(writer.Written.size(), 23u);
  EXPECT_EQ(writer.Written.front(), "FillColor=11259375");
  EXPECT_EQ(writer.Written[9], "PosName=Q#");
  EXPECT_EQ(writer.Written.back(), "HighPLimitFontColor=0");

  std::string text = "[Global_Draw]\n";
  for (const std::string& line : writer.Written) {
    // A missing key keeps the value the settings hold.
    if (line.rfind("LineWidth=", 0) == 0) continue;
    text += line + "\n";
  }
  FakeObject* reader = FakeIniHolderWithText(text);
  // The section is opened by hand because ReadKeys is called directly here, and the fake's read
  // functions look only in OpenSection.
  reader->OpenSection = "Global_Draw";
  TDrawSettings loaded;
  loaded.LineWidth = 9;
  loaded.ReadKeys(reader);
  // The holder comes from new and is not passed to the program's delete service, so the test frees
  // it.
  delete reader;
  EXPECT_EQ(loaded.FillColor, 0xABCDEFu);
  EXPECT_STREQ(loaded.PosName.Text(), "Q#");
  EXPECT_TRUE(loaded.ColorAboveLimit);
  EXPECT_EQ(loaded.LineWidth, 9);
  EXPECT_EQ(loaded.HighPLimit, 0.75);  // the numbers follow the texts
}

// Without a second caption all the controls share one tab, and with it the later ones move to tab
// 2. The ids run from 30001 to 30017 in the order of adding in both layouts, which lets
// ReadSetupControls find them without knowing the layout.
TEST_F(StovikDrawing, SettingsWindowControlsRoundTrip) {
  struct Case {
    const char* Second;  // null: one tab
    int32_t Tabs;
    int32_t FontColourFlags;
  };
  for (const Case c : {Case{"Изменение цвета", 2, 5}, Case{nullptr, 1, 261}}) {
    SCOPED_TRACE(c.Tabs);
    TDrawSettings settings;
    settings.NodeShape = 7;
    settings.FillColor = 0x102030;
    settings.DrawValue = false;
    settings.PosName.Adopt(nullptr);
    settings.LowPValueS.Adopt(StrNew("0.2"));
    settings.HighPLimitColor = 0x0A0B0C;
    settings.ColorBelowLimit = true;
    FakeObject form(FakeObject::Form);
    int32_t tab = 0;
    settings.AddSetupControls(&form, &tab, "Общий вид", c.Second);
    EXPECT_EQ(tab, c.Tabs);
    ASSERT_EQ(form.Fields.size(), 17u);
    for (size_t i = 0; i < form.Fields.size(); ++i) EXPECT_EQ(form.Fields[i].Id, 30001 + int(i));
    EXPECT_EQ(form.Fields[7].Flags, c.FontColourFlags);
    EXPECT_EQ(form.Fields[8].Tab, c.Tabs);
    EXPECT_EQ((form.Ints[{30001, 0}]), 6);  // the item index is the shape less one

    // A fresh object is filled from the form alone, so each value that matches must have passed
    // through the controls.
    TDrawSettings read;
    read.ReadSetupControls(&form);
    EXPECT_EQ(read.NodeShape, 7);
    EXPECT_EQ(read.FillColor, 0x102030u);
    EXPECT_FALSE(read.DrawValue);
    EXPECT_TRUE(read.DrawPosition);
    EXPECT_TRUE(read.PosName.Empty());  // an empty text gives no template
    EXPECT_EQ(read.LowPValue, 0.2);
    EXPECT_EQ(read.HighPLimitColor, 0x0A0B0Cu);
    EXPECT_TRUE(read.ColorBelowLimit);
    EXPECT_FALSE(read.ColorAboveLimit);
  }
}

// The form's integers are keyed by control id and property: the states go in under 0 and 2, and
// the callback's answer is read under 7. Clearing 30015, for instance, turns off 30016 and 30017,
// while setting 30012 turns on 30013 and 30014.
TEST_F(StovikDrawing, DependentControlsAndTheCallback) {
  FakeObject form(FakeObject::Form);
  form.Ints[{30005, 2}] = 0;
  form.Ints[{30006, 2}] = 1;
  form.Ints[{30009, 0}] = 0;
  form.Ints[{30012, 2}] = 1;
  form.Ints[{30015, 2}] = 0;
  ZPX_FORMSERVFUNCDATA change{};
  DrawSetupCallback(&form, &change);
  const std::pair<int32_t, int32_t> enabled[] = {{30007, 1}, {30008, 1}, {30010, 0}, {30011, 0},
                                                 {30013, 1}, {30014, 1}, {30016, 0}, {30017, 0}};
  for (auto [id, on] : enabled) EXPECT_EQ((form.Ints[{id, 7}]), on) << id;
  EXPECT_EQ(Host.FormCalls, std::vector<std::string>{"command 2"});

  // The paint box's draw event shows a node of the controls' settings.
  form.Ints[{30001, 0}] = 0;  // square
  ZPX_FORMSERVFUNCDATA draw{};
  draw.Event = 1;
  // The callback draws only for control 30000; the same event with id 5 leaves the log empty. The
  // box starts at 0, 0, so the square's top is 10 + (280 - 80) / 2 = 110.
  draw.CtrlId = 30000;
  draw.Width = 100;
  draw.Height = 300;
  DrawSetupCallback(&form, &draw);
  EXPECT_EQ(DrawingOf("Rectangle"), std::vector<std::string>{"Rectangle 10 110 90 190"});
  Host.Drawing.clear();
  draw.CtrlId = 5;
  DrawSetupCallback(&form, &draw);
  EXPECT_TRUE(Host.Drawing.empty());

  int32_t tab = 0;
  // The panel moves the caller's tab counter on from 0 to 1, and the side panel and the paint box
  // are created for that new tab.
  AddPreviewPanel(&form, &tab, 100, -1);
  EXPECT_EQ(tab, 1);
  EXPECT_EQ(Host.FormCalls.back(), "side panel 1 -1");
  EXPECT_EQ(form.Fields.back().Id, 30000);
  EXPECT_EQ((form.Ints[{30000, 6}]), -1);
}
