// The control helpers that many dialogs share: line-style entries, colour
// buttons, variable-name drop-downs, picture bindings, cursors, resource
// bitmaps and bringing a window to the user.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "foundation/ui/color_buttons.h"
#include "foundation/ui/custom_cursors.h"
#include "interface_texts/ui/line_style_items.h"
#include "interface_texts/ui/resource_bitmaps.h"
#include "foundation/ui/var_name_combos.h"
#include "foundation/ui/window_activation.h"
#include "foundation/shell_services.h"
#include "foundation/var_name_sources.h"
#include "interface_texts/application_end.h"
#include "interface_texts/message_boxes.h"

namespace {

// Entries in display order, so that comparisons check sorting as well as content.
QStringList Items(const QComboBox& combo) {
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items.append(combo.itemText(i));
  return items;
}

// Holds names by type letter and appends them to the caller's list, which lets one call gather
// several letters. A letter with no names adds nothing. The scale binding is deliberately empty,
// to check that an empty value overwrites old text.
class TFakeBlock : public TPictureBlockSource {
 public:
  std::map<char, QStringList> vars, dyn;
  void ListVarNames(QStringList& names, char letter) override { names += vars[letter]; }
  void ListDynVarNames(QStringList& names, char letter) override { names += dyn[letter]; }
  void GetPictureBindings(std::string* x, std::string* y, std::string* angle, std::string* scale,
                          std::string* visibility) override {
    *x = "px";
    *y = "py";
    *angle = "ang";
    *scale = "";
    *visibility = "v > 0";
  }
};

// Filled by the two plain functions below and not reset by a fixture, so the test that uses them
// sets the counters to 0 itself.
int capturedBoxes = 0;
QString capturedText;
int terminateRequests = 0;

int CaptureBox(const QString& text, const QString&, int) {
  ++capturedBoxes;
  capturedText = text;
  return 1;
}
void CountTerminate() { ++terminateRequests; }

}  // namespace

TEST(LineStyleItems, DrawsTheLineOrTheEmptyWord) {
  const QPalette palette = QGuiApplication::palette();
  const QRect rect(0, 0, 40, 11);
  // Paints one item over magenta, a background that shows up wherever the item leaves a pixel
  // unpainted. The painter has to end before the image is returned.
  auto draw = [&](int32_t code, bool selected) {
    QImage image(40, 11, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    DrawLineStyleItem(painter, code, rect, selected, false);
    painter.end();
    return image;
  };
  const QImage solid = draw(0, false);
  // In a rectangle 11 high, row 5 is the middle one; a solid line inks it from edge to edge, while
  // the corners keep the background colour.
  for (int x = 0; x < 40; ++x) EXPECT_EQ(solid.pixel(x, 5), palette.color(QPalette::Text).rgb()) << x;
  EXPECT_EQ(solid.pixel(0, 0), palette.color(QPalette::Base).rgb());
  EXPECT_EQ(solid.pixel(39, 10), palette.color(QPalette::Base).rgb());

  const QImage selected = draw(2, true);
  EXPECT_EQ(selected.pixel(0, 0), palette.color(QPalette::Highlight).rgb());
  // Counting ink avoids fixing the exact dot pattern: more than 5 pixels shows that a line is
  // there, fewer than 40 that it has gaps.
  int inked = 0;
  for (int x = 0; x < 40; ++x)
    inked += selected.pixel(x, 5) == palette.color(QPalette::HighlightedText).rgb() ? 1 : 0;
  EXPECT_GT(inked, 5);
  EXPECT_LT(inked, 40);  // dotted: gaps between the dots

  // No line: the middle row is not one straight line of ink.
  const QImage none = draw(9, false);
  int lineInk = 0;
  for (int x = 0; x < 40; ++x)
    lineInk += none.pixel(x, 5) == palette.color(QPalette::Text).rgb() ? 1 : 0;
  EXPECT_LT(lineInk, 40);
}

TEST(ColorButtons, GlyphLayout) {
  const QPalette palette = QApplication::palette();
  // Colours are numbers with red in the lowest byte, so 0x0000FF is red and the swatch pixel below
  // must be (255, 0, 0).
  const QImage glyph = ColorButtonGlyph(30, 12, 0x0000FF);  // red
  // The glyph is twice the button picture's width plus 2, and one row higher than asked: 2 * 30 +
  // 2 = 62 and 12 + 1 = 13. The second half starts at x = 32.
  EXPECT_EQ(glyph.size(), QSize(62, 13));
  EXPECT_EQ(glyph.pixel(0, 0), palette.color(QPalette::Button).rgb());
  EXPECT_EQ(glyph.pixel(1, 0), palette.color(QPalette::ButtonText).rgb());   // outline
  EXPECT_EQ(glyph.pixel(29, 11), palette.color(QPalette::ButtonText).rgb());  // right/bottom edge
  EXPECT_EQ(glyph.pixel(30, 5), palette.color(QPalette::Button).rgb());       // outside
  EXPECT_EQ(glyph.pixel(15, 6), QColor(255, 0, 0).rgb());                     // the swatch
  EXPECT_EQ(glyph.pixel(32, 0), palette.color(QPalette::Dark).rgb());         // etched frame
}

TEST(ColorButtons, ExecColorDialogForButton) {
  // Static, so that the lambdas below can use them without a capture.
  static QColor answer;
  static bool confirm = true;
  static int filled = 0, taken = 0;
  TColorDialogServices services;
  // Stands in for the user: picks the colour in the dialog and then confirms or cancels, with no
  // window shown.
  services.Execute = [](QDialog* dialog) {
    static_cast<QColorDialog*>(dialog)->setCurrentColor(answer);
    return confirm;
  };
  services.FillCustomColors = [](QColorDialog*) { ++filled; };
  services.TakeCustomColors = [](QColorDialog*) { ++taken; };
  const TInstallScope colorDialogServicesInstalled(InstallColorDialogServices, services);

  QColorDialog dialog;
  QPushButton button;
  uint32_t color = 0x00FF00;
  answer = QColor(0, 255, 0);  // the same colour
  // False means the colour did not change, even though the dialog was confirmed. The custom
  // colours are taken over all the same, as the user may have edited them.
  EXPECT_FALSE(ExecColorDialogForButton(&dialog, &button, color));
  EXPECT_TRUE(button.icon().isNull());  // the glyph is left as it was
  EXPECT_EQ(taken, 1);

  answer = QColor(1, 2, 3);
  // A cancelled dialog leaves the colour, the glyph and the custom colours alone, even though
  // another colour was picked in it.
  confirm = false;
  EXPECT_FALSE(ExecColorDialogForButton(&dialog, &button, color));
  EXPECT_EQ(color, 0x00FF00u);
  EXPECT_EQ(taken, 1);

  confirm = true;
  EXPECT_TRUE(ExecColorDialogForButton(&dialog, &button, color));
  // Red goes into the low byte: (1, 2, 3) becomes 0x030201.
  EXPECT_EQ(color, 0x030201u);
  EXPECT_FALSE(button.icon().isNull());
  EXPECT_EQ(button.iconSize(), QSize(31, 13));
  // Custom colours are filled in for all three calls but taken back just for the two that were
  // confirmed.
  EXPECT_EQ(filled, 3);
  EXPECT_EQ(taken, 2);
}

TEST(VarNameCombos, FillFromSourceTextAndBlock) {
  TFakeBlock block;
  block.vars['D'] = {"zeta", "Alpha"};
  block.vars['I'] = {"count"};
  block.dyn['D'] = {"$DYN.beta"};
  QComboBox combo;
  combo.addItem("stale");
  // Old entries are dropped, an empty one comes first, and the names of both letters are merged
  // and sorted without regard to case: "Alpha" before "count".
  FillComboBoxWithVarNames(&block, &combo, "DI");
  EXPECT_EQ(Items(combo), (QStringList{"", "Alpha", "count", "zeta"}));
  // Without a block the list is still cleared, and the empty entry remains.
  FillComboBoxWithVarNames(nullptr, &combo, "DI");
  EXPECT_EQ(Items(combo), QStringList{""});

  // Lines of the text are trimmed, blank ones skipped, and the rest sorted in among the block's
  // names. Unlike the fill above, this one also lists the dynamic names.
  FillComboBoxFromText(&block, &combo, "D", "  line one \r\n\r\nMiddle\n");
  EXPECT_EQ(Items(combo), (QStringList{"", "$DYN.beta", "Alpha", "line one", "Middle", "zeta"}));
  FillComboBoxFromText(nullptr, &combo, "D", nullptr);
  EXPECT_EQ(Items(combo), QStringList{""});

  QLineEdit x, y, scale, visibility;
  scale.setText("old");
  // An edit passed as null is skipped, here the one for the angle.
  ShowPictureBindings(&block, &x, &y, nullptr, &scale, &visibility);
  EXPECT_EQ(x.text(), "px");
  EXPECT_EQ(y.text(), "py");
  EXPECT_EQ(scale.text(), "");
  EXPECT_EQ(visibility.text(), "v > 0");
}

TEST(CustomCursors, Registered) {
  // A number that is not registered gives the arrow, not an error. This is asked before loading,
  // with a number that is not among the three checked below.
  EXPECT_EQ(CustomCursor(42).shape(), Qt::ArrowCursor);
  LoadCustomCursors();
  for (int32_t n : {kEyedropperCursor, kCrossCursor, kMagnifierCursor}) {
    EXPECT_TRUE(HasCustomCursor(n));
    EXPECT_EQ(CustomCursor(n).shape(), Qt::BitmapCursor);
    EXPECT_FALSE(CustomCursor(n).pixmap().isNull());
  }
  EXPECT_EQ(CustomCursor(kEyedropperCursor).hotSpot(), QPoint(2, 29));
  EXPECT_FALSE(HasCustomCursor(8));
}

TEST(ResourceBitmaps, MissingResourceReportsAndAsksToEnd) {
  // The flag is program-wide and would silence the box being counted, so it is saved, cleared and
  // put back at the end.
  const uint8_t savedNoBoxes = NoMessageBoxes;
  NoMessageBoxes = 0;
  SetMessageBoxPresenter(CaptureBox);
  SetTerminateRequestHandler(CountTerminate);
  capturedBoxes = terminateRequests = 0;
  // The request to end does not stop the call: it returns null, and the caller has to cope with
  // that until the program ends.
  EXPECT_EQ(LoadResourceBitmap("NOSUCHBMP"), nullptr);
  EXPECT_EQ(capturedBoxes, 1);
  EXPECT_EQ(capturedText, QStringLiteral("Невозможно загрузить ресурс \"NOSUCHBMP\" (изображение)"));
  EXPECT_EQ(terminateRequests, 1);
  // Handlers are removed so that later tests in this program do not reach these counters.
  SetMessageBoxPresenter(nullptr);
  SetTerminateRequestHandler(nullptr);
  NoMessageBoxes = savedNoBoxes;
}

TEST(WindowActivation, MinimisedOrHiddenWindowsAreRestored) {
  QWidget window;
  window.resize(100, 80);
  window.showMinimized();
  ASSERT_TRUE(window.isMinimized());
  RestoreOrActivateWindow(&window);
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());

  // Never shown before, so this covers the hidden case as opposed to the minimised one.
  QWidget hidden;
  RestoreOrActivateWindow(&hidden);
  EXPECT_TRUE(hidden.isVisible());
  RestoreOrActivateWindow(&hidden);  // already visible: activation only
  EXPECT_TRUE(hidden.isVisible());
  // A null window is accepted and ignored.
  RestoreOrActivateWindow(nullptr);
}
