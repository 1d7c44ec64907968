// The window-independent parts of the form helpers: check-list texts,
// placing windows on monitors, help topic names and the input dialog hook.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/comma_text.h"
#include "foundation/help_topics.h"
#include "foundation/input_string_dialog.h"
#include "foundation/installed_slot.h"
#include "foundation/monitor_placement.h"

namespace {

using TStrings = std::vector<std::string>;

// A list with one empty string is written as a pair of quotes; written bare, it would look like an
// empty list. Among other items an empty one needs no quotes, since the commas already show it.
TEST(CommaText, Writing) {
  struct Case {
    TStrings items;
    const char* text;
  } cases[] = {
      {{}, ""},
      {{""}, "\"\""},
      {{"a", "b"}, "a,b"},
      {{"a b", "c,d", "say \"hi\"", "", "Ж"}, "\"a b\",\"c,d\",\"say \"\"hi\"\"\",,Ж"},
  };
  for (const Case& c : cases) EXPECT_EQ(StringsToCommaText(c.items), c.text) << c.text;
}

// Covers input that the writer does not produce as well: blanks around items, a quote that is not
// closed and a comma at the end, which stands for one more empty item.
TEST(CommaText, Reading) {
  struct Case {
    const char* text;
    TStrings items;
  } cases[] = {
      {"", {}},
      {"a,b", {"a", "b"}},
      {"  a , b ", {"a", "b"}},
      {"a b", {"a", "b"}},  // blanks outside quotes split too
      {"\"a b\",\"say \"\"hi\"\"\"", {"a b", "say \"hi\""}},
      {"a,", {"a", ""}},
      {"a,,b", {"a", "", "b"}},
      {"\"open", {"open"}},
  };
  for (const Case& c : cases) EXPECT_EQ(CommaTextToStrings(c.text), c.items) << c.text;
  // Mixes a blank, an empty item, a quote and a comma, so the round trip depends on the quoting
  // being undone exactly.
  const TStrings round{"x y", "", "q\"", "Ж,Ш"};
  EXPECT_EQ(CommaTextToStrings(StringsToCommaText(round)), round);
}

TEST(CommaText, Lines) {
  EXPECT_EQ(StringsToLineText({"a", "b"}), "a\r\nb\r\n");
  EXPECT_EQ(StringsToLineText({}), "");
  // A carriage return with line feed, a line feed alone and a carriage return alone each end one
  // line.
  EXPECT_EQ(LineTextToStrings("a\r\nb\nc\rd"), (TStrings{"a", "b", "c", "d"}));
  // The break at the end closes the last line and adds no empty one, while the double break in the
  // middle does give an empty item.
  EXPECT_EQ(LineTextToStrings("a\r\n\r\nb\r\n"), (TStrings{"a", "", "b"}));
  EXPECT_EQ(LineTextToStrings(""), TStrings{});
}

TEST(MonitorPlacement, FitsIntoTheWorkAreaThatHoldsThePoint) {
  // Two monitors side by side, the second starting at x = 1000 and 100 pixels taller.
  const std::vector<RECT> areas{{0, 0, 1000, 700}, {1000, 0, 2000, 800}};
  struct Case {
    int32_t left, top, width, height, x, y;
    bool fits;
    int32_t leftAfter, topAfter;
  } cases[] = {
      {100, 100, 200, 100, 50, 50, true, 100, 100},    // inside already
      {-50, -20, 200, 100, 0, 0, true, 0, 0},          // pushed onto the left and top edges
      {900, 650, 200, 100, 500, 500, true, 800, 600},  // pulled back from the right and bottom
      {-100, 0, 1200, 100, 10, 10, true, -200, 0},     // wider: ends on the right edge
      {950, 10, 200, 100, 1000, 750, true, 1000, 10},  // the edge point belongs to the first area
      {950, 10, 200, 100, 1500, 750, true, 1000, 10},  // the second monitor
      {5, 6, 200, 100, 3000, 50, false, 5, 6},         // outside every monitor
  };
  // The rectangle is moved, not resized. On the first monitor, left 900 with width 200 becomes
  // 1000 - 200 = 800, and top 650 with height 100 becomes 700 - 100 = 600. A width of 1200 gives
  // 1000 - 1200 = -200. When no area holds the point, the position stays as it was.
  for (const Case& c : cases) {
    int32_t left = c.left, top = c.top;
    EXPECT_EQ(FitRectToAreas(left, top, c.width, c.height, c.x, c.y, areas), c.fits) << c.x;
    EXPECT_EQ(left, c.leftAfter) << c.x << "," << c.y;
    EXPECT_EQ(top, c.topAfter) << c.x << "," << c.y;
  }
  int32_t left = 0, top = 0;
  CentreRectOnScreen(left, top, 301, 101, 1000, 700);
  // (1000 - 301) / 2 is 349.5 and (700 - 101) / 2 is 299.5; both lose the half. For the width of
  // 1201 below, -100.5 becomes -100.
  EXPECT_EQ(left, 349);
  EXPECT_EQ(top, 299);
  CentreRectOnScreen(left, top, 1201, 101, 1000, 700);
  EXPECT_EQ(left, -100);  // truncated toward zero
}

TEST(MonitorPlacement, OutsideEveryMonitorCentresOnTheScreen) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  int32_t left = 5, top = 6;
  // The point is far outside any real screen, so this call reports false and leaves the position
  // alone, while PlaceRectOnScreen falls back to the centre of the primary screen.
  EXPECT_FALSE(FitRectToMonitor(left, top, 200, 100, -100000, -100000));
  EXPECT_EQ(left, 5);
  EXPECT_EQ(top, 6);
  PlaceRectOnScreen(left, top, 200, 100, -100000, -100000);
  EXPECT_EQ(left, (screen->geometry().width() - 200) / 2);
  EXPECT_EQ(top, (screen->geometry().height() - 100) / 2);
}

TEST(HelpTopics, KeyFromName) {
  EXPECT_EQ(HelpTopicKey(QStringLiteral("BatchAction")), "m_BatchAction");
  EXPECT_EQ(HelpTopicKey(QStringLiteral("Связи")), "m_Связи");
}

// Holds the arguments of the latest call, for the test below to look at.
std::vector<std::string> gDialogArgs;
// Stands in for the real dialog. Null pointers are recorded as "<null>" to keep them apart from
// empty strings, and the initial text "cancel" plays a user who gives up.
char* FakeInputDialog(const char* caption, const char* label, const char* initial, int32_t width) {
  gDialogArgs = {caption ? caption : "<null>", label ? label : "<null>",
                 initial ? initial : "<null>", std::to_string(width)};
  if (initial && std::strcmp(initial, "cancel") == 0) return nullptr;
  // Allocated with malloc because the test releases the result with free; six bytes hold "typed"
  // and its zero byte.
  char* result = static_cast<char*>(std::malloc(6));
  std::memcpy(result, "typed", 6);
  return result;
}

TEST(InputStringDialog, ConvertsAndHandsOnToTheInstalledDialog) {
  EXPECT_EQ(InputStringDialogW(u"Имя", nullptr, "x", 10), nullptr);  // none installed
  // Held in a named variable so that the fake dialog stays installed for the rest of the test.
  const TInstallScope inputStringDialogInstalled(InstallInputStringDialog, FakeInputDialog);
  char* result = InputStringDialogW(u"Имя", nullptr, "x", 10);
  ASSERT_NE(result, nullptr);
  EXPECT_STREQ(result, "typed");
  std::free(result);
  // The UTF-16 caption has arrived as UTF-8, and the null label is still null.
  EXPECT_EQ(gDialogArgs, (std::vector<std::string>{"Имя", "<null>", "x", "10"}));
  EXPECT_EQ(InputStringDialogW(nullptr, u"", "cancel", 0), nullptr);
  // An empty label reaches the dialog as an empty string and does not turn into null.
  EXPECT_EQ(gDialogArgs[1], "");
}

}  // namespace
