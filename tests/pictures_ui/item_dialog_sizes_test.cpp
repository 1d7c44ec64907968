// The item dialogs open at their form's client size, every caption whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "pictures/graph_bevel.h"
#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "pictures/graph_ellipse.h"
#include "pictures/graph_item_dialogs.h"
#include "pictures/graph_mouse_rect.h"
#include "pictures/graph_text.h"
#include "pictures/graph_text_block.h"
#include "pictures/ui/basic_item_dialogs.h"
#include "pictures/ui/picture_dialog.h"
#include "form_captions.h"
#include "item_dialog_driving.h"

namespace {

// Opens each item dialog modally through ShowGraphItemDialog and measures it from a zero timer
// that fires inside the dialog's event loop. The timer has to be set before that call, which
// blocks until the dialog closes. The callback itself presses Button1, since otherwise nothing
// would end the loop. The sizes travel out through captured locals and are compared after the
// dialog has gone.
TEST(ItemDialogSizesTest, EachOpensAtItsClientSizeWithCaptionsWhole) {
  RegisterBasicItemDialogs();
  struct Case {
    std::function<TGraphItem*(TGraphContainer*)> make;
    const char* form;
    QSize client;
  } cases[] = {
      {[](TGraphContainer* o) { return new TGraphBox(o); }, "BoxProperties", {516, 309}},
      {[](TGraphContainer* o) { return new TGraphRoundRect(o); }, "BoxProperties", {516, 309}},
      {[](TGraphContainer* o) { return new TGraphBevel(o); }, "BevelProperties", {296, 320}},
      {[](TGraphContainer* o) { return new TGraphMouseRect(o); }, "MouseZonePropForm", {269, 309}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    TGraphContainer picture;
    TGraphItem* item = c.make(&picture);
    QSize opened, least;
    QTimer::singleShot(0, [&opened, &least] {
      auto* dialog = dynamic_cast<TPictureDialog*>(QApplication::activeModalWidget());
      // A failed ASSERT leaves only the lambda. opened then keeps its default of -1 by -1, so the
      // lower bounds below fail too.
      ASSERT_NE(dialog, nullptr);
      opened = dialog->size();
      least = dialog->layout()->minimumSize();
      ExpectCaptionsWhole(dialog);
      EXPECT_EQ(dialog->size(), opened);  // no page grows the form
      DialogPush(dialog->Button1);
    });
    ShowGraphItemDialog(item, nullptr);
    // The client size, or where this platform's fonts need more, no more
    // than the controls need.
    EXPECT_GE(opened.width(), c.client.width() - 4);
    EXPECT_GE(opened.height(), c.client.height() - 4);
    // For a client width of 516, anything from 512 to 520 passes; if the layout needs at least
    // 540, the upper limit becomes 540.
    EXPECT_LE(opened.width(), std::max(c.client.width() + 4, least.width()))
        << opened.width() << "x" << opened.height();
    EXPECT_LE(opened.height(), std::max(c.client.height() + 4, least.height()))
        << opened.width() << "x" << opened.height();
  }
}

}  // namespace
