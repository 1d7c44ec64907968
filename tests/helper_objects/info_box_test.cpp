// Info boxes: placement on monitor work areas, the object's settings and
// how they reach a window, and the placement service functions.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "api_scheme_fixture.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/info_box_helper.h"
#include "helper_objects/info_box_placement.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/zpx_model_api.h"

namespace {

// Two monitors: the primary one with a panel on its left, another to its
// right and lower.
const std::vector<RECT> kTwoMonitors = {{40, 0, 1024, 740}, {1024, 100, 2048, 900}};

TEST(InfoBoxPlacementTest, AlignmentOnTheMonitorOfThePoint) {
  const QRect box(0, 0, 200, 100);
  const struct {
    QPoint Point;
    int32_t Horizontal;
    int32_t Vertical;
    QPoint Expected;
  } cases[] = {
      {{500, 300}, -1, -1, {40, 0}},
      {{500, 300}, 1, 1, {824, 640}},
      {{500, 300}, 0, 0, {(40 + 1024 - 200) / 2, (740 - 100) / 2}},
      {{500, 300}, 7, -1, {(40 + 1024 - 200) / 2, 0}},
      {{1500, 500}, -1, 1, {1024, 800}},
      {{1500, 500}, 1, -1, {1848, 100}},
      // A point outside every monitor: the primary one.
      {{5000, 5000}, -1, -1, {40, 0}},
      {{-10, 300}, 1, 1, {824, 640}},
  };
  for (const auto& c : cases) {
    const QRect placed = AlignInfoBoxNearPoint(box, c.Horizontal, c.Vertical, c.Point, kTwoMonitors);
    EXPECT_EQ(placed.topLeft(), c.Expected) << c.Point.x() << "," << c.Point.y();
    EXPECT_EQ(placed.size(), box.size());
  }
}

TEST(InfoBoxPlacementTest, FittingOnTheMonitorOfTheCentreOrTheCorner) {
  const struct {
    QRect Window;
    QPoint Expected;
  } cases[] = {
      {{10, -20, 200, 100}, {40, 0}},        // pushed into the primary area
      {{900, 700, 200, 100}, {824, 640}},    // centre on no monitor: the corner decides
      {{1900, 850, 200, 100}, {1848, 800}},  // the second monitor
      // Larger than the work area: right and bottom edges on the area's.
      {{0, 0, 1200, 900}, {1024 - 1200, 740 - 900}},
      // Centre outside, top-left inside the second monitor.
      {{2040, 890, 400, 400}, {1648, 500}},
      // Nowhere: unchanged.
      {{5000, 5000, 50, 50}, {5000, 5000}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FitInfoBoxOnAreas(c.Window, kTwoMonitors).topLeft(), c.Expected)
        << c.Window.x() << "," << c.Window.y();
}

// A window that records what the object asked and that a test can move as
// a user would.
class TFakeInfoBoxWindow : public TInfoBoxWindow {
 public:
  void SetContents(const QString& title, const QString& text, int32_t icon, const QFont& font,
                   const QColor& colour) override {
    Title = title;
    Text = text;
    Icon = icon;
    LabelFont = font;
    Colour = colour;
    ++ContentCalls;
  }
  QRect Placement() const override { return Geometry; }
  void SetPlacement(const QRect& placement) override {
    Geometry = placement;
    Given = placement.topLeft();
  }
  QPoint GivenPosition() const override { return Given; }
  void LayoutAndRepaint() override {}
  void ShowWindow() override { Shown = true; }
  bool Visible() const override { return Shown; }

  QString Title, Text;
  int32_t Icon = -1;
  QFont LabelFont;
  QColor Colour;
  int ContentCalls = 0;
  QRect Geometry{0, 0, 10, 10};
  QPoint Given;
  bool Shown = false;
};

class InfoBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetInfoBoxWindowFactory([this]() -> std::unique_ptr<TInfoBoxWindow> {
      auto window = std::make_unique<TFakeInfoBoxWindow>();
      last_ = window.get();
      return window;
    });
  }
  void TearDown() override {
    HelperObjects().DeleteAll();
    SetInfoBoxWindowFactory(nullptr);
  }
  TInfoBoxHelper* Box(void* handle) { return HelperObjectAs<TInfoBoxHelper>(handle, hocInfoBox); }
  TFakeInfoBoxWindow* last_ = nullptr;
};

TEST_F(InfoBoxTest, SettingsReachTheWindowWhenShown) {
  void* box = zpxINFOCreate();
  zpxSetObjectStrA(box, 0, 0, "Идёт расчёт");
  zpxSetObjectStrA(box, 1, 0, "Модель");
  zpxSetObjectInt(box, 2, 0, ibiWarning);
  zpxSetObjectInt(box, 4, 0, 20);
  zpxSetObjectInt(box, 5, 0, 0x0000FF);  // red in the low byte
  zpxSetObjectInt(box, 6, 0, ibfBold | ibfUnderline);
  zpxSetObjectStrA(box, 3, 0, "Arial");
  zpxSetObjectStrA(box, 3, 0, nullptr);  // keeps the face
  EXPECT_EQ(zpxGetObjectInt(box, 6, 0), ibfBold | ibfUnderline);
  EXPECT_EQ(zpxGetObjectInt(box, 9, 0), 0);
  EXPECT_EQ(last_, nullptr);  // no window before showing

  EXPECT_EQ(zpxCommandObject(box, 9), 1);
  ASSERT_NE(last_, nullptr);
  EXPECT_EQ(zpxGetObjectInt(box, 9, 0), 1);
  EXPECT_EQ(last_->Text, QString::fromUtf8("Идёт расчёт"));
  EXPECT_EQ(last_->Title, QString::fromUtf8("Модель"));
  EXPECT_EQ(last_->Icon, ibiWarning);
  EXPECT_EQ(last_->LabelFont.family(), "Arial");
  EXPECT_EQ(last_->LabelFont.pixelSize(), 20);
  EXPECT_TRUE(last_->LabelFont.bold());
  EXPECT_FALSE(last_->LabelFont.italic());
  EXPECT_EQ(last_->Colour, QColor(255, 0, 0));
  EXPECT_EQ(last_->Geometry.size(), QSize(100, 100));

  // An open window follows every change; other ids still refresh it.
  const int calls = last_->ContentCalls;
  zpxSetObjectStrA(box, 0, 0, nullptr);
  EXPECT_EQ(last_->Text, QString());
  zpxSetObjectInt(box, 77, 0, 1);
  EXPECT_EQ(last_->ContentCalls, calls + 2);
  zpxSetObjectInt(box, 6, 0, ibfItalic | ibfStrikeOut);
  EXPECT_EQ(zpxGetObjectInt(box, 6, 0), ibfItalic | ibfStrikeOut);
  EXPECT_EQ(zpxCommandObject(box, 10), 1);
  EXPECT_EQ(zpxGetObjectInt(box, 9, 0), 0);
}

TEST_F(InfoBoxTest, ABoxTheUserMovedComesBackThereInAbsoluteMode) {
  void* box = zpxINFOCreate();
  TInfoBoxHelper* b = Box(box);
  zpxINFOSetSize(box, 300, 120);
  zpxINFOSetRelPosPrimary(box, 0, 0);
  EXPECT_FALSE(b->Absolute());
  zpxCommandObject(box, 9);
  ASSERT_NE(last_, nullptr);
  // The user moves it and resizes it.
  last_->Geometry = QRect(last_->Geometry.left() + 40, last_->Geometry.top() + 30, 320, 140);
  const QPoint moved = last_->Geometry.topLeft();
  zpxCommandObject(box, 10);
  EXPECT_TRUE(b->Absolute());
  EXPECT_EQ(b->AbsolutePosition(), moved);
  EXPECT_EQ(b->Width(), 320);
  EXPECT_EQ(b->Height(), 140);
  zpxSetObjectInt(box, 9, 0, 1);
  EXPECT_EQ(last_->Geometry, QRect(moved, QSize(320, 140)));

  // Closed where the program put it: the mode stays relative.
  zpxINFOSetRelPosPrimary(box, 1, 1);
  const QRect placed = last_->Geometry;
  zpxSetObjectInt(box, 10, 0, 0);
  EXPECT_FALSE(b->Absolute());
  zpxCommandObject(box, 9);
  EXPECT_EQ(last_->Geometry, placed);
}

TEST_F(InfoBoxTest, PlacementWithoutAWindowIsKeptForTheShow) {
  void* box = zpxINFOCreate();
  TInfoBoxHelper* b = Box(box);
  EXPECT_TRUE(b->Absolute());
  EXPECT_EQ(b->ReferencePoint(), b->PrimaryPoint());
  zpxINFOSetPos(box, 0, 11, 22, -1, 1);
  EXPECT_FALSE(b->Absolute());
  EXPECT_EQ(b->ReferencePoint(), QPoint(11, 22));
  zpxINFOSetPos(box, 1, 33, 44, 0, 0);
  EXPECT_TRUE(b->Absolute());
  EXPECT_EQ(b->AbsolutePosition(), QPoint(33, 44));
  EXPECT_EQ(last_, nullptr);
  // Handles of other kinds and null are ignored.
  void* table = zpxINTCreate(0);
  zpxINFOSetSize(table, 5, 5);
  zpxINFOSetPos(nullptr, 1, 0, 0, 0, 0);
  zpxINFOSetRelPosPrimary(table, 1, 1);
  EXPECT_EQ(b->Width(), 100);
}

TEST_F(InfoBoxTest, ReferenceOfABlockIsTheCentreOfItsSubsystemsWindow) {
  void* box = zpxINFOCreate();
  TInfoBoxHelper* b = Box(box);
  zpxINFOSetRelPosBySys(box, nullptr, -1, -1);  // no scheme: nothing changes
  EXPECT_TRUE(b->Absolute());
  TApiSchemeFixture scheme;
  auto* root = static_cast<TMacroBlock*>(scheme.Root());
  auto* sub = static_cast<TMacroBlock*>(scheme.Block("Sub"));
  root->WinLeft = 10, root->WinTop = 20, root->WinWidth = 101, root->WinHeight = 51;
  sub->WinLeft = 300, sub->WinTop = 200, sub->WinWidth = 400, sub->WinHeight = 301;
  const struct {
    void* Block;
    QPoint Expected;
  } cases[] = {
      {scheme.Block("Sub/Inner"), {500, 350}},  // a model block: its subsystem
      {scheme.Block("Sub"), {500, 350}},        // a subsystem: itself
      {scheme.Block("A"), {60, 45}},            // in the root
      {nullptr, {60, 45}},                      // none: the root
      {box, {60, 45}},                          // no block at all: the root
  };
  for (const auto& c : cases) {
    zpxINFOSetRelPosBySys(box, c.Block, 1, -1);
    EXPECT_FALSE(b->Absolute());
    EXPECT_EQ(b->ReferencePoint(), c.Expected);
  }
}

}  // namespace
