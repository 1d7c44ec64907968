/*
 * Answers the questions of a layer window about its rows and carries out its clicks and buttons on
 * the current layer configuration of one subsystem. Rows count from 1, while the configuration's
 * arrays count from 0, and the conversions are kept in a few small readers that the commands build
 * on. Commands check editability, row ranges or name clashes first, ask the user where layers
 * would disappear, and then go through TSchemeEditCommands. Callbacks given to ChangeLayerData
 * return whether they changed anything, and that answer decides what is reported back. Buttons
 * repeats the commands' conditions, so the two have to be changed together.
 */
#include "scheme_services/layer_window_commands.h"

#include <QString>

#include <algorithm>

#include "editor/scheme_edit_commands.h"
#include "interface_texts/message_boxes.h"
#include "scheme/layer_config.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"

namespace {

constexpr int kLayerQuestionFlags = 36;  // Yes/No, question icon
constexpr int kLayerRefusalFlags = 48;   // exclamation
constexpr int kAnswerYes = 6;

// The clash tests trim both names with this, so names that differ just in outer spaces count as
// equal.
std::string TrimmedLayerText(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed().toUtf8().toStdString();
}

// Any answer other than Yes counts as a refusal.
bool AskLayerQuestion(const char* key, const char16_t* defaultText, const std::string& name) {
  const char* const placeholders[] = {"%NAME", name.c_str(), nullptr};
  return MessageBoxByKeyFmt(kLayerQuestionFlags, key, defaultText, placeholders) == kAnswerYes;
}

void ReportNameClash(const char* key, const char16_t* defaultText, const std::string& name) {
  const char* const placeholders[] = {"%NAME", name.c_str(), nullptr};
  MessageBoxByKeyFmt(kLayerRefusalFlags, key, defaultText, placeholders);
}

// False also when CurrentLayer holds an id that is no longer in the configuration's order.
bool HasCurrentLayer(const TConfig& config) { return config.PositionOf(config.CurrentLayer) >= 0; }

}  // namespace

// ---------------------------------------------------------------- reading

bool TLayerWindowCommands::Editable() const { return sub_ && sub_->CanEdit(nullptr); }

TConfig* TLayerWindowCommands::Config() const { return sub_ ? sub_->CurrentLayerConfig() : nullptr; }

int32_t TLayerWindowCommands::LayerRowCount() const {
  const TConfig* config = Config();
  if (!config) return 0;
  // Taking the shorter array makes each row from 1 to this count a valid index into both Order and
  // Marks; the readers below depend on it.
  return static_cast<int32_t>(std::min(config->Order.size(), config->Marks.size()));
}

// Two fixed rows come before the classes; see ClassOfRow.
int32_t TLayerWindowCommands::ClassRowCount() const { return SchemeClasses().Count() + 2; }

int32_t TLayerWindowCommands::LayerIdAt(int32_t row) const {
  const TConfig* config = Config();
  // 0 stands for "no such layer"; DeleteTarget and DeleteLayers use it in the same sense.
  if (!config || row < 1 || row > LayerRowCount()) return 0;
  return config->Order[static_cast<size_t>(row - 1)];
}

int32_t TLayerWindowCommands::RowOfLayer(int32_t layerId) const {
  const TConfig* config = Config();
  if (!config) return -1;
  const int32_t pos = config->PositionOf(layerId);
  // The reverse of LayerIdAt: position 0 is row 1. A layer beyond the counted rows is treated as
  // absent, giving -1.
  return pos < 0 || pos >= LayerRowCount() ? -1 : pos + 1;
}

std::string TLayerWindowCommands::LayerNameAt(int32_t row) const {
  TLayer* layer = sub_ ? sub_->FindLayerById(LayerIdAt(row)) : nullptr;
  return layer ? layer->Name.GetUtf8() : std::string();
}

int32_t TLayerWindowCommands::ClassOfRow(int32_t row) {
  // Rows 1 and 2 yield the special values -2 and -1, later rows the class index, and -3 means no
  // such row. With two classes, row 3 gives 0, row 4 gives 1 and row 5 gives -3.
  if (row == 1) return -2;
  if (row == 2) return -1;
  if (row < 3 || row - 3 >= SchemeClasses().Count()) return -3;
  return row - 3;
}

bool TLayerWindowCommands::LayerShown(int32_t row) const {
  const TConfig* config = Config();
  return config && row >= 1 && row <= LayerRowCount() &&
         config->Marks[static_cast<size_t>(row - 1)] != lmHidden;
}

bool TLayerWindowCommands::LayerEditable(int32_t row) const {
  const TConfig* config = Config();
  return config && row >= 1 && row <= LayerRowCount() &&
         config->Marks[static_cast<size_t>(row - 1)] == lmEditable;
}

bool TLayerWindowCommands::LayerCurrent(int32_t row) const {
  const TConfig* config = Config();
  return config && row >= 1 && row <= LayerRowCount() &&
         config->CurrentLayer == LayerIdAt(row);
}

bool TLayerWindowCommands::ClassShown(int32_t row) const {
  const TConfig* config = Config();
  const int32_t cls = ClassOfRow(row);
  // -3 has to be sorted out first because the configuration knows just the class indexes and the
  // two special values.
  return config && cls != -3 && config->ShowsClass(cls);
}

bool TLayerWindowCommands::ClassCurrent(int32_t row) const {
  const TConfig* config = Config();
  const int32_t cls = ClassOfRow(row);
  return config && cls != -3 && config->IsCurrentClass(cls);
}

// ----------------------------------------------------------------- clicks

void TLayerWindowCommands::ChooseCurrentLayer(TConfig& config) {
  // Picks the first editable layer; failing that, the first shown one, and failing that, the first
  // of all. The last two are made editable, so a current layer chosen here always is. Marks of
  // hidden, locked, locked make the second layer editable and current. An empty configuration is
  // left with -1.
  config.CurrentLayer = -1;
  const size_t n = std::min(config.Order.size(), config.Marks.size());
  if (n == 0) return;
  int32_t firstShown = -1;
  for (size_t pos = 0; pos < n; ++pos) {
    if (config.Marks[pos] == lmEditable) {
      config.CurrentLayer = config.Order[pos];
      return;
    }
    // Remembered but not taken at once, since an editable layer may still follow.
    if (firstShown < 0 && config.Marks[pos] != lmHidden) firstShown = static_cast<int32_t>(pos);
  }
  const size_t chosen = firstShown >= 0 ? static_cast<size_t>(firstShown) : 0;
  config.Marks[chosen] = lmEditable;
  config.CurrentLayer = config.Order[chosen];
}

TLayerClickResult TLayerWindowCommands::ClickLayerCell(int32_t row, int32_t column) {
  TLayerClickResult result;
  if (!Editable() || !Config() || row < 1 || row > LayerRowCount()) return result;
  if (column != lgShown && column != lgEditable && column != lgCurrent) return result;
  result.Changed = TSchemeEditCommands(sub_).ChangeLayerData([&](TMacroBlock& sub) {
    TConfig& config = *sub.CurrentLayerConfig();
    const size_t pos = static_cast<size_t>(row - 1);
    const uint8_t before = config.Marks[pos];
    const int32_t id = config.Order[pos];
    const bool isCurrent = config.CurrentLayer == id;
    // Kept for the comparison at the end, because ChooseCurrentLayer can change the current layer
    // as well as the mark.
    const int32_t currentBefore = config.CurrentLayer;
    if (column == lgShown) {
      if (before != lmHidden) {
        // The mark has to be set before choosing: otherwise the layer being hidden could still be
        // found editable and stay current.
        config.Marks[pos] = lmHidden;
        if (isCurrent) ChooseCurrentLayer(config);
      } else {
        // Shown again, the layer is shown only; it becomes current only
        // when the configuration has none.
        config.Marks[pos] = lmLocked;
        if (!HasCurrentLayer(config)) ChooseCurrentLayer(config);
      }
    } else if (column == lgEditable) {
      if (before == lmEditable) {
        // Locked, the layer can no longer be current, so another one is looked for.
        config.Marks[pos] = lmLocked;
        if (isCurrent) ChooseCurrentLayer(config);
      } else {
        config.Marks[pos] = lmEditable;
        if (!HasCurrentLayer(config)) ChooseCurrentLayer(config);
      }
    } else {
      if (isCurrent) return false;
      // The current layer has to be editable, so choosing a hidden or locked one also changes its
      // mark. The selection is dropped just in that case, not when the current layer merely moves.
      config.Marks[pos] = lmEditable;
      config.CurrentLayer = id;
      result.DropSelection = before != lmEditable;
      return true;
    }
    result.DropSelection = true;
    // ChooseCurrentLayer may undo the click. Hiding the sole layer while it is current and
    // editable makes it editable and current again, so nothing differs from before and no change
    // is reported.
    return config.Marks[pos] != before || config.CurrentLayer != currentBefore;
  });
  // The callback may have set the flag before it turned out that nothing changed or the command
  // did not go through.
  if (!result.Changed) result.DropSelection = false;
  return result;
}

TLayerClickResult TLayerWindowCommands::ClickClassCell(int32_t row, int32_t column) {
  TLayerClickResult result;
  const int32_t cls = ClassOfRow(row);
  if (!Editable() || !Config() || cls == -3) return result;
  if (column != cgShown && column != cgCurrent) return result;
  // Passed to the toggles along with the class, which is an index or one of the special values -2
  // and -1.
  const int32_t classCount = SchemeClasses().Count();
  result.Changed = TSchemeEditCommands(sub_).ChangeLayerData([&](TMacroBlock& sub) {
    TConfig& config = *sub.CurrentLayerConfig();
    if (column == cgShown)
      config.ToggleShownClass(cls, classCount);
    else
      config.ToggleCurrentClass(cls, classCount);
    // Each toggle is reported as a change, without comparing the state before and after.
    return true;
  });
  result.DropSelection = result.Changed;
  return result;
}

bool TLayerWindowCommands::ShowAllClasses() {
  if (!Editable() || !Config()) return false;
  return TSchemeEditCommands(sub_).ChangeLayerData([](TMacroBlock& sub) {
    TConfig& config = *sub.CurrentLayerConfig();
    // Already showing everything: returning false reports that nothing was changed.
    if (config.AllClasses && config.ShownClasses.IsEmpty()) return false;
    config.AllClasses = true;
    config.ShownClasses.Clear();
    return true;
  });
}

bool TLayerWindowCommands::ShowNoClasses() {
  if (!Editable() || !Config()) return false;
  return TSchemeEditCommands(sub_).ChangeLayerData([](TMacroBlock& sub) {
    TConfig& config = *sub.CurrentLayerConfig();
    // All three parts have to be off for the state to count as "none shown"; objects without a
    // class have their own flag, apart from the list.
    if (!config.AllClasses && !config.NoClassShown && config.ShownClasses.IsEmpty()) return false;
    config.AllClasses = false;
    config.NoClassShown = false;
    config.ShownClasses.Clear();
    return true;
  });
}

// Choosing the configuration that is already current does nothing, so no notification goes out for
// it.
bool TLayerWindowCommands::SelectConfig(int32_t index) {
  if (!sub_ || index < 0 || index >= static_cast<int32_t>(sub_->LayerConfigs.size()) ||
      index == sub_->CurrentConfig)
    return false;
  const bool changed = TSchemeEditCommands(sub_).ChangeLayerData([&](TMacroBlock& sub) {
    sub.SwitchLayerConfig(index);
    return true;
  });
  if (!changed) return false;
  // Sent after the switch has succeeded, so that listeners find the new configuration already in
  // place.
  sub_->NotifyLayerConfigChange(true);
  sub_->PropagateLayerConfig(false, nullptr, nullptr);
  return true;
}

bool TLayerWindowCommands::SetRememberChanges(bool remember) {
  // When the program always remembers changes, the setting of a single configuration cannot be
  // altered.
  if (!Config() || SchemeProgramServices().AlwaysRememberLayerConfigChanges()) return false;
  return TSchemeEditCommands(sub_).ChangeLayerData([&](TMacroBlock& sub) {
    TConfig& config = *sub.CurrentLayerConfig();
    // Fixed is the opposite of `remember`; if they already agree in that sense there is nothing to
    // do.
    if (config.Fixed == !remember) return false;
    if (remember) {
      // The present state stays; the copy to go back to is dropped.
      config.Fixed = false;
      sub.LiveValid = false;
    } else {
      config.Fixed = true;
      sub.LoadLayerConfig(-1);
    }
    return true;
  });
}

// ---------------------------------------------------------- layer commands

void TLayerWindowCommands::AddLayer(TLayerRows* select) {
  if (!sub_ || !Editable()) return;
  TSchemeEditCommands(sub_).AddLayer();
  if (select) *select = TLayerRows{1, 1};
}

bool TLayerWindowCommands::MergeLayers(const TLayerRows& rows) {
  if (!Editable() || !rows.Valid() || rows.Count() < 2 || rows.Last > LayerRowCount()) return false;
  if (!AskLayerQuestion("MergeLayersAsk", u"Объединить слои?", std::string())) return false;
  std::vector<int32_t> ids;
  // Ids are gathered before the merge, because rows may shift once layers go while ids keep naming
  // the same layers. The top row's layer is the one merged into.
  for (int32_t row = rows.First; row <= rows.Last; ++row) ids.push_back(LayerIdAt(row));
  TSchemeEditCommands(sub_).MergeLayers(ids.data(), static_cast<int32_t>(ids.size()), ids.front());
  return true;
}

// Finds the layer that takes over from the deleted rows: the current layer if it is not among
// them, else the row above, else the row below. With five rows and the current layer in row 2,
// deleting rows 2 to 3 gives row 1, and deleting rows 1 to 2 gives row 3. 0 means that no row is
// left over.
int32_t TLayerWindowCommands::DeleteTarget(const TLayerRows& rows) const {
  const TConfig* config = Config();
  if (!config || !rows.Valid()) return 0;
  const int32_t currentRow = RowOfLayer(config->CurrentLayer);
  if (currentRow > 0 && (currentRow < rows.First || currentRow > rows.Last))
    return config->CurrentLayer;
  if (rows.First > 1) return LayerIdAt(rows.First - 1);
  if (rows.Last < LayerRowCount()) return LayerIdAt(rows.Last + 1);
  return 0;
}

bool TLayerWindowCommands::DeleteLayers(const TLayerRows& rows) {
  // Deleting every row is refused, so at least one layer remains to take over.
  if (!Editable() || !rows.Valid() || rows.Last > LayerRowCount() ||
      rows.Count() >= LayerRowCount())
    return false;
  const bool asked =
      rows.Count() == 1
          ? AskLayerQuestion("DeleteLayerAsk", u"Удалить слой \"%NAME\"?", LayerNameAt(rows.First))
          : AskLayerQuestion("DeleteSeveralLayersAsk", u"Удалить слои?", std::string());
  if (!asked) return false;
  // Deleting is a merge into a layer outside the deleted rows, so that target has to be known
  // before the command runs.
  const int32_t target = DeleteTarget(rows);
  if (target == 0) return false;
  std::vector<int32_t> ids;
  for (int32_t row = rows.First; row <= rows.Last; ++row) ids.push_back(LayerIdAt(row));
  TSchemeEditCommands(sub_).MergeLayers(ids.data(), static_cast<int32_t>(ids.size()), target);
  return true;
}

bool TLayerWindowCommands::MoveLayers(const TLayerRows& rows, int32_t targetRow,
                                      TLayerRows* select) {
  if (!Editable() || !rows.Valid() || rows.Last > LayerRowCount()) return false;
  targetRow = std::clamp(targetRow, 0, LayerRowCount());
  if (targetRow >= rows.First && targetRow <= rows.Last) return false;
  // Rows 0 and 1 both mean the top, position 0.
  const int32_t position = targetRow > 0 ? targetRow - 1 : 0;
  // Catches what the row test above lets through: target row 0 with a block that already starts at
  // row 1.
  if (position >= rows.First - 1 && position <= rows.Last - 1) return false;
  if (!TSchemeEditCommands(sub_).MoveLayers(rows.First - 1, rows.Last - 1, position)) return false;
  if (select) {
    // Moving up, the block starts at the target; moving down, it ends there. Rows 4 to 5 moved to
    // row 2 get position 1 and become rows 2 to 3. Rows 2 to 3 moved to row 5 get position 4,
    // first = 4 - 2 + 2 = 4, and become rows 4 to 5.
    const int32_t first = position < rows.First - 1 ? position + 1 : position - rows.Count() + 2;
    *select = TLayerRows{first, first + rows.Count() - 1};
  }
  return true;
}

bool TLayerWindowCommands::RenameLayer(int32_t layerId, const std::string& text) {
  if (!sub_ || !sub_->FindLayerById(layerId)) return false;
  const std::string name = TrimmedLayerText(text);
  for (TLayer* layer : sub_->Layers) {
    // The layer itself is left out, so giving it its own name again is no clash. The comparison
    // respects case.
    if (layer->Id == layerId || TrimmedLayerText(layer->Name.GetUtf8()) != name) continue;
    ReportNameClash("LayerAlreadyExists", u"Слой \"%NAME\" уже есть в подсистеме",
                    layer->Name.GetUtf8());
    return false;
  }
  TSchemeEditCommands(sub_).RenameLayer(layerId, name);
  return true;
}

// -------------------------------------------------- configuration commands

void TLayerWindowCommands::AddConfig() {
  if (sub_ && Editable()) TSchemeEditCommands(sub_).AddLayerConfig();
}

bool TLayerWindowCommands::DeleteConfig(int32_t index) {
  // The last configuration cannot be deleted.
  if (!sub_ || !Editable() || sub_->LayerConfigs.size() < 2 || index < 0 ||
      index >= static_cast<int32_t>(sub_->LayerConfigs.size()))
    return false;
  TSchemeEditCommands(sub_).DeleteLayerConfig(index);
  return true;
}

// Returns the index at which the configuration is found afterwards, which is `from` whenever the
// move is refused.
int32_t TLayerWindowCommands::MoveConfig(int32_t from, int32_t to) {
  if (!sub_ || !Editable()) return from;
  const int32_t n = static_cast<int32_t>(sub_->LayerConfigs.size());
  if (from < 0 || from >= n || to < 0) return from;
  // A target past the end means the last place: with three configurations, 7 becomes 2. A negative
  // target was refused above.
  to = std::min(to, n - 1);
  if (to == from) return from;
  TSchemeEditCommands(sub_).MoveLayerConfig(from, to);
  // The moved configuration becomes the current one; SelectConfig does nothing if it already is.
  SelectConfig(to);
  return to;
}

bool TLayerWindowCommands::RenameConfig(int32_t index, const std::string& text) {
  if (!sub_ || index < 0 || index >= static_cast<int32_t>(sub_->LayerConfigs.size())) return false;
  const std::string name = TrimmedLayerText(text);
  for (size_t i = 0; i < sub_->LayerConfigs.size(); ++i) {
    const TConfig* other = sub_->LayerConfigs[i];
    // Compared by index, as a configuration is identified here by its place and not by an id.
    if (static_cast<int32_t>(i) == index || TrimmedLayerText(other->Name.GetUtf8()) != name)
      continue;
    ReportNameClash("ConfigAlreadyExysts", u"Конфигурация \"%NAME\" уже есть в подсистеме",
                    other->Name.GetUtf8());
    return false;
  }
  TSchemeEditCommands(sub_).RenameLayerConfig(index, name);
  return true;
}

// ---------------------------------------------------------------- buttons

TLayerWindowButtons TLayerWindowCommands::Buttons(const TLayerRows& rows,
                                                  int32_t configIndex) const {
  TLayerWindowButtons b;
  const bool editable = Editable();
  const int32_t layers = LayerRowCount();
  // Rows left over from a longer list fail the range test, which turns off all buttons that act on
  // rows.
  const bool valid = editable && rows.Valid() && rows.Last <= layers;
  b.LayerUp = valid && rows.First > 1;
  b.LayerDown = valid && rows.Last < layers;
  b.LayerName = valid && rows.Count() == 1;
  b.LayerMerge = valid && rows.Count() >= 2;
  // The same limit as in DeleteLayers: not all layers at once.
  b.LayerDelete = valid && rows.Count() < layers;
  b.LayerAdd = editable;
  const int32_t configs = sub_ ? static_cast<int32_t>(sub_->LayerConfigs.size()) : 0;
  const bool chosen = editable && configIndex >= 0 && configIndex < configs;
  b.ConfigUp = chosen && configIndex > 0;
  b.ConfigDown = chosen && configIndex < configs - 1;
  b.ConfigName = chosen;
  b.ConfigDelete = chosen && configs > 1;
  b.ConfigAdd = editable;
  // Without a configuration the class buttons keep their initial state.
  if (const TConfig* config = Config()) {
    b.ClassShowAll = editable && !config->AllClasses;
    // The exact opposite of the test by which ShowNoClasses finds nothing to do, so the button is
    // offered just when it would change something.
    b.ClassShowNone =
        editable && (config->AllClasses || config->NoClassShown || !config->ShownClasses.IsEmpty());
    b.ClassesEdit = editable;
  }
  b.RememberState = editable;
  return b;
}

bool TLayerWindowCommands::ClassesTabShown() {
  // Both are needed: with classes switched on but none defined, the tab stays away.
  return SchemeProgramServices().ObjectClassesOn() && SchemeClasses().Count() > 0;
}
