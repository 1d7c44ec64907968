// Items of a picture text beyond the range the binary readers take are
// refused with a load error, so that a scheme read from a text can be saved
// in the binary form and read back; items at the edge of the range stay.

#include <gtest/gtest.h>

#include <string>

#include "pictures/graph_container.h"
#include "scheme/block_geometry_limits.h"
#include "tests/pictures/picture_form_support.h"

namespace {

TEST(PictureTextRange, ItemsBeyondTheBinaryRangeAreRefused) {
  const std::string edge = std::to_string(kMaxBlockCoordinate);
  const std::string beyond = std::to_string(int64_t(kMaxBlockCoordinate) + 1);
  const struct {
    std::string Line;
    bool Kept;
  } cases[] = {
      {"rect from 0 0 size 3 " + edge, true},
      {"rect from 0 0 size 3 " + beyond, false},
      {"rect from -" + beyond + " 0 size 3 3", false},
      {"roundrect from 0 0 size 10 10 corner " + beyond + " 2", false},
      {"ellipse from 0 0 size " + beyond + " 5", false},
      {"line from 0 0 to " + edge + " 5", true},
      {"line from 0 0 to " + beyond + " 5", false},
      {"polygon points 3 shape 0 0 10 0 10 " + beyond + " end", false},
      {"label pos " + beyond + " 0 text \"a\"", false},
      {"picture pos " + beyond + " 0\r\n   begin\r\n    rect from 0 0 size 3 3\r\n   end", false},
  };
  for (const auto& c : cases) {
    const std::string text = PictureOfLines("  " + c.Line + "\r\n");
    TGraphContainer picture;
    TTextFileStack reader;
    ReadPictureText(text, picture, reader);
    if (c.Kept) {
      EXPECT_NE(picture.First, nullptr) << c.Line;
      EXPECT_EQ(ErrorCount(reader), 0) << c.Line;
      // What was kept goes through the binary form.
      TGraphContainer back;
      EXPECT_TRUE(ReadPictureBin(PictureBinOf(picture), back)) << c.Line;
    } else {
      EXPECT_GE(ErrorCount(reader), 1) << c.Line;
      for (TGraphItem* item = picture.First; item; item = item->Next)
        EXPECT_TRUE(item->GeometryFits()) << c.Line;
    }
  }
}

}  // namespace
