// The program's font dialog, driven with real key and mouse events.

#include "shell/ui/extended_font_dialog_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <string_view>

#include "menu_click.h"
#include "pictures/ui/def_draw_param.h"
#include "pictures/ui/picture_form_hooks.h"
#include "platform/ui/column_menu.h"
#include "shell/ui/shell_window_hooks.h"

namespace {

// Runs the font dialog on a parameter record and checks what OK writes back and what a cancelled
// run leaves alone. RunFontDialogWith arms a timer, opens the modal dialog, and lets a callback
// play the user from inside the dialog's event loop; the callback has to close the dialog, or the
// call keeps waiting. The last two tests use the same timer method on the picture editor's font
// command and on the alignment menu.
void FontDialogClick(QWidget* widget) {
  const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

// Qt's line edits insert the event's text and not its key code, so typing needs `text`; that is
// why typeface letters can be sent with key 0.
void FontDialogKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                   const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(widget, &release);
}

// Toggles a check box with the space bar.
void FontDialogToggle(QWidget* box) {
  // A check box flips when the space bar is released, so the helper's press and release are both
  // needed.
  FontDialogKey(box, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
}

// Replaces the size edit's text by typing.
void FontDialogTypeSize(TExtendedFontDialogForm& form, const QString& digits) {
  form.E_Size->setFocus();
  // Selecting all makes the first digit replace the old number: typing 20 over 16 gives 20, not
  // 1620 or 2016.
  FontDialogKey(form.E_Size, Qt::Key_A, Qt::ControlModifier);
  // Digits only: the key code is counted from Key_0, so '7' becomes Key_7 while a minus sign or a
  // letter would give a wrong key.
  for (QChar c : digits) FontDialogKey(form.E_Size, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier, c);
}

// Chooses a unit of the drop-down with the keyboard.
void FontDialogChooseUnit(TExtendedFontDialogForm& form, int index) {
  // The distance is taken once, before the loop, because the current index moves with the key
  // presses. From index 1 to index 0 it is -1, which means one press of Up.
  const int steps = index - form.CB_SizeUnits->currentIndex();
  for (int i = 0; i < std::abs(steps); ++i)
    FontDialogKey(form.CB_SizeUnits, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
}

// Runs the dialog on the record; `act` plays the user's part and ends with
// a click on OK or Cancel.
bool RunFontDialogWith(TExtendedFontDialogParams& params,
                       const std::function<void(TExtendedFontDialogForm&)>& act) {
  // Even with no delay the timer waits for an event loop, and the next one to run is the dialog's,
  // so the form is visible by then. Capturing by reference holds because this function is still
  // waiting in the call below.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* form = dynamic_cast<TExtendedFontDialogForm*>(w); form && form->isVisible())
        act(*form);
  });
  // True means OK, which is Button2 in the form; false means Cancel, which is Button1, or Escape.
  return ExecuteExtendedFontDialog(params);
}

// The edit shows a magnitude without its sign, and the sign comes back on OK. The unit decides
// which field is shown: in points, Size -9 with Height 12 shows 9, and typing 11 stores Size -11.
TEST(ExtendedFontDialogForm, SizesKeepTheirSignInEitherUnit) {
  struct Case {
    bool inPoints;
    int32_t size, height;  // the font given
    int shown;             // the size edit at the start
    const char* typed;
    int32_t resultSize, resultHeight;  // 0: not checked
  } cases[] = {
      {false, 0, -16, 16, "20", 0, -20},  // character height in pixels stays negative
      {false, 0, 18, 18, "20", 0, 20},    // a cell height stays positive
      {true, 12, -16, 12, "14", 14, 0},   // points stay positive
      {true, -9, 12, 9, "11", -11, 0},    // a negative size stays negative
  };
  for (const Case& c : cases) {
    TExtendedFontDialogParams params;
    params.Font.Size = c.size;
    params.Font.Height = c.height;
    params.SizeInPoints = c.inPoints;
    // Expectations on the form's start are checked after the run, so the callback only copies the
    // values out before it types.
    int shown = -1;
    QString unit;
    ASSERT_TRUE(RunFontDialogWith(params, [&](TExtendedFontDialogForm& form) {
      shown = form.E_Size->value();
      unit = form.CB_SizeUnits->currentText();
      FontDialogTypeSize(form, QString::fromLatin1(c.typed));
      FontDialogClick(form.Button2);
    }));
    EXPECT_EQ(shown, c.shown) << c.typed;
    EXPECT_EQ(unit, c.inPoints ? QStringLiteral("в пунктах") : QStringLiteral("в точках"));
    EXPECT_EQ(params.SizeInPoints, c.inPoints);
    if (c.resultHeight != 0) {
      EXPECT_EQ(params.Font.Height, c.resultHeight) << c.typed;
    }
    if (c.resultSize != 0) {
      EXPECT_EQ(params.Font.Size, c.resultSize) << c.typed;
    }
  }
}

TEST(ExtendedFontDialogForm, SwitchingUnitsShowsTheOtherMeasureAndOkKeepsTheUnitLeft) {
  TExtendedFontDialogParams params;
  params.Font.Size = 12;
  params.Font.SetSizePoints(12);
  params.SizeInPoints = true;
  int pixels = -1;
  ASSERT_TRUE(RunFontDialogWith(params, [&](TExtendedFontDialogForm& form) {
    // Entry 0 is the pixel unit, as the cleared flag below confirms. Nothing is typed, so the
    // number read next comes from the switch alone.
    FontDialogChooseUnit(form, 0);
    pixels = form.E_Size->value();
    FontDialogClick(form.Button2);
  }));
  // The height is read after OK, which ties the number seen in the edit to the one written back.
  // The second check rules out that both are zero.
  EXPECT_EQ(pixels, -params.Font.Height);
  EXPECT_GT(pixels, 0);
  EXPECT_FALSE(params.SizeInPoints);
}

TEST(ExtendedFontDialogForm, StylesTypefaceAndCancel) {
  TExtendedFontDialogParams params;
  params.Font.Name = QStringLiteral("Tahoma");
  params.Font.Style = fsItalic;
  ASSERT_TRUE(RunFontDialogWith(params, [&](TExtendedFontDialogForm& form) {
    EXPECT_TRUE(form.CB_Italic->isChecked());
    // One style goes off and two go on, so clearing and setting are both covered: from fsItalic
    // alone the result must be exactly fsBold | fsUnderline.
    FontDialogToggle(form.CB_Italic);
    FontDialogToggle(form.CB_Bold);
    FontDialogToggle(form.CB_Underlined);
    form.E_Typeface->selectAll();
    for (QChar c : QStringLiteral("NoSuchFace"))
      FontDialogKey(form.E_Typeface, 0, Qt::NoModifier, c);
    // A face that is not installed is still taken; the list has no selection.
    EXPECT_TRUE(form.LB_Typefaces->selectedItems().isEmpty());
    FontDialogClick(form.Button2);
  }));
  EXPECT_EQ(params.Font.Style, fsBold | fsUnderline);
  EXPECT_EQ(params.Font.Name, QStringLiteral("NoSuchFace"));

  // The second run starts from the font the first one stored. Two settings are changed before
  // Cancel, so a dialog that edited the record directly would fail the comparison.
  const TFontParams before = params.Font;
  EXPECT_FALSE(RunFontDialogWith(params, [&](TExtendedFontDialogForm& form) {
    FontDialogToggle(form.CB_StrikeOut);
    FontDialogTypeSize(form, QStringLiteral("40"));
    FontDialogClick(form.Button1);
  }));
  EXPECT_TRUE(params.Font.Equals(before));
}

TEST(ExtendedFontDialogForm, PickingATypefaceFromTheList) {
  TExtendedFontDialogParams params;
  QString picked;
  ASSERT_TRUE(RunFontDialogWith(params, [&](TExtendedFontDialogForm& form) {
    // Without installed fonts there is nothing to pick. The dialog is then cancelled, `picked`
    // stays empty, and the second half of the ASSERT condition lets the test pass.
    if (form.LB_Typefaces->count() == 0) {
      FontDialogClick(form.Button1);
      return;
    }
    QListWidgetItem* item = form.LB_Typefaces->item(form.LB_Typefaces->count() - 1);
    // visualItemRect gives a position relative to the viewport, so without scrolling the last item
    // of a long list could lie below the visible part and the click would miss it.
    form.LB_Typefaces->scrollToItem(item);
    const QPoint at = form.LB_Typefaces->visualItemRect(item).center();
    QWidget* viewport = form.LB_Typefaces->viewport();
    // FontDialogClick aims at the middle of a widget, so the events are built here for the item's
    // own position. They go to the viewport because that is the widget in which a Qt list takes
    // its mouse input.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), viewport->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at),
                        viewport->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    picked = item->text();
    EXPECT_EQ(form.E_Typeface->text(), picked);
    FontDialogClick(form.Button2);
  }) || picked.isEmpty());
  if (!picked.isEmpty()) {
    EXPECT_EQ(params.Font.Name, picked);
  }
}

TEST(ExtendedFontDialogForm, WithoutColourTheLowerPartMovesUpAndTheColourIsKept) {
  // This form is never shown or run; it only supplies the positions of the layout with the colour
  // row as the measure for the one without.
  TExtendedFontDialogForm shown;
  // The gap is the distance from the top of the colour button to the top of the sample box. With
  // tops at 200 and 240, for example, it is 40, and the sample, both buttons and the two heights
  // must all shrink or rise by 40.
  const int gap = shown.GB_Sample->y() - shown.BitBtn_Color->y();
  const int sampleTop = shown.GB_Sample->y();
  const int listHeight = shown.LB_Typefaces->height();
  const int formHeight = shown.height();
  const int okTop = shown.Button2->y();

  TExtendedFontDialogParams params;
  params.WithColor = false;
  params.Font.Color = 0x0000FF;
  ASSERT_TRUE(RunFontDialogWith(params, [&](TExtendedFontDialogForm& form) {
    EXPECT_FALSE(form.BitBtn_Color->isVisible());
    EXPECT_FALSE(form.L_Color->isVisible());
    EXPECT_EQ(form.GB_Sample->y(), sampleTop - gap);
    EXPECT_EQ(form.LB_Typefaces->height(), listHeight - gap);
    EXPECT_EQ(form.Button2->y(), okTop - gap);
    EXPECT_EQ(form.Button1->y(), form.Button2->y());
    EXPECT_EQ(form.height(), formHeight - gap);
    // A change that OK must store: the new style shows that the record was written, so the
    // unchanged colour is not just the result of nothing being saved.
    FontDialogToggle(form.CB_Bold);
    FontDialogClick(form.Button2);
  }));
  EXPECT_EQ(params.Font.Color, 0x0000FFu);
  EXPECT_EQ(params.Font.Style, fsBold);
}

TEST(ExtendedFontDialogForm, EscapeCancels) {
  TExtendedFontDialogParams params;
  EXPECT_FALSE(RunFontDialogWith(params, [&](TExtendedFontDialogForm& form) {
    // The key goes to the form itself and not to a child, so it reaches the dialog's own handling
    // of Escape.
    FontDialogKey(&form, Qt::Key_Escape);
  }));
}

TEST(ExtendedFontDialogForm, ThePictureEditorsFontCommandOpensIt) {
  // The picture editor reaches the shell's dialogs through a table of functions, which has to be
  // filled before its font button is clicked.
  InstallShellWindowHooks();
  TPicEditDrawDefaults defaults;
  TDefDrawParam editorDialog(nullptr, defaults);
  // A negative height checks the sign rule along this path too: 21 is typed and -21 must come
  // back.
  editorDialog.Font.Height = -13;
  editorDialog.Font.Charset = 204;
  bool opened = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* form = dynamic_cast<TExtendedFontDialogForm*>(w); form && form->isVisible()) {
        opened = true;
        FontDialogTypeSize(*form, QStringLiteral("21"));
        form->E_Typeface->selectAll();
        for (QChar c : QStringLiteral("Arial")) FontDialogKey(form->E_Typeface, 0, Qt::NoModifier, c);
        FontDialogClick(form->Button2);
      }
  });
  // The click returns only after the font dialog has closed, so the timer is set before it and the
  // results can be read straight after.
  FontDialogClick(editorDialog.B_ChangeFont);
  EXPECT_TRUE(opened);
  EXPECT_EQ(editorDialog.Font.Height, -21);
  EXPECT_EQ(editorDialog.Font.Charset, 204);  // the character set is not the dialog's
  EXPECT_EQ(editorDialog.Label3->text(), QStringLiteral("Arial"));
  // These two entries are not reached by the click above, so they are compared directly with the
  // shell's functions.
  EXPECT_EQ(PictureFormHooks().StdCursorsOnly, &ShellStdCursorsOnly);
  EXPECT_EQ(PictureFormHooks().PopupAlignMenu, &ShellPopupAlignMenu);
  // The table is shared by the whole process, so a default one replaces the shell's before other
  // tests run.
  InstallPictureFormHooks(TPictureFormHooks());
}

TEST(ExtendedFontDialogForm, TheAlignmentMenuGivesTheTagOfTheClickedItem) {
  for (const char* name : {"AL_LT", "AL_CC", "AL_RB"}) {
    QString shown;
    int column = -1, row = -1;
    QTimer::singleShot(0, [&] {
      auto* menu = dynamic_cast<TColumnMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      shown = menu->objectName();
      QAction* item = menu->findChild<QAction*>(QLatin1String(name));
      if (!item) {
        // The menu call waits until the menu is gone, so a missing item has to close it here;
        // column and row then keep -1 and the checks below fail.
        menu->close();
        return;
      }
      // Column and row are read before the release, because choosing an item ends the menu.
      column = menu->Column(item);
      row = menu->Row(item);
      ReleaseOnMenuItem(menu, item);
    });
    const int32_t tag = ShellPopupAlignMenu(nullptr, QPoint(10, 10));
    EXPECT_EQ(shown, QStringLiteral("AlignPopupMenu"));
    // Tags run down the columns, three to each, so tag = column * 3 + row. AL_CC has tag 4, which
    // gives column 4 / 3 = 1 and row 4 % 3 = 1; AL_RB has 8, which gives column 2 and row 2.
    const int32_t expected =
        std::string_view(name) == "AL_LT" ? 0 : std::string_view(name) == "AL_CC" ? 4 : 8;
    EXPECT_EQ(tag, expected) << name;
    // Left, centre and right are the columns, top to bottom the rows.
    EXPECT_EQ(column, expected / 3) << name;
    EXPECT_EQ(row, expected % 3) << name;
  }
}

}  // namespace
