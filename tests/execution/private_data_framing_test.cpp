// A model's private data framed in binary and text scheme files.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "execution/model_data_channels.h"
#include "execution/private_data_framing.h"
#include "foundation/binary_values.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/macro_block.h"

namespace {

// Reads the stream from its start whatever the current position, and leaves the position after the
// last byte read, so a caller that loads from the same stream must seek back to 0 first. An empty
// stream gives an empty vector without a read.
std::vector<uint8_t> StreamBytes(TLocalMemIO& io) {
  std::vector<uint8_t> out(static_cast<size_t>(io.GetSize()));
  io.Seek(0);
  if (!out.empty()) io.Read(out.data(), static_cast<int32_t>(out.size()));
  return out;
}

// Turns each byte into one char with no decoding, so line ends stay as the writer put them and
// SplitLines can check them.
std::string StreamText(TLocalMemIO& io) {
  const std::vector<uint8_t> bytes = StreamBytes(io);
  return std::string(bytes.begin(), bytes.end());
}

// Splits at CR LF only: "a\r\nb\r\n" gives {"a", "b"}, with no empty entry for the final line end,
// and a last line without one is still kept. A lone LF stays inside its line, so a writer that
// passed it through would fail the comparison.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// What one test model writes in the save modes.
struct TSavedData {
  // Empty means the model makes no binary write at all, rather than a write of length 0.
  std::vector<uint8_t> Bytes;
  std::string Text;
  std::vector<TBlockDataBlob> Blobs;
};

// Replaces the whole test model behaviour. The data is captured by value, so the caller may pass a
// temporary. One model can offer both forms: the bytes in the binary save mode, the text and
// objects in the text save mode.
void SaveBehaviour(const TSavedData& saved) {
  TestModelBehaviour() = [saved](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
    if (mode == ZPX_BFM_SAVEBIN && !saved.Bytes.empty())
      ModelDataWrite(saved.Bytes.data(), static_cast<int32_t>(saved.Bytes.size()));
    if (mode == ZPX_BFM_SAVETXT) {
      ModelDataAddText(saved.Text);
      for (const TBlockDataBlob& b : saved.Blobs)
        ModelDataAddBlob(b.Key1, b.Key2, b.InMemory, b.Bytes.data(),
                         static_cast<int32_t>(b.Bytes.size()));
    }
    return 0;
  };
}

// Lowest byte first. The casts keep the low 8 bits, so negative lengths work too: 5 gives 05 00 00
// 00 and -5 gives FB FF FF FF.
std::vector<uint8_t> Le32(int32_t v) {
  return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

// Joins the pieces of an expected item in order, so a frame can be written field by field: {'B'},
// Le32(2), {1, 2} becomes the seven bytes 42 02 00 00 00 01 02.
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct TBinaryFrameCase {
  const char* Name;
  TSavedData Saved;
  std::vector<uint8_t> Expected;
};

}  // namespace

// Each case is saved, compared byte for byte with its frame, then loaded from the same stream, so
// the written and the read layout are held to each other as well as to the expected bytes.
TEST(PrivateDataFramingTest, BinaryItemHasItsFrame) {
  TBlockDataBlob blob;
  blob.Key1 = 1;
  blob.Key2 = 2;
  blob.InMemory = true;
  blob.Bytes = {7, 8, 9};
  TBlockDataBlob fileBlob = blob;
  // The storage byte in the frame is the reverse of this flag: an object in memory is written with
  // 0, one kept in a file with 1. The object's bytes follow in both cases.
  fileBlob.InMemory = false;
  // An item is a single 0 when there is nothing to save, or 'B', a length and the bytes, or 'T', a
  // length and the text. After the text comes, for each object, 'X', its two keys, the storage
  // byte, a length and its bytes; '-' ends the 'T' form.
  const std::vector<TBinaryFrameCase> cases = {
      {"nothing", {}, {0x00}},
      {"five bytes", {{1, 2, 3, 4, 5}, "", {}}, Cat({{'B'}, Le32(5), {1, 2, 3, 4, 5}})},
      {"text with an object in memory",
       {{}, "abc", {blob}},
       Cat({{'T'}, Le32(3), {'a', 'b', 'c'}, {'X'}, Le32(1), Le32(2), {0}, Le32(3), {7, 8, 9},
            {'-'}})},
      {"object kept in a file", {{}, "", {fileBlob}},
       Cat({{'T'}, Le32(0), {'X'}, Le32(1), Le32(2), {1}, Le32(3), {7, 8, 9}, {'-'}})},
      // Binary data wins over text in binary files.
      {"both", {{9}, "ignored", {}}, Cat({{'B'}, Le32(1), {9}})},
  };
  for (const TBinaryFrameCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEngineTestScope scope;
    TMacroBlock root(nullptr, "root", false);
    TBlock* block = new TBlock(&root, "B");
    AttachTestModel(*block);
    SaveBehaviour(c.Saved);
    TLocalMemIO out;
    out.Create(0, 0);
    EXPECT_TRUE(SaveDataBin(block, &out));
    EXPECT_EQ(StreamBytes(out), c.Expected);

    // And the model gets back what it wrote.
    std::vector<uint8_t> readBytes;
    std::string readText;
    std::vector<int32_t> blobSizes;
    TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) -> int32_t {
      // Binary data is offered in mode 50. Reading one byte at a time until a read is refused
      // finds where the data ends without being told its length.
      if (mode == 50) {
        uint8_t b = 0;
        while (ModelDataRead(&b, 1)) readBytes.push_back(b);
      }
      // Saved text arrives in mode 51 through the record pointer, and its objects are looked up by
      // the same two keys they were saved with.
      if (mode == 51) {
        readText = static_cast<const char*>(record);
        if (const TBlockDataBlob* found = ModelDataFindBlob(1, 2))
          blobSizes.push_back(static_cast<int32_t>(found->Bytes.size()));
      }
      return 0;
    };
    out.Seek(0);
    EXPECT_TRUE(LoadDataBin(block, &out, nullptr, nullptr));
    // The load must consume the item exactly, end mark included, because the next block's item
    // starts right there.
    EXPECT_EQ(out.GetPosition(), out.GetSize());
    EXPECT_EQ(readBytes, c.Saved.Bytes);
    // When bytes were saved, the text and objects never reached the file, so there is nothing to
    // compare them with.
    if (c.Saved.Bytes.empty()) {
      EXPECT_EQ(readText, c.Saved.Text);
      // A size is expected only when both text and an object were saved. The file object case has
      // empty text, so it expects none although its frame carries the object.
      EXPECT_EQ(blobSizes.size(), c.Saved.Blobs.empty() || c.Saved.Text.empty() ? 0u : 1u);
    }
  }
}

TEST(PrivateDataFramingTest, AModelThatWritesLessTheSecondTimeKeepsTheFrame) {
  // The model writes 6 bytes when measured and 2 when asked for the data;
  // the frame holds what it really wrote.
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  TBlock* block = new TBlock(&root, "B");
  AttachTestModel(*block);
  int calls = 0;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
    if (mode != ZPX_BFM_SAVEBIN) return 0;
    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The counter tells the measuring call from the writing call: 6 bytes on the first, 2 on the
    // second. The length in the frame must then be 2, or a reader would take four bytes of
    // whatever follows.
    ModelDataWrite(bytes, ++calls == 1 ? 6 : 2);
    return 0;
  };
  TLocalMemIO out;
  out.Create(0, 0);
  ASSERT_TRUE(SaveDataBin(block, &out));
  EXPECT_EQ(StreamBytes(out), Cat({{'B'}, Le32(2), {1, 2}}));

  // Writing more the second time: the buffer refuses what goes past the
  // measured size, and the frame stays whole.
  calls = 0;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
    if (mode != ZPX_BFM_SAVEBIN) return 0;
    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ModelDataWrite(bytes, 2);
    // Measured size is 2, so on the second call the first write fills the buffer and this one is
    // refused whole.
    if (++calls > 1) ModelDataWrite(bytes + 2, 4);
    return 0;
  };
  TLocalMemIO out2;
  out2.Create(0, 0);
  ASSERT_TRUE(SaveDataBin(block, &out2));
  EXPECT_EQ(StreamBytes(out2), Cat({{'B'}, Le32(2), {1, 2}}));
}

// The save reports failure but still writes the single 0 of an empty item, so a reader going
// through the file finds an item for this block too.
TEST(PrivateDataFramingTest, AFailingModelStillLeavesAWholeItem) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  TBlock* block = new TBlock(&root, "B");
  AttachTestModel(*block);
  TestModelBehaviour() = [](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
    return mode == ZPX_BFM_SAVEBIN ? 1 : 0;
  };
  TLocalMemIO out;
  out.Create(0, 0);
  EXPECT_FALSE(SaveDataBin(block, &out));
  EXPECT_EQ(StreamBytes(out), std::vector<uint8_t>{0});
}

// A small scheme of four blocks saved one after another, loaded by models
// that misbehave: one reads less than its data, one tries to read more, one
// has no model, one refused its variables. The fifth block must still get
// exactly its own bytes.
TEST(PrivateDataFramingTest, MisbehavingModelsNeverShiftTheNextBlock) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  std::vector<TBlock*> blocks;
  for (const char* name : {"Short", "Greedy", "NoModel", "Refused", "Last"}) {
    TBlock* b = new TBlock(&root, name);
    AttachTestModel(*b);
    blocks.push_back(b);
  }
  std::map<std::string, std::vector<uint8_t>> data = {
      {"Short", {1, 2, 3, 4, 5, 6}}, {"Greedy", {7, 8}}, {"NoModel", {9, 9, 9}},
      {"Refused", {5, 5}}, {"Last", {0xA, 0xB, 0xC}}};
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* d, void*) -> int32_t {
    const std::vector<uint8_t>& mine = data[d->BlockNameA];
    if (mode == ZPX_BFM_SAVEBIN) ModelDataWrite(mine.data(), static_cast<int32_t>(mine.size()));
    return 0;
  };
  TLocalMemIO file;
  file.Create(0, 0);
  for (TBlock* b : blocks) ASSERT_TRUE(SaveDataBin(b, &file));

  // Changed only after saving, so the file still holds items for both blocks and the loader has to
  // step over data that no model takes.
  blocks[2]->ModelFunc = nullptr;
  blocks[3]->ModelState = 1;
  std::map<std::string, std::vector<uint8_t>> got;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* d, void*) -> int32_t {
    if (mode != 50) return 0;
    const std::string name = d->BlockNameA;
    uint8_t buffer[64] = {};
    if (name == "Short") {
      ModelDataRead(buffer, 2);
      got[name].assign(buffer, buffer + 2);
    } else if (name == "Greedy") {
      // Greedy has 2 bytes and asks for 40: the read must fail rather than run on into the item of
      // NoModel.
      EXPECT_FALSE(ModelDataRead(buffer, 40));  // past its own data
      return 1;                                  // and refuses it
    } else {
      uint8_t b = 0;
      while (ModelDataRead(&b, 1)) got[name].push_back(b);
    }
    return 0;
  };
  file.Seek(0);
  TTextFileStack errors;
  // A model's refusal or absence does not fail the load; it is reported through the error list and
  // the loop goes on to the next block.
  for (TBlock* b : blocks) EXPECT_TRUE(LoadDataBin(b, &file, &errors, nullptr)) << b->GetFullName();
  EXPECT_EQ(got["Last"], (std::vector<uint8_t>{0xA, 0xB, 0xC}));
  // Uses count because indexing the map would create the entry. No entry means the refused block's
  // model never got as far as storing data.
  EXPECT_EQ(got.count("Refused"), 0u);
  EXPECT_EQ(file.GetPosition(), file.GetSize());
  ASSERT_NE(errors.ErrorList(), nullptr);
  // Only Greedy and NoModel leave a message, in load order. Reading too little, as Short does, and
  // a block in the refused state are passed over silently.
  ASSERT_EQ(errors.ErrorList()->size(), 2) << errors.ErrorList()->join("|").toStdString();
  EXPECT_TRUE(errors.ErrorList()->at(0).contains(u"Greedy: ошибка чтения данных блока"))
      << errors.ErrorList()->at(0).toStdString();
  EXPECT_TRUE(errors.ErrorList()->at(1).contains(u"Функция модели не определена"));
}

TEST(PrivateDataFramingTest, DamagedLengthsAreRefusedNotAllocated) {
  struct TCase {
    const char* Name;
    std::vector<uint8_t> Item;
  };
  // Each item breaks one rule: a negative length, a length larger than what is left (0x7FFFFFF0
  // with three bytes present), a 'T' item that stops before its '-', or a first byte that is no
  // known marker.
  const std::vector<TCase> cases = {
      {"negative B", Cat({{'B'}, Le32(-5), {1, 2, 3}})},
      {"B beyond the file", Cat({{'B'}, Le32(0x7FFFFFF0), {1, 2, 3}})},
      {"text beyond the file", Cat({{'T'}, Le32(1000), {'a'}})},
      {"object beyond the file", Cat({{'T'}, Le32(0), {'X'}, Le32(1), Le32(2), {0},
                                      Le32(-1)})},
      {"no end mark", Cat({{'T'}, Le32(1), {'a'}})},
      {"unknown marker", {'Q'}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEngineTestScope scope;
    TMacroBlock root(nullptr, "root", false);
    TBlock* block = new TBlock(&root, "B");
    AttachTestModel(*block);
    int loads = 0;
    TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
      if (mode == 50 || mode == 51) ++loads;
      return 0;
    };
    TLocalMemIO in;
    in.Create(0, 0);
    in.Write(c.Item.data(), static_cast<int32_t>(c.Item.size()));
    in.Seek(0);
    TTextFileStack errors;
    EXPECT_FALSE(LoadDataBin(block, &in, &errors, nullptr));
    // The model must not be called with part of a damaged item, in either load mode.
    EXPECT_EQ(loads, 0);
    ASSERT_NE(errors.ErrorList(), nullptr);
    EXPECT_TRUE(errors.ErrorList()->at(0).contains(u"ошибка чтения данных блока"));
  }
}

TEST(PrivateDataFramingTest, AutoCompileParametersKeepTheDataInsteadOfTheModel) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  TBlock* block = new TBlock(&root, "B");
  int loads = 0;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
    if (mode == 50) ++loads;
    return 0;
  };
  AttachTestModel(*block);
  const std::vector<uint8_t> item = Cat({{'B'}, Le32(3), {4, 5, 6}});
  TLocalMemIO in;
  in.Create(0, 0);
  in.Write(item.data(), static_cast<int32_t>(item.size()));
  in.Seek(0);
  TBlockAutoCompParams params;
  // With parameters given, the payload goes into them without its marker and length, and the
  // attached model is not called in mode 50.
  EXPECT_TRUE(LoadDataBin(block, &in, nullptr, &params));
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(params.Bytes, (std::vector<uint8_t>{4, 5, 6}));
  EXPECT_TRUE(params.Flags & acpSavedData);
}

TEST(PrivateDataFramingTest, TextFormLines) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  TBlock* block = new TBlock(&root, "B");
  AttachTestModel(*block);

  // 51 bytes at level 0: 42 bytes on the first line, 9 on the next.
  TSavedData binary;
  for (int i = 0; i < 51; ++i) binary.Bytes.push_back(uint8_t(i));
  SaveBehaviour(binary);
  TLocalMemIO out;
  out.Create(0, 0);
  ASSERT_TRUE(SaveDataText(block, &out, 0));
  std::vector<std::string> lines = SplitLines(StreamText(out));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 16), "dlldata data 51 ");
  // 16 characters of heading, 42 bytes as 84 hex digits, and the '+' that says the data goes on in
  // the next line. That line opens with a space and '+', and holds bytes 42 to 50, 2A to 32 in
  // hex.
  EXPECT_EQ(lines[0].size(), 16u + 84u + 1u);
  EXPECT_EQ(lines[0].back(), '+');
  EXPECT_EQ(lines[0].substr(16, 6), "000102");
  EXPECT_EQ(lines[1], " +2A2B2C2D2E2F303132");

  // Text with a 200-byte object: the object first, as lines of 80, 80, 40.
  TSavedData text;
  text.Text = "x 1\ny 2";
  TBlockDataBlob blob;
  blob.Key1 = 3;
  blob.Key2 = 4;
  blob.InMemory = true;
  blob.Bytes.assign(200, 0xAB);
  text.Blobs.push_back(blob);
  SaveBehaviour(text);
  TLocalMemIO out2;
  out2.Create(0, 0);
  ASSERT_TRUE(SaveDataText(block, &out2, 0));
  lines = SplitLines(StreamText(out2));
  // 80 bytes take 160 hex digits, so the first 80 characters of this string stand for the last 40
  // bytes of the object.
  std::string hex80;
  for (int i = 0; i < 80; ++i) hex80 += "AB";
  const std::vector<std::string> expected = {
      "blob 3 4 1", " " + hex80, " " + hex80, " " + hex80.substr(0, 80),
      "endblob",    "dlldata text", " x 1", " y 2", "enddlldata"};
  EXPECT_EQ(lines, expected);

  // Nothing to save: nothing written.
  SaveBehaviour({});
  TLocalMemIO out3;
  out3.Create(0, 0);
  ASSERT_TRUE(SaveDataText(block, &out3, 2));
  // Unlike the binary form, which marks an empty item with a 0 byte, the text form leaves no trace
  // of the block's data, and the save still succeeds.
  EXPECT_EQ(out3.GetSize(), 0);
}

// No save or load call is under way here, so the channels have no block to serve: added text
// vanishes without a result to check, while writes and reads return false.
TEST(PrivateDataFramingTest, TextWordsOutsideTheSaveCallAreDropped) {
  TEngineTestScope scope;
  ModelDataAddText("stray");
  EXPECT_TRUE(ModelDataChannels().Text.empty());
  EXPECT_FALSE(ModelDataWrite("x", 1));
  char b = 0;
  EXPECT_FALSE(ModelDataRead(&b, 1));
}
