// Block ids in text, their renumbering and the transfer record of a block.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "foundation/int_array.h"
#include "foundation/local_mem_io.h"
#include "scheme_files/block_transfer_record.h"
#include "scheme_text_test_support.h"
#include "variables/builtin_var_kinds.h"

namespace {

struct TRecord {
  uint8_t Code = 0;
  uint32_t Id = 0;
  uint32_t ParentId = 0;
  std::string Text;
};

TRecord RecordOf(TBlock& block, const std::string& path) {
  TLocalMemIO target;
  target.CreateAdaptive(256, 0, 0);
  TLocalMemIO scratch;
  EXPECT_TRUE(WriteTransferRecord(block, &target, path, scratch));
  const char* p = target.Buffer();
  TRecord r;
  r.Code = static_cast<uint8_t>(p[0]);
  std::memcpy(&r.Id, p + 1, 4);
  std::memcpy(&r.ParentId, p + 5, 4);
  int32_t length = 0;
  std::memcpy(&length, p + 9, 4);
  EXPECT_EQ(13 + length, target.GetPosition());
  r.Text.assign(p + 13, static_cast<size_t>(length));
  return r;
}


class BlockTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuiltInVarKinds();
    root = std::make_unique<TMacroBlock>(nullptr, std::string(), false);
    sub = new TMacroBlock(root.get(), "S", false);
    model = new TRecordingBlock(sub, "M", nullptr, bkModel);
  }
  TFakeSchemeProgramServices program;
  std::unique_ptr<TMacroBlock> root;
  TMacroBlock* sub = nullptr;
  TRecordingBlock* model = nullptr;
};

TEST_F(BlockTransfer, IdTextIsTheFourBytesLowestFirst) {
  EXPECT_EQ(model->Id, 0u);
  const std::string first = model->IdText();  // an id is given first
  EXPECT_NE(model->Id, 0u);
  EXPECT_EQ(first.size(), 8u);
  struct Case {
    uint32_t id;
    const char* text;
  };
  for (const Case& c : {Case{1, "01000000"}, Case{18, "12000000"}, Case{0x12345678, "78563412"},
                        Case{0xFFFFFFFE, "FEFFFFFF"}}) {
    model->Id = c.id;
    EXPECT_EQ(model->IdText(), c.text);
  }
}

TEST_F(BlockTransfer, RecordsOfModelBlockSubsystemAndRoot) {
  const TRecord m = RecordOf(*model, ":S");
  EXPECT_EQ(m.Code, 16);
  EXPECT_EQ(m.Id, model->Id);
  EXPECT_EQ(m.ParentId, sub->Id);
  EXPECT_NE(sub->Id, 0u);
  EXPECT_EQ(FirstTextLine(m.Text), "parent \":S\"");
  EXPECT_NE(m.Text.find("\r\ndllblock name \"M\" id " + std::to_string(model->Id) + "\r\nbegin\r\n"),
            std::string::npos);
  EXPECT_EQ(m.Text.find("types"), std::string::npos);

  const TRecord s = RecordOf(*sub, "");
  EXPECT_EQ(s.Code, 17);
  EXPECT_EQ(s.Text.substr(0, s.Text.find("\r\nsystem")), "parent \"\"\r\nname \":S\"");
  EXPECT_EQ(s.Text.find("content"), std::string::npos);  // children get records of their own

  const TRecord r = RecordOf(*root, "");
  EXPECT_EQ(r.Code, 21);
  EXPECT_EQ(r.Id, 0u);
  EXPECT_EQ(r.ParentId, 0u);
  EXPECT_EQ(FirstTextLine(r.Text), "system");
  EXPECT_NE(r.Text.find("layers"), std::string::npos);
  EXPECT_EQ(r.Text.find("\"S\""), std::string::npos);

  TRecordingBlock plain(nullptr, "P", nullptr, bkPlain);
  TLocalMemIO target;
  target.CreateAdaptive(16, 0, 0);
  TLocalMemIO scratch;
  EXPECT_FALSE(WriteTransferRecord(plain, &target, "", scratch));
  EXPECT_EQ(target.GetPosition(), 0);
}

TEST_F(BlockTransfer, RecordCarriesTheStructureTypesTheBlockUses) {
  TSchemeTextSource vars(
      "dllblock\n begin\n  vars\n   begin\n    struct type \"Point\" name \"p\"\n   end\n end\n");
  TLoadParameters params;
  LoadBlockText(*model, vars, params);
  const TRecord m = RecordOf(*model, ":S");
  EXPECT_NE(m.Text.find("parent \":S\"\r\ntypes\r\nbegin\r\nstruct type \"Point\""),
            std::string::npos);
}

TEST_F(BlockTransfer, RenumberingKeepsIdsUniqueInTheSetBeingBuilt) {
  auto* a = new TRecordingBlock(sub, "A", nullptr, bkModel);
  auto* b = new TRecordingBlock(sub, "B", nullptr, bkModel);
  a->Id = 50;
  b->Id = 50;
  TIntArray used;
  EXPECT_FALSE(a->RenumberId(used));
  EXPECT_TRUE(b->RenumberId(used));
  EXPECT_NE(b->Id, 50u);
  EXPECT_NE(b->Id, 0u);
  EXPECT_EQ(used.Count, 2);

  // The root drops any id; a subsystem goes on with its children.
  root->Id = 9;
  TIntArray all;
  EXPECT_TRUE(root->RenumberId(all));
  EXPECT_EQ(root->Id, 0u);
  EXPECT_NE(model->Id, 0u);
  ASSERT_EQ(all.Count, 5);  // root, S, M, A, B
  for (int32_t i = 1; i < all.Count; ++i)
    for (int32_t j = i + 1; j < all.Count; ++j) EXPECT_NE(all.Items[i], all.Items[j]);
}

}  // namespace
