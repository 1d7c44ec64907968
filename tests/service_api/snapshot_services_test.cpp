// Saved block states reached by models: numbered slots of snapshots and the
// state buffer of one block. The test model writes its block's name as its
// private state and records what it reads back.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../execution/engine_test_support.h"
#include "execution/snapshot_store.h"
#include "foundation/binary_values.h"
#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "scheme/scheme_object_listeners.h"
#include "service_api/program_value_host.h"
#include "service_api/zpx_model_api.h"
#include "service_test_blocks.h"
#include "tests/service_api/fake_program_value_host.h"

namespace {

struct TSnapShotScheme {
  TEngineTestScope Engine;
  TMacroBlock Root{nullptr, "", false};
  TMacroBlock* S = new TMacroBlock(&Root, "S", false);
  TBlock* A = Model(S, "A");
  TBlock* B = Model(S, "B");
  TMacroBlock* T = new TMacroBlock(S, "T", false);
  TBlock* C = Model(T, "C");
  std::vector<std::string> Restored;  // block: the state it read back
  std::vector<std::string> Saved;

  TSnapShotScheme() {
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA* d, void*) -> int32_t {
      const std::string name = d->BlockNameA;
      if (mode == ZPX_BFM_SAVESTATE) {
        Saved.push_back(name);
        if (name != "B") zpxWriteBlockData(name.data(), static_cast<int32_t>(name.size()));
      }
      if (mode == ZPX_BFM_LOADSTATE) {
        char bytes[1] = {};
        const int32_t ok = zpxReadBlockData(bytes, 1);
        Restored.push_back(name + ":" + (ok ? std::string(bytes, 1) : "-"));
      }
      return 0;
    };
  }
  ~TSnapShotScheme() { FreeSystemStates(); }

  static TBlock* Model(TMacroBlock* parent, const std::string& name) {
    TBlock* block = NewServiceTestBlock(parent, name, {{"x", 'D'}});
    AttachTestModel(*block);
    return block;
  }
  static void SetX(TBlock* block, const char* value) { block->SetVarValueTextByPath("x", value); }
  static std::string X(TBlock* block) { return block->GetVarValueTextByPath("x"); }
};

int32_t ModelBlocksOnly(void* block, int32_t*) {
  return static_cast<TBlock*>(block)->GetKind() == bkModel ? 1 : 0;
}

int32_t StopAtThird(void*, int32_t* keepGoing) {
  static int32_t seen = 0;
  if (keepGoing == nullptr) {
    seen = 0;
    return 0;
  }
  if (++seen == 3) *keepGoing = 0;
  return 1;
}

}  // namespace

TEST(SnapshotServices, SlotsAreTakenAppendedAndReused) {
  TSnapShotScheme s;
  EXPECT_EQ(zpxSaveSystemState(s.A, 5, 0, nullptr), 0);  // empty set: appended
  EXPECT_EQ(zpxSaveSystemState(s.B, -1, 0, nullptr), 1);
  EXPECT_EQ(zpxSaveSystemState(s.B, 1, 0, nullptr), 1);  // replaces slot 1
  zpxDeleteSystemState(0);
  EXPECT_EQ(zpxSaveSystemState(s.C, -1, 0, nullptr), 0);  // the freed slot again
  EXPECT_EQ(zpxSaveSystemState(s.C, 9, 0, nullptr), 2);
  EXPECT_EQ(zpxSaveSystemState(nullptr, 0, 0, nullptr), -1);
  EXPECT_EQ(zpxSaveSystemState(&s.Root, 0, 0, ModelBlocksOnly), -1);  // nothing taken
  zpxDeleteSystemState(77);  // out of range: nothing
  EXPECT_EQ(zpxLoadSystemState(77, nullptr), 0);
  zpxDeleteSystemState(0);
  zpxDeleteSystemState(1);
  zpxDeleteSystemState(2);
  EXPECT_EQ(SystemStateSet(), nullptr);  // the last slot freed the store
}

TEST(SnapshotServices, ClosingTheSchemeFreesEverySavedState) {
  TSnapShotScheme s;
  TSnapShotScheme::SetX(s.A, "3");
  EXPECT_EQ(zpxSaveSystemState(s.A, -1, 0, nullptr), 0);
  EXPECT_EQ(zpxSaveSystemState(s.S, -1, 1, nullptr), 1);
  ASSERT_NE(SystemStateSet(), nullptr);
  FreeSystemStates();
  EXPECT_EQ(SystemStateSet(), nullptr);
  TSnapShotScheme::SetX(s.A, "4");
  EXPECT_EQ(zpxLoadSystemState(0, nullptr), 0);
  EXPECT_EQ(zpxLoadSystemState(1, nullptr), 0);
  EXPECT_EQ(TSnapShotScheme::X(s.A), "4");
  FreeSystemStates();  // nothing left: nothing happens
  // The next save starts a new store at slot 0.
  EXPECT_EQ(zpxSaveSystemState(s.B, 4, 0, nullptr), 0);
}

TEST(SnapshotServices, NestedSaveRestoresValuesAndStatesNewestFirst) {
  TSnapShotScheme s;
  s.SetX(s.A, "1");
  s.SetX(s.B, "2");
  s.SetX(s.C, "3");
  const int32_t slot = zpxSaveSystemState(s.S, -1, 1, ModelBlocksOnly);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(s.Saved, (std::vector<std::string>{"A", "B", "C"}));
  for (TBlock* b : {s.A, s.B, s.C}) s.SetX(b, "9");

  TFakeProgramValueHost host;
  host.NeverStartedMark = true;
  const TInstallScope installedHost(InstallProgramValueHost, &host);
  EXPECT_EQ(zpxLoadSystemState(slot, nullptr), 1);
  EXPECT_FALSE(host.NeverStartedMark);
  EXPECT_EQ(s.X(s.A), "1");
  EXPECT_EQ(s.X(s.B), "2");
  EXPECT_EQ(s.X(s.C), "3");
  // B wrote nothing and is not called on restore.
  EXPECT_EQ(s.Restored, (std::vector<std::string>{"C:C", "A:A"}));
}

TEST(SnapshotServices, ClearingContinueEndsTheSaveAfterThatBlock) {
  TSnapShotScheme s;
  StopAtThird(nullptr, nullptr);
  // S, A, B are offered; B is the third and the last taken.
  ASSERT_EQ(zpxSaveSystemState(s.S, -1, 1, StopAtThird), 0);
  EXPECT_EQ(s.Saved, (std::vector<std::string>{"A", "B"}));
  int32_t count = 0;
  for (TBlockSnapShot* p = SystemStateSet()->At(0)->First; p; p = p->Next) ++count;
  EXPECT_EQ(count, 3);
}

TEST(SnapshotServices, EmptySlotKeepsTheNeverStartedMark) {
  TSnapShotScheme s;
  TFakeProgramValueHost host;
  host.NeverStartedMark = true;
  const TInstallScope installedHost(InstallProgramValueHost, &host);
  EXPECT_EQ(zpxLoadSystemState(0, nullptr), 0);
  EXPECT_TRUE(host.NeverStartedMark);
}

TEST(SnapshotServices, DeletedBlocksLeaveNoSnapshots) {
  TDetachOnDestroyScope detach;
  TSnapShotScheme s;
  ASSERT_EQ(zpxSaveSystemState(s.A, -1, 0, nullptr), 0);
  ASSERT_EQ(zpxSaveSystemState(s.S, -1, 1, nullptr), 1);
  delete s.A;
  // Slot 0 held only A: gone. Slot 1 still restores the others.
  EXPECT_EQ(zpxLoadSystemState(0, nullptr), 0);
  EXPECT_EQ(zpxLoadSystemState(1, nullptr), 1);
  EXPECT_EQ(s.Restored, (std::vector<std::string>{"C:C"}));
}

TEST(SnapshotServices, BufferOfOneBlockRestoresASameTypedBlockOnly) {
  TSnapShotScheme s;
  TBlock* other = NewServiceTestBlock(s.S, "O", {{"x", 'D'}, {"y", 'D'}});
  s.SetX(s.A, "4.5");
  int32_t size = 0;
  void* buffer = zpxBlockStateToBuffer(s.A, &size);
  ASSERT_NE(buffer, nullptr);
  ASSERT_GT(size, 0);
  // Layout: the type text, a flag, then the record with the same type text.
  TLocalMemIO in;
  in.Attach(buffer, size);
  std::string type;
  bool follows = false;
  ASSERT_TRUE(IOReadUtf8(&in, type) && IOReadBool(&in, follows));
  EXPECT_EQ(type, s.A->VarStruct->TypeText());
  EXPECT_TRUE(follows);

  EXPECT_EQ(zpxBlockStateFromBuffer(s.B, buffer, size), 1);
  EXPECT_EQ(s.X(s.B), "4.5");
  EXPECT_EQ(s.Restored, (std::vector<std::string>{"B:A"}));
  EXPECT_EQ(zpxBlockStateFromBuffer(other, buffer, size), 0);
  EXPECT_EQ(zpxBlockStateFromBuffer(nullptr, buffer, size), 0);
  zpxFree(buffer);
  EXPECT_EQ(zpxBlockStateToBuffer(nullptr, &size), nullptr);
  EXPECT_EQ(size, 0);
}

TEST(SnapshotServices, DamagedBuffersAreRefusedWithoutReadingPastThem) {
  TSnapShotScheme s;
  int32_t size = 0;
  auto* buffer = static_cast<uint8_t*>(zpxBlockStateToBuffer(s.A, &size));
  ASSERT_NE(buffer, nullptr);
  std::vector<uint8_t> bytes(buffer, buffer + size);
  zpxFree(buffer);
  // Every cut is refused or restores only what is whole; none reads past it.
  for (int32_t n = 1; n < size; ++n)
    zpxBlockStateFromBuffer(s.B, bytes.data(), n);
  // The private-state count claims far more bytes than the buffer holds.
  std::vector<uint8_t> huge = bytes;
  const int32_t claim = 0x7FFFFFF0;
  std::memcpy(huge.data() + huge.size() - 5, &claim, 4);
  EXPECT_EQ(zpxBlockStateFromBuffer(s.B, huge.data(), static_cast<int32_t>(huge.size())), 0);
  EXPECT_EQ(zpxBlockStateFromBuffer(s.B, bytes.data(), 0), 0);
}

TEST(SnapshotServices, ModelsChangingTheStoreDuringARestoreAreSafe) {
  TDetachOnDestroyScope detach;
  TSnapShotScheme s;
  ASSERT_EQ(zpxSaveSystemState(s.S, -1, 1, nullptr), 0);
  int32_t savedDuring = -2;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* d, void*) -> int32_t {
    if (mode == ZPX_BFM_LOADSTATE && std::string(d->BlockNameA) == "C") {
      zpxDeleteSystemState(0);
      savedDuring = zpxSaveSystemState(s.C, 0, 0, nullptr);
      delete s.A;  // its snapshot, later in the walk, is skipped
      s.A = nullptr;
    }
    if (mode == ZPX_BFM_LOADSTATE) s.Restored.push_back(d->BlockNameA);
    return 0;
  };
  EXPECT_EQ(zpxLoadSystemState(0, nullptr), 1);
  EXPECT_EQ(s.Restored, (std::vector<std::string>{"C"}));
  EXPECT_EQ(savedDuring, 1);  // a new slot: slot 0 was being restored
  EXPECT_EQ(zpxLoadSystemState(0, nullptr), 0);  // deleted once the walk ended
  EXPECT_EQ(zpxLoadSystemState(1, nullptr), 1);
}

TEST(SnapshotServices, DetachedModelsAndChangedVariablesDropTheirSnapshots) {
  TSnapShotScheme s;
  ASSERT_EQ(zpxSaveSystemState(s.A, -1, 0, nullptr), 0);
  ASSERT_EQ(zpxSaveSystemState(s.B, -1, 0, nullptr), 1);
  s.A->DetachDLLFunc(false);
  EXPECT_EQ(zpxLoadSystemState(0, nullptr), 0);
  NotifyBlockVarLayoutChanging(s.B);
  EXPECT_EQ(zpxLoadSystemState(1, nullptr), 0);
  EXPECT_EQ(SystemStateSet(), nullptr);
}
