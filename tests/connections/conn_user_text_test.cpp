/*
 * Checks how a label's text is trimmed and split into lines, and what survives when the text is
 * replaced.
 */
#include "connections/conn_user_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> LabelLines(const TConnUserText& label) {
  std::vector<std::string> lines;
  for (int32_t i = 0; i < label.LineCount(); ++i) lines.push_back(label.LineText(i));
  return lines;
}

TEST(ConnUserText, SetTextTrimsAndSplitsAtLineFeeds) {
  struct {
    std::string text;
    std::vector<std::string> lines;
    std::string stored;
  } const cases[] = {
      {"  a\nb  ", {"a", "b"}, "a\nb"},
      {"\t\r\nfirst\r\nsecond\n\n", {"first\r", "second"}, "first\r\nsecond"},  // CR stays
      {"a\n\nb", {"a", "", "b"}, "a\n\nb"},
      {"Щука\nélan", {"Щука", "élan"}, "Щука\nélan"},
      {" \t\r\n ", {}, ""},
      {"", {}, ""},
  };
  for (const auto& c : cases) {
    TConnUserText label;
    // Trimming covers spaces, tabs, CR and LF at the outer ends only, so inner empty lines and the
    // CR in "first\r" remain. Blank text gives zero lines, not one empty line.
    label.SetText(c.text);
    EXPECT_EQ(LabelLines(label), c.lines) << c.text;
    EXPECT_EQ(label.Text.GetUtf8(), c.stored) << c.text;
  }
}

TEST(ConnUserText, ReplacingTheTextKeepsTheAnchorAndDropsOldLines) {
  TConnUserText label;
  EXPECT_EQ(label.SegmentIndex, -1);
  EXPECT_EQ(label.Param, -1);
  EXPECT_EQ(label.Alignment, 0);
  label.SetText("one\ntwo\nthree");
  label.Lines[0].Width = 40;
  label.AnchorX = 12;
  label.AnchorY = -7;
  label.SetText("solo");
  ASSERT_EQ(label.LineCount(), 1);
  // Setting text builds fresh line records, so the width 40 is gone and has to be measured again.
  EXPECT_EQ(label.Lines[0].Width, 0);
  EXPECT_EQ(label.LineText(0), "solo");
  // Indices outside the lines, negative ones included, give an empty string.
  EXPECT_EQ(label.LineText(1), "");
  EXPECT_EQ(label.LineText(-1), "");
  EXPECT_EQ(label.AnchorX, 12);
  EXPECT_EQ(label.AnchorY, -7);
}

}  // namespace
