/*
 * Checks the frame that edits a connection's user text, first as a form and then as a carrier of
 * data. One test clicks the controls and follows which of them become enabled. The other takes a
 * text from a connection into a frame, through the saved text form into a second frame, and from
 * there into another connection.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "connections/conn_user_text.h"
#include "connections/plain_connection.h"
#include "connections/ui/conn_user_text_frame.h"

TEST(ConnUserTextFrameForm, ControlsKeepNamesAndFollowShownMark) {
  TConnUserText_Frame frame(nullptr);
  for (const char* name : {"CB_ShowText", "Memo1", "CB_TextNeedsTranslation", "L_Alignment",
                           "CB_Alignment", "B_Clear"})
    EXPECT_NE(frame.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
  EXPECT_EQ(frame.CB_Alignment->count(), 3);
  EXPECT_EQ(frame.CB_Alignment->currentIndex(), 1);
  EXPECT_FALSE(frame.Memo1->isEnabled());
  frame.CB_ShowText->click();
  EXPECT_TRUE(frame.Memo1->isEnabled());
  EXPECT_TRUE(frame.CB_Alignment->isEnabled());
  // The clear button needs two things, the shown mark and a text that is not empty, so marking
  // alone leaves it off.
  EXPECT_FALSE(frame.B_Clear->isEnabled());
  frame.Memo1->setPlainText(QStringLiteral("abc"));
  EXPECT_TRUE(frame.B_Clear->isEnabled());
  frame.B_Clear->click();
  EXPECT_TRUE(frame.Memo1->toPlainText().isEmpty());
  EXPECT_FALSE(frame.B_Clear->isEnabled());
  frame.SetEditable(false);
  EXPECT_FALSE(frame.CB_ShowText->isEnabled());
  EXPECT_FALSE(frame.Memo1->isEnabled());
}

TEST(ConnUserTextFrameForm, ConnectionAndTextFormRoundTrip) {
  TPlainConnection conn(nullptr);
  conn.SetUserText("one\ntwo", 1);
  conn.Flags |= cfLabelShown;
  TConnUserText_Frame frame(nullptr);
  frame.LoadFromConnection(conn);
  EXPECT_TRUE(frame.CB_ShowText->isChecked());
  EXPECT_TRUE(frame.CB_TextNeedsTranslation->isChecked());
  // The list index is the alignment plus one: the 1 set above shows as index 2, and index 0 chosen
  // below is stored as -1.
  EXPECT_EQ(frame.CB_Alignment->currentIndex(), 2);
  EXPECT_EQ(frame.SaveToText(), "2\r\none\r\ntwo\r\n1\r\n1\r\n2\r\n");

  TConnUserText_Frame other(nullptr);
  other.LoadFromText(frame.SaveToText());
  other.CB_TextNeedsTranslation->setChecked(false);
  other.CB_Alignment->setCurrentIndex(0);
  TPlainConnection target(nullptr);
  other.StoreToConnection(target);
  ASSERT_TRUE(target.Label);
  EXPECT_EQ(target.Label->Text.GetUtf8(), "one\ntwo");
  EXPECT_EQ(target.Label->Alignment, -1);
  // The flag is the reverse of the check box: clearing the box sets cfLabelNoTranslate.
  EXPECT_EQ(target.Flags & (cfLabelShown | cfLabelNoTranslate), cfLabelShown | cfLabelNoTranslate);

  other.Reset();
  EXPECT_TRUE(other.Memo1->toPlainText().isEmpty());
  EXPECT_TRUE(other.CB_ShowText->isChecked());  // the shown mark survives a reset
  EXPECT_EQ(other.CB_Alignment->currentIndex(), 1);
}
