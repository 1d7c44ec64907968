// Layers and layer configurations of a subsystem, and the visibility,
// drawing and hit-testing loops that follow the current configuration.
#include <algorithm>

#include "interface_texts/general_words.h"
#include "scheme/connection.h"
#include "scheme/class_filters_list.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_program_services.h"

namespace {

// Sets `blockBit` in the option word of every child block and `connBit` in
// the flags of every connection whose classes pass `test`, clearing them
// elsewhere.
template <class TTest>
void MarkObjectsByClasses(TMacroBlock& sub, const TTest& test, uint32_t blockBit,
                          uint32_t connBit) {
  // The result is kept in a bit of each object, so the visibility checks that run for each object
  // while drawing and hit-testing need not compare class lists again.
  for (TBlock* b = sub.FirstChild; b; b = b->Next) {
    if (test(b->Classes))
      b->Options |= blockBit;
    else
      b->Options &= ~blockBit;
  }
  for (TConnection* c = sub.FirstConn; c; c = c->Next) {
    if (test(c->Classes))
      c->Flags |= connBit;
    else
      c->Flags &= ~connBit;
  }
}

// The same for the listed objects alone.
template <class TTest>
void MarkListedByClasses(const std::vector<TBlock*>& blocks,
                         const std::vector<TConnection*>& connections, const TTest& test,
                         uint32_t blockBit, uint32_t connBit) {
  for (TBlock* b : blocks) {
    if (test(b->Classes))
      b->Options |= blockBit;
    else
      b->Options &= ~blockBit;
  }
  for (TConnection* c : connections) {
    if (test(c->Classes))
      c->Flags |= connBit;
    else
      c->Flags &= ~connBit;
  }
}

// Whether a configuration that does not show all classes shows an object
// of `classes`; a shown class the scheme has not got (beyond
// `classCount`) shows everything.
class TConfigClassTest {
 public:
  TConfigClassTest(const TConfig& config, int32_t classCount) : config_(config) {
    // Valid class indexes run from 0 to classCount - 1: with a count of 5, a shown class 5 is
    // unknown and makes the test pass for all objects.
    for (int32_t i = 0; i < config.ShownClasses.Count(); ++i)
      if (config.ShownClasses.At(i) >= classCount) unknownClass_ = true;
  }
  bool operator()(const TObjectClassList& classes) const {
    if (unknownClass_) return true;
    // An object without classes can match no shown class, so the configuration has a separate
    // switch for it.
    if (classes.IsEmpty()) return config_.NoClassShown;
    return config_.ShownClasses.ContainsAny(classes);
  }

 private:
  // Held by reference, so the configuration has to outlive the test.
  const TConfig& config_;
  bool unknownClass_ = false;
};

// Applies `op` to the live layer record and to every configuration.
template <typename Op>
void ForEachLayerState(TMacroBlock& sub, Op op) {
  // LiveLayers has to follow each change of the layer set, because SaveLayerConfig copies it over
  // a configuration: a record that missed a deletion would bring the deleted layer's id back.
  op(sub.LiveLayers);
  for (TConfig* config : sub.LayerConfigs) op(*config);
}

// Order and Marks run in parallel, the mark at a position belonging to the layer id there, so both
// are changed together. `pos` must be a valid position; `id` and `mark` receive what was removed.
void RemoveLayerPosition(TConfig& config, int32_t pos, int32_t& id, uint8_t& mark) {
  id = config.Order[static_cast<size_t>(pos)];
  mark = config.Marks[static_cast<size_t>(pos)];
  config.Order.erase(config.Order.begin() + pos);
  config.Marks.erase(config.Marks.begin() + pos);
}

// `pos` may equal the length, which appends.
void InsertLayerPosition(TConfig& config, int32_t pos, int32_t id, uint8_t mark) {
  config.Order.insert(config.Order.begin() + pos, id);
  config.Marks.insert(config.Marks.begin() + pos, mark);
}

}  // namespace

TConfig* TMacroBlock::ConfigAt(int32_t index) {
  // -1 stands for the current configuration. CurrentConfig may itself be -1 or out of range, and
  // then the answer is null, as for any other bad index; callers have to test it.
  if (index == -1) index = CurrentConfig;
  if (index < 0 || index >= static_cast<int32_t>(LayerConfigs.size())) return nullptr;
  return LayerConfigs[static_cast<size_t>(index)];
}

const TConfig* TMacroBlock::ConfigAtConst(int32_t index) const {
  // ConfigAt changes nothing in the subsystem, so dropping const here merely shares the lookup.
  return const_cast<TMacroBlock*>(this)->ConfigAt(index);
}

TConfig* TMacroBlock::CurrentLayerConfig() { return ConfigAt(-1); }

// ---------------------------------------------------------------- layers

int32_t TMacroBlock::AddLayer(const std::string& name, bool useGivenId, int32_t givenId,
                              TLayer** out) {
  // A given id is taken as it is, so the caller has to make sure that no other layer has it.
  int32_t id = givenId;
  if (!useGivenId) {
    // One more than the highest id in use: layers 1 and 4 give 5, and no layers give 1. Gaps are
    // not filled.
    id = 1;
    for (TLayer* layer : Layers) id = std::max(id, layer->Id + 1);
  }
  const bool first = Layers.empty();
  auto* layer = new TLayer;
  layer->Name.SetUtf8(name);
  layer->Id = id;
  Layers.push_back(layer);
  // The new layer goes on top, at position 0, and editable in all configurations. The first layer
  // also becomes the current one, as there is no earlier choice to keep.
  ForEachLayerState(*this, [&](TConfig& config) {
    InsertLayerPosition(config, 0, id, lmEditable);
    if (first) config.CurrentLayer = id;
  });
  if (out) *out = layer;
  return id;
}

void TMacroBlock::DeleteLayer(int32_t id) {
  auto it = std::find_if(Layers.begin(), Layers.end(), [id](TLayer* l) { return l->Id == id; });
  if (it == Layers.end()) return;
  // The layer leaves all orders before it is freed. Blocks and connections on it keep its id;
  // FixUnknownLayers is what gives such objects another layer.
  ForEachLayerState(*this, [&](TConfig& config) {
    const int32_t pos = config.PositionOf(id);
    if (pos >= 0) {
      int32_t removedId;
      uint8_t removedMark;
      RemoveLayerPosition(config, pos, removedId, removedMark);
    }
    // Runs after the removal, so Order[0] is the top one of the remaining layers. With none left
    // the old id stays until AddLayer sets a new first layer.
    if (config.CurrentLayer == id && !config.Order.empty()) config.CurrentLayer = config.Order[0];
  });
  // Freed before the erase, which invalidates the iterator.
  delete *it;
  Layers.erase(it);
}

TLayer* TMacroBlock::FindLayerById(int32_t id) {
  for (TLayer* layer : Layers)
    if (layer->Id == id) return layer;
  return nullptr;
}

TLayer* TMacroBlock::FindLayerByName(const std::string& name) {
  for (TLayer* layer : Layers)
    if (layer->Name.EqualsUtf8(name)) return layer;
  return nullptr;
}

int32_t TMacroBlock::DefaultLayerId() {
  // Without a current configuration the oldest layer in the list is taken, and 0 if there is none.
  if (TConfig* config = ConfigAt(-1)) return config->CurrentLayer;
  return Layers.empty() ? 0 : Layers.front()->Id;
}

bool TMacroBlock::IsLayerEditable(int32_t id) {
  TConfig* config = ConfigAt(-1);
  if (!config) return false;
  const int32_t pos = config->PositionOf(id);
  // A layer that the current configuration does not list counts as not editable.
  return pos >= 0 && config->Marks[static_cast<size_t>(pos)] == lmEditable;
}

void TMacroBlock::EnsureDefaultLayer() {
  // The layer comes first, because AddLayerConfig builds the new configuration's order from the
  // existing layers.
  if (Layers.empty()) AddLayer(GeneralWord(gwNewLayerName).toStdString() + " 1", false, 0);
  if (LayerConfigs.empty()) AddLayerConfig(GeneralWord(gwMainLayerConfigName).toStdString(), -1);
}

// `id` should name an existing layer: drawing and hit-testing go through the ids in Order, so an
// object with an unlisted id is neither drawn nor hit.
void TMacroBlock::FixUnknownLayers(int32_t id) {
  for (TBlock* b = FirstChild; b; b = b->Next)
    if (!FindLayerById(b->LayerId)) b->LayerId = id;
  for (TConnection* c = FirstConn; c; c = c->Next)
    if (!FindLayerById(c->LayerId)) c->LayerId = id;
}

// ----------------------------------------------------------- layer order

bool TMacroBlock::MoveLayerToTop(int32_t index, int32_t id) {
  return MoveLayerToEnd(index, id, true);
}

bool TMacroBlock::MoveLayerToBottom(int32_t index, int32_t id) {
  return MoveLayerToEnd(index, id, false);
}

bool TMacroBlock::MoveLayerToEnd(int32_t index, int32_t id, bool top) {
  TConfig* config = ConfigAt(index);
  if (!config || Layers.empty()) return false;
  const int32_t pos = config->PositionOf(id);
  if (pos < 0) return false;
  int32_t movedId;
  uint8_t mark;
  RemoveLayerPosition(*config, pos, movedId, mark);
  // Position 0 is the top. The length is taken after the removal, so the layer is appended behind
  // all the others.
  InsertLayerPosition(*config, top ? 0 : static_cast<int32_t>(config->Order.size()), movedId, mark);
  return true;
}

bool TMacroBlock::MoveLayerBefore(int32_t index, int32_t id, int32_t otherId) {
  return MoveLayerNextTo(index, id, otherId, 0);
}

bool TMacroBlock::MoveLayerAfter(int32_t index, int32_t id, int32_t otherId) {
  return MoveLayerNextTo(index, id, otherId, 1);
}

// `offset` 0 puts the layer just before `otherId`, 1 just behind it.
bool TMacroBlock::MoveLayerNextTo(int32_t index, int32_t id, int32_t otherId, int32_t offset) {
  TConfig* config = ConfigAt(index);
  if (!config || Layers.empty()) return false;
  const int32_t pos = config->PositionOf(id);
  // Both ids are checked before anything is removed, so a failed call leaves the order as it was.
  if (pos < 0 || config->PositionOf(otherId) < 0) return false;
  // Has to return here: once the layer was removed, looking up the same id as its neighbour would
  // find nothing.
  if (id == otherId) return true;
  int32_t movedId;
  uint8_t mark;
  RemoveLayerPosition(*config, pos, movedId, mark);
  // The neighbour is looked up again, since the removal may have shifted it. Moving 1 behind 3 in
  // {1, 2, 3} leaves {2, 3}; 3 is now at 1, plus offset 1 gives 2 and the result {2, 3, 1}.
  InsertLayerPosition(*config, config->PositionOf(otherId) + offset, movedId, mark);
  return true;
}

// Moves the positions `first` to `last`, both included, as one piece within the current
// configuration; their inner order and marks are kept.
bool TMacroBlock::MoveLayerRange(int32_t first, int32_t last, int32_t target) {
  TConfig* config = ConfigAt(-1);
  if (!config) return false;
  const int32_t n = static_cast<int32_t>(config->Order.size());
  if (first < 0 || last < first || last >= n || target < 0 || target >= n) return false;
  // A target inside the moved piece means no change.
  if (target >= first && target <= last) return true;
  std::vector<int32_t> ids(config->Order.begin() + first, config->Order.begin() + last + 1);
  std::vector<uint8_t> marks(config->Marks.begin() + first, config->Marks.begin() + last + 1);
  config->Order.erase(config->Order.begin() + first, config->Order.begin() + last + 1);
  config->Marks.erase(config->Marks.begin() + first, config->Marks.begin() + last + 1);
  // With A B C D E, moving 1 to 2 onto target 4 leaves A D E; the insert position is 4 - 2 + 1 =
  // 3, giving A D E B C. Onto target 0 it is 0, giving B C A D E.
  const int32_t length = last - first + 1;
  // In front of the entry at the target, or behind it when it lay behind.
  const int32_t at = target < first ? target : target - length + 1;
  config->Order.insert(config->Order.begin() + at, ids.begin(), ids.end());
  config->Marks.insert(config->Marks.begin() + at, marks.begin(), marks.end());
  return true;
}

// ---------------------------------------------------------- configurations

TConfig* TMacroBlock::AddLayerConfig(const std::string& name, int32_t copyFrom) {
  auto* config = new TConfig;
  config->Name.SetUtf8(name);
  // Walks backwards so that the newest layer is on top, the same order that AddLayer produces by
  // inserting at position 0.
  for (auto it = Layers.rbegin(); it != Layers.rend(); ++it) {
    config->Order.push_back((*it)->Id);
    config->Marks.push_back(lmEditable);
  }
  if (!config->Order.empty()) config->CurrentLayer = config->Order.front();
  // ConfigAt reads -1 as the current configuration, so a negative copyFrom is turned into -2,
  // which finds none and keeps the fresh order. From a source, just the order, marks and current
  // layer are taken, as they stand now.
  if (const TConfig* source = ConfigAt(copyFrom < 0 ? -2 : copyFrom)) {
    config->Order = source->Order;
    config->Marks = source->Marks;
    config->CurrentLayer = source->CurrentLayer;
  }
  LayerConfigs.push_back(config);
  // The configuration must already be in the list here, because the switch loads it by its index.
  SwitchLayerConfig(static_cast<int32_t>(LayerConfigs.size()) - 1);
  return config;
}

TConfig* TMacroBlock::FindLayerConfigByName(const std::string& name, int32_t* index) {
  for (size_t i = 0; i < LayerConfigs.size(); ++i) {
    if (LayerConfigs[i]->Name.EqualsUtf8(name)) {
      // With equal names the first one wins; `index` gets -1 when there is no match.
      if (index) *index = static_cast<int32_t>(i);
      return LayerConfigs[i];
    }
  }
  if (index) *index = -1;
  return nullptr;
}

void TMacroBlock::DeleteLayerConfig(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(LayerConfigs.size())) return;
  // Has to come before the list changes, while CurrentConfig still points at the configuration
  // that LiveLayers was copied from. With a single configuration it is skipped, as the result
  // would be deleted at once.
  if (LayerConfigs.size() > 1) SaveLayerConfig(-1);
  delete LayerConfigs[static_cast<size_t>(index)];
  LayerConfigs.erase(LayerConfigs.begin() + index);
  // With no configuration left there is no current one.
  CurrentConfig = LayerConfigs.empty() ? -1 : 0;
  // Whichever configuration was deleted, the first of the rest becomes current, and LiveLayers is
  // set up for it.
  if (!LayerConfigs.empty())
    LoadLayerConfig(-1);
  else
    LiveValid = false;
}

void TMacroBlock::MoveLayerConfig(int32_t from, int32_t to) {
  const int32_t n = static_cast<int32_t>(LayerConfigs.size());
  if (from < 0 || from >= n || to < 0) return;
  if (to >= n) to = n - 1;
  if (from == to) return;
  // With A B C D and C current at 2, moving 0 to 3 gives B C D A; 2 lies between, so the current
  // index drops to 1 and still means C.
  TConfig* moved = LayerConfigs[static_cast<size_t>(from)];
  LayerConfigs.erase(LayerConfigs.begin() + from);
  LayerConfigs.insert(LayerConfigs.begin() + to, moved);
  // The current configuration stays the same object wherever it moved.
  if (CurrentConfig == from)
    CurrentConfig = to;
  else if (from < CurrentConfig && CurrentConfig <= to)
    --CurrentConfig;
  else if (to <= CurrentConfig && CurrentConfig < from)
    ++CurrentConfig;
}

void TMacroBlock::SwitchLayerConfig(int32_t index) {
  // The order matters: the save needs the old CurrentConfig and the load the new one. `index` is
  // not checked; one out of range leaves the subsystem without a current configuration.
  SaveLayerConfig(-1);
  CurrentConfig = index;
  LoadLayerConfig(-1);
}

void TMacroBlock::LoadLayerConfig(int32_t index) {
  TConfig* config = ConfigAt(index);
  // For a Fixed configuration LiveLayers takes a copy of the state it has on becoming current, for
  // SaveLayerConfig to put back later. Other configurations need none, which LiveValid false
  // records.
  if (config && config->Fixed && !SchemeProgramServices().AlwaysRememberLayerConfigChanges()) {
    if (Layers.empty()) return;
    LiveLayers.CopyStateFrom(*config);
    LiveValid = true;
    return;
  }
  LiveValid = false;
}

// Puts a Fixed configuration back to the state that LoadLayerConfig copied. ConfigAt hands out the
// configuration itself, so MoveLayerToTop, for one, changes it directly, and such a change lasts
// until this copy is made. When it is not Fixed, or the program remembers all changes, it keeps
// them. LiveValid guards against copying a record that was taken from another configuration.
void TMacroBlock::SaveLayerConfig(int32_t index) {
  TConfig* config = ConfigAt(index);
  if (!config || !LiveValid || !config->Fixed || Layers.empty()) return;
  if (SchemeProgramServices().AlwaysRememberLayerConfigChanges()) return;
  config->CopyStateFrom(LiveLayers);
}

int32_t TMacroBlock::NextLayerTransId() {
  // Layers and configurations share one range of these ids, so both lists are searched.
  auto inUse = [this](uint32_t candidate) {
    for (TLayer* layer : Layers)
      if (static_cast<uint32_t>(layer->TransId) == candidate) return true;
    for (TConfig* config : LayerConfigs)
      if (static_cast<uint32_t>(config->TransId) == candidate) return true;
    return false;
  };
  // Counting in unsigned makes the wrap well defined, and it goes from the largest value to 1, so
  // 0 is not handed out.
  auto next = [](uint32_t v) { return v == UINT32_MAX ? 1u : v + 1; };
  const uint32_t first = next(static_cast<uint32_t>(LayerTransId));
  uint32_t candidate = first;
  // With LayerTransId 7 and 8 and 9 taken, the result is 10. The search is bounded at 10000 steps;
  // if all of those ids are taken, the first candidate is used, so uniqueness depends on a free id
  // within that stretch.
  for (int32_t tries = 0; tries < 10000 && inUse(candidate); ++tries) candidate = next(candidate);
  if (inUse(candidate)) candidate = first;
  LayerTransId = static_cast<int32_t>(candidate);
  return LayerTransId;
}

// -------------------------------------------------------------- visibility

bool TMacroBlock::BlockShownByConfig(TConfig* config, TBlock* block) {
  TSchemeProgramServices& program = SchemeProgramServices();
  // Each test counts only while its feature is switched on, and the class test only for a
  // configuration that does not show all classes. The bits are those set by the last marking pass,
  // so ApplyVisibility has to run before.
  return (!program.ObjectClassesOn() || config->AllClasses || (block->Options & boClassVisible)) &&
         (!program.ClassFiltersOn() || FilterStates.Active.Empty() ||
          (block->Options & boFilterVisible));
}

bool TMacroBlock::ConnShownByConfig(TConfig* config, TConnection* connection) {
  TSchemeProgramServices& program = SchemeProgramServices();
  // For connections 0x10 is the class mark and 0x400 the filter mark, the values that the marking
  // passes below set.
  return (!program.ObjectClassesOn() || config->AllClasses || (connection->Flags & 0x10)) &&
         (!program.ClassFiltersOn() || FilterStates.Active.Empty() ||
          (connection->Flags & 0x400));
}

bool TMacroBlock::ObjectVisible(TConfig* config, bool shown, uint32_t hiddenBits, bool calcHidden,
                                bool calcMode) {
  if (!shown) return false;
  // Showing hidden objects overrides the hidden flags but not the class and filter tests, which
  // have already answered above.
  if (EditorFlags & efShowHiddenObjects) return true;
  // An object's own hidden flag counts in both modes; the one in `calcHidden` counts in
  // calculation mode alone.
  return !hiddenBits && !(calcHidden && calcMode);
}

bool TMacroBlock::BlockVisible(TConfig* config, TBlock* block, bool calcMode) {
  return ObjectVisible(config, BlockShownByConfig(config, block), block->Options & boHidden,
                       (block->Options & boHiddenByModel) != 0, calcMode);
}

bool TMacroBlock::ConnVisible(TConfig* config, TConnection* connection, bool calcMode) {
  return ObjectVisible(config, ConnShownByConfig(config, connection), connection->Flags & 0x800,
                       (connection->Flags & 0x200) != 0, calcMode);
}

void TMacroBlock::ApplyConfigClasses() {
  TConfig* config = ConfigAt(-1);
  if (!config) return;
  TSchemeProgramServices& program = SchemeProgramServices();
  // If the marks were made for the same class settings they still hold, and the walk over all
  // objects is spared. This runs before each draw and hit test, so the shortcut matters in large
  // schemes.
  if (program.ObjectClassesOn() && ClassViewCache.Valid &&
      ClassViewCache.AllClasses == config->AllClasses &&
      ClassViewCache.NoClassShown == config->NoClassShown &&
      ClassViewCache.Classes.Equals(config->ShownClasses))
    return;
  // The marks are not read while all classes are shown, so none are made. The cache still
  // describes the last marks, and going back to the earlier configuration can reuse them.
  if (config->AllClasses) return;
  const int32_t classCount = program.SchemeClassCount();
  MarkObjectsByClasses(*this, TConfigClassTest(*config, classCount), boClassVisible, 0x10);
  // From here on the marks on the objects and the cache describe the same settings; whatever
  // changes one without the other has to clear Valid.
  ClassViewCache.Valid = true;
  ClassViewCache.AllClasses = config->AllClasses;
  ClassViewCache.NoClassShown = config->NoClassShown;
  ClassViewCache.Classes.Assign(&config->ShownClasses);
  ClassViewCache.ClassCount = classCount;
}

void TMacroBlock::MarkArrivedVisibility(const std::vector<TBlock*>& blocks,
                                        const std::vector<TConnection*>& connections) {
  // New objects come without marks that fit this subsystem. Either they alone are marked by the
  // settings in force, or the cache is dropped and the next ApplyVisibility walks all objects;
  // doing neither would show or hide them wrongly.
  TSchemeProgramServices& program = SchemeProgramServices();
  TConfig* config = ConfigAt(-1);
  // The class marks: kept only where ApplyConfigClasses would find its
  // cache and skip the walk.
  if (config && program.ObjectClassesOn() && ClassViewCache.Valid && !config->AllClasses &&
      ClassViewCache.AllClasses == config->AllClasses &&
      ClassViewCache.NoClassShown == config->NoClassShown &&
      ClassViewCache.Classes.Equals(config->ShownClasses) &&
      ClassViewCache.ClassCount == program.SchemeClassCount())
    MarkListedByClasses(blocks, connections, TConfigClassTest(*config, ClassViewCache.ClassCount),
                        boClassVisible, 0x10);
  else
    ClassViewCache.Valid = false;
  // The filter marks: kept while the states they were made from are on.
  if (program.ClassFiltersOn() && FilterCheck.Valid && FilterCheck.Copy.SameAs(FilterStates.Active)) {
    TClassFiltersList& filters = SchemeClassFilters();
    auto passes = [&](const TObjectClassList& classes) {
      // The filter list is used as last resolved, because the states are the same ones that the
      // existing marks were made from.
      return FilterStates.Active.Passes(classes, filters);
    };
    MarkListedByClasses(blocks, connections, passes, boFilterVisible, 0x400);
  } else {
    FilterCheck.Invalidate();
  }
}

void TMacroBlock::ApplyVisibility() {
  // Class marks and filter marks use separate bits and caches, so a change to one does not force a
  // walk for the other.
  ApplyConfigClasses();
  if (!SchemeProgramServices().ClassFiltersOn()) return;
  if (FilterCheck.CheckAndRemember(FilterStates.Active)) return;
  // The filters and options are resolved afresh for this pass: the list may
  // have been edited since the last one. States whose filter or options
  // are gone drop out here.
  TClassFiltersList& filters = SchemeClassFilters();
  FilterStates.ClearCaches();
  FilterStates.Resolve(filters);
  // Remembered after Resolve, which can drop states, so that the copy matches the states from
  // which the marks below are made.
  FilterCheck.Remember(FilterStates.Active);
  auto passes = [&](const TObjectClassList& classes) {
    return FilterStates.Active.Passes(classes, filters);
  };
  MarkObjectsByClasses(*this, passes, boFilterVisible, 0x400);
}

// ---------------------------------------------------------------- drawing

namespace {

// Calls `visit` with the subset's blocks, or with every child when there is
// no subset; both in list order.
template <class Visit>
void VisitDrawnBlocks(const TDrawSubset* subset, TBlock* first, Visit visit) {
  if (subset) {
    for (TBlock* b : subset->Blocks) visit(b);
  } else {
    for (TBlock* b = first; b; b = b->Next) visit(b);
  }
}

template <class Visit>
void VisitDrawnConns(const TDrawSubset* subset, TConnection* first, Visit visit) {
  if (subset) {
    for (TConnection* c : subset->Connections) visit(c);
  } else {
    for (TConnection* c = first; c; c = c->Next) visit(c);
  }
}

}  // namespace

int32_t TMacroBlock::DrawObjects(QPainter* canvas, int32_t originX, int32_t originY, double zoom,
                                 bool calcMode, std::vector<TDrawnEntry>* drawn,
                                 const TDrawSubset* subset) {
  // Emptied even when there is no current configuration, so the caller is not left with entries of
  // an earlier drawing.
  if (drawn) drawn->clear();
  TConfig* config = ConfigAt(-1);
  if (!config) return 0;
  // Has to precede the visibility tests, which read the marks it makes.
  ApplyVisibility();
  auto blockVisible = [&](TBlock* b) { return BlockVisible(config, b, calcMode); };
  auto connVisible = [&](TConnection* c) { return ConnVisible(config, c, calcMode); };
  int32_t count = 0;
  // From the last position to the first, so that the top layer at position 0 is painted last and
  // covers the others. A layer's blocks, connections and second passes are finished before the
  // next layer starts.
  for (int32_t pos = static_cast<int32_t>(config->Order.size()) - 1; pos >= 0; --pos) {
    const uint8_t mark = config->Marks[static_cast<size_t>(pos)];
    if (mark == lmHidden) continue;
    const int32_t layer = config->Order[static_cast<size_t>(pos)];
    bool secondPass = false;
    VisitDrawnBlocks(subset, FirstChild, [&](TBlock* b) {
      if (b->LayerId != layer) return;
      // Cleared before the visibility test, so that a hidden block with the bit still set is not
      // drawn in the second pass.
      b->Options &= ~boDrawnLastPass;
      if (!blockVisible(b)) return;
      TDrawnEntry* entry = nullptr;
      if (drawn) {
        TDrawnEntry blockEntry;
        blockEntry.Block = b;
        blockEntry.Editable = mark == lmEditable;
        drawn->push_back(blockEntry);
        // Points into the vector, so it holds just until the next push_back; it is used for this
        // one draw call.
        entry = &drawn->back();
      }
      // A true result asks for another call once the connections of the layer are drawn; the last
      // argument, 0 here and 1 there, tells the two apart.
      if (b->CallDraw(canvas, originX, originY, zoom, calcMode, entry, 1, 0)) {
        b->Options |= boDrawnLastPass;
        secondPass = true;
      }
      ++count;
    });
    VisitDrawnConns(subset, FirstConn, [&](TConnection* c) {
      if (c->LayerId != layer || !connVisible(c)) return;
      if (drawn) {
        TDrawnEntry entry;
        entry.Connection = c;
        entry.Editable = mark == lmEditable;
        drawn->push_back(entry);
      }
      c->Draw(canvas, originX, originY, zoom, calcMode, 0);
    });
    // The walk is repeated only if a block asked for it. The bit is cleared again, and no entry is
    // passed, as the block already has one.
    if (secondPass) {
      VisitDrawnBlocks(subset, FirstChild, [&](TBlock* b) {
        if (b->LayerId != layer || !(b->Options & boDrawnLastPass)) return;
        b->Options &= ~boDrawnLastPass;
        b->CallDraw(canvas, originX, originY, zoom, calcMode, nullptr, 1, 1);
      });
    }
  }
  // Texts and marks of the connections over all lines.
  for (int32_t pos = static_cast<int32_t>(config->Order.size()) - 1; pos >= 0; --pos) {
    if (config->Marks[static_cast<size_t>(pos)] == lmHidden) continue;
    const int32_t layer = config->Order[static_cast<size_t>(pos)];
    // Position crosses are left out in calculation mode.
    if (!calcMode) {
      VisitDrawnBlocks(subset, FirstChild, [&](TBlock* b) {
        if (b->LayerId == layer && blockVisible(b))
          b->DrawPositionCross(canvas, originX, originY, zoom, calcMode);
      });
    }
    VisitDrawnConns(subset, FirstConn, [&](TConnection* c) {
      if (c->LayerId == layer && connVisible(c)) c->Draw(canvas, originX, originY, zoom, calcMode, 1);
    });
  }
  // Names last, over everything; blocks on locked layers show none.
  if (EditorFlags & efBlockNames) {
    // The list holds the visible blocks in drawing order, so no second search is needed. Without
    // it the loop below finds the same blocks again, layer by layer.
    if (drawn) {
      for (TDrawnEntry& e : *drawn)
        if (e.Block && e.Editable) e.Block->DrawName(canvas, originX, originY, zoom, calcMode, &e);
    } else {
      for (int32_t pos = static_cast<int32_t>(config->Order.size()) - 1; pos >= 0; --pos) {
        if (config->Marks[static_cast<size_t>(pos)] != lmEditable) continue;
        const int32_t layer = config->Order[static_cast<size_t>(pos)];
        VisitDrawnBlocks(subset, FirstChild, [&](TBlock* b) {
          if (b->LayerId == layer && blockVisible(b))
            b->DrawName(canvas, originX, originY, zoom, calcMode, nullptr);
        });
      }
    }
  }
  // Counts blocks; connections are not included.
  return count;
}

bool TMacroBlock::HitConnectionOfLayer(TConfig* config, int32_t layer, int pass, int32_t x,
                                       int32_t y, bool calcMode, TSchemeHit& hit,
                                       const std::vector<TConnection*>* near) {
  const auto tries = [&](TConnection* c) {
    if (c->LayerId != layer) return false;
    // Pass 0 looks at selected connections and accepts just a hit on a handle; pass 1 looks at
    // visible ones and accepts any hit. This way a handle can be grabbed even where another object
    // lies over it.
    if (pass == 0 && c->Selected != 1) return false;
    if (pass == 1 && !ConnVisible(config, c, calcMode)) return false;
    bool handle = false;
    if (c->HitTest(x, y, Zoom, handle) && (pass == 1 || handle)) {
      hit.Connection = c;
      hit.Handle = handle;
      return true;
    }
    return false;
  };
  // The candidates in `near` narrow pass 1 alone; pass 0 goes through all connections. Both go
  // backwards, so of two overlapping ones the later drawn is found, provided `near` is in list
  // order.
  if (pass == 1 && near) {
    for (auto it = near->rbegin(); it != near->rend(); ++it)
      if (tries(*it)) return true;
    return false;
  }
  for (TConnection* c = LastConn; c; c = c->Prev)
    if (tries(c)) return true;
  return false;
}

TSchemeHit TMacroBlock::HitTest(int32_t x, int32_t y, int32_t originX, int32_t originY,
                                bool calcMode, bool noConnections,
                                const std::vector<TConnection*>* near,
                                const std::vector<TBlock*>* nearBlocks) {
  TSchemeHit hit;
  TConfig* config = ConfigAt(-1);
  if (!config) return hit;
  ApplyVisibility();
  const bool skipName = !(EditorFlags & efBlockNames);
  // First the handles of selected objects, then everything, top layer first.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t pos = 0; pos < config->Order.size(); ++pos) {
      // Objects on locked layers are drawn but cannot be hit, so the search goes through to the
      // layers below.
      if (config->Marks[pos] != lmEditable) continue;
      const int32_t layer = config->Order[pos];
      // Connections are tried before the blocks of the same layer, as they are drawn after them.
      if (!noConnections && HitConnectionOfLayer(config, layer, pass, x, y, calcMode, hit, near))
        return hit;
      // The last block in the list first.
      const size_t nearCount = nearBlocks ? nearBlocks->size() : 0;
      size_t nearAt = nearCount;
      // One loop serves both sources: the candidates counted down by index from their end, or all
      // children from LastChild back through Prev.
      for (TBlock* b = nearBlocks ? nullptr : LastChild;;) {
        if (nearBlocks) {
          if (nearAt == 0) break;
          b = (*nearBlocks)[--nearAt];
        } else if (!b) {
          break;
        }
        // The step to the previous block is taken before the tests, so that each `continue` below
        // moves on instead of meeting the same block for ever.
        TBlock* const current = b;
        if (!nearBlocks) b = b->Prev;
        if (current->LayerId != layer) continue;
        if (pass == 0 && current->Selected != 1) continue;
        if (pass == 1 && !BlockVisible(config, current, calcMode)) continue;
        bool nameHit = false;
        // In pass 0 a hit on the body of a selected block is not enough; it waits for pass 1,
        // where objects above it come first.
        if (current->HitTest(x, y, originX, originY, Zoom, calcMode, skipName, nameHit) &&
            (pass == 1 || nameHit)) {
          hit.Block = current;
          hit.Handle = nameHit;
          return hit;
        }
      }
    }
  }
  return hit;
}

TSchemeHit TMacroBlock::HitTestConnections(int32_t x, int32_t y, bool calcMode) {
  TSchemeHit hit;
  TConfig* config = ConfigAt(-1);
  if (!config) return hit;
  ApplyVisibility();
  // The same two passes as HitTest with the blocks left out and no candidate list, so a connection
  // is found even under a block.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t pos = 0; pos < config->Order.size(); ++pos)
      if (config->Marks[pos] == lmEditable &&
          HitConnectionOfLayer(config, config->Order[pos], pass, x, y, calcMode, hit))
        return hit;
  return hit;
}

TSchemeHit TMacroBlock::ConnectionAt(int32_t x, int32_t y, bool calcMode, TConnection* skip) {
  TSchemeHit hit;
  TConfig* config = ConfigAt(-1);
  if (!config) return hit;
  ApplyVisibility();
  auto connUsable = [&](TConnection* c, int32_t layer) {
    // The connection to leave out is recognised by its RuntimeId, not by its address.
    return c->LayerId == layer && !(skip && c->RuntimeId == skip->RuntimeId) &&
           ConnVisible(config, c, calcMode);
  };
  // Connections of kind 2 are tried on all editable layers first, then blocks, then connections of
  // kind 1. The pass outranks the layer: a kind 2 connection on the bottom layer wins over a block
  // on the top one.
  for (int pass = 0; pass < 3; ++pass) {
    for (size_t pos = 0; pos < config->Order.size(); ++pos) {
      if (config->Marks[pos] != lmEditable) continue;
      const int32_t layer = config->Order[pos];
      if (pass == 1) {
        for (TBlock* b = LastChild; b; b = b->Prev) {
          if (b->LayerId != layer || !BlockVisible(config, b, calcMode)) continue;
          bool nameHit = false;
          // Names are skipped, so a block is found by its body alone.
          if (b->HitTest(x, y, 0, 0, Zoom, calcMode, true, nameHit)) {
            hit.Block = b;
            return hit;
          }
        }
        continue;
      }
      const int32_t kind = pass == 0 ? 2 : 1;
      for (TConnection* c = LastConn; c; c = c->Prev) {
        if (c->GetKind() != kind || !connUsable(c, layer)) continue;
        bool handle = false;
        if (c->HitTest(x, y, Zoom, handle)) {
          hit.Connection = c;
          hit.Handle = handle;
          return hit;
        }
      }
    }
  }
  return hit;
}

// Covers the selected objects only, at zoom 1 and origin 0, whatever their layer or visibility.
TERect TMacroBlock::ContentRect() {
  TERect r;
  for (TBlock* b = FirstChild; b; b = b->Next)
    if (b->Selected == 1) r.Union(b->GetDrawRect(0, 0, 1.0, false, true, false));
  for (TConnection* c = FirstConn; c; c = c->Next)
    if (c->Selected == 1) r.Union(c->GetBounds());
  return r;
}

// Takes in all objects, hidden ones and those on hidden layers too.
TERect TMacroBlock::AllObjectsRect() {
  TERect r;
  for (TBlock* b = FirstChild; b; b = b->Next) r.Union(b->GetDrawRect(0, 0, 1.0, false, true, false));
  for (TConnection* c = FirstConn; c; c = c->Next) r.Union(c->GetBounds());
  return r;
}

TERect TMacroBlock::AllObjectsRectNoLayers() {
  TERect r;
  // Differs from AllObjectsRect in asking blocks for their total rectangle instead of the drawn
  // one. VisibleObjectsRect falls back on it when there is no current configuration.
  for (TBlock* b = FirstChild; b; b = b->Next) r.Union(b->GetTotalRect(0, 0, 1.0, false, true));
  for (TConnection* c = FirstConn; c; c = c->Next) r.Union(c->GetBounds());
  return r;
}

TERect TMacroBlock::VisibleObjectsRect(bool calcMode, bool selectedOnly) {
  TConfig* config = ConfigAt(-1);
  if (!config) return AllObjectsRectNoLayers();
  ApplyVisibility();
  // The selection is ignored in calculation mode.
  const bool onlySelected = selectedOnly && !calcMode;
  auto layerShown = [&](int32_t layer) {
    const int32_t pos = config->PositionOf(layer);
    // Locked layers count as shown; a layer that the configuration does not list counts as hidden.
    return pos >= 0 && config->Marks[static_cast<size_t>(pos)] != lmHidden;
  };
  TERect r;
  for (TBlock* b = FirstChild; b; b = b->Next) {
    if (!layerShown(b->LayerId) || (onlySelected && b->Selected != 1)) continue;
    if (!BlockVisible(config, b, calcMode)) continue;
    r.Union(b->GetTotalRect(0, 0, 1.0, calcMode, false));
  }
  for (TConnection* c = FirstConn; c; c = c->Next) {
    if (!layerShown(c->LayerId) || (onlySelected && c->Selected != 1)) continue;
    if (!ConnVisible(config, c, calcMode)) continue;
    r.Union(c->GetBounds());
  }
  return r;
}

void TMacroBlock::SelectInRect(const TERect& rect, bool calcMode, double zoom) {
  TConfig* config = ConfigAt(-1);
  if (!config) return;
  ApplyVisibility();
  // Objects are only added to the selection. Those outside the rectangle keep their state, so a
  // caller wanting a fresh selection has to clear the old one first.
  for (TBlock* b = FirstChild; b; b = b->Next) {
    if (!IsLayerEditable(b->LayerId)) continue;
    if (!BlockVisible(config, b, calcMode)) continue;
    if (b->DrawRectInside(rect, 0, 0, zoom, calcMode)) b->SetSelected(1);
  }
  for (TConnection* c = FirstConn; c; c = c->Next) {
    if (!IsLayerEditable(c->LayerId)) continue;
    if (!ConnVisible(config, c, calcMode)) continue;
    if (c->InRect(rect, zoom)) c->SetSelected(1);
  }
}

// ------------------------------------------------- what the choosers read

bool TMacroBlock::HasCurrentConfiguration() const { return ConfigAtConst(-1) != nullptr; }

int32_t TMacroBlock::ConfigLayerId(int32_t position) const {
  const TConfig* config = ConfigAtConst(-1);
  // 0 means that there is no such position; the ids AddLayer generates start at 1.
  if (!config || position < 0 || position >= static_cast<int32_t>(config->Order.size())) return 0;
  return config->Order[static_cast<size_t>(position)];
}

char TMacroBlock::ConfigLayerState(int32_t position) const {
  const TConfig* config = ConfigAtConst(-1);
  // Without a configuration or with a bad position the layer reads as hidden.
  if (!config || position < 0 || position >= static_cast<int32_t>(config->Marks.size())) return lmHidden;
  return static_cast<char>(config->Marks[static_cast<size_t>(position)]);
}

int32_t TMacroBlock::ConfigCurrentLayerId() const {
  const TConfig* config = ConfigAtConst(-1);
  return config ? config->CurrentLayer : 0;
}

bool TMacroBlock::FindLayerName(int32_t id, QString* name) const {
  for (TLayer* layer : Layers) {
    if (layer->Id == id) {
      // `name` may be null to ask just whether the layer exists; it is left untouched when the id
      // is not found.
      if (name) *name = layer->Name.GetUnicode();
      return true;
    }
  }
  return false;
}
