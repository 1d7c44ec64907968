// Inserting a block read from a block file into a subsystem.

#include "scheme_files/block_file_insertion.h"

#include <QFileInfo>

#include "connections/line_styles.h"
#include "foundation/block_names.h"
#include "foundation/library_links.h"
#include "scheme/bitmap_pool.h"
#include "scheme/block.h"
#include "scheme_files/insertion_classes.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme/layer_config.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "variables/struct_holder.h"
#include "variables/struct_renames.h"
#include "variables/struct_type_merge.h"

namespace {

// The inserted block as the structure type merge sees it.
class TInsertedTypeUser : public TStructTypeBlock {
 public:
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

// The holder of the classes a file brings, for the time of one insertion.
class TInsertionFileClasses {
 public:
  TInsertionFileClasses() : hooks_(InsertionClassHooks()) {
    if (hooks_) classes_ = hooks_->NewFileClasses();
  }
  ~TInsertionFileClasses() {
    if (hooks_ && classes_) hooks_->FreeFileClasses(classes_);
  }
  TInsertionFileClasses(const TInsertionFileClasses&) = delete;
  TInsertionFileClasses& operator=(const TInsertionFileClasses&) = delete;
  TObjectClassLookup* Holder() const { return classes_; }

  // Merges the block's classes into the scheme's; a configuration of the
  // subsystem that shows chosen classes only gets the new ones. True when
  // classes were added.
  bool Merge(TBlock* block, TMacroBlock* subsystem) {
    if (!hooks_ || !classes_) return false;
    std::vector<int32_t> added;
    hooks_->MergeFileClasses(classes_, block, added);
    if (added.empty()) return false;
    if (TConfig* config = subsystem->CurrentLayerConfig(); config && !config->AllClasses)
      for (int32_t cls : added) config->ShownClasses.Add(cls, true);
    return true;
  }
  void RefreshVisibility() {
    if (hooks_) hooks_->RefreshClassVisibility();
  }

 private:
  TInsertionClassHooks* hooks_;
  TObjectClassLookup* classes_ = nullptr;
};

// Reads the file into the subsystem and places the block it gave; null
// when it gave none.
TBlock* ReadInsertedBlock(TMacroBlock* subsystem, TFileLoadParameters& params,
                          TStructHolder& types, TLineStyleHolder& styles,
                          TInsertionFileClasses& classes, int32_t x, int32_t y,
                          bool& classesAdded) {
  TBlock* block = nullptr;
  {
    // The insertion's own id sets: the file's load pushes its set on them
    // and leaves the pool's ids of the scheme as they are.
    TBitmapIdSets idSets;
    const TBitmapIdSetsInUse idsInUse(params.BitmapIds, &idSets);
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
  MergeStructTypes(types, &user, true);
  SchemeLineStyles().AddMissing(styles);
  classesAdded = classes.Merge(block, subsystem);

  block->SetPos(x, y);
  block->Unlink();
  block->LinkToParent(subsystem, true);
  block->ApplyPortVar();
  block->SetLayerId(subsystem->DefaultLayerId());
  block->PlaceNameLabel();
  block->ClearConnectionIds();
  block->EnsureIdSlot();
  block->ClearTranslIds();
  return block;
}

TBlock* InsertFromFileGuarded(TMacroBlock* subsystem, QString fileName, int32_t x, int32_t y,
                              bool openWindows, bool nameFromFile) {
  TStructRenamesScope renames;
  TStructHolder types;
  TLineStyleHolder styles;
  TInsertionFileClasses classes;
  if (QFileInfo(fileName).suffix().compare(QStringLiteral("pth"), Qt::CaseInsensitive) == 0) {
    // A library link stands for the object it points to.
    fileName = ResolveLibraryLink(fileName);
    if (fileName.isEmpty()) return nullptr;
  }
  TFileLoadParameters params;
  params.FileName = fileName;
  params.Structs = &types;
  params.LineStyles = &styles;
  params.Classes = classes.Holder();
  params.LoadAdditional = false;
  params.OpenWindows = openWindows;
  params.ShowMessages = true;
  params.ReportRenames = false;
  params.UniqueNames = true;
  params.NumberedNames = true;
  params.MakeNameUnique = false;
  if (nameFromFile) {
    const std::string name = InsertionNameFromFile(fileName);
    if (!name.empty()) {
      params.UseGivenName = true;
      params.GivenName = name;
    }
  }
  bool classesAdded = false;
  TBlock* block = nullptr;
  {
    // The context of the caller comes back however the insertion ends.
    TLoadContextScope context(kLoadContextInsertFile);
    block = ReadInsertedBlock(subsystem, params, types, styles, classes, x, y, classesAdded);
  }
  if (block && classesAdded) classes.RefreshVisibility();
  return block;
}

}  // namespace

std::string InsertionNameFromFile(const QString& fileName) {
  std::string name = QFileInfo(fileName).completeBaseName().toStdString();
  if (name.empty()) return name;
  if (!IsAsciiDigit(name.back())) name += '1';
  return SanitizeBlockName(name, false);
}

TBlock* InsertFromFile(TMacroBlock* subsystem, const QString& fileName, int32_t x, int32_t y,
                       bool openWindows, bool nameFromFile) {
  if (!subsystem) return nullptr;
  try {
    return InsertFromFileGuarded(subsystem, fileName, x, y, openWindows, nameFromFile);
  } catch (...) {
    return nullptr;
  }
}
