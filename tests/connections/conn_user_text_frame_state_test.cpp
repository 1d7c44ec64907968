/*
 * Checks the state behind the label editor in its three exchanges: with a text form, with a
 * connection's label and flags, and with the enabled state of the controls. The text form is a
 * line count, that many memo lines, then shown, needs translation and alignment index, one per
 * line. Loading replaces earlier contents and falls back to defaults for what is absent. Alignment
 * is held as an index one above the label's value, so -1, 0 and 1 become 0, 1 and 2.
 */
#include <gtest/gtest.h>

#include "connections/conn_user_text.h"
#include "connections/conn_user_text_frame_state.h"
#include "connections/plain_connection.h"

TEST(ConnUserTextFrameState, TextFormRoundTrips) {
  TConnUserTextFrameState s;
  s.Text = "first\nsecond";
  s.ShowText = true;
  s.NeedsTranslation = true;
  s.AlignmentIndex = 2;
  const std::string text = s.SaveToText();
  // Reads as 2 memo lines, "first", "second", shown 1, translate 1, alignment 2. The memo's LF is
  // written as CR LF.
  EXPECT_EQ(text, "2\r\nfirst\r\nsecond\r\n1\r\n1\r\n2\r\n");

  TConnUserTextFrameState back;
  back.LoadFromText(text);
  EXPECT_EQ(back.Text, "first\nsecond");
  EXPECT_TRUE(back.ShowText);
  EXPECT_TRUE(back.NeedsTranslation);
  EXPECT_EQ(back.AlignmentIndex, 2);
}

// Empty lines at the end of the memo survive any number of saves and loads.
TEST(ConnUserTextFrameState, TrailingEmptyLinesKeepTheirCount) {
  // The leading count is what tells an empty memo line from the values after it: in the second
  // text, 2 covers "a" and one empty line, and the next "0" is the shown value.
  for (const char* text : {"1\r\n\r\n0\r\n0\r\n1\r\n", "2\r\na\r\n\r\n0\r\n0\r\n1\r\n",
                           "3\r\n\r\n\r\n\r\n1\r\n1\r\n0\r\n"}) {
    std::string saved = text;
    for (int pass = 0; pass < 3; ++pass) {
      TConnUserTextFrameState s;
      s.LoadFromText(saved);
      EXPECT_EQ(s.SaveToText(), text) << "pass " << pass;
      // Feeds the result into the next pass, so a line gained or lost by a round would show up.
      saved = s.SaveToText();
    }
  }
}

TEST(ConnUserTextFrameState, ShortOrBrokenTextsLoadWhatTheyHold) {
  struct Case {
    const char* text;
    const char* memo;
    bool shown;
    bool translate;
    int32_t align;
  };
  // In the fourth case 7 loads as true, so a translate value need not be 1, while alignment 9
  // falls back to 1. In the third, the two lines present use up the text and the remaining fields
  // take their defaults.
  const Case cases[] = {
      {"", "", false, false, 1},                      // nothing: reset state
      {"x\r\n1\r\n", "", true, false, 1},             // no count: no lines, next line is shown
      {"5\r\na\r\nb\r\n", "a\nb", false, false, 1},   // fewer lines than counted
      {"1\nabc\n0\n7\n9\n", "abc", false, true, 1},   // LF only; out-of-range alignment
      {"0\r\n1\r\n0\r\n0\r\n", "", true, false, 0},
  };
  for (const Case& c : cases) {
    TConnUserTextFrameState s;
    // Starts from values unlike the defaults, so a field that loading failed to reset would be
    // noticed.
    s.Text = "old";
    s.NeedsTranslation = true;
    s.AlignmentIndex = 0;
    s.LoadFromText(c.text);
    EXPECT_EQ(s.Text, c.memo) << c.text;
    EXPECT_EQ(s.ShowText, c.shown) << c.text;
    EXPECT_EQ(s.NeedsTranslation, c.translate) << c.text;
    EXPECT_EQ(s.AlignmentIndex, c.align) << c.text;
  }
}

TEST(ConnUserTextFrameState, StoreSetsLabelAndFlags) {
  struct Case {
    const char* memo;
    bool shown;
    bool translate;
    bool hasLabel;
    uint32_t flags;  // of 0x20 | 0x40
  };
  // A blank memo removes the label and clears both label flags even though shown is true. With
  // text, the no-translate flag is set only when the label is shown and translation is not wanted.
  const Case cases[] = {
      {"  \r\n \n ", true, false, false, 0},
      {"text", true, false, true, cfLabelShown | cfLabelNoTranslate},
      {"text", true, true, true, cfLabelShown},
      {"text", false, false, true, 0},  // hidden counts as needing translation
  };
  for (const Case& c : cases) {
    TPlainConnection conn(nullptr);
    conn.SetUserText("before", 0);
    // Both label flags start set, so the cases also prove clearing; cfOff is there to show that
    // unrelated bits are kept.
    conn.Flags |= cfLabelShown | cfLabelNoTranslate | cfOff;
    TConnUserTextFrameState s;
    s.Text = c.memo;
    s.ShowText = c.shown;
    s.NeedsTranslation = c.translate;
    s.AlignmentIndex = 2;
    s.StoreToConnection(conn);
    EXPECT_EQ(conn.Label != nullptr, c.hasLabel) << c.memo;
    EXPECT_EQ(conn.Flags & (cfLabelShown | cfLabelNoTranslate), c.flags) << c.memo;
    EXPECT_TRUE(conn.Flags & cfOff) << "other flags stay";
    if (conn.Label) {
      // Index 2 is stored as alignment 1.
      EXPECT_EQ(conn.Label->Alignment, 1);
    }
  }
}

TEST(ConnUserTextFrameState, StoreJoinsCrLfAndTrims) {
  TPlainConnection conn(nullptr);
  TConnUserTextFrameState s;
  s.Text = "  one\r\ntwo \n";
  s.ShowText = true;
  s.StoreToConnection(conn);
  ASSERT_TRUE(conn.Label);
  // TConnUserText::SetText on its own keeps a CR before LF; storing from this state drops it,
  // along with the outer blanks.
  EXPECT_EQ(conn.Label->Text.GetUtf8(), "one\ntwo");
  EXPECT_EQ(conn.Label->LineCount(), 2);
}

TEST(ConnUserTextFrameState, LoadReadsConnection) {
  TPlainConnection conn(nullptr);
  TConnUserTextFrameState s;
  s.Text = "stale";
  s.AlignmentIndex = 0;
  // Without a label, loading must still overwrite the stale text and put the alignment at index 1,
  // the counterpart of 0.
  s.LoadFromConnection(conn);
  EXPECT_FALSE(s.ShowText);
  EXPECT_EQ(s.Text, "");
  EXPECT_EQ(s.AlignmentIndex, 1);

  conn.SetUserText("a\nb", -1);
  conn.Flags |= cfLabelShown | cfLabelNoTranslate;
  s.LoadFromConnection(conn);
  EXPECT_TRUE(s.ShowText);
  EXPECT_FALSE(s.NeedsTranslation);
  EXPECT_EQ(s.Text, "a\nb");
  EXPECT_EQ(s.AlignmentIndex, 0);
}

TEST(ConnUserTextFrameState, ControlsFollowEditableShownAndText) {
  TConnUserTextFrameState s;
  s.Text = " \n ";
  EXPECT_TRUE(s.ShowTextEnabled());
  EXPECT_FALSE(s.MemoEnabled());
  // Clear needs text other than blanks and line breaks, whereas the memo depends on ShowText and
  // not on its contents.
  EXPECT_FALSE(s.ClearEnabled());
  s.ShowText = true;
  EXPECT_TRUE(s.MemoEnabled());
  EXPECT_TRUE(s.AlignmentEnabled());
  s.Text = "x";
  EXPECT_TRUE(s.ClearEnabled());
  // ShowText and a non-blank text are still in place, so Editable alone switches the controls off.
  s.Editable = false;
  EXPECT_FALSE(s.ShowTextEnabled());
  EXPECT_FALSE(s.MemoEnabled());
  EXPECT_FALSE(s.TranslationEnabled());
  EXPECT_FALSE(s.ClearEnabled());
}

// A CR at the end of a memo line is the line's own: the option text adds
// its CR LF after it, and every save and load keeps it.
TEST(ConnUserTextFrameState, CarriageReturnsInsideTheMemoSurviveEveryRound) {
  for (const char* memo : {"abc\r", "a\r\r\nb", "\r", "x\r\ny\r"}) {
    TConnUserTextFrameState s;
    s.Text = memo;
    for (int pass = 0; pass < 3; ++pass) {
      TConnUserTextFrameState back;
      // "abc\r" is saved as "abc\r\r\n", so loading may take just one CR off with the LF;
      // stripping more would return "abc".
      back.LoadFromText(s.SaveToText());
      EXPECT_EQ(back.Text, s.Text) << "pass " << pass;
      EXPECT_EQ(back.SaveToText(), s.SaveToText()) << "pass " << pass;
      s = back;
    }
    EXPECT_EQ(s.Text, memo);
  }
}
