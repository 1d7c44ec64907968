// TMacroBlock: the binary body of a subsystem (children, connections,
// subsystem data, layers) and the selection transfer form of copy and
// paste through memory.

#include <QColor>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>
#include <vector>

#include "foundation/block_names.h"
#include "foundation/long_uid.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/block_creation.h"
#include "foundation/font_params.h"
#include "foundation/global_data_directory.h"
#include "foundation/shared_pictures.h"
#include "foundation/shell_services.h"
#include "foundation/string_pairs.h"
#include "foundation/string_pairs_lookup.h"
#include "foundation/strings_with_ids.h"
#include "model_api/zpx_call_modes.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/class_filter_states_binary.h"
#include "scheme/class_list_binary.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/default_block_name.h"
#include "scheme/macro_block.h"
#include "scheme/binary_read_records.h"
#include "scheme/model_call_gate.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme/selection_groups.h"
#include "scheme/block_state.h"
#include "scheme/selection_snapshots.h"
#include "scheme/subsystem_nesting.h"
#include "scheme/subsystem_open_mark.h"
#include "scheme/workspace_zoom.h"
#include "variables/struct_holder.h"
#include "variables/struct_rename_questions.h"
#include "variables/struct_renames.h"
#include "variables/struct_type_merge.h"
#include "variables/struct_var.h"

namespace {

// A count read from `s` that needs at least `minBytes` per entry: false
// for a negative count or one the stream cannot hold.
bool SubBinCountFits(TBaseIO* s, int32_t count, int64_t minBytes) {
  if (count < 0) return false;
  const int64_t left = IOBytesLeft(s);
  return left < 0 || int64_t(count) * minBytes <= left;
}

// The count, then per connection its id, kind and binary form: the
// connection records of selections.
bool SubBinWriteConns(TBaseIO* s, const std::vector<TConnection*>& conns, int32_t saveOption) {
  if (!IOWriteInt(s, int32_t(conns.size()))) return false;
  for (TConnection* c : conns)
    if (!IOWriteInt(s, c->RuntimeId) || !IOWriteByte(s, uint8_t(c->GetKind())) ||
        !c->SaveBin(s, saveOption))
      return false;
  return true;
}

// The font record carries a colour; the variable-name font's is black.
bool SubBinWriteFont(TBaseIO* s, const QFont& font, uint32_t color = 0) {
  TFontParams params;
  GetFontParams(font, QColor(Qt::black), &params, false);
  params.Color = color;
  return params.Save(s);
}

bool SubBinReadFont(TBaseIO* s, QFont& font, uint32_t* color = nullptr) {
  TFontParams params;
  if (!params.Load(s)) return false;
  ApplyFontParams(&font, params, false);
  if (color) *color = params.Color;
  return true;
}

bool SubBinWriteConfig(TBaseIO* s, TConfig& c, size_t layers, bool withName) {
  if (withName && !IOWriteDualString(s, c.Name)) return false;
  if (!IOWriteInt(s, c.CurrentLayer) || !IOWriteBool(s, c.Fixed)) return false;
  for (size_t i = 0; i < layers; ++i)
    if (!IOWriteInt(s, i < c.Order.size() ? c.Order[i] : 0)) return false;
  for (size_t i = 0; i < layers; ++i)
    if (!IOWriteByte(s, i < c.Marks.size() ? c.Marks[i] : static_cast<uint8_t>(lmEditable))) return false;
  if (!IOWriteBool(s, c.AllClasses)) return false;
  if (!c.AllClasses && !(IOWriteBool(s, c.NoClassShown) && SaveClassListBin(c.ShownClasses, s)))
    return false;
  if (!IOWriteBool(s, c.AllCurrent)) return false;
  if (!c.AllCurrent && !SaveClassListBin(c.CurrentClasses, s)) return false;
  return IOWriteInt(s, c.TransId);
}

bool SubBinReadConfig(TBaseIO* s, TConfig& c, int32_t layers, bool withName) {
  if (withName && !IOReadDualString(s, c.Name)) return false;
  if (!IOReadInt(s, c.CurrentLayer) || !IOReadBool(s, c.Fixed)) return false;
  if (layers > 0) {
    if (!SubBinCountFits(s, layers, 5)) return false;
    c.Order.assign(size_t(layers), 0);
    c.Marks.assign(size_t(layers), lmEditable);
    for (int32_t& id : c.Order)
      if (!IOReadInt(s, id)) return false;
    for (uint8_t& mark : c.Marks)
      if (!IOReadByte(s, mark)) return false;
  } else {
    c.Order.clear();
    c.Marks.clear();
  }
  if (!IOReadBool(s, c.AllClasses)) return false;
  if (c.AllClasses) {
    c.NoClassShown = true;
    c.ShownClasses.Clear();
  } else if (!IOReadBool(s, c.NoClassShown) || !LoadClassListBin(c.ShownClasses, s)) {
    return false;
  }
  if (!IOReadBool(s, c.AllCurrent)) return false;
  if (c.AllCurrent) {
    c.CurrentClasses.Clear();
  } else if (!LoadClassListBin(c.CurrentClasses, s)) {
    return false;
  }
  return IOReadInt(s, c.TransId);
}

// A pasted block as the structure type merge sees it: a renamed type
// reaches the block's variables; the values survive (the layout is the
// same).
class TPastedTypeUser : public TStructTypeBlock {
 public:
  explicit TPastedTypeUser(TBlock* block) : block_(block) {}
  int32_t UsesStructType(const std::string& name, bool deep) override {
    return block_->UsesStructType(name, deep);
  }
  void StructTypeChanged(const std::string& oldName, TStructVar* type, TTextFileStack*) override {
    RenameIn(block_, oldName, type);
  }

 private:
  static void RenameIn(TBlock* block, const std::string& oldName, TStructVar* type) {
    if (block->VarStruct && block->VarStruct->UsesStructType(oldName)) {
      TStructVar* copy = block->VarStruct->CloneStruct();
      copy->ReplaceStructType(oldName, type);
      block->SetVarStruct(copy, block->AutoConns, nullptr, false);
    }
    if (block->GetKind() == bkSubsystem)
      for (TBlock* c = static_cast<TMacroBlock*>(block)->FirstChild; c; c = c->Next)
        RenameIn(c, oldName, type);
  }
  TBlock* block_;
};

// The temporary global data a pasted selection brings along.
TGlobalDataDirectory& PastedGlobalData() {
  static TGlobalDataDirectory* directory = new TGlobalDataDirectory;
  return *directory;
}

int32_t CountAutoCompBlocks(TBlock* block) {
  int32_t n = block->UsesAutoCompModel() ? 1 : 0;
  if (block->GetKind() == bkSubsystem)
    for (TBlock* c = static_cast<TMacroBlock*>(block)->FirstChild; c; c = c->Next)
      n += CountAutoCompBlocks(c);
  return n;
}

// Pasted objects came with the classes of the scheme they were copied
// from: the classes they use join this scheme's by name, and their class
// lists take this scheme's numbering.
void AdoptPastedClasses(TObjectClassHolder& pastedClasses, const std::vector<TBlock*>& blocks,
                        const std::vector<TConnection*>& conns) {
  pastedClasses.ClearMarks();
  for (TBlock* b : blocks) {
    if (auto* sub = dynamic_cast<TMacroBlock*>(b))
      sub->MarkUsedClasses(pastedClasses);
    else
      pastedClasses.MarkUsed(b->Classes);
  }
  for (TConnection* c : conns) pastedClasses.MarkUsed(c->Classes);
  SchemeClasses().ImportClasses(&pastedClasses, true);
  for (TBlock* b : blocks) {
    if (auto* sub = dynamic_cast<TMacroBlock*>(b))
      sub->RenumberClasses(pastedClasses);
    else
      pastedClasses.Renumber(b->Classes);
  }
  for (TConnection* c : conns) pastedClasses.Renumber(c->Classes);
}

}  // namespace

// ------------------------------------------------------------------ body

bool TMacroBlock::SaveBinBody(TBaseIO* s, int32_t saveOption) {
  return SaveBlocksBin(s, saveOption) && SaveConnsBin(s, saveOption) && SaveBin(s) &&
         IOWriteBool(s, SubsystemOpenMarkWritten(*this));
}

bool TMacroBlock::SaveBlocksBin(TBaseIO* s, int32_t saveOption) {
  TLoadContextScope context(lcWritingChildren);
  if (!IOWriteInt(s, BlockCount())) return false;
  for (TBlock* child = FirstChild; child; child = child->Next) {
    if (!IOWriteInt(s, child->GetKind()) || !child->SaveBinBody(s, saveOption)) return false;
    MainFormServices()->StepProgress();
  }
  return true;
}

bool TMacroBlock::SaveConnsBin(TBaseIO* s, int32_t saveOption) {
  if (!IOWriteInt(s, ConnectionCount())) return false;
  for (TConnection* c = FirstConn; c; c = c->Next)
    if (!IOWriteByte(s, uint8_t(c->GetKind())) || !c->SaveBin(s, saveOption)) return false;
  return true;
}

bool TMacroBlock::LoadBinBody(TBaseIO* s, TLoadParameters& params) {
  TSubsystemReadDepth depth;
  if (depth.TooDeep()) {
    params.NestingRefused = true;
    return false;
  }
  const uint32_t notices = EditorFlags & efNotices;
  EditorFlags &= ~efNotices;
  const bool givenName = params.UseGivenName;
  params.UseGivenName = false;
  while (FirstConn) delete FirstConn;
  while (FirstChild) delete FirstChild;
  bool ok = LoadBlocksBin(s, params) && LoadConnsBin(s, params);
  params.UseGivenName = givenName;
  bool wasOpen = false;
  ok = ok && LoadBin(s, params) && IOReadBool(s, wasOpen);
  EditorFlags = (EditorFlags & ~uint32_t(efNotices)) | notices;
  // The layers come after the objects: a body that ends early leaves
  // objects on layers that were never read. They go to the default layer,
  // as the text reader's do, so that nothing names a layer that is not
  // there.
  FixUnknownLayers(DefaultLayerId());
  if (!ok) {
    NoteFailedBinarySubsystem(params);
    return false;
  }
  // A file load compiles every subsystem's links once, deep, after the
  // whole tree is read; compiling here too would do it twice.
  if (!params.CompileLinks) CompileAllLinks();
  OpenAfterLoad = wasOpen;
  if (params.OpenWindows && wasOpen && !Window) ShowWindow();
  return true;
}

bool TMacroBlock::LoadBlocksBin(TBaseIO* s, TLoadParameters& params) {
  const bool unique = params.MakeNameUnique;
  params.MakeNameUnique = false;
  const uint32_t notices = EditorFlags & efNotices;
  EditorFlags &= ~efNotices;
  const int32_t context = CurrentLoadContext();
  bool ok = true;
  int32_t count = 0;
  // Every child takes at least its kind and a few bytes of body.
  if (!IOReadInt(s, count) || !SubBinCountFits(s, count, 8)) {
    ok = false;
    NoteFailedBinarySubsystem(params);
  } else {
    while (FirstChild) delete FirstChild;
    if (count > 0) {
      if (context == lcSchemeFile) SetCurrentLoadContext(lcContent);
      params.DupCounter = -1;
      // The children's models are attached as they are read: each library
      // is looked up once for all of them.
      TModelAttachScope attachPass;
      for (int32_t i = 0; i < count && ok; ++i) {
        int32_t kind = 0;
        TBlock* child = nullptr;
        std::string nameBefore;
        ok = IOReadInt(s, kind) &&
             (child = CreateBlockOfKind(kind, this, nullptr, false, true)) != nullptr &&
             (nameBefore = child->NameUtf8(), child->LoadBinBody(s, params));
        if (!ok) {
          NoteFailedBinaryChild(params, i, child, nameBefore);
          // A child cut short before its name was read still holds the name
          // of its kind it was made with, unlooked-up, which a sibling may
          // hold too.
          if (child && child->NameUtf8() == nameBefore) child->SetName(DefaultNameInParent(*child));
        }
      }
      SetCurrentLoadContext(context);
    }
    // Undo records read children without compiling links afterwards: the
    // port table and the bus-port list must not keep the deleted children.
    RebuildPortTable();
  }
  params.MakeNameUnique = unique;
  EditorFlags = (EditorFlags & ~uint32_t(efNotices)) | notices;
  return ok;
}

bool TMacroBlock::LoadConnsBin(TBaseIO* s, TLoadParameters& params) {
  const uint32_t notices = EditorFlags & efNotices;
  EditorFlags &= ~efNotices;
  bool ok = true;
  int32_t count = 0;
  if (!IOReadInt(s, count) || !SubBinCountFits(s, count, 1)) {
    ok = false;
    NoteFailedBinarySubsystem(params);
  } else {
    while (FirstConn) delete FirstConn;
    for (int32_t i = 0; i < count && ok; ++i) {
      uint8_t kind = 0;
      TConnection* c = nullptr;
      ok = IOReadByte(s, kind) && (c = NewConnectionOfKind(this, kind)) != nullptr &&
           c->LoadBin(s, 0, nullptr, params);
      if (!ok) NoteFailedBinaryConnection(params, i);
      // A connection without points is not kept, whether read in full or
      // cut short before its points: one kept would be written, then
      // dropped when that file is read.
      if (c && c->PointCount() == 0) delete c;
    }
  }
  EditorFlags = (EditorFlags & ~uint32_t(efNotices)) | notices;
  return ok;
}

// ------------------------------------------------------- subsystem data

bool TMacroBlock::SaveBin(TBaseIO* s) {
  TBlockStorageHooks* hooks = BlockStorageHooks();
  const int32_t ints[] = {WinLeft, WinTop, WinWidth, WinHeight, FieldWidth, FieldHeight,
                          ScrollX, ScrollY};
  for (int32_t v : ints)
    if (!IOWriteInt(s, v)) return false;
  if (!IOWriteDouble(s, Zoom) || !IOWriteDWord(s, EditorFlags) || !IOWriteInt(s, GridX) ||
      !IOWriteInt(s, GridY) || !IOWriteDWord(s, GridColor) || !IOWriteDWord(s, CrossColor) ||
      !SubBinWriteFont(s, BlockNameFont, BlockNameColor) || !IOWriteInt(s, BlockNameSpacing) ||
      !SubBinWriteFont(s, VarNameFont) || !IOWriteDWord(s, FieldColor))
    return false;
  const int32_t* bars[] = {PrintBarPos, LayerBarPos, ZoomBarPos, DisplayBarPos, CalcBarPos};
  for (const int32_t* bar : bars)
    if (!IOWriteInt(s, bar[0]) || !IOWriteInt(s, bar[1])) return false;
  if (!IOWriteInt(s, RefreshDelay) || !IOWriteBool(s, DefaultTitle) || !IOWriteUtf8(s, Title) ||
      !IOWriteInt(s, FilterPanelSize))
    return false;
  if (hooks && !hooks->SavePrintLayout(this, s)) return false;
  if (!WriteSharedPicture(s, Wallpaper, true) || !SaveLayersBin(s)) return false;
  if (hooks ? !hooks->SaveSelectionGroups(this, s)
            : !(SelectionGroupStore ? SelectionGroupStore->SaveBin(s) : IOWriteInt(s, 0)))
    return false;
  return TBlock::SaveBin(s);
}

bool TMacroBlock::LoadBin(TBaseIO* s, TLoadParameters& params) {
  TBlockStorageHooks* hooks = BlockStorageHooks();
  int32_t* ints[] = {&WinLeft, &WinTop, &WinWidth, &WinHeight, &FieldWidth, &FieldHeight,
                     &ScrollX, &ScrollY};
  for (int32_t* v : ints)
    if (!IOReadInt(s, *v)) return false;
  double zoom = 1.0;
  uint32_t flags = 0;
  if (!IOReadDouble(s, zoom) || !IOReadDWord(s, flags)) return false;
  // A zoom that is not a positive number would be divided by later; one
  // outside what a stored scheme may give is refused as the text reader
  // refuses it.
  Zoom = std::isfinite(zoom) && zoom >= kSmallestStoredZoom && zoom <= kLargestStoredZoom
             ? zoom
             : 1.0;
  EditorFlags = (flags & ~uint32_t(efNotices)) | (EditorFlags & efNotices);
  if (!IOReadInt(s, GridX) || !IOReadInt(s, GridY) || !IOReadDWord(s, GridColor) ||
      !IOReadDWord(s, CrossColor) || !SubBinReadFont(s, BlockNameFont, &BlockNameColor) ||
      !IOReadInt(s, BlockNameSpacing) || !SubBinReadFont(s, VarNameFont) ||
      !IOReadDWord(s, FieldColor))
    return false;
  int32_t* bars[] = {PrintBarPos, LayerBarPos, ZoomBarPos, DisplayBarPos, CalcBarPos};
  for (int32_t* bar : bars)
    if (!IOReadInt(s, bar[0]) || !IOReadInt(s, bar[1])) return false;
  if (!IOReadInt(s, RefreshDelay) || !IOReadBool(s, DefaultTitle) || !IOReadUtf8(s, Title) ||
      !IOReadInt(s, FilterPanelSize))
    return false;
  if (hooks && !hooks->LoadPrintLayout(this, s)) return false;
  if (!ReadSharedPicture(s, Wallpaper) || !LoadLayersBin(s)) return false;
  if (hooks) {
    if (!hooks->LoadSelectionGroups(this, s)) return false;
  } else if (!SelectionGroups()->LoadBin(s)) {
    return false;
  }
  return TBlock::LoadBin(s, params);
}

// ---------------------------------------------------------------- layers

bool TMacroBlock::SaveLayersBin(TBaseIO* s) {
  const size_t count = Layers.size();
  if (!IOWriteInt(s, int32_t(count))) return false;
  for (TLayer* layer : Layers)
    if (!IOWriteDualString(s, layer->Name) || !IOWriteInt(s, layer->Id) ||
        !IOWriteInt(s, layer->TransId))
      return false;
  if (!IOWriteInt(s, int32_t(LayerConfigs.size()))) return false;
  for (TConfig* config : LayerConfigs)
    if (!SubBinWriteConfig(s, *config, count, true)) return false;
  if (!IOWriteInt(s, CurrentConfig) || !IOWriteBool(s, LiveValid)) return false;
  if (LiveValid && !SubBinWriteConfig(s, LiveLayers, count, false)) return false;
  return IOWriteInt(s, LayerTransId);
}

bool TMacroBlock::LoadLayersBin(TBaseIO* s) {
  LayerTransId = 0;
  const bool complete = ReadLayersBin(s);
  // The record is taken as the text reader takes its layers: a layer id
  // given again is dropped, and each configuration orders exactly the
  // layers there are, its current layer among them. Otherwise a current
  // layer that is no layer would become the default one of the objects,
  // and the text written from the scheme would read back otherwise.
  std::vector<int32_t> ids;
  ids.reserve(Layers.size());
  std::unordered_set<int32_t> seen;
  std::erase_if(Layers, [&ids, &seen](TLayer* layer) {
    if (seen.insert(layer->Id).second) {
      ids.push_back(layer->Id);
      return false;
    }
    delete layer;
    return true;
  });
  for (TConfig* config : LayerConfigs) config->FitToLayers(ids);
  if (LiveValid) LiveLayers.FitToLayers(ids);
  // With configurations there is a current one, as after a text read (each
  // configuration read becomes current) and as everywhere else in the
  // program: an index naming none, -1 included, or a record that stops
  // before it, takes the first. A scheme without one would draw nothing,
  // and its text save, which can only mark a configuration current, would
  // read back with one.
  const int32_t configs = static_cast<int32_t>(LayerConfigs.size());
  if (CurrentConfig < 0 || CurrentConfig >= configs) CurrentConfig = configs > 0 ? 0 : -1;
  // As in a text: without its own (or when the record stops before it),
  // the last translation id given is the highest one a layer or a
  // configuration holds, so that the layers read so far write back what
  // reads the same.
  if (LayerTransId == 0) {
    uint32_t highest = 0;
    for (const TLayer* layer : Layers) highest = std::max(highest, static_cast<uint32_t>(layer->TransId));
    for (const TConfig* config : LayerConfigs)
      highest = std::max(highest, static_cast<uint32_t>(config->TransId));
    LayerTransId = static_cast<int32_t>(highest);
  }
  return complete;
}

bool TMacroBlock::ReadLayersBin(TBaseIO* s) {
  LiveLayers.Order.clear();
  LiveLayers.Marks.clear();
  LiveValid = false;
  for (TConfig* config : LayerConfigs) delete config;
  LayerConfigs.clear();
  CurrentConfig = -1;
  for (TLayer* layer : Layers) delete layer;
  Layers.clear();

  int32_t count = 0;
  // A layer is at least a name length and two integers.
  if (!IOReadInt(s, count) || !SubBinCountFits(s, count, 12)) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto layer = std::make_unique<TLayer>();
    if (!IOReadDualString(s, layer->Name) || !IOReadInt(s, layer->Id) ||
        !IOReadInt(s, layer->TransId))
      return false;
    Layers.push_back(layer.release());
  }
  int32_t configs = 0;
  // A configuration is at least a name, the current layer, three bools,
  // the translation id and its arrays.
  if (!IOReadInt(s, configs) || !SubBinCountFits(s, configs, 16 + int64_t(count) * 5))
    return false;
  for (int32_t i = 0; i < configs; ++i) {
    auto config = std::make_unique<TConfig>();
    if (!SubBinReadConfig(s, *config, count, true)) return false;
    LayerConfigs.push_back(config.release());
  }
  int32_t current = -1;
  if (!IOReadInt(s, current) || !IOReadBool(s, LiveValid)) return false;
  CurrentConfig = current;
  if (LiveValid && !SubBinReadConfig(s, LiveLayers, count, false)) {
    LiveValid = false;
    return false;
  }
  if (IOReadInt(s, LayerTransId)) return true;
  LayerTransId = 0;
  return false;
}

// ------------------------------------------------------------- selection

bool TMacroBlock::SaveSelectionToMem(TBaseIO* s, int32_t blockCount, int32_t connCount,
                                     int32_t autoCompCount, int32_t connSaveOption,
                                     bool withSnapshots, bool withGlobalData, bool withLayers,
                                     bool withClasses) {
  if (blockCount + connCount <= 0 || autoCompCount < 0) {
    CountSelected(&blockCount, &connCount, nullptr, nullptr, nullptr);
    autoCompCount = 0;
    for (TBlock* b = FirstChild; b; b = b->Next)
      if (b->Selected == 1) autoCompCount += CountAutoCompBlocks(b);
  }
  if (blockCount + connCount <= 0) return false;
  // The class lists of the objects are positions in the scheme's classes:
  // the classes go along so that another scheme can match them by name.
  withClasses = withClasses && SchemeProgramServices().ObjectClassesOn();
  if (!IOWriteBool(s, withSnapshots) || !IOWriteBool(s, autoCompCount > 0) ||
      !IOWriteBool(s, withGlobalData) || !IOWriteBool(s, withLayers) ||
      !IOWriteBool(s, withClasses) || !IOWriteInt(s, blockCount))
    return false;
  if (withGlobalData && !GlobalDataDirectory.Save(s)) return false;
  if (withLayers) {
    TStringsWithIds table;
    for (TLayer* layer : Layers) table.SetTextById(layer->Id, layer->Name.GetUtf8());
    if (!table.Save(s)) return false;
  }
  if (withClasses && !SchemeClasses().SaveBin(s)) return false;
  TLoadContextScope context(lcWritingChildren);
  for (TBlock* b = FirstChild; b; b = b->Next) {
    if (b->Selected != 1) continue;
    TStructHolder types;
    b->CollectStructs(&types);
    if (!IOWriteUtf8(s, b->NameUtf8()) || !IOWriteInt(s, b->GetKind()) || !b->SaveBinBody(s, 0) ||
        !SaveTreeFilterStatesBin(s, b) || !types.SaveBin(s))
      return false;
    if (withSnapshots && !WriteSelectionSnapshot(s, b)) return false;
  }
  std::vector<TConnection*> conns;
  for (TConnection* c = FirstConn; c; c = c->Next)
    if (c->Selected == 1) conns.push_back(c);
  return SubBinWriteConns(s, conns, connSaveOption);
}

int32_t TMacroBlock::MapPastedLayer(TStringsWithIds& table, int32_t storedId, bool editableOnly,
                                    int32_t fallback) {
  TStringIdData* entry = table.ItemById(storedId);
  if (!entry) return fallback;
  if (entry->Object == this) return entry->Tag;
  int32_t mapped = fallback;
  if (TLayer* layer = FindLayerByName(entry->Text.GetUtf8())) {
    if (!editableOnly || IsLayerEditable(layer->Id)) mapped = layer->Id;
  } else if (!editableOnly) {
    mapped = AddLayer(entry->Text.GetUtf8(), false, 0);
  }
  entry->Object = this;
  entry->Tag = mapped;
  return mapped;
}

bool TMacroBlock::PasteFromMem(TBaseIO* s, int32_t option, bool restoreSnapshots,
                               bool* singleBlock, bool editableOnly, void* connRecords) {
  (void)option;
  TStructRenamesScope renames;
  try {
    const int32_t fallback = DefaultLayerId();
    DeselectAll();
    bool snapshots = false, autoComp = false, globalData = false, layers = false, classes = false;
    int32_t count = 0;
    if (!IOReadBool(s, snapshots) || !IOReadBool(s, autoComp) || !IOReadBool(s, globalData) ||
        !IOReadBool(s, layers) || !IOReadBool(s, classes) || !IOReadInt(s, count) ||
        !SubBinCountFits(s, count, 12))
      return false;
    if (count > 1 && singleBlock) *singleBlock = false;
    if (globalData) {
      PastedGlobalData().Clear();
      if (!PastedGlobalData().Load(s)) return false;
    }
    TStringsWithIds table;
    if (layers && !table.Load(s)) return false;
    TObjectClassHolder pastedClasses;
    if (classes && !pastedClasses.LoadBin(s)) return false;

    std::vector<TBlock*> pasted;
    std::vector<std::unique_ptr<TBlockSnapShot>> pastedStates;
    TStringPairs blockRenames;
    {
      // Each library of the pasted blocks is looked up once, and the
      // connections hear of the new blocks' variables once for all.
      THeldRenameNotices notices(this);
      TModelAttachScope attachPass;
      for (int32_t i = 0; i < count; ++i) {
        std::string stored;
        int32_t kind = 0;
        if (!IOReadUtf8(s, stored) || !IOReadInt(s, kind)) return false;
        TBlock* b = CreateBlockOfKind(kind, this, stored.c_str(), true, true);
        if (!b) return false;
        pasted.push_back(b);
        TLoadParameters params;
        params.MakeNameUnique = true;
        if (!b->LoadBinBody(s, params) || !LoadTreeFilterStatesBin(s, b)) return false;
        TStructHolder types;
        if (!types.LoadBin(s)) return false;
        TPastedTypeUser user(b);
        MergeStructTypes(types, &user, false);
        b->SetSelected(1);
        b->LayerId = layers ? MapPastedLayer(table, b->LayerId, editableOnly, fallback) : fallback;
        // The connections read the stored name cleaned, as the block did.
        if (const std::string clean = SanitizeBlockName(stored, false); b->NameUtf8() != clean)
          blockRenames.Add(clean, b->NameUtf8());
        if (snapshots) {
          std::unique_ptr<TBlockSnapShot> snapshot;
          if (!ReadSelectionSnapshot(s, b, snapshot)) return false;
          // A subsystem's snapshot cannot be applied to a pasted subsystem.
          if (snapshot && restoreSnapshots && b->GetKind() == bkSubsystem) return false;
          if (snapshot && restoreSnapshots) pastedStates.push_back(std::move(snapshot));
        }
      }
    }

    int32_t connCount = 0;
    if (!IOReadInt(s, connCount) || !SubBinCountFits(s, connCount, 5)) return false;
    std::vector<TConnection*> conns;
    TStringPairs busIds;
    for (int32_t i = 0; i < connCount; ++i) {
      int32_t storedId = 0;
      uint8_t kind = 0;
      if (!IOReadInt(s, storedId) || !IOReadByte(s, kind)) return false;
      TConnection* c = NewConnectionOfKind(this, kind);
      if (!c) return false;
      TLoadParameters params;
      // The stored layer id is mapped below: taking the default layer for
      // one this subsystem lacks would map the default's id instead.
      params.StoredLayerIds = true;
      // Unique ids: a bus pasted beside its original must not share its id.
      if (!c->LoadBin(s, 1, connRecords, params)) return false;
      conns.push_back(c);
      // A pasted bus takes a name free among the buses already here.
      if (c->GetKind() == cnkBus) {
        const std::string name = c->BusName();
        const std::string unique = MakeUniqueBusName(name, c->RuntimeId);
        if (unique != name) c->SetBusName(unique);
      }
      c->SetSelected(1);
      c->LayerId = layers ? MapPastedLayer(table, c->LayerId, editableOnly, fallback) : fallback;
      c->Id = 0;
      c->EnsureId();
      LongUidFree(c->TransId);
      if (c->RuntimeId != storedId)
        busIds.Add(std::to_string(storedId), std::to_string(c->RuntimeId));
    }
    for (TBlock* b : pasted) b->PastedBlocksRenamed(blockRenames);
    {
      const TStringPairsLookup blockLookup(blockRenames), busLookup(busIds);
      for (TConnection* c : conns) c->PastedObjectsRenamed(blockLookup, busLookup);
    }
    if (classes) AdoptPastedClasses(pastedClasses, pasted, conns);

    // Only the pasted connections get links, unless the paste changes others.
    CompileLinksOfAdded(pasted, conns);
    if (Parent) Parent->CompileAllLinks();
    for (TBlock* b : pasted) b->CallModelInMode(kModePasted, nullptr, bhlOthers, nullptr, nullptr);
    for (const auto& state : pastedStates) state->Block->LoadStateFromSnapshot(state.get());
    if (SchemeStructRenames.Pairs.Count() > 0)
      if (TStructRenameQuestions* questions = StructRenameQuestions())
        questions->ShowStructRenames(SchemeStructRenames.Pairs.KeyList,
                                     SchemeStructRenames.Pairs.ValueList);
    return true;
  } catch (...) {
    return false;
  }
}
