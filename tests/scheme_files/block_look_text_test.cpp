// A block's look in its text form: the simple appearance as the "layout"
// line and the picture as an entry of the scheme's picture set, written
// and read by the block text writer and reader.

#include <gtest/gtest.h>

#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "pictures/picture_library_hooks.h"
#include "pictures/picture_list.h"
#include "scheme/block.h"
#include "scheme/load_parameters.h"
#include "scheme_files/block_text_reader.h"
#include "scheme_files/block_text_writer.h"
#include "tests/common/fake_scheme_program_services.h"

namespace {

std::string CommonLines(TBlock& block) {
  TLocalMemIO out;
  out.Create(0, 0);
  EXPECT_TRUE(SaveTextCommon(block, &out, 1, true, std::string(), false));
  return std::string(out.Buffer(), size_t(out.GetPosition()));
}

// Reads one body line into the block; the reader's error count.
int ReadLine(TBlock& block, std::string line, TLoadParameters& params) {
  TTextFileStack reader;
  reader.OpenBuffer(line.data(), int32_t(line.size()), "t", false);
  EXPECT_TRUE(reader.NextLine(true));
  const char* cursor = reader.LineChars();
  const std::string word(reader.ReadWordView(cursor));
  LoadTextCommon(block, reader, word, cursor, params, nullptr);
  return reader.ErrorList() ? int(reader.ErrorList()->size()) : 0;
}

// The appearance's text follows the block's name.
TEST(BlockLookText, LayoutLineRoundTripFollowsTheName) {
  InstallPictureLibraryHooks();
  TFakeSchemeProgramServices program;
  TBlock block{nullptr, "Pump"};
  auto* look = new TBlockSimpleDispParams;
  look->Width = 44;
  TSharedTextRectParams value;
  value.Text = QStringLiteral("Pump");
  value.Flags = trAlignLeft | trAlignVCenter;
  look->TextRect.Assign(value);
  block.SetSimpleDispParams(look);
  const std::string text = CommonLines(block);
  ASSERT_NE(text.find(" layout rect 44 20 fill 16777215 line 0 name "), std::string::npos)
      << text;
  const size_t start = text.find("layout");

  TBlock reading{nullptr, "Valve"};
  TLoadParameters params;
  EXPECT_EQ(ReadLine(reading, text.substr(start, text.find("\r\n", start) + 2 - start), params),
            0);
  ASSERT_NE(reading.SimpleDisp, nullptr);
  EXPECT_EQ(reading.SimpleDisp->Width, 44);
  EXPECT_EQ(reading.SimpleDisp->TextRect.Params()->Text, QStringLiteral("Valve"));
}

// A block keeps its picture as an entry of the scheme's picture set by
// number: "picture id N end" in both directions.
TEST(BlockLookText, BlocksShareSetPicturesByNumber) {
  InstallPictureLibraryHooks();
  TFakeSchemeProgramServices program;
  TBlock block{nullptr, "B"};
  block.Picture = new TGraphContainer;
  (new TGraphBox(block.Picture))->Rect = TERect(0, 0, 6, 6);
  block.PictureIndex = 3;
  const std::string text = CommonLines(block);
  EXPECT_NE(text.find(" picture id 3 end\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("rect"), std::string::npos) << text;

  TPictureList set;
  set.Add(new TGraphContainer, false, true, 0);
  auto* entry = new TGraphContainer;
  set.Add(entry, false, true, 1);
  (new TGraphBox(entry))->Rect = TERect(1, 2, 8, 8);
  TBlock reading{nullptr, "R"};
  TLoadParameters params;
  params.Pictures = &set;
  ReadLine(reading, "picture id 1 end\r\n", params);
  ASSERT_NE(reading.Picture, nullptr);
  EXPECT_TRUE(reading.Picture->SameAs(entry));
  EXPECT_NE(reading.Picture, entry);
}

}  // namespace
