// The text and binary forms of pictures: the container's header and body,
// item lines, file pictures, and what damaged input does.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/installed_slot.h"
#include "foundation/shell_services.h"
#include "pictures/graph_bevel.h"
#include "pictures/graph_bitmap.h"
#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "pictures/graph_ellipse.h"
#include "pictures/graph_line.h"
#include "pictures/graph_mouse_rect.h"
#include "pictures/graph_poly.h"
#include "pictures/graph_text.h"
#include "pictures/graph_text_block.h"
#include "pictures/picture_library_hooks.h"
#include "pictures/picture_list.h"
#include "foundation/local_mem_io.h"
#include "scheme/bitmap_pool.h"
#include "scheme/block_geometry_limits.h"
#include "scheme/load_parameters.h"
#include "tests/common/fake_main_form_services.h"
#include "tests/scheme/scheme_test_support.h"
#include "tests/pictures/picture_form_support.h"
#include "tests/pictures/picture_test_items.h"
#include "tests/common/non_regular_files.h"
#include "scheme_files/bitmaps_section_form.h"
#include "scheme_files/picture_text_reader.h"
#include "scheme_files/picture_text_writer.h"

namespace {

// acos(-1) is pi to double precision; the header case "angle gr 90" expects half of it.
const double kFormsTestPi = std::acos(-1.0);

// The binary layout by its sizes: a fixed 95-byte picture body, then for each valid item one kind
// byte and the item's own body. A new field in any of these bodies changes the sums here.
TEST(PictureBinaryForm, SizesOfTheEmptyPictureAndTheBoxes) {
  TGraphContainer picture;
  const std::string empty = PictureBinOf(picture);
  ASSERT_EQ(empty.size(), 95u);
  // Starts at -1 so that the zero checked below can only come from the bytes.
  int32_t count = -1;
  // The item count is the first four bytes of the body. It is copied out because a string's buffer
  // promises no alignment for an int32_t.
  std::memcpy(&count, empty.data(), 4);
  EXPECT_EQ(count, 0);

  // Passing the picture to the constructor is what puts the item in it: the write of the whole
  // picture below counts this box without a further call.
  auto* box = new TGraphBox(&picture);
  box->Rect = TERect(0, 0, 10, 10);
  EXPECT_EQ(PictureBinOf(*box).size(), 37u);
  auto* round = new TGraphRoundRect(&picture);
  round->Rect = TERect(0, 0, 10, 10);
  EXPECT_EQ(PictureBinOf(*round).size(), 45u);
  // An invalid item is left out, and so is its count.
  (new TGraphBox(&picture))->Rect = TERect(0, 0, 1, 10);
  const std::string bytes = PictureBinOf(picture);
  // Header 95, box 1 + 37, rounded box 1 + 45: 179 bytes in all. The box of width 1 adds nothing,
  // not even its kind byte.
  EXPECT_EQ(bytes.size(), 95u + 1 + 37 + 1 + 45);
  std::memcpy(&count, bytes.data(), 4);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(uint8_t(bytes[95]), gkBox);
  // The second kind byte follows the first item, which takes 1 + 37 = 38 bytes after the header,
  // so it stands at 133.
  EXPECT_EQ(uint8_t(bytes[95 + 38]), gkRoundRect);
}

// Sets fields of the root, a nested picture and its items, reads the bytes into a fresh picture
// and compares in three ways: by SameAs, by single fields, and by writing the result again.
TEST(PictureBinaryForm, EveryFieldRoundTripsByteForByte) {
  TGraphContainer picture;
  picture.MainX = 7;
  picture.MainY = -3;
  picture.RotAngle = 0.25;
  picture.ScaleFactor = 1.5;
  picture.InheritScale = false;
  picture.ObjectId = 9;
  picture.XVar.Name = "x";
  picture.AngleVar.Name = "a";
  picture.ShowCondition.Var.Name = "v";
  picture.ShowCondition.Relation = 4;
  picture.ShowCondition.Constant = 0.5;
  // 0x1500 is 0x1000, 0x400 and 0x100 together; the reader must hand back all of them, with no
  // mask to the flags it knows.
  picture.Flags = 0x1500;  // an unknown bit stays
  picture.XMul = 3;        // kept without its flag
  picture.TranslId = 4;
  picture.LastChildTranslId = 6;
  auto* nested = new TGraphContainer(&picture);
  nested->MainX = 5;
  auto* box = new TGraphBox(nested);
  box->Rect = TERect(1, 2, 30, 40);
  box->Fill.NoFill = 0;
  box->Fill.Color = 0xFF00;
  box->ObjectId = 12;
  // The binding is reached through a pointer, so the Ensure call has to come before its fields are
  // set.
  box->EnsureSizeBinding();
  box->SizeBinding->XVar.Name = "w";
  box->SizeBinding->XAnchor = 2;
  box->EnsureColorBinding();
  box->ColorBinding->ColorVar.Name = "c";
  auto* round = new TGraphRoundRect(&picture);
  round->Rect = TERect(0, 0, 5, 6);
  round->CornerWidth = 3;

  const std::string bytes = PictureBinOf(picture);
  TGraphContainer back;
  ASSERT_TRUE(ReadPictureBin(bytes, back));
  EXPECT_TRUE(back.SameAs(&picture));
  // Checked directly, so that the test does not hang on whether SameAs looks at a multiplier whose
  // flag is off.
  EXPECT_EQ(back.XMul, 3);
  EXPECT_EQ(back.Flags, 0x1500u);
  // Equal bytes on a second write also cover fields that SameAs might pass over.
  EXPECT_EQ(PictureBinOf(back), bytes);
}

TEST(PictureBinaryForm, DamagedInputFails) {
  TGraphContainer picture;
  // Each box takes 38 bytes with its kind byte, so the good body is 95 + 2 * 38 = 171 bytes long.
  for (int i = 0; i < 2; ++i) (new TGraphBox(&picture))->Rect = TERect(i, 0, 10, 10);
  const std::string good = PictureBinOf(picture);

  // An unknown kind byte ends the read; the items before it stay.
  std::string bad = good;
  // Offset 133 is the kind byte of the second box. The first is complete by then, which is why one
  // item is expected to stay.
  bad[95 + 38] = 13;
  TGraphContainer back;
  EXPECT_FALSE(ReadPictureBin(bad, back));
  EXPECT_EQ(back.ItemCount(), 1);

  // A count beyond the bytes left fails before anything is made.
  bad = good;
  const int32_t huge = 0x7FFFFFFF;
  std::memcpy(bad.data(), &huge, 4);
  TGraphContainer none;
  EXPECT_FALSE(ReadPictureBin(bad, none));
  EXPECT_EQ(none.ItemCount(), 0);
  // A count below zero must fail as well. The picture `none` can be used again because the failed
  // read before left it empty.
  const int32_t negative = -1;
  std::memcpy(bad.data(), &negative, 4);
  EXPECT_FALSE(ReadPictureBin(bad, none));

  // Cut anywhere, the read fails.
  for (size_t n : {size_t(3), size_t(60), size_t(95), size_t(100), good.size() - 1}) {
    // The lengths fall in different places: 3 inside the count, 60 inside the header, 95 right
    // after the header with both items gone, 100 inside the first box, and 170 one byte short of
    // the end.
    TGraphContainer cut;
    EXPECT_FALSE(ReadPictureBin(good.substr(0, n), cut)) << n;
  }

  // A bool byte 2 reads as false (InheritAngle is byte 28).
  bad = good;
  bad[28] = 2;
  TGraphContainer two;
  // An odd bool byte is taken as a value, not as damage, so the read itself still succeeds.
  ASSERT_TRUE(ReadPictureBin(bad, two));
  EXPECT_FALSE(two.InheritAngle);
}

// Points and sizes of every item kind beyond the range of block positions
// are refused as a block's are; at the bound they read back whole. What was
// read before the refusal keeps no value beyond it, so the picture writes
// bytes that read back.
TEST(PictureBinaryForm, ItemGeometryBeyondTheBlockRangeIsRefused) {
  using TMake = void (*)(TGraphContainer&, int32_t);
  // One row: the name shown on a failure, and a function that builds a picture with the tested
  // number in a single field. A picture that is not valid is skipped without a failure, so a maker
  // has to set enough else for its item to count.
  struct Case {
    const char* what;
    TMake make;
  } const cases[] = {
      {"box left", [](TGraphContainer& p, int32_t v) { (new TGraphBox(&p))->Rect = {v, 0, 9, 9}; }},
      {"box width", [](TGraphContainer& p, int32_t v) { (new TGraphBox(&p))->Rect = {0, 0, v, 9}; }},
      {"rounded corner",
       [](TGraphContainer& p, int32_t v) {
         auto* r = new TGraphRoundRect(&p);
         r->Rect = {0, 0, 9, 9};
         r->CornerHeight = v;
       }},
      {"ellipse top",
       [](TGraphContainer& p, int32_t v) { (new TGraphEllipse(&p))->Rect = {0, v, 9, 9}; }},
      {"bevel height",
       [](TGraphContainer& p, int32_t v) { (new TGraphBevel(&p))->Rect = {0, 0, 9, v}; }},
      {"mouse zone left",
       [](TGraphContainer& p, int32_t v) { (new TGraphMouseRect(&p))->Rect = {v, 0, 9, 9}; }},
      {"text block width",
       [](TGraphContainer& p, int32_t v) { (new TGraphTextBlock(&p))->Rect = {0, 0, v, 9}; }},
      {"label y",
       [](TGraphContainer& p, int32_t v) {
         auto* t = new TGraphTxt(&p);
         t->Text = QStringLiteral("a");
         t->Y = v;
       }},
      {"bitmap x",
       [](TGraphContainer& p, int32_t v) {
         auto* b = new TGraphBmp(&p);
         // The bitmap refers to a file by name, so the case needs no image of its own.
         b->FromFile = true;
         b->FileName = QStringLiteral("a.bmp");
         b->Pos.x = v;
       }},
      {"bitmap height",
       [](TGraphContainer& p, int32_t v) {
         auto* b = new TGraphBmp(&p);
         b->FromFile = true;
         b->FileName = QStringLiteral("a.bmp");
         b->Height = v;
       }},
      {"line end", [](TGraphContainer& p, int32_t v) { (new TGraphLine(&p))->Points[3] = {v, 1}; }},
      {"arrow width",
       [](TGraphContainer& p, int32_t v) {
         auto* l = new TGraphLine(&p);
         // Points[3] is the line's end, as in the case above; it stays small here so that only the
         // arrow width can leave the range.
         l->Points[3] = {5, 5};
         l->ArrowWidth = v;
       }},
      {"polygon point",
       [](TGraphContainer& p, int32_t v) {
         (new TGraphPoly(&p, false))->Points = {{0, 0}, {5, 0}, {0, v}};
       }},
      {"nested picture's main point",
       [](TGraphContainer& p, int32_t v) {
         auto* nested = new TGraphContainer(&p);
         // The box added next makes the nested picture count: one without valid items is itself
         // invalid, and the loops below would skip the case.
         nested->MainY = v;
         (new TGraphBox(nested))->Rect = {0, 0, 9, 9};
       }},
      {"the picture's own main point",
       [](TGraphContainer& p, int32_t v) {
         // The root's main point is part of its body too, so the range holds for it although it is
         // nobody's item.
         p.MainX = v;
         (new TGraphBox(&p))->Rect = {0, 0, 9, 9};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both signs matter for positions. For a width or height the negative bound makes an invalid
    // item, which the check below passes over.
    for (int32_t bound : {kMaxBlockCoordinate, -kMaxBlockCoordinate}) {
      TGraphContainer picture;
      c.make(picture, bound);
      if (!picture.IsValid()) continue;  // a negative size is no item
      TGraphContainer back;
      ASSERT_TRUE(ReadPictureBin(PictureBinOf(picture), back)) << bound;
      EXPECT_TRUE(back.SameAs(&picture)) << bound;
    }
    // One step past the bound, two far values, and INT32_MIN, whose negation does not fit an
    // int32_t, so a range check by absolute value would go wrong on it.
    for (int32_t beyond : {kMaxBlockCoordinate + 1, 2000000000, -2000000000, INT32_MIN}) {
      TGraphContainer picture;
      c.make(picture, beyond);
      if (!picture.IsValid()) continue;
      TGraphContainer back;
      EXPECT_FALSE(ReadPictureBin(PictureBinOf(picture), back)) << beyond;
      // `back` holds whatever was read before the refusal. Writing and reading it once more fails
      // if the refused number was kept in it.
      TGraphContainer again;
      EXPECT_TRUE(ReadPictureBin(PictureBinOf(back), again)) << beyond;
    }
  }
}

// The limit is the reader's: PictureBinOf expects the write of the same deep picture to succeed.
TEST(PictureBinaryForm, NestingIsBounded) {
  TGraphContainer picture;
  TGraphContainer* inner = &picture;
  // The loop includes MaxNesting itself, so it makes MaxNesting + 1 pictures below the root, one
  // inside the other. The box goes into the innermost, since without a valid item the whole chain
  // would be left out of the bytes.
  for (int i = 0; i <= TGraphContainer::MaxNesting; ++i) inner = new TGraphContainer(inner);
  (new TGraphBox(inner))->Rect = TERect(0, 0, 10, 10);
  TGraphContainer back;
  EXPECT_FALSE(ReadPictureBin(PictureBinOf(picture), back));
}

// The header words are compared as exact text, then the whole picture is read back, compared and
// written again. The order of the words in the expected line is part of the form.
TEST(PictureTextForm, HeaderAndItemsRoundTripByteForByte) {
  TGraphContainer picture;
  picture.RotAngle = 0.5;
  picture.ScaleFactor = 2;
  picture.InheritAngle = false;
  // A quote inside a name is written with a backslash before it, so this name comes out as "a
  // \"q\"" within its own quotes.
  picture.AngleVar.Name = "a \"q\"";
  picture.Flags = gcfAngleDegrees | gcfAngleClockwise;
  picture.ScaleVar.Name = "k";
  picture.ShowCondition.Var.Name = "v";
  picture.ShowCondition.Relation = 2;
  // 0.1 has no exact double. The writer gives 30 decimals, 0.100000000000000005551115123126, from
  // which the reader gets the same double again.
  picture.ShowCondition.Constant = 0.1;
  picture.ObjectId = 3;
  picture.TranslId = 1;
  picture.LastChildTranslId = 2;
  auto* nested = new TGraphContainer(&picture);
  nested->MainX = 10;
  nested->MainY = -20;
  nested->XVar.Name = "x";
  nested->Flags = gcfXMul;
  nested->XMul = 0.5;
  nested->YVar.Name = "y";
  auto* box = new TGraphBox(nested);
  box->Rect = TERect(0, 0, 10, 10);
  auto* round = new TGraphRoundRect(&picture);
  round->Rect = TERect(-5, 5, 20, 30);
  round->Pen.Style = 1;
  round->Pen.Width = 3;
  round->Pen.ScaleWidth = true;
  round->Fill.NoFill = 0;
  // A colour above the largest int32_t: its top bit has to survive the way through decimal or any
  // other text.
  round->Fill.Color = 0xFF000010;
  round->ObjectId = 4;
  round->EnsureSizeBinding();
  round->SizeBinding->YVar.Name = "h";
  round->SizeBinding->YAnchor = 5;
  round->EnsureColorBinding();
  round->ColorBinding->ColorVar.Name = "c";
  round->ColorBinding->AltCondition.Var.Name = "alarm";
  round->ColorBinding->AltColor = 255;

  // Indent 1 puts one space before "picture"; "begin" gets two and the items three, which is why
  // the nested picture is looked for with three spaces below.
  const std::string text = PictureTextOf(picture, 1);
  // Cuts the text at its first CR, so only the header line is compared here.
  EXPECT_EQ(text.substr(0, text.find('\r')),
            " picture transid 1 2 angle 0.5 fixangle scale 2 anglevar \"a \\\"q\\\"\" avargrad cw "
            "scalevar \"k\" showvar \"v\" equ 0.100000000000000005551115123126 mouse 3");
  TTextFileStack reader;
  TGraphContainer back;
  ASSERT_TRUE(ReadPictureText(text, back, reader));
  EXPECT_EQ(ErrorCount(reader), 0);
  EXPECT_TRUE(back.SameAs(&picture));
  EXPECT_EQ(PictureTextOf(back, 1), text);
  // Nested pictures carry their place and bindings; the root does not.
  EXPECT_NE(text.find("   picture pos 10 -20 xvar \"x\" xmul 0.5 yvar \"y\"\r\n"), std::string::npos);
}

TEST(PictureTextForm, NothingIsWrittenWithoutValidItems) {
  TGraphContainer picture;
  (new TGraphBox(&picture))->Rect = TERect(0, 0, 1, 10);
  // A container with no items at all is invalid just as the box of width 1 is.
  new TGraphContainer(&picture);
  // A nested picture of invalid items counts as invalid in both forms.
  (new TGraphBox(new TGraphContainer(&picture)))->Rect = TERect(0, 0, 10, 0);
  EXPECT_FALSE(picture.IsValid());
  // Writing nothing is still a success for the text writer, since PictureTextOf expects true from
  // it.
  EXPECT_EQ(PictureTextOf(picture), "");
  // The binary form differs: the root's 95 bytes are written even when no item is valid, as a
  // reader needs the count and header there.
  EXPECT_EQ(PictureBinOf(picture).size(), 95u);
}

// One header line and what reading it must leave in the picture: the angle in radians, the scale,
// the flag bits and the number of load errors.
struct THeaderCase {
  const char* header;
  double angle;
  double scale;
  uint32_t flags;
  int errors;
};

TEST(PictureTextForm, HeaderWords) {
  // A scale of 0 falls back to 1. The words "cw" and "avargrad" count only after "anglevar":
  // before it they set no flag and raise no error. An unknown word costs one error, and the words
  // after it are still read, as "angle 1" after "bogus" shows.
  const THeaderCase cases[] = {
      {"picture scale 0", 0, 1, 0, 0},
      {"picture angle gr 90", kFormsTestPi / 2, 1, 0, 0},
      {"picture anglevar \"a\" cw avargrad", 0, 1, 0xC00, 0},
      {"picture cw avargrad anglevar \"a\"", 0, 1, 0, 0},
      {"picture scale 3 bogus angle 1", 1, 3, 0, 1},
      {"picture scale x angle 1 bogus", 1, 1, 0, 1},
  };
  for (const THeaderCase& c : cases) {
    TTextFileStack reader;
    TGraphContainer picture;
    // The same body with one box follows each header, so the item count shows that a bad header
    // word does not spoil the reading of the items.
    const std::string text = std::string(c.header) + "\r\n begin\r\n  rect from 0 0 size 5 5\r\n end\r\n";
    EXPECT_TRUE(ReadPictureText(text, picture, reader)) << c.header;
    // Degrees are turned into radians on the way, so the angle is compared with a tolerance; the
    // scale needs none.
    EXPECT_NEAR(picture.RotAngle, c.angle, 1e-12) << c.header;
    EXPECT_EQ(picture.ScaleFactor, c.scale) << c.header;
    EXPECT_EQ(picture.Flags, c.flags) << c.header;
    EXPECT_EQ(ErrorCount(reader), c.errors) << c.header;
    EXPECT_EQ(picture.ItemCount(), 1) << c.header;
  }
}

TEST(PictureTextForm, ItemLinesWithoutBeginAndUnknownLines) {
  TTextFileStack reader;
  TGraphContainer picture;
  ASSERT_TRUE(ReadPictureText("picture\r\nrect from 0 0 size 5 5\r\nblob 1\r\n\r\nroundrect from 1 1 size 4 4\r\nend\r\nrest\r\n",
                              picture, reader));
  // The two boxes are read without a "begin" line. The one error is for "blob"; the empty line
  // costs none.
  EXPECT_EQ(picture.ItemCount(), 2);
  EXPECT_EQ(ErrorCount(reader), 1);
  // The picture stopped at its "end".
  EXPECT_TRUE(reader.NextLine(true));
  // The line after "end" is left for the caller, which in a larger text goes on reading from
  // there.
  EXPECT_EQ(reader.Line(), "rest");
}

TEST(PictureTextForm, HeaderEndReadsNoItemsAndTakesTheSetEntry) {
  TPictureList set;
  // There are two entries so that "id 1" has to find the right one and not simply the first.
  set.Add(new TGraphContainer, false, true, 0);
  auto* entry = new TGraphContainer;
  set.Add(entry, false, true, 1);
  (new TGraphBox(entry))->Rect = TERect(0, 0, 8, 8);
  entry->ObjectId = 5;
  TTextFileStack reader;
  TGraphContainer picture;
  // Starts at -1, so the 1 expected below must have been set by the reader.
  int32_t id = -1;
  ASSERT_TRUE(ReadPictureText("picture id 1 end\r\nnext\r\n", picture, reader, "t", &id, &set));
  EXPECT_EQ(id, 1);
  // With "end" on the header line no item lines follow, so this item and the object id 5 can only
  // come from the set's entry.
  EXPECT_EQ(picture.ItemCount(), 1);
  EXPECT_EQ(picture.ObjectId, 5u);
  // A missing entry leaves the picture as its header says.
  TGraphContainer none;
  ASSERT_TRUE(ReadPictureText("picture id 7 end\r\n", none, reader, "t", &id, &set));
  // The id is handed back even when the set has no such entry, so a caller can still tell what the
  // text asked for.
  EXPECT_EQ(id, 7);
  EXPECT_EQ(none.ItemCount(), 0);
  // Written with a set id: "id" follows the keyword.
  EXPECT_EQ(PictureTextOf(*entry, 0, 1).substr(0, 21), "picture id 1 mouse 5\r");
}

TEST(PictureTextForm, ATextCutOffInsideAPictureIsReported) {
  TTextFileStack reader;
  TGraphContainer picture;
  EXPECT_FALSE(ReadPictureText("picture\r\n begin\r\n  rect from 0 0 size 5 5\r\n", picture, reader));
  // The box read before the text ran out stays in the picture although the read fails.
  EXPECT_EQ(picture.ItemCount(), 1);
  ASSERT_EQ(ErrorCount(reader), 1);
  // "P" is the title ReadPictureText passes to the reader; load errors start with it.
  EXPECT_TRUE(reader.ErrorList()->at(0).startsWith("P: "));
  // Inside a nested picture: the outer one answers true, one error.
  TTextFileStack nestedReader;
  TGraphContainer outer;
  EXPECT_TRUE(ReadPictureText("picture\r\n begin\r\n  picture\r\n   begin\r\n", outer, nestedReader));
  // Two pictures are left open by the cut, but it is reported once and not again for each level.
  EXPECT_EQ(ErrorCount(nestedReader), 1);
}

TEST(PictureTextForm, NestingIsBounded) {
  std::string text;
  // The first line belongs to the root, so the MaxNesting + 2 lines nest MaxNesting + 1 pictures
  // below it.
  for (int i = 0; i <= TGraphContainer::MaxNesting + 1; ++i) text += "picture\r\n";
  TTextFileStack reader;
  TGraphContainer picture;
  ReadPictureText(text, picture, reader);
  EXPECT_GE(ErrorCount(reader), 1);
}

// Picture files for the "file" lines: written as the editor saves them.
class PictureFileLines : public ::testing::Test {
 protected:
  // gtest runs this before each test of the fixture, so the hooks are in place before a "file"
  // line is read.
  void SetUp() override { InstallPictureLibraryHooks(); }
  // Takes item lines only and wraps them in the file's head, "begin" and "end". The QFile closes
  // on return, so the content is on disk before a reader opens it.
  QString Write(const char* name, const std::string& content) {
    const QString path = dir.filePath(QString::fromUtf8(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("EXPPICUT8\r\nversion 1\r\n\r\ncontent\r\n begin\r\n" + content + " end\r\n").c_str());
    return path;
  }
  // gtest makes a new fixture for each test, and the folder is deleted with it, so files of the
  // same name in different tests do not meet.
  QTemporaryDir dir;
};

TEST_F(PictureFileLines, FileItemsArePlacedByPos) {
  Write("part.gr", "  rect from 100 50 size 10 10\r\n  rect from 120 40 size 10 10 mouse 4\r\n");
  TTextFileStack reader;
  TGraphContainer picture;
  // This file is not created: the name only gives the folder in which "part.gr" is looked up.
  const QString source = dir.filePath("scheme.txt");
  ASSERT_TRUE(ReadPictureText(PictureOfLines("  rect from 0 0 size 3 3\r\n"
                                             "  file \"part.gr\" pos 10 20\r\n"
                                             "  file \"part.gr\"\r\n"),
                              picture, reader, source));
  EXPECT_EQ(ErrorCount(reader), 0);
  const auto items = PictureItems(picture);
  ASSERT_EQ(items.size(), 5u);
  // "pos" places the left top corner of all the file's items together. That corner is (100, 40),
  // so pos 10 20 shifts by -90, -20: the box at (100, 50) goes to (10, 30) and the one at (120,
  // 40) to (30, 20).
  EXPECT_TRUE(static_cast<TGraphBox*>(items[1])->Rect.Equals(TERect(10, 30, 10, 10)));
  EXPECT_TRUE(static_cast<TGraphBox*>(items[2])->Rect.Equals(TERect(30, 20, 10, 10)));
  EXPECT_TRUE(items[1]->Selected);
  // Without "pos" the items stay where they were.
  EXPECT_TRUE(static_cast<TGraphBox*>(items[3])->Rect.Equals(TERect(100, 50, 10, 10)));
  // Items are marked as selected only when "pos" has placed them.
  EXPECT_FALSE(items[3]->Selected);
  EXPECT_EQ(items[4]->ObjectId, 4u);
}

// A "pos" beyond the range of points is refused (the items stay where they
// were), and an item a valid "pos" moves beyond it goes: either way the
// picture written back reads as the same picture.
TEST_F(PictureFileLines, FileItemsAreNotPlacedBeyondTheRange) {
  Write("part.gr", "  rect from 0 0 size 10 10\r\n  rect from 0 1000 size 10 10\r\n");
  TTextFileStack reader;
  TGraphContainer picture;
  ASSERT_TRUE(ReadPictureText(PictureOfLines("  file \"part.gr\" pos 1 427819009\r\n"
                                             "  file \"part.gr\" pos 5 268435000\r\n"),
                              picture, reader, dir.filePath("scheme.txt")));
  // One error for the first "pos", which is out of range itself, and one for the item the second
  // "pos" pushes out.
  EXPECT_EQ(ErrorCount(reader), 2);
  const auto items = PictureItems(picture);
  // The refused "pos" leaves both boxes unmoved. The valid one moves the first box to y 268435000,
  // but the second, 1000 lower, would land at 268436000 and is dropped: 2 + 1 items.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_TRUE(static_cast<TGraphBox*>(items[0])->Rect.Equals(TERect(0, 0, 10, 10)));
  EXPECT_FALSE(items[0]->Selected);
  EXPECT_TRUE(static_cast<TGraphBox*>(items[2])->Rect.Equals(TERect(5, 268435000, 10, 10)));
  for (TGraphItem* item : items) EXPECT_TRUE(item->GeometryFits());
}

TEST_F(PictureFileLines, MissingAndSelfIncludingFilesAreReported) {
  const QString self = Write("self.gr", "  rect from 0 0 size 5 5\r\n  file \"self.gr\"\r\n");
  TTextFileStack reader;
  TGraphContainer picture;
  ASSERT_TRUE(ReadPictureText(PictureOfLines("  file \"none.gr\"\r\n  file \"self.gr\"\r\n"
                                             "  rect from 0 0 size 4 4\r\n"),
                              picture, reader, dir.filePath("scheme.txt")));
  // Asserted, since the line below takes the first entry of the list.
  ASSERT_GE(ErrorCount(reader), 1);
  EXPECT_EQ(reader.ErrorList()->at(0),
            QStringLiteral("P: Файл \"%1\" не существует").arg(dir.filePath("none.gr")));
  // The self-including file gives its own items once, then stops.
  EXPECT_EQ(picture.ItemCount(), 2);
}

// The errors of a read: those of its own reader, which the included files'
// readers join, and any list shown on the way; how many of them hold `text`.
int ErrorLinesWith(const TFakeMainFormServices& shown, TTextFileStack& reader, const QString& text) {
  // Joins both places an error can end up in, so a test need not know whether it was shown or kept
  // by the reader.
  QStringList all;
  for (const QStringList& lines : shown.ErrorLists) all += lines;
  for (int i = 0; i < ErrorCount(reader); ++i) all += reader.ErrorList()->at(i);
  int n = 0;
  // Counts lines, not matches: a line holding the text twice adds one.
  for (const QString& line : all) n += line.contains(text) ? 1 : 0;
  return n;
}

// A chain of picture files, each nesting its "file" line of the next one
// `nest` pictures deep, is bounded by the nesting of pictures across the
// files as within one; a cycle through two files stops at its start.
TEST_F(PictureFileLines, IncludesAreBoundedAcrossFiles) {
  // Each file counts as a level of its own even with no picture around its "file" line. So three
  // files of 40 pictures come to more than 120 levels and must be refused, while three of 30 stay
  // a little above 90 and must pass.
  struct Case {
    int files;
    int nest;
    bool tooDeep;
  } cases[] = {
      {TGraphContainer::MaxNesting + 50, 0, true},
      {TGraphContainer::MaxNesting, 0, false},
      {3, 40, true},
      {3, 30, false},
  };
  const QString tooDeep = QStringLiteral("слишком глубокая вложенность рисунков");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.files << " files, " << c.nest << " deep");
    for (int i = 0; i < c.files; ++i) {
      // Built from the inside out: the box and the "file" line first, then the pictures around
      // them, so the next file is included at the deepest level. The last file has no "file" line
      // and ends the chain.
      std::string inner = "  rect from 0 0 size 5 5\r\n";
      if (i + 1 < c.files) inner += "  file \"c" + std::to_string(i + 1) + ".gr\"\r\n";
      for (int k = 0; k < c.nest; ++k) inner = "  picture\r\n  begin\r\n" + inner + "  end\r\n";
      // Files of the case before are overwritten. Leftovers with higher numbers do no harm, as the
      // last file of a shorter chain names no other.
      Write(("c" + std::to_string(i) + ".gr").c_str(), inner);
    }
    // Made before the read, so that error lists shown during it are gathered here.
    TFakeMainFormServices errors;
    TTextFileStack reader;
    TGraphContainer picture;
    ASSERT_TRUE(ReadPictureText(PictureOfLines("  file \"c0.gr\"\r\n"), picture, reader,
                                dir.filePath("scheme.txt")));
    const int refusals = ErrorLinesWith(errors, reader, tooDeep);
    // With pictures around the "file" lines only the fact of a refusal is checked; the exact
    // counts are kept for the plain chain below.
    EXPECT_EQ(refusals > 0, c.tooDeep);
    if (c.nest == 0) {
      // Every file read up to the bound, the refusal reported once.
      EXPECT_EQ(picture.ItemCount(), std::min(c.files, int(TGraphContainer::MaxNesting)));
      EXPECT_EQ(refusals, c.tooDeep ? 1 : 0);
    }
  }
  // a.gr -> b.gr -> a.gr: b's line naming a is refused, each box comes once.
  Write("a.gr", "  rect from 0 0 size 5 5\r\n  file \"b.gr\"\r\n");
  Write("b.gr", "  rect from 0 0 size 6 6\r\n  file \"a.gr\"\r\n");
  TFakeMainFormServices errors;
  TTextFileStack reader;
  TGraphContainer picture;
  ASSERT_TRUE(ReadPictureText(PictureOfLines("  file \"a.gr\"\r\n"), picture, reader,
                              dir.filePath("scheme.txt")));
  EXPECT_EQ(picture.ItemCount(), 2);
  EXPECT_EQ(ErrorLinesWith(errors, reader, QStringLiteral("включает сам себя")), 1);
}

// An included file that is a named pipe (an open that waits would wait for
// a writer for ever), a device, a socket, a folder, missing or unreadable
// is refused at once with a line that names it and says why.
TEST_F(PictureFileLines, AnIncludedFileThatIsNoRegularFileIsRefusedWithItsReason) {
  // The text given is a good picture file with one box, so an entry that can be read normally
  // yields one item.
  special_files::TSpecialEntries entries(
      dir.path(), "EXPPICUT8\r\nversion 1\r\n\r\ncontent\r\n begin\r\n  rect from 0 0 size 5 5\r\n end\r\n");
  for (const special_files::TEntryCase& c : entries.Cases()) {
    SCOPED_TRACE(c.Kind);
    if (special_files::Skipped(c)) continue;
    TFakeMainFormServices errors;
    TTextFileStack reader;
    TGraphContainer picture;
    // A refused file is an error line and not a failed read: the picture around it still reads to
    // its end.
    ASSERT_TRUE(ReadPictureText(PictureOfLines("  file \"" + c.Path.toStdString() + "\"\r\n"), picture,
                                reader, dir.filePath("scheme.txt")));
    EXPECT_EQ(picture.ItemCount(), c.Regular ? 1 : 0);
    if (c.Regular) continue;
    EXPECT_EQ(ErrorLinesWith(errors, reader, c.Path), 1);
    EXPECT_EQ(ErrorLinesWith(errors, reader, QString::fromUtf8(c.Words)), 1);
  }
}

// The errors inside an included file join those of the picture that
// includes it, naming the file; the file's good items still come.
TEST_F(PictureFileLines, AnIncludedFileNamesItsOwnImagesAndTheIdsAroundItStay) {
  // The file's "bitmaps" section gives id 0 a PNG image ...
  QImage green(3, 3, QImage::Format_RGB32);
  green.fill(qRgb(0, 200, 0));
  std::string section;
  {
    TSharedBmpInstance png;
    png.SetPng(&green);
    // The pool's ids are cleared and the numbering starts from 0, so the PNG is saved under id 0,
    // the same id the including text uses.
    BitmapPool().ClearIds();
    int32_t next = 0;
    png.MarkSharedUse(next);
    TLocalMemIO out;
    out.Create(0, 0);
    ASSERT_TRUE(SaveBitmapsText(&out, "bitmaps", 0));
    section.assign(out.Buffer(), size_t(out.GetPosition()));
  }
  // Drops the id given for saving, so the read below must take the image from the file's own
  // section and not from the pool.
  BitmapPool().ClearIds();
  {
    QFile file(dir.filePath(QStringLiteral("part.gr")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("EXPPICUT8\r\nversion 1\r\n\r\n" + section +
                "\r\ncontent\r\n begin\r\n  bmp pos 0 0 id 0\r\n end\r\n")
                   .c_str());
  }
  // ... and the including text's gives it a bitmap.
  TBitmapIdSets ids;
  TBitmapPicture red;
  red.Image = QImage(3, 3, QImage::Format_RGB32);
  red.Image.fill(qRgb(200, 0, 0));
  TSharedBmpInstance outer;
  // Puts the red bitmap under id 0 in `ids`, the set handed to the reader for the including text.
  outer.SetBitmap(red, 0, &ids);

  // Id 0 is used before and after the "file" line, so the test sees both that the file has its own
  // id 0 and that the outer one is back afterwards.
  std::string text = PictureOfLines(
      "  bmp pos 0 0 id 0\r\n  file \"part.gr\"\r\n  bmp pos 0 0 id 0\r\n");
  const QString source = dir.filePath("scheme.txt");
  TTextFileStack reader;
  // ReadPictureText has no way to pass the id set, so its steps are repeated here. The reader
  // works in the buffer itself, so `text` is declared before it and outlives it.
  reader.OpenBuffer(text.data(), int32_t(text.size()), source, false);
  ASSERT_TRUE(reader.NextLine(true));
  const char* cursor = reader.LineChars();
  ASSERT_EQ(std::string(reader.ReadWordView(cursor)), "picture");
  TGraphContainer picture;
  ASSERT_TRUE(TPictureTextReader(reader, nullptr, &ids).ReadPicture(picture, cursor, "P"));
  EXPECT_EQ(ErrorCount(reader), 0) << (reader.ErrorList() ? reader.ErrorList()->join("\n").toStdString() : "");
  const auto items = PictureItems(picture);
  ASSERT_EQ(items.size(), 3u);
  const auto& before = static_cast<TGraphBmp*>(items[0])->SharedPicture;
  const auto& inFile = static_cast<TGraphBmp*>(items[1])->SharedPicture;
  const auto& after = static_cast<TGraphBmp*>(items[2])->SharedPicture;
  // An equal handler means that the item shares the outer bitmap and does not merely look like it.
  EXPECT_EQ(before.Handler(), outer.Handler());
  // Asserted because the next line goes through this pointer.
  ASSERT_NE(inFile.Png(), nullptr);
  EXPECT_EQ(inFile.Png()->pixel(1, 1), qRgb(0, 200, 0));
  EXPECT_EQ(after.Handler(), outer.Handler());
  // Clears the pool's ids so that those of this test do not reach the tests after it.
  BitmapPool().ClearIds();
}

TEST_F(PictureFileLines, ErrorsInsideAnIncludedFileNameIt) {
  Write("part.gr", "  rect from 0 0 size 5 5\r\n  blob 1 2\r\n");
  {
    // A word outside the picture's content as well.
    QFile file(dir.filePath("outside.gr"));
    // Written by hand because Write would add a proper head, while this file needs a stray word
    // before any content. The block closes the file before it is read.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("EXPPICUT8\r\nstrange\r\n");
  }
  TTextFileStack reader;
  TGraphContainer picture;
  ASSERT_TRUE(ReadPictureText(PictureOfLines("  file \"part.gr\"\r\n  file \"outside.gr\"\r\n"),
                              picture, reader, dir.filePath("scheme.txt")));
  // The second file gives no picture at all: that is said too.
  ASSERT_EQ(ErrorCount(reader), 3);
  for (int i = 0; i < 2; ++i) {
    const QString error = reader.ErrorList()->at(i);
    const QString file = dir.filePath(i == 0 ? "part.gr" : "outside.gr");
    // An error from an included file carries the outer title first and then the file's full path
    // in quotes.
    EXPECT_TRUE(error.startsWith(QStringLiteral("P: \"%1\": ").arg(file))) << error.toStdString();
  }
  EXPECT_TRUE(reader.ErrorList()->at(0).contains(QStringLiteral("blob")));
  EXPECT_TRUE(reader.ErrorList()->at(1).contains(QStringLiteral("strange")));
  EXPECT_EQ(reader.ErrorList()->at(2),
            QStringLiteral("P: Ошибка чтения из файла \"%1\"").arg(dir.filePath("outside.gr")));
  EXPECT_EQ(picture.ItemCount(), 1);
}

TEST_F(PictureFileLines, ABlockPictureReadsBackFromItsText) {
  TGraphContainer picture;
  (new TGraphBox(&picture))->Rect = TERect(0, 0, 10, 10);
  TLocalMemIO out;
  out.Create(0, 0);
  ASSERT_TRUE(TPictureTextWriter(&out).WritePicture(picture, 1));
  std::string text(out.Buffer(), size_t(out.GetPosition()));
  // The exact text of a box whose pen and fill were never set, with its indents: a change to the
  // writer's defaults or spacing shows here first.
  EXPECT_EQ(text, " picture\r\n  begin\r\n   rect from 0 0 size 10 10 solid color 0\r\n  end\r\n");
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), int32_t(text.size()), "t", false);
  ASSERT_TRUE(reader.NextLine(true));
  const char* cursor = reader.LineChars();
  // Moves the cursor past the word "picture": ReadPicture expects to start right after it.
  reader.ReadWordView(cursor);
  TGraphContainer back;
  EXPECT_TRUE(TPictureTextReader(reader).ReadPicture(back, cursor, "P"));
  EXPECT_TRUE(back.SameAs(&picture));
}

}  // namespace
