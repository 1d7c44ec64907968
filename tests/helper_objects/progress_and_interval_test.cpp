// Progress bars (range, commands, window link) with the column rule of
// their windows, and interval tables, through the service functions and
// the generic accessors.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/shell_services.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/progress_bar_helper.h"
#include "helper_objects/progress_window_columns.h"
#include "service_api/zpx_model_api.h"

namespace {

// What the objects did to their windows, one line per call.
std::vector<std::string> gWindowCalls;
// Counted apart from gWindowCalls because an arrangement concerns all progress windows together,
// not the one whose calls are listed.
int gArranged = 0;

// Shows nothing on a screen: each override appends one line to gWindowCalls, so a test compares
// the order of the calls as well as their arguments. The destructor writes a line too, which is
// how a test sees that a bar has let go of its window.
class TRecordingProgressWindow : public TProgressBarWindow {
 public:
  ~TRecordingProgressWindow() override { gWindowCalls.push_back("destroy"); }
  void SetCaption(const std::string& caption) override {
    gWindowCalls.push_back("caption " + caption);
  }
  void SetRange(int32_t max) override { gWindowCalls.push_back("range " + std::to_string(max)); }
  void SetPosition(int32_t position) override {
    gWindowCalls.push_back("position " + std::to_string(position));
  }
  void ShowWindow() override { gWindowCalls.push_back("show"); }
};

class ProgressBarTest : public ::testing::Test {
 protected:
  // The window functions are set for the whole program, not for one bar, so they are installed
  // before a test creates its first bar and both records start empty.
  void SetUp() override {
    gWindowCalls.clear();
    gArranged = 0;
    TProgressBarWindowFunctions functions;
    functions.Create = []() -> std::unique_ptr<TProgressBarWindow> {
      return std::make_unique<TRecordingProgressWindow>();
    };
    functions.ArrangeAll = [] { ++gArranged; };
    SetProgressBarWindowFunctions(std::move(functions));
  }
  // The bars go first, while the recording functions are still installed, so that a window left
  // open by a test is destroyed under the same functions that made it. NoMessageBoxes is global
  // and is reset here because a test below sets it.
  void TearDown() override {
    HelperObjects().DeleteAll();
    SetProgressBarWindowFunctions({});
    NoMessageBoxes = 0;
  }
};

// Setting and adding both end within 0..10: 5 - 9 = -4 becomes 0, and 5 + 20 = 25 becomes 10. The
// sum 10 + INT32_MAX does not fit 32 bits; if it wrapped round, it would turn negative and give 0
// instead of the expected 10.
TEST_F(ProgressBarTest, PositionsStayWithinTheRange) {
  const struct {
    int32_t Start;
    int32_t Id;  // 1 set, 2 add
    int32_t Value;
    int32_t Expected;
  } cases[] = {
      {5, 1, 7, 7},     {5, 1, -3, 0},          {5, 1, 11, 10},        {5, 2, 3, 8},
      {5, 2, -9, 0},    {5, 2, 20, 10},         {5, 2, -2, 3},         {0, 2, INT32_MIN, 0},
      {10, 2, INT32_MAX, 10},
  };
  for (const auto& c : cases) {
    void* bar = zpxPBARCreateA(10, "Расчёт");
    zpxSetObjectInt(bar, 1, 0, c.Start);
    zpxSetObjectInt(bar, c.Id, 0, c.Value);
    EXPECT_EQ(zpxGetObjectInt(bar, 1, 0), c.Expected)
        << c.Start << " id " << c.Id << " value " << c.Value;
    zpxDeleteObject(bar);
  }
}

TEST_F(ProgressBarTest, LoweringMaxKeepsThePositionUntilItNextChanges) {
  void* bar = zpxPBARCreateA(100, nullptr);
  zpxSetObjectInt(bar, 1, 0, 80);
  // Only the maximum changes here: position 80 now lies above the range 0..50, and a reader of id
  // 1 must be ready for that.
  zpxSetObjectInt(bar, 0, 0, 50);
  EXPECT_EQ(zpxGetObjectInt(bar, 0, 0), 50);
  EXPECT_EQ(zpxGetObjectInt(bar, 1, 0), 80);
  // Adding 0 is enough to trigger the clamping: 80 + 0 is limited to the new maximum, 50.
  zpxSetObjectInt(bar, 2, 0, 0);  // the next change clamps
  EXPECT_EQ(zpxGetObjectInt(bar, 1, 0), 50);
  EXPECT_EQ(zpxCommandObject(bar, 0), 0);  // back to 0
  EXPECT_EQ(zpxGetObjectInt(bar, 1, 0), 0);
  EXPECT_EQ(zpxGetObjectInt(bar, 7, 0), 0);  // unknown id
}

// Caption() gives UTF-8 whichever create function was used, and a null caption reads as an empty
// one. Creating a bar opens no window; that takes command 1.
TEST_F(ProgressBarTest, CaptionsOfTheCreateFunctions) {
  auto* a = HelperObjectAs<TProgressBarHelper>(zpxPBARCreateA(3, "Шаг"), hocProgressBar);
  auto* w = HelperObjectAs<TProgressBarHelper>(zpxPBARCreateW(3, nullptr), hocProgressBar);
  const char16_t wide[] = u"Этап";
  auto* w2 = HelperObjectAs<TProgressBarHelper>(zpxPBARCreateW(3, wide), hocProgressBar);
  ASSERT_TRUE(a && w && w2);
  EXPECT_EQ(a->Caption(), "Шаг");
  EXPECT_EQ(w->Caption(), "");
  EXPECT_EQ(w2->Caption(), "Этап");
  EXPECT_EQ(a->Max(), 3);
  EXPECT_EQ(a->Position(), 0);
  EXPECT_FALSE(a->HasWindow());
}

// A new window starts at position 0 even though the bar already stands at 7. The bar keeps its own
// value, so adding 3 afterwards sends "position 10" and not "position 3".
TEST_F(ProgressBarTest, ShowBuildsTheWindowFromTheSettingsAndCloseDestroysIt) {
  void* bar = zpxPBARCreateA(20, "A");
  zpxSetObjectInt(bar, 1, 0, 7);
  EXPECT_EQ(zpxCommandObject(bar, 1), 1);
  EXPECT_EQ(gWindowCalls,
            (std::vector<std::string>{"caption A", "range 20", "position 0", "show"}));
  EXPECT_EQ(gArranged, 1);
  gWindowCalls.clear();
  zpxSetObjectInt(bar, 2, 0, 3);
  // A null caption clears the title of the open window rather than leaving "A" in place.
  zpxSetObjectStrA(bar, 3, 0, nullptr);
  zpxSetObjectInt(bar, 0, 0, 30);
  EXPECT_EQ(gWindowCalls,
            (std::vector<std::string>{"position 10", "caption ", "range 30"}));
  gWindowCalls.clear();
  EXPECT_EQ(zpxCommandObject(bar, 1), 1);  // shown again, not rebuilt
  EXPECT_EQ(gWindowCalls, (std::vector<std::string>{"show"}));
  EXPECT_EQ(gArranged, 2);
  gWindowCalls.clear();
  EXPECT_EQ(zpxCommandObject(bar, 2), 1);
  EXPECT_EQ(gWindowCalls, (std::vector<std::string>{"destroy"}));
  EXPECT_EQ(gArranged, 3);  // the others close ranks
  gWindowCalls.clear();
  EXPECT_EQ(zpxCommandObject(bar, 1), 1);  // a new window, position 0 again
  EXPECT_EQ(gWindowCalls,
            (std::vector<std::string>{"caption ", "range 30", "position 0", "show"}));
  gWindowCalls.clear();
  gArranged = 0;
  // Unlike command 2, deletion destroys the window without calling ArrangeAll, so the count stays
  // at 0.
  zpxDeleteObject(bar);  // the window goes, nobody is rearranged
  EXPECT_EQ(gWindowCalls, (std::vector<std::string>{"destroy"}));
  EXPECT_EQ(gArranged, 0);
}

// Showing fails with 0 for either of two reasons: messages are suppressed, or no Create function
// is installed. Command 2 reports success even though there was no window to close, since its
// result tells that none remains.
TEST_F(ProgressBarTest, NoWindowWhileMessagesAreSuppressedOrWithoutAWindowLibrary) {
  void* bar = zpxPBARCreateA(5, "x");
  NoMessageBoxes = 1;
  EXPECT_EQ(zpxCommandObject(bar, 1), 0);
  EXPECT_TRUE(gWindowCalls.empty());
  NoMessageBoxes = 0;
  SetProgressBarWindowFunctions({});
  EXPECT_EQ(zpxCommandObject(bar, 1), 0);
  EXPECT_EQ(zpxCommandObject(bar, 2), 1);  // no window remains
}

// A column holds one window fewer than would fit the screen's height, but at least one. The block
// of columns is centred as a whole, and windows fill it column by column from the top.
TEST(ProgressWindowColumnsTest, ColumnsOfWindowsCentredOnTheScreen) {
  const QRect screen(0, 0, 1024, 768);
  // Twenty windows of 289 x 65: 768 / 65 = 11, so ten a column, two columns.
  const std::vector<QPoint> twenty = ProgressWindowPlaces(20, 289, 65, screen);
  ASSERT_EQ(twenty.size(), 20u);
  // Here top is (768 - 650) / 2 = 59 and left is (1024 - 578) / 2 = 223.
  const int top = (768 - 65 * 10) / 2, left = (1024 - 289 * 2) / 2;
  EXPECT_EQ(twenty[0], QPoint(left, top));
  EXPECT_EQ(twenty[9], QPoint(left, top + 65 * 9));
  EXPECT_EQ(twenty[10], QPoint(left + 289, top));
  EXPECT_EQ(twenty[19], QPoint(left + 289, top + 65 * 9));
  // Fewer than a column holds: one column just as high as needed.
  const std::vector<QPoint> three = ProgressWindowPlaces(3, 289, 65, screen);
  EXPECT_EQ(three[0], QPoint(left + 289 / 2, (768 - 65 * 3) / 2));
  // Exactly ten: still one column; eleven: a second column for the last.
  EXPECT_EQ(ProgressWindowPlaces(10, 289, 65, screen)[9].x(), (1024 - 289) / 2);
  // Three columns are 867 wide, so the block starts at 157 / 2 = 78 and the last window stands at
  // 78 + 578 = 656.
  EXPECT_EQ(ProgressWindowPlaces(21, 289, 65, screen)[20].x(), (1024 - 289 * 3) / 2 + 2 * 289);
  // A screen lower than two windows: one window a column; the origin counts.
  const std::vector<QPoint> low = ProgressWindowPlaces(2, 289, 65, QRect(100, 50, 1024, 100));
  // 100 / 65 = 1, and one fewer would leave no row at all, hence the minimum of one. The first
  // place is x = 100 + 223 = 323, y = 50 + 17 = 67.
  EXPECT_EQ(low[0], QPoint(100 + (1024 - 578) / 2, 50 + (100 - 65) / 2));
  EXPECT_EQ(low[1], QPoint(100 + (1024 - 578) / 2 + 289, 50 + (100 - 65) / 2));
  // No windows, or a window without width, gives an empty list instead of a division by zero or
  // places on top of each other.
  EXPECT_TRUE(ProgressWindowPlaces(0, 289, 65, screen).empty());
  EXPECT_TRUE(ProgressWindowPlaces(4, 0, 65, screen).empty());
}

// Writing id 2 adds a number and reading it gives the lowest one not yet added, counted from 1 or,
// with FromZero, from 0. With 1, 2 and 4 added the answer is 3; once 3 is added too, it is 5.
// Duplicates, negative numbers and values below the start do not shift the result.
TEST(IntervalTableTest, SmallestFreeNumber) {
  const struct {
    int32_t FromZero;
    std::vector<int32_t> Added;
    int32_t Expected;
  } cases[] = {
      {0, {}, 1},           {1, {}, 0},           {0, {1, 2, 4}, 3},  {0, {1, 2, 4, 3}, 5},
      {0, {0}, 1},          {1, {0}, 1},          {0, {0, 1}, 2},     {1, {1, 2}, 0},
      {0, {2, 2}, 1},       {0, {-1, -5}, 1},     {1, {0, 0, 1}, 2},  {0, {3, 1, 2}, 4},
  };
  for (const auto& c : cases) {
    void* table = zpxINTCreate(c.FromZero);
    for (int32_t v : c.Added) zpxSetObjectInt(table, 2, 0, v);
    EXPECT_EQ(zpxGetObjectInt(table, 2, 0), c.Expected) << "case expecting " << c.Expected;
    EXPECT_EQ(zpxGetObjectInt(table, 1, 0), c.FromZero);
    zpxDeleteObject(table);
  }
}

// Switching the start keeps the numbers: with 1, 2 and 3 still in the table, 0 becomes the free
// one. Command 0 empties it, which the later answer 1 proves, as it would be 4 otherwise.
TEST(IntervalTableTest, ClearingAndSwitchingTheStart) {
  void* table = zpxINTCreate(0);
  for (int32_t v : {1, 2, 3}) zpxSetObjectInt(table, 2, 0, v);
  zpxSetObjectInt(table, 1, 0, 5);  // any non-zero value counts from 0
  EXPECT_EQ(zpxGetObjectInt(table, 1, 0), 1);
  EXPECT_EQ(zpxGetObjectInt(table, 2, 0), 0);
  EXPECT_EQ(zpxCommandObject(table, 0), 1);
  zpxSetObjectInt(table, 1, 0, 0);
  EXPECT_EQ(zpxGetObjectInt(table, 2, 0), 1);
  EXPECT_EQ(zpxCommandObject(table, 1), 0);
  EXPECT_EQ(zpxGetObjectInt(table, 3, 0), 0);
  // These tests have no fixture to delete their objects, so each removes its own table.
  zpxDeleteObject(table);
}

}  // namespace
