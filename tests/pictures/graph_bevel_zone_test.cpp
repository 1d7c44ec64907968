// Bevels and mouse zones: their lines, binary bodies, drawing and search.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>

#include "foundation/gdi_canvas.h"
#include "pictures/graph_bevel.h"
#include "pictures/graph_container.h"
#include "pictures/graph_mouse_rect.h"
#include "pictures/picture_library_hooks.h"
#include "tests/pictures/picture_form_support.h"

namespace {

// Exercises bevels and mouse zones, the two picture items defined by a plain rectangle, inside a
// TGraphContainer. Lines are read into a picture and the item is written out again, whole pictures
// go through the binary and text forms, and drawing is checked pixel by pixel. Items made with a
// container as parent are found through it, which the round trip and the search rely on. The
// search tests go from the item up to the id that a model would receive.
template <class T>
T* ReadOnlyItem(TGraphContainer& picture, const std::string& line, int* errors) {
  TTextFileStack reader;
  EXPECT_TRUE(ReadPictureText(PictureOfLines("  " + line + "\r\n"), picture, reader));
  *errors = ErrorCount(reader);
  return dynamic_cast<T*>(picture.First);
}

// Drops the last two characters, the line end, so that the result compares directly with a line of
// the tables.
std::string ItemLine(TGraphItem& item) {
  const std::string text = PictureTextOf(item);
  return text.substr(0, text.size() - 2);
}

struct TBevelZoneLineCase {
  const char* line;
  const char* written;  // null: the same
  int errors;
};

// Words that belong to other items, such as center, dash and color, are skipped with their values
// without an error, and lowered after them still counts. An unknown word, a missing number or a
// missing rectangle adds one error, yet the bevel is kept. Both colours are written even when the
// line did not give them.
TEST(GraphBevelText, LinesReadAndWriteBack) {
  const TBevelZoneLineCase cases[] = {
      {"bevel from 0 0 size 10 10", "bevel from 0 0 size 10 10 raised light 4278190100 dark 4278190096", 0},
      {"bevel from 1 2 size 30 40 lowered light 255 dark 0 width 4 scalewidth fill 65280 mouse 3", nullptr, 0},
      {"bevel from 0 0 size 10 10 center 5 5 dash color 7 lowered",
       "bevel from 0 0 size 10 10 lowered light 4278190100 dark 4278190096", 0},
      {"bevel from 0 0 diameter 8 light rgb 255 0 0",
       "bevel from 0 0 size 8 8 raised light 255 dark 4278190096", 0},
      {"bevel from 0 0 size 10 10 bogus", "bevel from 0 0 size 10 10 raised light 4278190100 dark 4278190096", 1},
      {"bevel from 0 0 size 10 10 width", "bevel from 0 0 size 10 10 raised light 4278190100 dark 4278190096", 1},
      {"bevel", "bevel from 0 0 size 0 0 raised light 4278190100 dark 4278190096", 1},
  };
  for (const TBevelZoneLineCase& c : cases) {
    TGraphContainer picture;
    // Starts at −1, which no case expects, so a count that was not filled in shows up.
    int errors = -1;
    // The pointer leads into the picture, which is why the picture is declared in the loop body
    // and not in the helper.
    auto* bevel = ReadOnlyItem<TGraphBevel>(picture, c.line, &errors);
    ASSERT_NE(bevel, nullptr) << c.line;
    EXPECT_EQ(errors, c.errors) << c.line;
    EXPECT_EQ(ItemLine(*bevel), c.written ? c.written : c.line);
  }
}

// A zone keeps its rectangle and its mouse id and nothing else: fill, pen and centre words are
// accepted without an error but are gone when the line is written. A diameter of 6 becomes a size
// of 6 by 6.
TEST(GraphZoneText, LinesReadAndWriteBack) {
  const TBevelZoneLineCase cases[] = {
      {"zone from 10 20 size 30 40 mouse 5", nullptr, 0},
      {"zone from 1 2 size 3 4 fill 255 dash width 3 scalewidth color 9 center 1 1",
       "zone from 1 2 size 3 4", 0},
      {"zone from 1 2 diameter 6", "zone from 1 2 size 6 6", 0},
      {"zone from 1 2 size 3 4 mouse x", "zone from 1 2 size 3 4", 1},
      {"zone from 1 2 size 3 4 nothing", "zone from 1 2 size 3 4", 1},
  };
  for (const TBevelZoneLineCase& c : cases) {
    TGraphContainer picture;
    int errors = -1;
    auto* zone = ReadOnlyItem<TGraphMouseRect>(picture, c.line, &errors);
    ASSERT_NE(zone, nullptr) << c.line;
    EXPECT_EQ(errors, c.errors) << c.line;
    EXPECT_EQ(ItemLine(*zone), c.written ? c.written : c.line);
  }
}

TEST(GraphBevelZoneBinary, BodiesRoundTrip) {
  TGraphContainer picture;
  auto* bevel = new TGraphBevel(&picture);
  bevel->Rect = TERect(1, 2, 30, 40);
  bevel->Raised = false;
  bevel->Pen.Width = 3;
  bevel->ObjectId = 8;
  auto* zone = new TGraphMouseRect(&picture);
  zone->Rect = TERect(5, 6, 7, 8);
  zone->ObjectId = 2;
  // The body sizes are pinned, because adding or removing a stored field would shift everything
  // that follows in a binary picture.
  EXPECT_EQ(PictureBinOf(*bevel).size(), 40u);
  EXPECT_EQ(PictureBinOf(*zone).size(), 20u);
  const std::string bytes = PictureBinOf(picture);
  TGraphContainer back;
  ASSERT_TRUE(ReadPictureBin(bytes, back));
  EXPECT_TRUE(back.SameAs(&picture));
  // Comparing the bytes as well catches a field that is stored but that SameAs does not look at.
  EXPECT_EQ(PictureBinOf(back), bytes);
  // Text too, byte for byte.
  const std::string text = PictureTextOf(picture);
  TTextFileStack reader;
  TGraphContainer fromText;
  ASSERT_TRUE(ReadPictureText(text, fromText, reader));
  EXPECT_TRUE(fromText.SameAs(&picture));
  EXPECT_EQ(PictureTextOf(fromText), text);
}

// A rectangle of width 10 at 0 has its edges on pixels 0 and 10, so the drawing covers 11 pixels
// each way and the reported rectangle is 11 by 11. Lowering the bevel swaps the two colours and
// leaves the lines where they are.
TEST(GraphBevelDraw, ThinBevelDrawsDarkFrameAndLightTopLeft) {
  for (bool raised : {true, false}) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    TGraphBevel bevel;
    bevel.Rect = TERect(0, 0, 10, 10);
    bevel.Raised = raised;
    // Colours hold red in the low byte, so 0x0000FF is red here and not blue.
    bevel.Pen.Color = 0x0000FF;  // dark: red
    bevel.LightColor = 0x00FF00;  // light: green
    TERect drawn;
    {
      TCanvas canvas(&image);
      bevel.Draw(canvas, PlainGraphView(), &drawn);
    }
    const QRgb dark = qRgb(255, 0, 0), light = qRgb(0, 255, 0);
    // Bottom and right edges: the shadow colour; left and top: the highlight.
    EXPECT_EQ(image.pixel(5, 10), raised ? dark : light);
    EXPECT_EQ(image.pixel(10, 5), raised ? dark : light);
    EXPECT_EQ(image.pixel(0, 5), raised ? light : dark);
    EXPECT_EQ(image.pixel(5, 0), raised ? light : dark);
    EXPECT_EQ(image.pixel(11, 11), qRgb(255, 255, 255));
    EXPECT_TRUE(drawn.Equals(TERect(0, 0, 11, 11)));
  }
}

// A band of width 4 is centred on its edge. Around the left edge at 10 it covers pixels 8 to 11,
// and 7 stays white; around the bottom edge at 30 it reaches 31. The middle stays white because no
// fill is set.
TEST(GraphBevelDraw, ThickBandsLieAcrossTheEdges) {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  TGraphBevel bevel;
  bevel.Rect = TERect(10, 10, 20, 20);
  bevel.Pen.Width = 4;
  bevel.Pen.Color = 0x0000FF;
  bevel.LightColor = 0x00FF00;
  {
    TCanvas canvas(&image);
    // The drawn rectangle is optional, and null asks for none.
    bevel.Draw(canvas, PlainGraphView(), nullptr);
  }
  EXPECT_EQ(image.pixel(8, 20), qRgb(0, 255, 0));   // 2 outside the left edge
  EXPECT_EQ(image.pixel(11, 20), qRgb(0, 255, 0));  // 1 inside
  EXPECT_EQ(image.pixel(7, 20), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(20, 31), qRgb(255, 0, 0));  // the bottom band
  EXPECT_EQ(image.pixel(20, 20), qRgb(255, 255, 255));
}

// The same method serves two steps: with 1 it puts the text of an entry into the action, with 2 it
// carries the entry out. An index past the last entry returns false, so a caller can ask for 0, 1
// and so on until then.
TEST(GraphBevelMenu, TheEntryTurnsTheRelief) {
  TGraphBevel bevel;
  QAction action(nullptr);
  bool own = true;
  ASSERT_TRUE(bevel.MenuCommand(nullptr, 1, 0, false, 0, 0, &action, own));
  EXPECT_FALSE(own);
  // The entry names what the command will do and is thus the opposite of the present state, while
  // the status text below names the state itself.
  EXPECT_EQ(action.text(), QStringLiteral("Сделать впадиной"));
  EXPECT_FALSE(bevel.MenuCommand(nullptr, 1, 1, false, 0, 0, &action, own));
  ASSERT_TRUE(bevel.MenuCommand(nullptr, 2, 0, false, 0, 0, &action, own));
  EXPECT_FALSE(bevel.Raised);
  EXPECT_EQ(bevel.GetStatusText(), QStringLiteral("Рельеф (впадина)"));
}

// The view's origin is added to the rectangle, so 10, 20 becomes 110, 70. The far edges still
// belong to the zone: 110 + 30 = 140 is a hit and 141 is not.
TEST(GraphZone, ScreenRectangleHitsAndIds) {
  TGraphContainer picture;
  auto* zone = new TGraphMouseRect(&picture);
  zone->Rect = TERect(10, 20, 30, 40);
  TGraphView view;
  view.Origin = TPoint{100, 50};
  EXPECT_TRUE(zone->GetRect(view).Equals(TERect(110, 70, 30, 40)));
  EXPECT_TRUE(zone->HitTest(TPoint{140, 110}, view));
  EXPECT_FALSE(zone->HitTest(TPoint{141, 110}, view));
  // It paints nothing but reports its rectangle.
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QImage blank = image;
  TERect drawn;
  {
    TCanvas canvas(&image);
    picture.Draw(canvas, view, &drawn);
  }
  EXPECT_EQ(image, blank);
  EXPECT_TRUE(drawn.Equals(TERect(110, 70, 30, 40)));

  zone->ObjectId = 5;
  EXPECT_EQ(zone->GetStatusText(), QStringLiteral("Зона: 5"));
  // A zone one pixel wide counts as not valid, whatever its height.
  zone->Rect.Width = 1;
  EXPECT_FALSE(zone->IsValid());
}

// The point 15, 15 lies in both zones, and the nested picture was added later, so its zone is
// found first. The search returns the inner item and not the container around it. At 40, 40 the
// nested picture has nothing, and the search goes on to the lower zone.
TEST(GraphZone, LaterZonesWinAndNestedPicturesLendTheirId) {
  TGraphContainer picture;
  auto* lower = new TGraphMouseRect(&picture);
  lower->Rect = TERect(0, 0, 50, 50);
  lower->ObjectId = 1;
  auto* nested = new TGraphContainer(&picture);
  nested->ObjectId = 7;
  auto* inner = new TGraphMouseRect(nested);
  inner->Rect = TERect(10, 10, 10, 10);
  EXPECT_EQ(picture.FindObjectAt(TPoint{15, 15}, PlainGraphView()), inner);
  EXPECT_EQ(picture.FindObjectAt(TPoint{40, 40}, PlainGraphView()), lower);
  // The models' search: the inner zone has no id, its picture's id counts.
  TPictureLibraryObjectHooks hooks;
  // The inner zone wins over the lower one even without an id of its own: the id is taken from its
  // parent, 7, and not from the zone beneath, 1.
  EXPECT_EQ(hooks.ObjectIdAt(&picture, 15, 15, 0), 7);
  EXPECT_EQ(hooks.ObjectIdAt(&picture, 40, 40, 0), 1);
}

}  // namespace
