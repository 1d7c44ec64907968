// The model's private data as one buffer, BLOB items kept across a model
// change, the reaction to a changed structure type and the compiler
// modules' notices about a block.

#include <gtest/gtest.h>

#include <QStringList>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/base_io.h"
#include "foundation/installed_slot.h"
#include "foundation/some_block_data_list.h"
#include "recording_model_gate.h"
#include "scheme/auto_comp_hooks.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/model_data_services.h"
#include "scheme/scheme_object_listeners.h"
#include "scheme_test_support.h"
#include "tests/scheme/fake_auto_comp_hooks.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var_connector.h"
#include "variables/var_factory.h"

namespace {

// Stream services whose model writes `Bytes` (or fails) and which record
// what they were handed.
class TFakeModelDataServices : public TModelDataServices {
 public:
  // Installs this object as the current services for as long as it lives. Tests that need a time
  // without services simply create it later.
  TInstallScope<TModelDataServices*> installed_{InstallModelDataServices, this};
  bool SaveModelDataBin(TBlock*, TBaseIO* io) override {
    ++Saves;
    // FailOnSave is the number of the save that fails, counted from 1 because Saves has already
    // been raised. The default 0 never matches.
    if (FailOnSave == Saves) return false;
    // A model that writes less the second time round.
    const std::string& bytes = (Saves == 2 && !SecondBytes.empty()) ? SecondBytes : Bytes;
    // With no bytes the save succeeds and writes nothing, which differs from a failure.
    return bytes.empty() || io->Write(bytes.data(), static_cast<int32_t>(bytes.size()));
  }
  bool LoadModelDataBin(TBlock*, TBaseIO* io, TTextFileStack*,
                        TBlockAutoCompParams* params) override {
    // The whole stream is read in one go, so the logged text shows exactly the bytes the block
    // passed on. The suffix tells whether the parameters came along.
    std::string text(static_cast<size_t>(io->GetSize()), '\0');
    if (!io->Read(text.data(), io->GetSize())) return false;
    Loaded.push_back(text + (params ? " +params" : ""));
    return true;
  }
  // The log keeps the block's name together with the mode of the check, so a test sees both who
  // was checked and how.
  void CallVarCheck(TBlock* block, bool quiet, TTextFileStack*) override {
    Checks.push_back(block->NameUtf8() + (quiet ? " quiet" : " loud"));
  }

  std::string Bytes = "state";
  std::string SecondBytes;
  int Saves = 0;
  int FailOnSave = 0;
  std::vector<std::string> Loaded;
  std::vector<std::string> Checks;
};

TEST(BlockPrivateDataTest, SavePrivateDataCountsThenWrites) {
  TFakeSchemeProgramServices program;
  TBlock block(nullptr, "B");
  // Starts with a stale value, so the 0 checked below must have been written by the refused call.
  uint32_t size = 99;
  EXPECT_EQ(block.SavePrivateData(size), nullptr);  // no services
  EXPECT_EQ(size, 0u);

  TFakeModelDataServices services;
  uint8_t* data = block.SavePrivateData(size);
  ASSERT_NE(data, nullptr);
  // The first pass only counts the bytes, and the second fills a buffer of that size.
  EXPECT_EQ(services.Saves, 2);
  // The buffer has no closing zero, so the string is built from the pointer and the size.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), "state");
  // The caller owns the returned array and frees it with delete[].
  delete[] data;

  // The counter goes back to 0 because the fake switches to SecondBytes only on save number 2. The
  // count pass then finds 5 bytes and the write pass 2, and the size returned is the 2 really
  // written.
  services.Saves = 0;
  services.SecondBytes = "st";
  data = block.SavePrivateData(size);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), "st");
  delete[] data;
}

TEST(BlockPrivateDataTest, SavePrivateDataFailuresGiveNothing) {
  TFakeSchemeProgramServices program;
  TBlock block(nullptr, "B");
  // Each case must end with no buffer and size 0. In the last one 2 bytes are counted and 5 are
  // written, which would run past the buffer if the write were not refused.
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::string SecondBytes;
    int FailOnSave;
  };
  const TCase cases[] = {
      {"counting fails", "state", "", 1},
      {"writing fails", "state", "", 2},
      {"no bytes", "", "", 0},
      {"more bytes the second time", "st", "state", 0},
  };
  for (const TCase& c : cases) {
    // New services for each case start with Saves at 0, on which FailOnSave and SecondBytes
    // depend.
    TFakeModelDataServices services;
    services.Bytes = c.Bytes;
    services.SecondBytes = c.SecondBytes;
    services.FailOnSave = c.FailOnSave;
    uint32_t size = 7;
    EXPECT_EQ(block.SavePrivateData(size), nullptr) << c.Name;
    EXPECT_EQ(size, 0u) << c.Name;
  }
}

TEST(BlockPrivateDataTest, RestorePrivateDataLoadsOnlyABuffer) {
  TFakeSchemeProgramServices program;
  TBlock block(nullptr, "B");
  const uint8_t bytes[] = {'a', 'b', 'c'};
  // A buffer without services is a failure, while having no buffer is a success even then, as
  // there is nothing to load.
  EXPECT_FALSE(block.RestorePrivateData(bytes, 3, nullptr, nullptr));  // nobody to load it
  EXPECT_TRUE(block.RestorePrivateData(nullptr, 0, nullptr, nullptr));

  TFakeModelDataServices services;
  // A null pointer with a size, or a pointer with size 0, counts as no data: the result is true
  // and the services are not called.
  EXPECT_TRUE(block.RestorePrivateData(nullptr, 5, nullptr, nullptr));
  EXPECT_TRUE(block.RestorePrivateData(bytes, 0, nullptr, nullptr));
  EXPECT_TRUE(services.Loaded.empty());
  TBlockAutoCompParams params;
  EXPECT_TRUE(block.RestorePrivateData(bytes, 3, nullptr, &params));
  EXPECT_EQ(services.Loaded, std::vector<std::string>{"abc +params"});
}

// ------------------------------------------------------------ BLOB items

TEST(BlockPrivateDataTest, BlobItemsTravelWithTheSavedText) {
  TFakeSchemeProgramServices program;
  // The second pass has an empty text, so the BLOB item alone must be enough to count as saved
  // data.
  for (const std::string text : {"table", ""}) {
    TRecordingModelGate gate;
    TBlock block(nullptr, "B");
    AttachFakeModel(block);
    FakeModelBehaviour() = [&gate, text](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
      // The model writes only while the gate offers a text target.
      if (mode == ZPX_BFM_SAVETXT && gate.TextTarget) {
        gate.Text += text;
        gate.Blobs.push_back(TBlockDataBlob{1, 2, true, {'x', 'y'}});
      }
      return 0;
    };
    // BLOB items alone are text data too: no binary save is asked for.
    EXPECT_TRUE(block.SaveModelDataForReattach()) << text;
    EXPECT_EQ(gate.Modes(), std::vector<int32_t>{ZPX_BFM_SAVETXT}) << text;
    ASSERT_NE(block.AutoComp, nullptr);
    EXPECT_EQ(block.AutoComp->Blobs.size(), 1u);
    block.RestoreModelDataAfterReattach();
    // The gate logs an item as its two numbers and its bytes, so this one appears as [1,2:xy]
    // after the text.
    EXPECT_EQ(gate.Loads, std::vector<std::string>{"text:" + text + " [1,2:xy]"}) << text;
    // The parameters were created just to carry the data, so they go once it has been handed back.
    EXPECT_EQ(block.AutoComp, nullptr);
  }
}

TEST(BlockPrivateDataTest, HandedBackDataDropsItsBlobItems) {
  TFakeSchemeProgramServices program;
  TRecordingModelGate gate;
  TBlock block(nullptr, "B");
  AttachFakeModel(block);
  block.AutoComp = new TBlockAutoCompParams();  // kept: not only for the data
  FakeModelBehaviour() = [&gate](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
    if (mode == ZPX_BFM_SAVETXT) gate.Blobs.push_back(TBlockDataBlob{3, 4, false, {'z'}});
    return 0;
  };
  // The model adds a BLOB item and no text. The save still succeeds, and the load below shows an
  // empty text followed by the item.
  ASSERT_TRUE(block.SaveModelDataForReattach());
  block.RestoreModelDataAfterReattach();
  ASSERT_NE(block.AutoComp, nullptr);
  // The parameters were there before the save and must survive the restore, but items, text mark
  // and saved-data flag are cleared. Otherwise a later restore would load the old data again.
  EXPECT_TRUE(block.AutoComp->Blobs.empty());
  EXPECT_FALSE(block.AutoComp->HasText);
  EXPECT_EQ(block.AutoComp->Flags & acpSavedData, 0u);
  EXPECT_EQ(gate.Loads, std::vector<std::string>{"text: [3,4:z]"});
}

// ------------------------------------------------- changed structure types

TVar* PrivateDataTestVar(char letter, const char* name) {
  // Registration comes before the factory call, which looks the letter up among the known kinds.
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  return var;
}

// A structure of type `typeName` with double fields of the given names.
TStructVar* PrivateDataTestStruct(const char* typeName, const char* name,
                                  std::vector<const char*> fields) {
  // Who deletes the result depends on its use: a structure given to AddVar is left to the block,
  // while one passed as the new type is deleted by the test.
  auto* s = new TStructVar();
  s->TypeName.SetUtf8(typeName);
  s->Name.SetUtf8(name);
  for (const char* f : fields) s->AppendField(PrivateDataTestVar('D', f));
  return s;
}

// Logs layout and variable events in one list, so their order can be checked. It listens from
// construction to destruction; without the removal the listener list would keep a dead pointer.
class TLayoutLog : public TSchemeObjectListener {
 public:
  TLayoutLog() { AddSchemeObjectListener(this); }
  ~TLayoutLog() override { RemoveSchemeObjectListener(this); }
  void BlockVarLayoutChanging(TBlock*) override { Events.push_back("layout"); }
  void BlockVarsChanged(TBlock*) override { Events.push_back("vars"); }
  std::vector<std::string> Events;
};

TEST(BlockPrivateDataTest, StructTypeChangeOfAnUnusedTypeDoesNothing) {
  TFakeSchemeProgramServices program;
  TFakeModelDataServices services;
  TBlock block(nullptr, "B");
  block.AddVar(PrivateDataTestStruct("T", "s", {"a"}));
  TLayoutLog log;
  // The block's only structure is of type T, so a change of U must cause no event, no variable
  // check and no saved data.
  TStructVar* other = PrivateDataTestStruct("U", "", {"a", "b"});
  TSomeBlockDataList saved;
  block.StructTypeChanged("U", other, nullptr, &saved);
  EXPECT_TRUE(log.Events.empty());
  EXPECT_TRUE(services.Checks.empty());
  EXPECT_TRUE(saved.Empty());
  delete other;
}

TEST(BlockPrivateDataTest, StructTypeChangeRebuildsTheValuesAndAsksTheModel) {
  TFakeSchemeProgramServices program;
  TFakeModelDataServices services;
  TBlock block(nullptr, "B");
  block.AddVar(PrivateDataTestStruct("T", "s", {"a"}));
  // A value other than 0 is set first, so the check further down can tell rebuilt values from kept
  // ones.
  block.SetVarValueTextByPath("s.a", "4.5");
  // Created after the variable was added, so only the events of the type change are logged.
  TLayoutLog log;
  TStructVar* type = PrivateDataTestStruct("T", "", {"a", "b"});
  TSomeBlockDataList saved;
  block.StructTypeChanged("T", type, nullptr, &saved);
  // Listeners hear of the coming layout change before the values are rebuilt and of the changed
  // variables after it. The order lets them drop anything that refers to the old values.
  EXPECT_EQ(log.Events, (std::vector<std::string>{"layout", "vars"}));
  EXPECT_EQ(block.GetVarValueTextByPath("s.b"), "0");  // the new field exists
  EXPECT_EQ(block.GetVarValueTextByPath("s.a"), "0");  // values start anew
  // The model reads the values through this pointer, so it must follow them to their new place.
  EXPECT_EQ(block.BlockData.VarTreeData, block.VarValues());
  EXPECT_EQ(services.Checks, std::vector<std::string>{"B loud"});
  EXPECT_TRUE(saved.Empty());  // not auto-compiled: nothing to hand back
  delete type;
}

TEST(BlockPrivateDataTest, AutoCompiledBlockKeepsItsDataAndFollowsTheModuleOptions) {
  TFakeSchemeProgramServices program;
  TFakeModelDataServices services;
  // An auto-compiled model whose module answers fixed options.
  TFakeAutoCompHooks hooks;
  // The module's options decide how the variables are checked: 0x10 has the tested bit and gives a
  // quiet check, 0x0F has every lower bit but not that one and gives a loud check.
  for (const int32_t options : {0x10, 0x0F}) {
    // The services are shared by both passes, so the log and the save counter are reset by hand.
    services.Checks.clear();
    services.Saves = 0;
    TBlock block(nullptr, "B");
    block.AddVar(PrivateDataTestStruct("T", "s", {"a"}));
    hooks.Attach(block);
    hooks.Options = options;
    TStructVar* type = PrivateDataTestStruct("T", "", {"a", "b"});
    TSomeBlockDataList saved;
    block.StructTypeChanged("T", type, nullptr, &saved);
    // The block's data was saved before the rebuild and put in the list under its block. Exactly
    // one node is expected, so the list is empty after this Pop.
    auto node = saved.Pop();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Block, &block);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(node->Data.get()), node->DataSize), "state");
    EXPECT_TRUE(saved.Empty());
    EXPECT_EQ(services.Checks,
              std::vector<std::string>{options & 0x10 ? "B quiet" : "B loud"});
    delete type;
    block.AutoComp->Model = nullptr;  // no notice from this block's end
  }
}

// Stands in a subsystem to show that connections hear of the change too. It logs the type name and
// the new field count, for instance T:2.
class TTypeWatchingConnection : public TConnection {
 public:
  explicit TTypeWatchingConnection(TMacroBlock* parent) : TConnection(parent) {}
  void StructTypeChanged(const std::string& typeName, TStructVar* newType,
                         TTextFileStack*) override {
    Seen.push_back(typeName + ":" + std::to_string(newType->FieldCount()));
  }
  std::vector<std::string> Seen;
};

TEST(BlockPrivateDataTest, SubsystemPassesAStructTypeChangeDown) {
  TFakeSchemeProgramServices program;
  TFakeModelDataServices services;
  TMacroBlock root(nullptr, "root", false);
  auto* sub = new TMacroBlock(&root, "S", false);
  TBlock* inner = new TBlock(sub, "I");
  inner->AddVar(PrivateDataTestStruct("T", "s", {"a"}));
  TBlock* other = new TBlock(&root, "O");
  other->AddVar(PrivateDataTestStruct("U", "u", {"a"}));
  auto* connection = new TTypeWatchingConnection(sub);
  TStructVar* type = PrivateDataTestStruct("T", "", {"a", "b"});
  // The call starts at the root and must reach block and connection inside S. Block O uses another
  // type and is not checked. Both optional arguments may be null.
  root.StructTypeChanged("T", type, nullptr, nullptr);
  EXPECT_EQ(inner->GetVarValueTextByPath("s.b"), "0");
  EXPECT_EQ(connection->Seen, std::vector<std::string>{"T:2"});
  EXPECT_EQ(services.Checks, std::vector<std::string>{"I loud"});  // only the user of T
  delete type;
}

// ------------------------------------------------ compiler module notices

TEST(BlockPrivateDataTest, DestroyingAnAutoCompiledBlockTellsItsModule) {
  TFakeSchemeProgramServices program;
  // An auto-compiled model whose module answers fixed options.
  TFakeAutoCompHooks hooks;
  // A block without an auto-compiled model is destroyed first. Its name must not appear in
  // Deleted, which is compared as a whole at the end.
  auto* plain = new TBlock(nullptr, "plain");
  EXPECT_FALSE(plain->AutoCompCall());
  delete plain;
  auto* attached = new TBlock(nullptr, "attached");
  hooks.Attach(*attached);
  delete attached;
  EXPECT_EQ(hooks.Deleted, std::vector<std::string>{"attached"});
}

TEST(BlockPrivateDataTest, AutoCompOpListsBlocksOfALibrary) {
  TFakeSchemeProgramServices program;
  // An auto-compiled model whose module answers fixed options.
  TFakeAutoCompHooks hooks;
  // The library of the compiled block comes from its module, while the block "Own" names its
  // library in its own model slot.
  hooks.Library.File.SetUtf8("comp.so");
  hooks.Library.Func.SetUtf8("compiled");
  TMacroBlock root(nullptr, "root", false);
  TBlock* own = new TBlock(&root, "Own");
  own->Model.SetSlotNames(0, "lib.so", "f");
  TBlock* compiled = new TBlock(&root, "Comp");
  hooks.Attach(*compiled);
  TBlock* none = new TBlock(&root, "None");
  // WithFunction decides whether the function name counts: "comp.so" with "x" still finds the
  // block when it is false, and "lib.so" with "g" finds nothing when it is true.
  struct TCase {
    const char* File;
    const char* Function;
    bool WithFunction;
    QStringList Expected;
  };
  const TCase cases[] = {
      {"lib.so", "", false, {":Own"}},
      {"lib.so", "f", true, {":Own"}},
      {"lib.so", "g", true, {}},
      {"comp.so", "compiled", true, {":Comp"}},
      {"comp.so", "x", false, {":Comp"}},
      {"LIB.SO", "", false, {}},  // exact comparison
      {"", "", false, {}},        // no file matches a block without one
  };
  for (const TCase& c : cases) {
    QStringList list;
    // Each block adds itself to the list if it matches, so one shared list collects the answers of
    // all three.
    for (TBlock* b : {own, compiled, none}) b->AutoCompOp(list, c.File, c.Function, c.WithFunction);
    EXPECT_EQ(list, c.Expected) << c.File << " " << c.Function;
  }
  QStringList rootList;
  // The root now has a library file but an empty function name, so it matches a search by file and
  // not one for "g".
  root.Model.SetSlotNames(0, "lib.so", "");
  // The subsystem answers for itself, then asks its children, nested
  // subsystems included.
  TMacroBlock* sub = new TMacroBlock(&root, "Sub", false);
  TBlock* deep = new TBlock(sub, "Deep");
  deep->Model.SetSlotNames(0, "lib.so", "g");
  root.AutoCompOp(rootList, "lib.so", "", false);
  // Root, Own and Deep match. Sub has no model of its own and is missing from the list, yet the
  // search still goes through it to Deep.
  ASSERT_EQ(rootList.size(), 3);
  EXPECT_FALSE(rootList[0].isEmpty());  // the root's display text
  EXPECT_EQ(rootList.mid(1), (QStringList{":Own", ":Sub:Deep"}));
  rootList.clear();
  // With the function compared, the root (empty) and Own ("f") drop out and only Deep is left.
  root.AutoCompOp(rootList, "lib.so", "g", true);
  EXPECT_EQ(rootList, QStringList{":Sub:Deep"});
  // The model is unhooked before the root destroys its children, so this block sends no notice of
  // its end.
  compiled->AutoComp->Model = nullptr;
}

}  // namespace
