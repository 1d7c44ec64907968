/*
 * Checks the binary form of a block by saving it, loading the bytes into another block and, in
 * several tests, saving that one again to compare the bytes. SaveBin and LoadBin handle the whole
 * body, while SaveVarValues and LoadVarValues handle the value image, which can carry the type
 * text of its structure. Other tests cut or alter the bytes and expect the load to fail. The last
 * ones use the block directly: cell offsets, one-field buffers, defaults, signals and the drawing
 * order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "scheme_files/block_binary.h"
#include "tests/scheme/binary_storage_support.h"
#include "foundation/long_uid.h"
#include "foundation/local_mem_io.h"
#include "scheme/block_displacement.h"
#include "scheme/notify_holder.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

std::string BlockBinBytes(TBlock& block) {
  TLocalMemIO out;
  out.Create(0, 0);
  EXPECT_TRUE(SaveBin(block, &out));
  // The buffer is not treated as a terminated string: the length comes from the write position,
  // which keeps zero bytes in the middle of the body.
  return std::string(out.Buffer() ? out.Buffer() : "", size_t(out.GetPosition()));
}

// The bytes are taken by value because the reader is attached to this string's own storage, which
// has to live until LoadBin returns.
bool BlockBinLoad(TBlock& block, std::string bytes, TLoadParameters params = {}) {
  TLocalMemIO in;
  in.Attach(bytes.data(), int32_t(bytes.size()));
  return LoadBin(block, &in, params);
}

// A structure of the given type-letter string's members named v0, v1, ...
TStructVar* BlockBinStruct(const std::string& letters) {
  RegisterBuiltInVarKinds();
  auto* s = new TStructVar();
  size_t position = 0;
  // VarFromTypeString moves position past one whole type, which may take several letters, so i
  // counts fields and not letters: "DMA" gives v0 of type D and v1 of type MA.
  for (int i = 0; position < letters.size(); ++i) {
    TVar* var = VarFromTypeString(letters, position);
    var->Name.SetUtf8("v" + std::to_string(i));
    s->AppendField(var);
  }
  return s;
}

void SetFieldText(TBlock& block, int32_t index, const std::string& text) {
  TVar* field = block.VarStruct->GetField(index);
  field->ParseValue(block.VarCellAddress(index, nullptr), text);
}

std::string FieldText(TBlock& block, int32_t index) {
  return block.VarStruct->GetField(index)->FormatValue(block.VarCellAddress(index, nullptr), false);
}

TEST(BlockBinaryTest, BareBlockWritesFiveZeroPresenceBytesAndNoValueImage) {
  TBinTestEnvironment env;
  TBlock block(nullptr, "Ab");
  const std::string bytes = BlockBinBytes(block);
  // remark (4) + name (4 + 2) + x, y, layer, options (16) + dx, dy (4) +
  // id (4) + translation id length (4): the presence byte of the variables
  // is at 38.
  ASSERT_GE(bytes.size(), 43u);
  EXPECT_EQ(bytes.substr(38, 5), std::string(5, '\0'));
  // classes (4), auto-compiled (1), model names (16), flags (4), setup (4),
  // width and height (8), private data (1): nothing else.
  EXPECT_EQ(bytes.size(), 43u + 4 + 1 + 16 + 4 + 4 + 8 + 1);
}

TEST(BlockBinaryTest, ModelBlockWritesCheckedTypeTextBeforeValues) {
  TBinTestEnvironment env;
  TRecordingBlock block(nullptr, "M", nullptr, bkModel);
  block.SetVarStruct(BlockBinStruct("DI"), nullptr, nullptr, true);
  SetFieldText(block, 0, "2.5");
  SetFieldText(block, 1, "-7");
  const std::string type = block.VarStruct->TypeText();
  // Builds the expected start of the value image by hand: the marker 0x55, the length of the type
  // text as two 4-byte integers, then the text itself. It is searched for in the whole body, so
  // the test does not depend on its offset.
  std::string image = "\x55";
  const int32_t n = int32_t(type.size());
  image.append(reinterpret_cast<const char*>(&n), 4);
  image.append(reinterpret_cast<const char*>(&n), 4);
  image += type;
  const std::string bytes = BlockBinBytes(block);
  EXPECT_NE(bytes.find(image), std::string::npos);

  // No structure is set on this block: the fields read below, and their values, come from the
  // bytes alone.
  TRecordingBlock back(nullptr, "other", nullptr, bkModel);
  ASSERT_TRUE(BlockBinLoad(back, bytes, KeepingIds()));
  EXPECT_EQ(FieldText(back, 0), "2.5");
  EXPECT_EQ(FieldText(back, 1), "-7");
  EXPECT_EQ(BlockBinBytes(back), bytes);
}

TEST(BlockBinaryTest, ValueImageIsRefusedForAnotherLayout) {
  TBinTestEnvironment env;
  TBlock source(nullptr, "S");
  source.SetVarStruct(BlockBinStruct("DI"), nullptr, nullptr, true);
  SetFieldText(source, 0, "4.25");
  TLocalMemIO out;
  out.Create(0, 0);
  ASSERT_TRUE(source.SaveVarValues(&out, true));
  std::string withType(out.Buffer(), size_t(out.GetPosition()));
  std::string valueOnly = withType;
  // Drops the two 4-byte lengths and the type text behind the marker, leaving the marker and the
  // values. The marker then becomes 0xAA, the one for an image without type text.
  valueOnly.erase(1, 8 + source.VarStruct->TypeText().size());
  valueOnly[0] = char(0xAA);
  std::string badMarker = withType;
  badMarker[0] = 0x12;

  struct Case {
    const char* name;
    std::string letters;
    std::string* image;
    bool ok;
  } cases[] = {
      {"same layout", "DI", &withType, true},
      {"other layout", "DD", &withType, false},
      {"no type text", "DI", &valueOnly, true},
      {"unknown marker", "DI", &badMarker, false},
  };
  for (Case& c : cases) {
    TBlock target(nullptr, "T");
    target.SetVarStruct(BlockBinStruct(c.letters), nullptr, nullptr, true);
    TLocalMemIO in;
    in.Attach(c.image->data(), int32_t(c.image->size()));
    EXPECT_EQ(target.LoadVarValues(&in), c.ok) << c.name;
    // The first field is a D in both layouts, so a value of "0" after a refusal shows that the
    // image was turned down before any value was stored.
    EXPECT_EQ(FieldText(target, 0), c.ok ? "4.25" : "0") << c.name;
  }
}

TEST(BlockBinaryTest, FullBodyReadsBackToTheSameBytes) {
  TBinTestEnvironment env;
  TBlock block(nullptr, "Full");
  block.Remark.SetUtf8("line one\nline two");
  block.X = -12;
  block.Y = 345;
  block.LayerId = 3;
  block.Options = boNameAtOffset | boShowCross;
  block.NameDx = -4;
  block.NameDy = 9;
  LongUidFromHex(block.TransId, "0105");
  auto* holder = new TNotifyHolder();
  holder->Add("v0", "v1");
  block.SetVarStruct(BlockBinStruct("DL"), holder, nullptr, true);
  block.SimpleDisp = TBinTestPictures::NewSimpleDisp("look");
  block.Displacement = new TBlockDisplacement();
  block.Displacement->XName = "v0";
  block.Displacement->YName = "v0";
  block.Classes.Add(4);
  block.Classes.Add(1);
  TDllFunction model;
  model.Pair32.File.SetUtf8("lib.dll");
  model.Pair64.Func.SetUtf8("f64");
  block.Model = model;
  block.ModelFlags = bmCycle | bmDraw;
  block.SetupText = "setup";
  block.BlockData.Width = 40;
  block.BlockData.Height = 50;
  const std::string bytes = BlockBinBytes(block);

  TBlock back(nullptr, "x");
  // The ids are kept because the saved bytes contain them; with a new id the comparison at the end
  // would fail.
  ASSERT_TRUE(BlockBinLoad(back, bytes, KeepingIds()));
  EXPECT_EQ(back.NameUtf8(), "Full");
  EXPECT_EQ(back.Remark.Utf8(), "line one\nline two");
  EXPECT_EQ(LongUidToHex(back.TransId), "0105");
  ASSERT_NE(back.AutoConns, nullptr);
  EXPECT_EQ(back.AutoConns->At(0).Ctrl, "v1");
  EXPECT_EQ(TBinTestPictures::TextOf(back.SimpleDisp), "look");
  EXPECT_EQ(back.BlockData.Height, 50);
  // Covers the stored fields that have no check of their own, such as the position, the options,
  // the classes and the model names.
  EXPECT_EQ(BlockBinBytes(back), bytes);
}

TEST(BlockBinaryTest, StoredPictureAndAppearanceKeepOnlyTheAppearance) {
  TBinTestEnvironment env;
  TBlock block(nullptr, "P");
  block.Picture = TBinTestPictures::NewPicture("pic");
  block.SimpleDisp = TBinTestPictures::NewSimpleDisp("simple");
  TBlock back(nullptr, "x");
  ASSERT_TRUE(BlockBinLoad(back, BlockBinBytes(block)));
  EXPECT_EQ(back.Picture, nullptr);
  EXPECT_EQ(TBinTestPictures::TextOf(back.SimpleDisp), "simple");
}

TEST(BlockBinaryTest, IdIsKeptOnlyForUndoOrWhenAsked) {
  TBinTestEnvironment env;
  struct Case {
    int32_t context;
    bool keepIds;
    bool kept;
  } cases[] = {{lcUndoRedo, false, true}, {lcNone, true, true}, {lcNone, false, false},
               {lcClipboardPaste, false, false}};
  for (const Case& c : cases) {
    // The two blocks live under separate roots, so finding 1000 in the target means that it came
    // from the bytes and was not handed out by the target's own root.
    TMacroBlock root(nullptr, "", false);
    TBlock* block = new TBlock(&root, "B");
    block->Id = 1000;
    LongUidFromHex(block->TransId, "0102");
    const std::string bytes = BlockBinBytes(*block);
    TMacroBlock other(nullptr, "", false);
    TBlock* target = new TBlock(&other, "T");
    // The context holds while this object lives, so it must be set up before the load. An undo
    // keeps the ids even without keepIds.
    TLoadContextScope context(c.context);
    ASSERT_TRUE(BlockBinLoad(*target, bytes, KeepingIds(c.keepIds)));
    EXPECT_EQ(target->Id == 1000, c.kept) << c.context << " " << c.keepIds;
    EXPECT_EQ(LongUidLength(target->TransId) == 0, !c.kept) << c.context << " " << c.keepIds;
    // A dropped id still leaves the block with a nonzero one, whereas a dropped translation id
    // leaves that field empty.
    EXPECT_NE(target->Id, 0u);
  }
}

TEST(BlockBinaryTest, EveryCutBodyFailsCleanly) {
  TBinTestEnvironment env;
  TRecordingBlock block(nullptr, "Cut", nullptr, bkModel);
  block.Remark.SetUtf8("r");
  auto* holder = new TNotifyHolder();
  holder->Add("v0", "v1");
  block.SetVarStruct(BlockBinStruct("DMA"), holder, nullptr, true);
  block.Picture = TBinTestPictures::NewPicture("pic");
  block.Classes.Add(2);
  const std::string bytes = BlockBinBytes(block);
  // Runs over each proper prefix, from no bytes to all but the last one, so no trailing part may
  // count as optional. The block above has variables, connections, a picture and a class, so that
  // cuts fall inside those parts too.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    // A fresh target for each cut, since a failed load may leave the fields read so far in the
    // block.
    TRecordingBlock target(nullptr, "T", nullptr, bkModel);
    EXPECT_FALSE(BlockBinLoad(target, bytes.substr(0, cut))) << cut;
  }
}

// A child read without a name, stored so or cut short before it, takes
// its kind's name beside its siblings', as the text reader gives it: the
// writers leave an empty name out, and a name read back would differ.
TEST(BlockBinaryTest, ChildWithoutANameTakesItsKindsName) {
  TBinTestEnvironment env;
  TBlock unnamed(nullptr, "");
  const std::string bytes = BlockBinBytes(unnamed);
  struct Case {
    const char* what;
    std::string bytes;
    bool loads;
  } cases[] = {{"stored without one", bytes, true}, {"cut before it", bytes.substr(0, 2), false}};
  // The cut after 2 bytes falls inside the 4-byte length of the remark, so the load fails before
  // it reaches the name. The name is given even then: "Block1" is taken by the sibling, which
  // makes it "Block2".
  for (const Case& c : cases) {
    TMacroBlock parent(nullptr, "", false);
    new TBlock(&parent, "Block1");
    TBlock* target = new TBlock(&parent, "");
    EXPECT_EQ(BlockBinLoad(*target, c.bytes), c.loads) << c.what;
    EXPECT_EQ(target->NameUtf8(), "Block2") << c.what;
  }
}

TEST(BlockBinaryTest, ForgedLengthsAreRefusedBeforeAllocating) {
  TBinTestEnvironment env;
  TBlock block(nullptr, "F");
  const std::string bytes = BlockBinBytes(block);
  // The offsets hold for the one-letter name "F": remark length at 0, name length at 4, the letter
  // at 8, then 16 + 4 + 4 bytes up to the translation id length at 33. Its 4 bytes and the five
  // presence bytes lead to the class count at 42. Another name length would shift the last two.
  struct Case {
    const char* name;
    size_t offset;
    int32_t value;
  } cases[] = {
      {"remark length", 0, 0x7FFFFFF0},
      {"name length", 4, -5},
      {"translation id length", 33, 65537},
      {"class count", 42, 0x40000000},
  };
  for (const Case& c : cases) {
    std::string forged = bytes;
    // Copied bytewise because offsets such as 33 are not aligned for a 4-byte integer.
    std::memcpy(forged.data() + c.offset, &c.value, 4);
    TBlock target(nullptr, "T");
    EXPECT_FALSE(BlockBinLoad(target, forged)) << c.name;
  }
}

TEST(BlockBinaryTest, VarOffsetsAndAddresses) {
  TBlock block(nullptr, "V");
  int32_t size = -1;
  EXPECT_EQ(block.VarDataOffset(0, &size), -1);
  EXPECT_EQ(block.VarCellAddress(0, &size), nullptr);
  EXPECT_EQ(size, 0);
  block.SetVarStruct(BlockBinStruct("DIHCL"), nullptr, nullptr, true);
  // Cells are packed without padding: D takes 8 bytes, I 4, H 2 and C 1, so H starts at 12 and L
  // at 8 + 4 + 2 + 1 = 15. For an index past the end the offset is -1 when a size is asked for,
  // but 0 when it is not.
  struct Case {
    int32_t index;
    bool askSize;
    int32_t offset;
    int32_t size;
  } cases[] = {{7, true, -1, 0}, {7, false, 0, 0}, {0, true, 0, 8}, {2, true, 12, 2},
               {4, false, 15, 0}};
  for (const Case& c : cases) {
    size = 0;
    EXPECT_EQ(block.VarDataOffset(c.index, c.askSize ? &size : nullptr), c.offset) << c.index;
    EXPECT_EQ(size, c.size) << c.index;
  }
  EXPECT_EQ(block.VarCellAddress(7, &size), nullptr);
  EXPECT_EQ(static_cast<uint8_t*>(block.VarCellAddress(2, &size)) - block.VarValues(), 12);
}

TEST(BlockBinaryTest, BufferServicesCopyAndCompareOneField) {
  TBlock block(nullptr, "B");
  block.SetVarStruct(BlockBinStruct("DI"), nullptr, nullptr, true);
  SetFieldText(block, 0, "1.5");
  int32_t size = 0;
  void* buffer = block.VarToBuffer(0, true, &size);
  ASSERT_NE(buffer, nullptr);
  EXPECT_TRUE(block.CompareVarWithBuffer(0, buffer, 0.0, size));
  SetFieldText(block, 0, "1.55");
  EXPECT_FALSE(block.CompareVarWithBuffer(0, buffer, 0.0, size));
  // The values differ by 0.05, which lies within the tolerance of 0.1 but not within 0.
  EXPECT_TRUE(block.CompareVarWithBuffer(0, buffer, 0.1, size));
  // The stored type text is 'D': the integer field refuses it.
  EXPECT_FALSE(block.CompareVarWithBuffer(1, buffer, 1e9, size));
  EXPECT_FALSE(block.VarFromBuffer(1, buffer, size));
  EXPECT_TRUE(block.VarFromBuffer(0, buffer, size));
  EXPECT_EQ(FieldText(block, 0), "1.5");
  // The first byte is the image's marker. With an unknown one even the huge tolerance does not
  // help, as the marker is checked before the values.
  static_cast<uint8_t*>(buffer)[0] = 0x33;
  EXPECT_FALSE(block.CompareVarWithBuffer(0, buffer, 1e9, size));
  // The buffer belongs to the caller and is released with free, not delete.
  std::free(buffer);
  EXPECT_EQ(block.VarToBuffer(5, true, &size), nullptr);
  EXPECT_EQ(size, 0);
}

TEST(BlockBinaryTest, DefaultAndSignalServicesWorkOnOneFieldOrAll) {
  TBlock block(nullptr, "D");
  block.ResetVarToDefault(0);  // no structure: nothing happens
  block.ResetSignals(-1);
  block.SetVarStruct(BlockBinStruct("DSS"), nullptr, nullptr, true);
  SetFieldText(block, 0, "3.5");
  // Stores the current 3.5 as the field's default, so the reset brings back 3.5 in place of the 9
  // set in between.
  block.TakeVarValueAsDefault(0);
  SetFieldText(block, 0, "9");
  block.ResetVarToDefault(0);
  EXPECT_EQ(FieldText(block, 0), "3.5");
  block.ResetVarToDefault(7);
  SetFieldText(block, 1, "1");
  SetFieldText(block, 2, "1");
  // An index clears that one signal, so v1 keeps its 1 and the texts join to "10". With -1 all
  // signals are cleared, while the double field keeps its 3.5.
  block.ResetSignals(2);
  EXPECT_EQ(FieldText(block, 1) + FieldText(block, 2), "10");
  block.ResetSignals(-1);
  EXPECT_EQ(FieldText(block, 1) + FieldText(block, 2), "00");
  EXPECT_EQ(FieldText(block, 0), "3.5");
}

TEST(BlockBinaryTest, PlaceAfterReordersTheDrawingList) {
  // Walks the list forwards by Next and backwards by Prev, putting each name of the second walk in
  // front. The two texts agree only if both directions of the links were mended by the move.
  auto order = [](TMacroBlock& sub) {
    std::string text;
    for (TBlock* b = sub.FirstChild; b; b = b->Next) text += b->NameUtf8();
    std::string back;
    for (TBlock* b = sub.LastChild; b; b = b->Prev) back.insert(0, b->NameUtf8());
    EXPECT_EQ(text, back);
    return text;
  };
  struct Case {
    const char* moved;
    const char* other;  // null: to the head; "*" another subsystem's block
    // Moving a block after itself or after a block of another subsystem must leave the order as it
    // was; so does moving the first block to the head.
    const char* result;
  } cases[] = {{"A", "C", "BCA"}, {"C", nullptr, "CAB"}, {"A", "A", "ABC"}, {"C", "A", "ACB"},
               {"B", "*", "ABC"}, {"A", nullptr, "ABC"}};
  for (const Case& c : cases) {
    TMacroBlock sub(nullptr, "", false);
    TMacroBlock elsewhere(nullptr, "", false);
    new TBlock(&sub, "A");
    new TBlock(&sub, "B");
    new TBlock(&sub, "C");
    TBlock* foreign = new TBlock(&elsewhere, "X");
    TBlock* other = c.other == nullptr               ? nullptr
                    : std::string(c.other) == "*" ? foreign
                                                    : sub.FindBlockByName(c.other);
    sub.FindBlockByName(c.moved)->PlaceAfter(other);
    EXPECT_EQ(order(sub), c.result) << c.moved << " after " << (c.other ? c.other : "head");
  }
}

}  // namespace
