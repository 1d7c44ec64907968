// Every kind registered by RegisterBasicItemDialogs opens its own dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>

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
#include "item_dialog_driving.h"

namespace {

TEST(BasicItemDialogsTest, EachKindOpensItsDialog) {
  // Has to come first: ShowGraphItemDialog can open only dialogs that were registered.
  RegisterBasicItemDialogs();
  struct Case {
    // Makes the item inside the given container, so each case works on a picture of its own.
    std::function<TGraphItem*(TGraphContainer*)> make;
    const char* form;
  } cases[] = {
      {[](TGraphContainer* o) { return new TGraphContainer(o); }, "ContainerProp"},
      {[](TGraphContainer* o) { return new TGraphBox(o); }, "BoxProperties"},
      {[](TGraphContainer* o) { return new TGraphRoundRect(o); }, "BoxProperties"},
      {[](TGraphContainer* o) { return new TGraphEllipse(o); }, "EllipseProp"},
      {[](TGraphContainer* o) { return new TGraphBevel(o); }, "BevelProperties"},
      {[](TGraphContainer* o) { return new TGraphMouseRect(o); }, "MouseZonePropForm"},
      {[](TGraphContainer* o) { return new TGraphTxt(o); }, "TextProperties"},
      {[](TGraphContainer* o) { return new TGraphTextBlock(o); }, "GraphTxtBlkPropForm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    TGraphContainer picture;
    TGraphItem* item = c.make(&picture);
    QString opened;
    // Set up before the dialog opens because ShowGraphItemDialog blocks until it is closed. The
    // timer fires from the dialog's own event loop, when it is already the active modal widget,
    // notes its name and cancels it.
    QTimer::singleShot(0, [&opened] {
      auto* dialog = dynamic_cast<TPictureDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      opened = dialog->objectName();
      DialogPush(dialog->Button1);
    });
    // Cancelling gives false. That alone would not show that a dialog came up, so the name is
    // checked as well: it stays empty if none did.
    EXPECT_FALSE(ShowGraphItemDialog(item, nullptr));
    EXPECT_EQ(opened, QLatin1String(c.form));
  }
}

}  // namespace
