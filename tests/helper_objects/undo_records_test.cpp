// Undo record objects of model libraries (BEU, CEU, SCEU, MUO) over a
// recording stand-in for the editor's undo history.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "connections/plain_connection.h"
#include "foundation/installed_slot.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/model_undo_history.h"
#include "helper_objects/undo_record_helpers.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

class TUndoTestBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

// Every record names what it was made for and logs what happens to it.
class TLoggedUndoRecord : public TModelUndoRecord {
 public:
  TLoggedUndoRecord(std::string what, std::vector<std::string>& log)
      : what_(std::move(what)), log_(log) {}
  ~TLoggedUndoRecord() override { log_.push_back("free " + what_); }
  void SaveAfter() override { log_.push_back("after " + what_); }
  void SetJoinsNext(bool on) override { log_.push_back("joinsNext " + what_ + (on ? "1" : "0")); }
  void SetJoinsPrevious(bool on) override {
    log_.push_back("joinsPrevious " + what_ + (on ? "1" : "0"));
  }
  void SaveBlock(TBlock* block, bool bodyOnly, bool first) override {
    log_.push_back("save " + block->NameUtf8() + (bodyOnly ? " body" : " whole") +
                   (first ? " 1" : " 2"));
  }
  void SaveConnection(TConnection*, bool first) override {
    log_.push_back(std::string("save conn") + (first ? " 1" : " 2"));
  }
  const std::string& What() const { return what_; }

 private:
  std::string what_;
  std::vector<std::string>& log_;
};

class TRecordingUndoHistory : public TModelUndoHistory {
 public:
  TInstallScope<TModelUndoHistory*> installed_{InstallModelUndoHistory, this};
  bool Enabled() override { return On; }
  std::unique_ptr<TModelUndoRecord> Make(const std::string& what) {
    Log.push_back("before " + what);
    return std::make_unique<TLoggedUndoRecord>(what, Log);
  }
  std::unique_ptr<TModelUndoRecord> BeginBlockEdit(TBlock* b) override {
    return Make("edit " + b->NameUtf8());
  }
  std::unique_ptr<TModelUndoRecord> BeginConnEdit(TConnection*) override {
    return Make("edit conn");
  }
  std::unique_ptr<TModelUndoRecord> BeginContentEdit(TMacroBlock* s) override {
    return Make("content " + s->NameUtf8());
  }
  std::unique_ptr<TModelUndoRecord> BlockAdded(TBlock* b) override {
    return Make("add " + b->NameUtf8());
  }
  std::unique_ptr<TModelUndoRecord> BlockDeleting(TBlock* b) override {
    return Make("del " + b->NameUtf8());
  }
  std::unique_ptr<TModelUndoRecord> ConnAdded(TConnection*) override { return Make("add conn"); }
  std::unique_ptr<TModelUndoRecord> ConnDeleting(TConnection*) override {
    return Make("del conn");
  }
  void Add(std::unique_ptr<TModelUndoRecord> record, bool pending) override {
    History.push_back((pending ? "pending " : "") +
                      static_cast<TLoggedUndoRecord*>(record.get())->What());
    Kept.push_back(std::move(record));
  }
  void AddSet(std::vector<std::unique_ptr<TModelUndoRecord>> records,
              const TModelUndoSetFlags& flags) override {
    std::string set = "set";
    for (auto& r : records) set += " [" + static_cast<TLoggedUndoRecord*>(r.get())->What() + "]";
    set += std::string(" flags ") + (flags.JoinsNext ? "N" : "-") +
           (flags.JoinsPrevious ? "P" : "-") + (flags.RefreshAll ? "R" : "-");
    History.push_back(set);
    for (auto& r : records) Kept.push_back(std::move(r));
  }
  void SetModified(TMacroBlock* subsystem, int32_t code) override {
    Modified.push_back((subsystem ? subsystem->NameUtf8() : std::string("<none>")) + ":" +
                       std::to_string(code));
  }
  bool On = true;
  std::vector<std::string> Log;
  std::vector<std::string> History;
  std::vector<std::string> Modified;
  std::vector<std::unique_ptr<TModelUndoRecord>> Kept;
};

class UndoRecordsTest : public ::testing::Test {
 protected:
  UndoRecordsTest() {
    SetServiceRootSystem(&root_);
    sub_ = new TMacroBlock(&root_, "S", false);
    a_ = new TUndoTestBlock(&root_, "A");
    b_ = new TUndoTestBlock(sub_, "B");
    k_ = new TPlainConnection(&root_);
  }
  ~UndoRecordsTest() override {
    HelperObjects().DeleteAll();
    SetServiceRootSystem(nullptr);
  }
  TRecordingUndoHistory history_;
  TMacroBlock root_{nullptr, "root", false};
  TMacroBlock* sub_;
  TBlock* a_;
  TBlock* b_;
  TPlainConnection* k_;
};

TEST_F(UndoRecordsTest, EditRecordsFinishOnce) {
  void* beu = zpxBEUCreate(b_);
  ASSERT_NE(beu, nullptr);
  EXPECT_EQ(zpxCommandObjectEx(beu, 1, 1, 0), 1);
  EXPECT_EQ(zpxCommandObject(beu, 0), 1);
  EXPECT_EQ(zpxCommandObject(beu, 0), 0);
  EXPECT_EQ(zpxCommandObject(beu, 7), 0);
  EXPECT_EQ(history_.History, (std::vector<std::string>{"edit B"}));
  EXPECT_EQ(history_.Modified, (std::vector<std::string>{"S:1"}));
  EXPECT_EQ(history_.Log,
            (std::vector<std::string>{"before edit B", "joinsNext edit B1", "after edit B"}));

  void* ceu = zpxCEUCreate(k_);
  ASSERT_NE(ceu, nullptr);
  EXPECT_EQ(zpxCommandObject(ceu, 0), 1);
  EXPECT_EQ(history_.History.back(), "edit conn");
  EXPECT_EQ(history_.Modified.back(), "root:5");

  // Invalid objects make nothing.
  int notAnObject = 0;
  EXPECT_EQ(zpxBEUCreate(nullptr), nullptr);
  EXPECT_EQ(zpxBEUCreate(&notAnObject), nullptr);
  EXPECT_EQ(zpxCEUCreate(&notAnObject), nullptr);
  EXPECT_EQ(zpxSCEUCreate(a_), nullptr);  // a model block is no subsystem
  EXPECT_EQ(zpxSCEUCreate(nullptr), nullptr);
}

TEST_F(UndoRecordsTest, EditOfADeletedBlockRecordsNothing) {
  void* beu = zpxBEUCreate(a_);
  delete a_;
  EXPECT_EQ(zpxCommandObject(beu, 0), 0);
  EXPECT_TRUE(history_.History.empty());
  EXPECT_EQ(history_.Log.back(), "free edit A");
}

TEST_F(UndoRecordsTest, NothingIsRecordedWhileTheHistoryIsOff) {
  history_.On = false;
  void* beu = zpxBEUCreate(a_);
  ASSERT_NE(beu, nullptr);
  EXPECT_EQ(zpxCommandObject(beu, 0), 0);
  void* muo = zpxMUOCreate();
  zpxMUOBlockOp(muo, muoBlockAdded, a_, 0);
  zpxMUOBlockOp(muo, muoCommit, nullptr, 0);
  EXPECT_TRUE(history_.Log.empty());
  EXPECT_TRUE(history_.History.empty());
}

TEST_F(UndoRecordsTest, ContentEditSavesImagesAndFinishes) {
  void* sceu = zpxSCEUCreate(sub_);
  ASSERT_NE(sceu, nullptr);
  zpxSCEUSaveBlock(sceu, b_, 3);
  zpxSCEUSaveBlock(sceu, b_, 0);
  zpxSCEUSaveConn(sceu, k_, 2);
  int notAnObject = 0;
  zpxSCEUSaveBlock(sceu, &notAnObject, 0);
  zpxSCEUSaveBlock(zpxMUOCreate(), b_, 0);
  EXPECT_EQ(zpxCommandObjectEx(sceu, 3, 1, 0), 1);
  EXPECT_EQ(zpxCommandObject(sceu, 2), 1);
  EXPECT_EQ(history_.History, (std::vector<std::string>{"pending content S"}));
  EXPECT_EQ(history_.Modified, (std::vector<std::string>{"root:8"}));
  EXPECT_EQ(history_.Log,
            (std::vector<std::string>{"before content S", "save B body 1", "save B whole 2",
                                      "save conn 1", "joinsPrevious content S1",
                                      "after content S"}));
  // Discarding drops the record.
  void* other = zpxSCEUCreate(sub_);
  EXPECT_EQ(zpxCommandObject(other, 0), 1);
  EXPECT_EQ(history_.Log.back(), "free content S");
  EXPECT_EQ(zpxCommandObject(other, 1), 1);
  EXPECT_EQ(history_.History.size(), 1u);
}

TEST_F(UndoRecordsTest, MultipleOperationsGoAsOneSet) {
  void* muo = zpxMUOCreate();
  ASSERT_NE(muo, nullptr);
  // A commit with nothing recorded adds nothing.
  zpxMUOBlockOp(muo, muoCommit, nullptr, 0);
  EXPECT_TRUE(history_.History.empty());

  zpxMUOBlockOp(muo, muoJoinsNextOn, nullptr, 0);
  zpxMUOBlockOp(muo, muoRefreshAllOn, nullptr, 0);
  zpxMUOBlockOp(muo, muoBeginBlockEdit, a_, 0);
  zpxMUOBlockOp(muo, muoEndBlockEdit, a_, 0);
  zpxMUOConnOp(muo, muoConnAdded, k_, 0);
  zpxMUOBlockOp(muo, muoBlockDeleting, b_, 0);
  // Codes of the other entry point do nothing.
  zpxMUOBlockOp(muo, muoBeginConnEdit, a_, 0);
  zpxMUOConnOp(muo, muoBlockAdded, k_, 0);
  zpxMUOConnOp(muo, muoCommit, nullptr, 0);  // commits like the block op
  ASSERT_EQ(history_.History.size(), 1u);
  EXPECT_EQ(history_.History[0], "set [edit A] [add conn] [del B] flags N-R");

  // Discard keeps refreshAll, so the next set carries it; joinsNext is
  // cleared by every commit.
  zpxMUOBlockOp(muo, muoBlockAdded, a_, 0);
  zpxMUOBlockOp(muo, muoJoinsPreviousOn, nullptr, 0);
  EXPECT_EQ(zpxCommandObject(muo, muoDiscard), 1);
  zpxMUOBlockOp(muo, muoBlockAdded, a_, 0);
  zpxMUOBlockOp(muo, muoCommit, nullptr, 0);
  EXPECT_EQ(history_.History.back(), "set [add A] flags --R");
  EXPECT_EQ(zpxCommandObjectEx(muo, muoRefreshAllOn, 0, 0), 1);  // sets it to a != 0
  EXPECT_EQ(zpxCommandObject(muo, muoBlockAdded), 0);
  auto* helper = HelperObjectAs<TMultiUndoHelper>(muo, hocMultiUndo);
  EXPECT_FALSE(helper->RefreshAll);

  // Deleting the object without a commit still hands its records over.
  zpxMUOConnOp(muo, muoConnDeleting, k_, 0);
  zpxDeleteObject(muo);
  EXPECT_EQ(history_.History.back(), "set [del conn] flags ---");
}

TEST_F(UndoRecordsTest, PendingEditOfADeletedBlockIsDropped) {
  void* muo = zpxMUOCreate();
  zpxMUOBlockOp(muo, muoBlockAdded, a_, 0);
  zpxMUOBlockOp(muo, muoBeginBlockEdit, b_, 0);
  delete b_;
  zpxMUOBlockOp(muo, muoEndBlockEdit, nullptr, 0);
  int notABlock = 0;
  zpxMUOBlockOp(muo, muoBlockAdded, &notABlock, 0);  // refused
  zpxMUOBlockOp(muo, muoCommit, nullptr, 0);
  // Beginning the edit dropped nothing of the set; the edit itself is gone.
  EXPECT_EQ(history_.History, (std::vector<std::string>{"set [add A] flags ---"}));
  // A pending edit is also dropped by code 10.
  zpxMUOConnOp(muo, muoBeginConnEdit, k_, 0);
  zpxMUOConnOp(muo, muoDropPending, nullptr, 0);
  zpxMUOConnOp(muo, muoEndConnEdit, k_, 0);
  zpxMUOConnOp(muo, muoCommit, nullptr, 0);
  EXPECT_EQ(history_.History.size(), 1u);
}

}  // namespace
