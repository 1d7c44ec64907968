// The picture editor tried as a user would: every item kind's properties
// opened from the menu, and every entry of the menus does something.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QContextMenuEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QImage>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/font_replacement.h"
#include "foundation/local_mem_io.h"
#include "foundation/message_services.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "pictures/graph_bevel.h"
#include "pictures/graph_bitmap.h"
#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "pictures/graph_ellipse.h"
#include "pictures/graph_item_dialogs.h"
#include "pictures/graph_item_texts.h"
#include "pictures/graph_line.h"
#include "pictures/graph_mouse_rect.h"
#include "pictures/graph_poly.h"
#include "pictures/graph_text.h"
#include "pictures/graph_text_block.h"
#include "pictures/ui/basic_item_dialogs.h"
#include "pictures/ui/bmp_properties.h"
#include "pictures/ui/text_properties.h"
#include "pictures/ui/item_prop_dialog.h"
#include "pictures/ui/shape_item_dialogs.h"
#include "picture_editor/ui/pic_edit.h"
#include "picture_editor/ui/pic_edit_draw_area.h"
#include "platform/class_names.h"
#include "tests/interface_texts/language_fixture.h"
#include "tests/pictures_ui/item_dialog_driving.h"
#include "scheme_files/picture_binary_writer.h"

namespace {

// Sends one synthetic mouse event straight to the widget and returns after it is handled. A move
// carries the button as held but names none as its cause, and a release reports no button held,
// which is how Qt describes a drag. Passing Qt::NoButton with a move gives a plain hover.
void WalkMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button) {
  const Qt::MouseButtons buttons =
      type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)),
                    type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// A rubber band drawn over the work area selects what it encloses.
void WalkBand(TPicEdit& editor, TERect pictureRect) {
  // The rectangle is added to the view's origin without scaling, so its picture points match
  // pixels only while the view's zoom is 1. With an origin of (10, 10), a band of (5, 5, 90, 90)
  // runs from (15, 15) to (105, 105).
  const QPoint origin(editor.Core->View.OriginX, editor.Core->View.OriginY);
  const QPoint from = origin + QPoint(pictureRect.Left, pictureRect.Top);
  const QPoint to = from + QPoint(pictureRect.Width, pictureRect.Height);
  WalkMouse(editor.DrawArea, QEvent::MouseButtonPress, from, Qt::LeftButton);
  WalkMouse(editor.DrawArea, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
  WalkMouse(editor.DrawArea, QEvent::MouseMove, to, Qt::LeftButton);
  WalkMouse(editor.DrawArea, QEvent::MouseButtonRelease, to, Qt::LeftButton);
}

// A menu of the menu bar (or a sub-menu) opened and the entry released
// under the mouse.
void WalkMenuClick(QMenu* menu, QAction* entry) {
  // The popup is opened without waiting, and actionGeometry needs a laid-out menu, so the opening
  // comes first.
  menu->popup(QPoint(0, 0));
  const QPointF at = menu->actionGeometry(entry).center();
  // The move makes the entry the current one, and the release then activates it. If the entry
  // opens a modal dialog, the release does not return until that dialog has closed, so whatever
  // closes it must be armed before this function is called.
  for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, menu->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(menu, &event);
  }
  menu->hide();
}

// The search goes by object name through all descendants of the menu bar and gives null when no
// menu has that name.
QMenu* WalkMenuOf(TPicEdit& editor, const char* name) {
  return editor.MainMenu1->findChild<QMenu*>(QString::fromLatin1(name));
}

// The modal window shown above the editor while `action` runs, handed to
// `drive`, which must close it. The watch ends with its editor: one armed
// for a dialog that never came does not drive the next editor's.
void WhenModalShows(QWidget* editor, std::function<void(QDialog*)> drive) {
  // The zero interval makes the timer fire on each turn of whichever event loop is running,
  // including the one a modal dialog starts, so `drive` can run while the caller is still blocked
  // inside its click. What `drive` captures by reference must live until then.
  auto* timer = new QTimer(editor);
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, [timer, editor, drive] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // The editor may itself be the active modal window when it is run modally, so it is passed
    // over. The timer goes on polling until another visible dialog is on top.
    if (!modal || modal == editor || !modal->isVisible()) return;
    // Stopped before `drive` runs, since driving a dialog can turn the event loop again and would
    // otherwise start a second drive. The timer is in its own timeout handler here, so it is
    // released with deleteLater and not deleted at once.
    timer->stop();
    timer->deleteLater();
    drive(modal);
  });
  timer->start();
}

// The twelve kinds, each alone in a cell of 100 x 100 picture points.
struct TWalkKind {
  // One of the gk constants, handed to WalkItem to build the item. DialogClass is compared with
  // ClassNameOf of the opened window, and EnglishCaption with its translated title.
  uint8_t Kind;
  const char* DialogClass;
  const char* EnglishCaption;
};
// A row's position also picks its cell and its test id. The two rectangles share one dialog class
// and differ only in the caption, while polygon and polyline share both.
const TWalkKind kWalkKinds[] = {
    {gkContainer, "TContainerProp", "Coordinate system"},
    {gkBox, "TBoxProperties", "Rectangle"},
    {gkEllipse, "TEllipseProp", "Ellipse"},
    {gkText, "TTextProperties", "Text"},
    {gkBitmap, "TBmpProperties", "Bitmap"},
    {gkLine, "TLineProperties", "Line"},
    {gkPolygon, "TPolygonProp", "Polygon"},
    {gkBevel, "TBevelProperties", "Bevel"},
    {gkPolyline, "TPolygonProp", "Polygon"},
    {gkMouseZone, "TMouseZonePropForm", "Zone"},
    {gkTextBlock, "TGraphTxtBlkPropForm", "Text block"},
    {gkRoundRect, "TBoxProperties", "Rounded rectangle"},
};

// Four cells to a row: index 6 is column 2 of row 1, giving (200, 100, 100, 100). Twelve kinds
// fill 400 x 300 points.
TERect WalkCell(int index) { return TERect((index % 4) * 100, (index / 4) * 100, 100, 100); }

// One item of the kind inside the cell, 20 points from its edges.
TGraphItem* WalkItem(TGraphContainer* picture, uint8_t kind, TERect cell) {
  // The 40 x 40 extent begins 30 points into the cell, which leaves 30 free on each side. In the
  // cell at (100, 0) it covers x 130 to 170 and y 30 to 70, so a band drawn just inside the cell
  // encloses it without touching a neighbour.
  const int x = cell.Left + 30;
  const int y = cell.Top + 30;
  const TERect rect(x, y, 40, 40);
  switch (kind) {
    case gkContainer: {
      // The box is built with the nested container as its parent, so the picture itself gains one
      // item. The container is what is returned, because that is what a band over the cell
      // selects.
      auto* nested = new TGraphContainer(picture);
      auto* inner = new TGraphBox(nested);
      inner->Rect = rect;
      return nested;
    }
    case gkBox: {
      auto* box = new TGraphBox(picture);
      box->Rect = rect;
      return box;
    }
    case gkRoundRect: {
      auto* box = new TGraphRoundRect(picture);
      box->Rect = rect;
      return box;
    }
    case gkEllipse: {
      auto* ellipse = new TGraphEllipse(picture);
      ellipse->Rect = rect;
      return ellipse;
    }
    case gkText: {
      auto* text = new TGraphTxt(picture);
      text->Text = QStringLiteral("ab");
      text->X = x;
      text->Y = y;
      return text;
    }
    case gkBitmap: {
      auto* bmp = new TGraphBmp(picture);
      // No a.bmp is created for this item; its size and position are written into it directly.
      bmp->FromFile = true;
      bmp->FileName = QStringLiteral("a.bmp");
      bmp->Sized = true;
      bmp->Width = 40;
      bmp->Height = 40;
      bmp->Pos = TPoint{x, y};
      return bmp;
    }
    case gkLine: {
      auto* line = new TGraphLine(picture);
      // Only the first and last of the points are set here; the ones between keep what the
      // constructor gave them.
      line->Points[0] = TPoint{x, y};
      line->Points[3] = TPoint{x + 40, y + 40};
      return line;
    }
    case gkPolygon:
    case gkPolyline: {
      // Both kinds are the same class, told apart by the constructor's second argument, and both
      // get the same three-point triangle.
      auto* poly = new TGraphPoly(picture, kind == gkPolyline);
      poly->Points = {TPoint{x, y}, TPoint{x + 40, y}, TPoint{x + 20, y + 40}};
      return poly;
    }
    case gkBevel: {
      auto* bevel = new TGraphBevel(picture);
      bevel->Rect = rect;
      return bevel;
    }
    case gkMouseZone: {
      auto* zone = new TGraphMouseRect(picture);
      zone->Rect = rect;
      return zone;
    }
    case gkTextBlock: {
      auto* block = new TGraphTextBlock(picture);
      block->Rect = rect;
      block->Text = QStringLiteral("ab");
      return block;
    }
  }
  // Reached only for a kind outside the switch; the tables in these tests hold none.
  return nullptr;
}

// Sets up the language fixture and the item dialogs, and puts back the global font replacement and
// item texts that a test changes.
class PicEditWalk : public TLanguageFixture {
 protected:
  void SetUp() override {
    TLanguageFixture::SetUp();
    RegisterBasicItemDialogs();
    RegisterShapeItemDialogs();
    // WindowFontReplacement is shared by the whole program and the tests set it to Courier New.
    // Without the saved pair, that font would carry over into whatever test runs next.
    savedAllowed_ = WindowFontReplacement.Allowed;
    savedFace_ = WindowFontReplacement.Face();
  }
  void TearDown() override {
    // The font and the texts are put back before the base fixture is torn down, the reverse of the
    // order in SetUp.
    WindowFontReplacement.Set(savedAllowed_, savedFace_, -1);
    ResetGraphItemTexts();
    TLanguageFixture::TearDown();
  }
  bool savedAllowed_ = false;
  QString savedFace_;
};

}  // namespace

TEST_F(PicEditWalk, EveryKindsPropertiesOpenFromTheMenuTranslatedInTheStoredFontAndOkApplies) {
  // Each row gives a dialog class, a component name, the kind of text and the text. The rounded
  // rectangle has a row of its own because it shares TBoxProperties with the plain one and would
  // otherwise have no caption to tell them apart.
  WriteLanguageFile(ProgramFolder(), "English",
                    {{"TContainerProp", "TContainerProp", kTextCaption, "Coordinate system"},
                     {"TBoxProperties", "TBoxProperties", kTextCaption, "Rectangle"},
                     {"TBoxProperties", "TBoxProperties_Rounded", kTextOther, "Rounded rectangle"},
                     {"TEllipseProp", "TEllipseProp", kTextCaption, "Ellipse"},
                     {"TTextProperties", "TTextProperties", kTextCaption, "Text"},
                     {"TBmpProperties", "TBmpProperties", kTextCaption, "Bitmap"},
                     {"TLineProperties", "TLineProperties", kTextCaption, "Line"},
                     {"TPolygonProp", "TPolygonProp", kTextCaption, "Polygon"},
                     {"TBevelProperties", "TBevelProperties", kTextCaption, "Bevel"},
                     {"TMouseZonePropForm", "TMouseZonePropForm", kTextCaption, "Zone"},
                     {"TGraphTxtBlkPropForm", "TGraphTxtBlkPropForm", kTextCaption, "Text block"},
                     // The unit labels repeat the first one's translation.
                     {"TContainerProp", "L_pixels", kTextCaption, "px"},
                     {"TBoxProperties", "L_pixels", kTextCaption, "px"},
                     {"TEllipseProp", "L_pixels", kTextCaption, "px"},
                     {"TTextProperties", "L_pixels", kTextCaption, "px"},
                     {"TBmpProperties", "L_pixels", kTextCaption, "px"},
                     {"TLineProperties", "L_pixels", kTextCaption, "px"},
                     {"TPolygonProp", "L_pixels", kTextCaption, "px"},
                     {"TBevelProperties", "L_pixels", kTextCaption, "px"},
                     {"TMouseZonePropForm", "L_pixels", kTextCaption, "px"},
                     {"TGraphTxtBlkPropForm", "L_pixels", kTextCaption, "px"}});
  UseLanguage("English");
  // QFont::family gives the family that was asked for, so the comparison with this name does not
  // depend on the font being installed.
  WindowFontReplacement.Set(true, QStringLiteral("Courier New"), -1);

  TGraphContainer* picture = new TGraphContainer();
  std::vector<TGraphItem*> items;
  // Index i ties together the row of kWalkKinds, the cell and the entry in `items`; the loop below
  // relies on the three staying in step.
  for (int i = 0; i < 12; ++i) items.push_back(WalkItem(picture, kWalkKinds[i].Kind, WalkCell(i)));
  {
    // The inner block destroys the editor before the picture is deleted after it. The editor works
    // on the items themselves, so the pointers in `items` can be checked after each dialog.
    TPicEdit editor(nullptr, &picture, 0, "P", picture, nullptr, nullptr);
    // Large enough for the 400 x 300 points of cells beside the window's own bars, so each band
    // can be drawn without scrolling.
    editor.resize(700, 600);
    editor.show();
    QApplication::processEvents();
    QMenu* edit = WalkMenuOf(editor, "Edit1");
    ASSERT_NE(edit, nullptr);
    for (int i = 0; i < 12; ++i) {
      const TWalkKind& k = kWalkKinds[i];
      SCOPED_TRACE(k.DialogClass + std::string(" of kind ") + std::to_string(k.Kind));
      TERect band = WalkCell(i);
      // The band stays 5 points inside the cell. For index 5, the cell (100, 100, 100, 100)
      // becomes (105, 105, 90, 90), which still encloses the item at 130 to 170.
      band.Left += 5;
      band.Top += 5;
      band.Width -= 10;
      band.Height -= 10;
      WalkBand(editor, band);
      // These are assertions that stop the test, because with a wrong selection the steps below
      // would open and change another item's dialog.
      ASSERT_EQ(editor.Core->SelectedCount(), 1);
      ASSERT_EQ(editor.Core->SelectedItem(), items[i]);
      ASSERT_TRUE(editor.PropertiesItem->isEnabled());

      // The handler fills these while the menu click is still running, and they are checked after
      // it. They start afresh for each kind, so a dialog that never appears fails the checks
      // instead of passing on the previous kind's values.
      std::string dialogClass;
      QString caption, fontFamily;
      bool idField = false;
      QStringList untranslatedUnits;
      int movedBy = 0;
      // Armed before the click, because the click blocks until the dialog is closed.
      WhenModalShows(&editor, [&](QDialog* dialog) {
        dialogClass = ClassNameOf(dialog);
        caption = dialog->windowTitle();
        auto* itemDialog = dynamic_cast<TItemPropDialog*>(dialog);
        if (!itemDialog) {
          // An unexpected dialog is closed all the same; left open, its modal loop would keep the
          // test from ever going on.
          dialog->done(0);
          return;
        }
        // The name fields offer the variables of the editor's placeholder block.
        EXPECT_EQ(itemDialog->VarSource(), editor.Core->DummyBlock) << dialogClass;
        // Button2 stands for the whole dialog in the font check.
        fontFamily = itemDialog->Button2->font().family();
        for (QLabel* label : dialog->findChildren<QLabel*>())
          if (label->text() == QStringLiteral("точек")) untranslatedUnits << label->objectName();
        DialogOpen(dialog);
        // Alt + Left moves the dialog 10 pixels to the left.
        const int left = dialog->x();
        // The offset is taken as old minus new, so a move to the left comes out positive: from x =
        // 200 to x = 190 gives 10.
        DialogKey(itemDialog->E_MouseConst, Qt::Key_Left, Qt::AltModifier);
        movedBy = left - dialog->x();
        // The id field may lie on another page: its tab is clicked.
        for (QWidget* w = itemDialog->E_MouseConst->parentWidget(); w && w != dialog;
             w = w->parentWidget())
          if (auto* pages = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
            // A page of a QTabWidget sits inside an internal stacked widget, so the tab widget is
            // the page's grandparent. The walk goes up from the field's parent, and indexOf gives
            // -1 for a widget that is not a page, in which case nothing is clicked.
            const int index = pages->indexOf(w);
            if (index >= 0) DialogClickAt(pages->tabBar(), pages->tabBar()->tabRect(index).center());
          }
        // Read after the tabs were clicked, so it tells whether a user could reach the field at
        // all.
        idField = itemDialog->E_MouseConst->isVisibleTo(dialog);
        // Each kind gets its own number, 70 for the first and 81 for the last, so an id written
        // into the wrong item would show.
        DialogType(itemDialog->E_MouseConst, QString::number(70 + i));
        DialogPush(itemDialog->Button2);
        // If OK left the dialog open, it is closed here so that the click below can return; the id
        // check then reports the failure.
        if (dialog->isVisible()) dialog->done(0);
      });
      WalkMenuClick(edit, editor.PropertiesItem);
      EXPECT_EQ(dialogClass, k.DialogClass);
      EXPECT_EQ(caption, QString::fromUtf8(k.EnglishCaption));
      EXPECT_EQ(fontFamily, QStringLiteral("Courier New"));
      EXPECT_TRUE(idField);
      EXPECT_TRUE(untranslatedUnits.isEmpty()) << untranslatedUnits.join(u',').toStdString();
      EXPECT_EQ(movedBy, 10);
      // OK wrote into the live item and made an undo step.
      EXPECT_EQ(items[i]->ObjectId, uint32_t(70 + i));
      EXPECT_TRUE(editor.Core->Modified);
      EXPECT_TRUE(editor.Undo1->isEnabled());
    }
    editor.done(0);
  }
  delete picture;
}

namespace {

// The clipboard connection that counts here is made without a receiver object, so it outlives the
// test that makes it. The counter therefore has to outlive it too and cannot be a local of the
// test.
int gWalkClipboardChanges = 0;

// What a menu entry can change that a user sees: the picture, the
// selection, the view and the tool, the clipboard, the window itself.
std::string WalkSnapshot(TPicEdit& editor) {
  // Everything is joined into one string, so two snapshots can be compared with a single test for
  // equality.
  std::string s;
  TLocalMemIO out;
  out.Create(0, 0);
  // Writing the picture out in binary form catches any change that would be stored, without
  // comparing items field by field.
  TPictureBinaryWriter(&out).WritePicture(*editor.Core->Picture);
  // The length is passed explicitly because the binary data may contain zero bytes. The empty
  // literal stands in when there is no buffer, as a null pointer must not reach assign.
  s.assign(out.Buffer() ? out.Buffer() : "", size_t(out.GetPosition()));
  // One digit for each top-level item in list order: with only the line of WalkPicture selected
  // this adds "010".
  for (TGraphItem* item = editor.Core->Picture->First; item; item = item->Next)
    s += item->Selected ? '1' : '0';
  const TPicEditCommandState c = editor.Core->CommandState();
  // The editor's visibility is part of the list, so an entry that closes the window counts as
  // having done something.
  for (bool b : {c.CanUndo, c.CanRedo, c.HasSelection, c.CanPaste, c.ShowAxes, c.ShowCenters,
                 c.ShowGrid, c.SnapToGrid, editor.isVisible()})
    s += b ? 'y' : 'n';
  // The slashes keep neighbouring values apart, so that a tool number and a zoom text cannot run
  // together into the same string as another pair.
  s += std::to_string(c.Tool) + '/' + editor.Core->ZoomText.toStdString() + '/';
  s += std::to_string(gWalkClipboardChanges);
  return s;
}

// A picture with a box, a line and a nested picture, in the state a case
// sets up.
struct TWalkState {
  // Name appears in failure messages. Setup runs on a freshly shown editor before any entry is
  // picked, and NoOps lists entries by object name.
  const char* Name;
  std::function<void(TPicEdit&)> Setup;
  // Entries that leave this state as it is: the whole picture brought to
  // the front or sent back keeps its order.
  std::vector<QString> NoOps = {};
};

// The three items lie in the first row of cells, so the picture fills x 0 to 300 and y 0 to 100.
// The caller deletes it.
TGraphContainer* WalkPicture() {
  auto* picture = new TGraphContainer();
  WalkItem(picture, gkBox, WalkCell(0));
  WalkItem(picture, gkLine, WalkCell(1));
  WalkItem(picture, gkContainer, WalkCell(2));
  return picture;
}

// For cell 1 this gives (105, 5, 90, 90), a band around the line only.
TERect WalkInner(int cell) {
  TERect r = WalkCell(cell);
  return TERect(r.Left + 5, r.Top + 5, r.Width - 10, r.Height - 10);
}

// The band for everything runs from (2, 2) to (298, 98) and encloses all three items, which lie
// between 30 and 270. With all of them selected no item is left to move past, which is why the
// ordering entries are listed as no-ops for that state alone.
const TWalkState kWalkStates[] = {
    {"nothing selected", [](TPicEdit&) {}},
    {"all selected", [](TPicEdit& e) { WalkBand(e, TERect(2, 2, 296, 96)); },
     {"ToFront1", "ToFront2", "ToBack1", "ToBack2", "M_FrontStep", "M_FrontStep2", "M_BackStep",
      "M_BackStep2"}},
    {"the line alone", [](TPicEdit& e) { WalkBand(e, WalkInner(1)); }},
    {"the nested picture alone", [](TPicEdit& e) { WalkBand(e, WalkInner(2)); }},
    {"a copied box", [](TPicEdit& e) {
       WalkBand(e, WalkInner(0));
       e.Core->Copy();
     }},
};

// Counts the messages an entry shows (the help entry tells of a missing
// help file so).
class TWalkMessages : public TMessageServices {
 public:
  // Both overrides answer at once, so a message never waits for a user; the count alone tells the
  // walk that one was shown.
  int MessageBox(const char*, const char*, const char16_t*, const char16_t*, int,
                 const char* const*) override {
    ++Count;
    return 1;
  }
  int ShowText(const QString&, const char16_t*, int) override {
    ++Count;
    return 1;
  }
  int Count = 0;
};

// Runs one entry on a fresh editor in the state; true when it did
// something: changed what WalkSnapshot sees, opened a window or showed a
// message.
bool WalkEntryDoesSomething(const TWalkState& state, const char* menuName, int entryIndex,
                            bool popup, QString& entryName, std::vector<std::string>& unfontedWindows) {
  // The caller learns of the end through entryName: it comes back empty once entryIndex is past
  // the last usable entry, and the false returned with it is then no failure. The clipboard is
  // cleared first so that a copy made by an earlier entry does not decide what this one can paste.
  QGuiApplication::clipboard()->clear();
  TGraphContainer* picture = WalkPicture();
  bool did = false;
  {
    TPicEdit editor(nullptr, &picture, 0, "P", picture, nullptr, nullptr);
    editor.resize(700, 500);
    editor.show();
    QApplication::processEvents();
    state.Setup(editor);
    // The entries' enabled state must match the selection just made, since disabled entries are
    // filtered out below.
    editor.UpdateControls();
    QMenu* menu = nullptr;
    if (popup) {
      // Inside the selection, or on an empty spot when there is none.
      const TERect sel = editor.Core->SelRect;
      // The centre of SelRect is used as it stands, while the empty spot is counted from the
      // view's origin. At zoom 1 the point (350, 350) lies beyond the 300 x 100 picture.
      const QPoint at = editor.Core->SelectedCount() > 0
                            ? QPoint(sel.Left + sel.Width / 2, sel.Top + sel.Height / 2)
                            : QPoint(editor.Core->View.OriginX + 350, editor.Core->View.OriginY + 350);
      WalkMouse(editor.DrawArea, QEvent::MouseButtonPress, at, Qt::RightButton);
      WalkMouse(editor.DrawArea, QEvent::MouseButtonRelease, at, Qt::RightButton);
      // A context menu event normally comes from the window system along with the right click.
      // Events sent directly to a widget do not bring one, so it is sent separately.
      QContextMenuEvent context(QContextMenuEvent::Mouse, at, editor.DrawArea->mapToGlobal(at));
      QApplication::sendEvent(editor.DrawArea, &context);
      menu = QString::fromLatin1(menuName) == QStringLiteral("M_Zoom") ? editor.M_Zoom
                                                                       : editor.ContextPopup1;
      // The zoom menu is clicked through WalkMenuClick, which pops it up by itself, so the parent
      // popup is closed first.
      if (menu == editor.M_Zoom) editor.ContextPopup1->hide();
    } else {
      menu = editor.findChild<QMenu*>(QString::fromLatin1(menuName));
    }
    // Separators, sub-menus, hidden and disabled entries are not walked. Some entries that are
    // checked already and belong to no action group are left out too. The index counts only what
    // remains, so the same index means the same entry only for the same state and menu.
    QList<QAction*> entries;
    if (menu)
      for (QAction* a : menu->actions())
        if (!a->isSeparator() && !a->menu() && a->isVisible() && a->isEnabled() &&
            !(a->isChecked() && a->actionGroup() == nullptr &&
              (QString::fromUtf8(menuName) == QStringLiteral("M_Element") ||
               a->objectName().startsWith(u'N') || a->objectName() == QStringLiteral("Zoom1Item"))))
          entries.push_back(a);
    if (entryIndex >= entries.size()) {
      if (popup) menu->hide();
      entryName.clear();
      editor.done(0);
      delete picture;
      return false;
    }
    QAction* entry = entries[entryIndex];
    entryName = entry->objectName();
    // Taken after the setup and right before the click, so that only the entry's own effect can
    // make the later snapshot differ.
    const std::string before = WalkSnapshot(editor);
    bool windowShown = false;
    // Unlike WhenModalShows, this timer keeps running and closes every dialog that appears, also
    // several in a row. It captures locals by reference and has no parent, so it must be deleted
    // before the function returns.
    auto* closer = new QTimer;
    closer->setInterval(0);
    QObject::connect(closer, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        if (!dialog || dialog == &editor || !dialog->isVisible()) continue;
        windowShown = true;
        // Every window an entry opens takes the stored font, except the
        // system's own file dialogs.
        QPushButton* button = dialog->findChild<QPushButton*>();
        if (button && !qobject_cast<QFileDialog*>(dialog) && button->font().family() != QStringLiteral("Courier New"))
          unfontedWindows.push_back(ClassNameOf(dialog));
        // Closing with 0 dismisses the dialog; that it was shown is already enough for the entry
        // to count.
        dialog->done(0);
      }
    });
    closer->start();
    if (popup && menu == editor.ContextPopup1) {
      // The context popup is already open where the user asked for it, so the click is sent to it
      // as it stands. Messages are not counted on this path: only windows and a changed snapshot
      // are.
      const QPointF at = menu->actionGeometry(entry).center();
      for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, menu->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(menu, &event);
      }
      menu->hide();
    } else {
      TWalkMessages messages;
      // The previous service is kept and put back right after the click, because `messages` is a
      // local object and must not stay installed beyond this block.
      TMessageServices* previous = InstallMessageServices(&messages);
      WalkMenuClick(menu, entry);
      InstallMessageServices(previous);
      windowShown = windowShown || messages.Count > 0;
    }
    // Lets work the entry has queued run before the second snapshot. The closer is still alive, so
    // a dialog that opens only now is closed and counted as well.
    QApplication::processEvents();
    delete closer;
    did = windowShown || WalkSnapshot(editor) != before ||
          std::find(state.NoOps.begin(), state.NoOps.end(), entryName) != state.NoOps.end();
    editor.done(0);
  }
  delete picture;
  return did;
}

}  // namespace

TEST_F(PicEditWalk, EveryShownEntryOfTheMenusAndThePopUpDoesSomething) {
  const char* const menus[] = {"M_File", "Edit1", "M_Element", "M_View", "M_Zoom1", "M_HelpMenu"};
  WindowFontReplacement.Set(true, QStringLiteral("Courier New"), -1);
  // Connected before the first walk, so that copying counts as an effect even when the picture and
  // the selection stay the same.
  QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                   [] { ++gWalkClipboardChanges; });
  int walked = 0;
  for (const TWalkState& state : kWalkStates) {
    // Indices 0 to 5 are the named menus, 6 is the zoom sub-menu of the popup and 7 the popup
    // itself.
    for (int m = 0; m <= int(std::size(menus)) + 1; ++m) {
      const bool popup = m >= int(std::size(menus));
      const char* menuName = !popup ? menus[m] : m == int(std::size(menus)) ? "M_Zoom" : "ContextPopup1";
      // There is no fixed upper bound: each index gets a new editor and picture, and the empty
      // name ends the loop. One entry can therefore not affect the next through the picture.
      for (int i = 0;; ++i) {
        QString entryName;
        std::vector<std::string> unfonted;
        const bool did = WalkEntryDoesSomething(state, menuName, i, popup, entryName, unfonted);
        if (entryName.isEmpty()) break;
        ++walked;
        EXPECT_TRUE(did) << state.Name << ": " << menuName << " / " << entryName.toStdString();
        for (const std::string& window : unfonted)
          ADD_FAILURE() << entryName.toStdString() << " opened " << window << " without the stored font";
      }
    }
  }
  // A menu that is not found yields no entries and ends its loop quietly. This floor keeps the
  // test from passing when hardly anything was walked.
  EXPECT_GT(walked, 60);
}

namespace {

// A failed assertion here returns from this helper only; the caller finds out by checking the
// selected tool afterwards.
void WalkClickButton(QToolBar* bar, QAction* action) {
  QWidget* button = bar->widgetForAction(action);
  ASSERT_NE(button, nullptr);
  const QPoint at = button->rect().center();
  WalkMouse(button, QEvent::MouseButtonPress, at, Qt::LeftButton);
  WalkMouse(button, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

// Follows Qt's order for a double click: press, release, then a double-click event in place of the
// second press, then the last release.
void WalkDoubleClick(QWidget* widget, QPoint at) {
  WalkMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
  WalkMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton);
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), QPointF(widget->mapToGlobal(at)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &twice);
  WalkMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

}  // namespace

// Every kind is drawn with its tool as a user draws it: a drag, clicks for
// a polygon, the property dialog for a text and a bitmap, and a nested
// editor for a coordinate system.
TEST_F(PicEditWalk, EveryToolDrawsItsKind) {
  // A real 8 x 6 bitmap is written because the bitmap dialog loads it; the folder is removed when
  // the test ends.
  QTemporaryDir dir;
  const QString bitmapFile = dir.filePath(QStringLiteral("a.bmp"));
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(bitmapFile, "BMP"));

  struct TToolCase {
    int32_t Tool;
    uint8_t Kind;
  };
  // The tool number also serves as the index into ToolButtons. The polyline kind has no row here.
  const TToolCase cases[] = {
      {TPicEditCore::toolLine, gkLine},           {TPicEditCore::toolRect, gkBox},
      {TPicEditCore::toolRoundRect, gkRoundRect}, {TPicEditCore::toolEllipse, gkEllipse},
      {TPicEditCore::toolPolygon, gkPolygon},     {TPicEditCore::toolText, gkText},
      {TPicEditCore::toolBitmap, gkBitmap},       {TPicEditCore::toolCoordSystem, gkContainer},
      {TPicEditCore::toolBevel, gkBevel},         {TPicEditCore::toolTextBlock, gkTextBlock},
      {TPicEditCore::toolMouseZone, gkMouseZone},
  };
  for (const TToolCase& c : cases) {
    SCOPED_TRACE("tool " + std::to_string(c.Tool));
    TGraphContainer* picture = new TGraphContainer();
    {
      TPicEdit editor(nullptr, &picture, 0, "P", picture, nullptr, nullptr);
      editor.resize(600, 500);
      editor.show();
      QApplication::processEvents();
      // Choosing the tool through its button tests the connection from the toolbar to the core as
      // well, which the assertion below confirms.
      WalkClickButton(editor.ToolBar1, editor.ToolButtons[c.Tool]);
      ASSERT_EQ(editor.Core->Tool, c.Tool);
      const QPoint from(editor.Core->View.OriginX + 20, editor.Core->View.OriginY + 20);
      const QPoint to = from + QPoint(60, 40);
      // What the tool opens is answered as a user answers it.
      WhenModalShows(&editor, [&](QDialog* dialog) {
        // Armed for every tool. Where drawing opens no dialog the watch never fires and goes away
        // with the editor.
        if (auto* text = dynamic_cast<TTextProperties*>(dialog)) {
          DialogOpen(text);
          DialogType(text->Edit1, QStringLiteral("Hi"));
          DialogPush(text->Button2);
        } else if (auto* bmp = dynamic_cast<TBmpProperties*>(dialog)) {
          // Replaces the running of the file dialog: the file is selected in code and true reports
          // it as accepted, so nothing waits for a user.
          bmp->RunOpenDialog = [&](QFileDialog* files) {
            files->selectFile(bitmapFile);
            return true;
          };
          DialogPush(bmp->B_Load);
          DialogPush(bmp->Button2);
        } else if (auto* nested = dynamic_cast<TPicEdit*>(dialog)) {
          // A rectangle is drawn inside the nested editor before it is left, so the new coordinate
          // system is not empty.
          nested->Core->SelectTool(TPicEditCore::toolRect);
          const QPoint at(nested->Core->View.OriginX, nested->Core->View.OriginY);
          WalkMouse(nested->DrawArea, QEvent::MouseButtonPress, at, Qt::LeftButton);
          WalkMouse(nested->DrawArea, QEvent::MouseMove, at + QPoint(30, 20), Qt::LeftButton);
          WalkMouse(nested->DrawArea, QEvent::MouseButtonRelease, at + QPoint(30, 20), Qt::LeftButton);
          nested->B_GoParent->trigger();
        }
        // Whatever is still open is closed here, or its modal loop would hold up the test.
        if (dialog->isVisible()) dialog->done(0);
      });
      if (c.Kind == gkPolygon) {
        // The corners are, from the view's origin, (20, 20) and (80, 20) by clicks and (80, 60) by
        // the double click that ends the polygon. The move after each click holds no button, as
        // the mouse does between two clicks.
        for (const QPoint& p : {from, from + QPoint(60, 0)}) {
          WalkMouse(editor.DrawArea, QEvent::MouseButtonPress, p, Qt::LeftButton);
          WalkMouse(editor.DrawArea, QEvent::MouseButtonRelease, p, Qt::LeftButton);
          WalkMouse(editor.DrawArea, QEvent::MouseMove, p + QPoint(1, 1), Qt::NoButton);
        }
        WalkDoubleClick(editor.DrawArea, to);
      } else {
        WalkMouse(editor.DrawArea, QEvent::MouseButtonPress, from, Qt::LeftButton);
        WalkMouse(editor.DrawArea, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        WalkMouse(editor.DrawArea, QEvent::MouseMove, to, Qt::LeftButton);
        WalkMouse(editor.DrawArea, QEvent::MouseButtonRelease, to, Qt::LeftButton);
      }
      QApplication::processEvents();
      // Stops the test when nothing was drawn, since First is used on the next lines.
      ASSERT_EQ(picture->ItemCount(), 1);
      EXPECT_EQ(picture->First->GetKind(), c.Kind);
      EXPECT_TRUE(picture->First->IsValid());
      EXPECT_TRUE(editor.Undo1->isEnabled());
      editor.done(0);
    }
    delete picture;
  }
}

// The window has no cancel button: Escape, typed while drawing or
// anywhere in the work area, leaves the editor open.
TEST_F(PicEditWalk, EscapeDoesNotCloseTheEditor) {
  TGraphContainer* picture = new TGraphContainer();
  {
    TPicEdit editor(nullptr, &picture, 0, "P", picture, nullptr, nullptr);
    editor.show();
    QApplication::processEvents();
    // QDialog closes on Escape by default. The key is sent to the work area first and then to the
    // window itself, so both routes are covered.
    editor.DrawArea->setFocus();
    DialogKey(editor.DrawArea, Qt::Key_Escape);
    EXPECT_TRUE(editor.isVisible());
    DialogKey(&editor, Qt::Key_Escape);
    EXPECT_TRUE(editor.isVisible());
    editor.done(0);
  }
  delete picture;
}

// The editor runs modally, as its callers run it; a box is put into a
// coordinate system ("Поместить в систему"), the system entered and edited
// in its own editor and left in each of the three ways a user leaves it.
// The outer editor is still open and modal afterwards, and what was drawn
// inside reaches the picture.
TEST_F(PicEditWalk, LeavingANestedPictureKeepsTheOuterEditorAndTheEdits) {
  // The first two ways enter by a double click and differ in how they leave; the third enters
  // through the popup's entry and leaves by the button.
  enum TLeave { byButton, byCloseBox, byButtonAfterEnterEntry };
  for (TLeave leave : {byButton, byCloseBox, byButtonAfterEnterEntry}) {
    SCOPED_TRACE("way " + std::to_string(int(leave)));
    TGraphContainer* picture = new TGraphContainer();
    auto* box = new TGraphBox(picture);
    box->Rect = TERect(10, 10, 40, 30);
    // All start at failing values, so steps that stop early are reported by the checks at the end.
    // The -1 marks that ShowModalForm gave no result.
    bool outerShownAfter = false, outerModalAfter = false, nestedShown = false;
    bool stillRunning = false;
    int result = -1;
    {
      TPicEdit editor(nullptr, &picture, 0, "P", picture, nullptr, nullptr);
      editor.resize(600, 500);
      // The steps may stop at a failed assertion; the editor is closed anyway.
      const auto steps = [&] {
        // Selecting everything and putting it into a container leaves one top-level item, the
        // container that now holds the box. The assertions in this lambda return from the lambda
        // only.
        editor.M_SelectAll->trigger();
        editor.ToContainer->trigger();
        ASSERT_EQ(picture->ItemCount(), 1);
        ASSERT_EQ(picture->First->GetKind(), gkContainer);
        WhenModalShows(&editor, [&](QDialog* dialog) {
          auto* nested = dynamic_cast<TPicEdit*>(dialog);
          if (!nested) {
            dialog->done(0);
            return;
          }
          // Reads true only if the outer editor is hidden while the nested one is open.
          nestedShown = !editor.isVisible();
          nested->Core->SelectTool(TPicEditCore::toolRect);
          const QPoint at(nested->Core->View.OriginX + 60, nested->Core->View.OriginY + 50);
          WalkMouse(nested->DrawArea, QEvent::MouseButtonPress, at, Qt::LeftButton);
          WalkMouse(nested->DrawArea, QEvent::MouseMove, at + QPoint(30, 20), Qt::LeftButton);
          WalkMouse(nested->DrawArea, QEvent::MouseButtonRelease, at + QPoint(30, 20),
                    Qt::LeftButton);
          if (leave == byCloseBox)
            nested->close();
          else
            nested->B_GoParent->trigger();
        });
        // The box's middle, at the zoom the stored settings gave.
        const double zoom = editor.Core->View.Zoom;
        // The box (10, 10, 40, 30) has its middle at 10 + 20 = 30 and 10 + 15 = 25. At a zoom of 2
        // that is 60 and 50 pixels from the origin.
        const QPoint centre(editor.Core->View.OriginX + int(30 * zoom),
                            editor.Core->View.OriginY + int(25 * zoom));
        if (leave == byButtonAfterEnterEntry) {
          WalkMouse(editor.DrawArea, QEvent::MouseButtonPress, centre, Qt::RightButton);
          WalkMouse(editor.DrawArea, QEvent::MouseButtonRelease, centre, Qt::RightButton);
          QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, centre,
                                      editor.DrawArea->mapToGlobal(centre));
          QApplication::sendEvent(editor.DrawArea, &menuAsked);
          ASSERT_TRUE(editor.ContextPopup1->isVisible());
          QAction* enter = nullptr;
          for (QAction* entry : editor.ContextPopup1->actions())
            if (entry->isVisible() && entry->text() == QStringLiteral("Войти внутрь")) enter = entry;
          // Closed before the entry is triggered, so no popup is open while the nested editor
          // runs.
          editor.ContextPopup1->hide();
          ASSERT_NE(enter, nullptr);
          enter->trigger();
        } else {
          WalkDoubleClick(editor.DrawArea, centre);
        }
        QApplication::processEvents();
        outerShownAfter = editor.isVisible();
        // The outer editor must be the topmost modal window again, not merely visible.
        outerModalAfter = QApplication::activeModalWidget() == &editor;
      };
      // The outer editor's own loop must still run after the nested one
      // ended: the close comes from a later turn of it.
      QTimer::singleShot(0, &editor, [&] {
        steps();
        // This second shot is queued only once the steps are over. Had leaving the nested editor
        // also ended the outer loop, ShowModalForm would return before the shot fired and
        // stillRunning would stay false.
        QTimer::singleShot(0, &editor, [&] {
          stillRunning = true;
          // The close box ends the outer editor, as its user ends it.
          editor.close();
        });
      });
      // Blocks until the editor closes, so the steps have to be queued before it and run inside
      // its loop.
      result = ShowModalForm(&editor);
      EXPECT_TRUE(stillRunning) << "the outer editor ended with the nested one";
      if (!stillRunning) editor.close();
    }
    EXPECT_TRUE(nestedShown);
    EXPECT_TRUE(outerShownAfter);
    EXPECT_TRUE(outerModalAfter);
    EXPECT_NE(result, -1);
    ASSERT_EQ(picture->ItemCount(), 1);
    // The kind is asserted first because the static_cast below does no check of its own.
    ASSERT_EQ(picture->First->GetKind(), gkContainer);
    EXPECT_EQ(static_cast<TGraphContainer*>(picture->First)->ItemCount(), 2)
        << "the box and the rectangle drawn inside";
    delete picture;
  }
}
