// Inserting a block read from a block file into a subsystem.

#include "scheme/files/block_file_insertion.h"

#include <QFileInfo>

#include "connections/line_styles.h"
#include "foundation/block_names.h"
#include "scheme/bitmap_pool.h"
#include "scheme/block.h"
#include "scheme/files/scheme_file_reader.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "variables/struct_holder.h"
#include "variables/struct_renames.h"
#include "variables/struct_type_merge.h"

namespace {

// The inserted block as the structure type merge sees it.
class TInsertedTypeUser : public TStructTypeBlock {
 public:
  // Borrows the block, which must outlive this adapter; it is needed only while the types are
  // merged.
  explicit TInsertedTypeUser(TBlock* block) : block_(block) {}
  int32_t UsesStructType(const std::string& name, bool deep) override {
    return block_->UsesStructType(name, deep);
  }
  void StructTypeChanged(const std::string& oldName, TStructVar* type,
                         TTextFileStack* errors) override {
    block_->StructTypeChanged(oldName, type, errors, nullptr);
  }

 private:
  TBlock* block_;
};

// The id sets of the bitmap pool for the time one file is read.
struct TInsertionIdSets {
  TInsertionIdSets() { BitmapPool().BeginIdSets(); }
  // Runs also when the reader throws, so the pool's id sets are closed before InsertFromFile
  // catches the exception.
  ~TInsertionIdSets() { BitmapPool().EndIdSets(); }
};

// Reads the file into local type and style holders, merges those into the program's own, and only
// then links the block into the subsystem. Null means that nothing was inserted.
TBlock* InsertFromFileGuarded(TMacroBlock* subsystem, const QString& fileName, int32_t x,
                              int32_t y, bool openWindows, bool nameFromFile) {
  TStructRenamesScope renames;
  TStructHolder types;
  TLineStyleHolder styles;
  TFileLoadParameters params;
  params.FileName = fileName;
  // The reader fills these two locals through the pointers; they end with this call, so what the
  // block needs from them must be merged before the return.
  params.Structs = &types;
  params.LineStyles = &styles;
  params.LoadAdditional = false;
  params.OpenWindows = openWindows;
  params.ShowMessages = true;
  params.ReportRenames = false;
  // The name is made free below, with the stem's lowest free number.
  params.UniqueNames = false;
  params.MakeNameUnique = false;
  if (nameFromFile) {
    const std::string name = InsertionNameFromFile(fileName);
    if (!name.empty()) {
      params.UseGivenName = true;
      params.GivenName = name;
    }
  }
  TBlock* block = nullptr;
  {
    TLoadContextScope context(kLoadContextInsertFile);
    TInsertionIdSets idSets;
    // The inner scope ends the load context and the id sets right after reading, before the block
    // is merged and linked.
    block = LoadSchemeFile(subsystem, params);
  }
  if (!block) return nullptr;
  if (block->Parent != subsystem) {
    // A scheme file gives a root, not a block of this subsystem.
    delete block;
    return nullptr;
  }
  if (block->NameUtf8().empty()) block->SetName(DefaultBlockName(block->GetKind()));

  TInsertedTypeUser user(block);
  // Passing the block as the user lets the merge ask which types it uses and tell it when one has
  // changed.
  MergeStructTypes(types, &user, true);
  SchemeLineStyles().AddMissing(styles);

  block->SetPos(x, y);
  block->Unlink();
  block->LinkToParent(subsystem, true);
  block->ApplyPortVar();
  // The layer comes from the receiving subsystem, whatever the file said.
  block->LayerId = subsystem->DefaultLayerId();
  block->PlaceNameLabel();
  block->ClearConnectionIds();
  block->EnsureIdSlot();
  block->ClearTranslIds();
  return block;
}

}  // namespace

// The name is the file name up to its last dot: "valve.blk" gives "valve1", while "pump.v2.blk"
// gives "pump.v2", which already ends in a digit. Both then go through SanitizeBlockName.
std::string InsertionNameFromFile(const QString& fileName) {
  std::string name = QFileInfo(fileName).completeBaseName().toStdString();
  // Keeps back() off an empty string, as with ".blk"; the caller then sets no given name.
  if (name.empty()) return name;
  if (!IsAsciiDigit(name.back())) name += '1';
  return SanitizeBlockName(name, false);
}

TBlock* InsertFromFile(TMacroBlock* subsystem, const QString& fileName, int32_t x, int32_t y,
                       bool openWindows, bool nameFromFile) {
  if (!subsystem) return nullptr;
  // Any exception from reading, merging or linking ends as null, so the caller can't tell a failed
  // insertion's cause from the result.
  try {
    return InsertFromFileGuarded(subsystem, fileName, x, y, openWindows, nameFromFile);
  } catch (...) {
    return nullptr;
  }
}
