// A plain F1 opens a dialog's help while it is shown; other keys pass on.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "connections/ui/form_help_key.h"

TEST(FormHelpKey, OnlyAPlainF1WithHelpShownIsConsumed) {
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    bool helpShown;
    bool handled;
  };
  const Case cases[] = {{Qt::Key_F1, Qt::NoModifier, true, true},
                        {Qt::Key_F1, Qt::NoModifier, false, false},
                        {Qt::Key_F1, Qt::ShiftModifier, true, false},
                        {Qt::Key_F2, Qt::NoModifier, true, false}};
  // The callback counts its calls, so each row checks two things: the returned answer, and that
  // help opens once when the key is consumed and not at all otherwise. The second row lets a plain
  // F1 pass because no help is shown.
  for (const Case& c : cases) {
    QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
    int opened = 0;
    EXPECT_EQ(HandleFormHelpKey(&event, c.helpShown, [&] { ++opened; }), c.handled) << c.key;
    EXPECT_EQ(opened, c.handled ? 1 : 0) << c.key;
  }
}
