// The binary body of a subsystem (children, connections, subsystem data,
// layers) and the selection transfer form of copy, written.

#include "scheme_files/subsystem_binary_writer.h"

#include <QColor>

#include <vector>

#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/font_params.h"
#include "foundation/global_data_directory.h"
#include "foundation/shared_pictures.h"
#include "foundation/shell_services.h"
#include "foundation/strings_with_ids.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/class_filter_states_binary.h"
#include "scheme/class_list_binary.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme/selection_groups.h"
#include "scheme/selection_snapshots.h"
#include "scheme/subsystem_open_mark.h"
#include "scheme_files/block_binary.h"
#include "scheme_files/block_binary_writer.h"
#include "scheme_files/connection_binary_format.h"
#include "variables/struct_holder.h"

namespace {

// The count, then per connection its id, kind and binary form: the
// connection records of selections.
bool SubBinWriteConns(TBaseIO* s, const std::vector<TConnection*>& conns, int32_t saveOption) {
  if (!IOWriteInt(s, int32_t(conns.size()))) return false;
  for (TConnection* c : conns)
    if (!IOWriteInt(s, c->RuntimeId) || !IOWriteByte(s, uint8_t(c->GetKind())) ||
        !SaveBin(*c, s, saveOption))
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

bool SubBinWriteConfig(TBaseIO* s, TConfig& c, size_t layers, bool withName) {
  if (withName && !IOWriteDualString(s, c.Name)) return false;
  if (!IOWriteInt(s, c.CurrentLayer) || !IOWriteBool(s, c.Fixed)) return false;
  for (size_t i = 0; i < layers; ++i)
    if (!IOWriteInt(s, i < c.Order.size() ? c.Order[i] : 0)) return false;
  for (size_t i = 0; i < layers; ++i)
    if (!IOWriteByte(s, i < c.Marks.size() ? c.Marks[i] : static_cast<uint8_t>(lmEditable)))
      return false;
  if (!IOWriteBool(s, c.AllClasses)) return false;
  if (!c.AllClasses && !(IOWriteBool(s, c.NoClassShown) && SaveClassListBin(c.ShownClasses, s)))
    return false;
  if (!IOWriteBool(s, c.AllCurrent)) return false;
  if (!c.AllCurrent && !SaveClassListBin(c.CurrentClasses, s)) return false;
  return IOWriteInt(s, c.TransId);
}

int32_t CountAutoCompBlocks(TBlock* block) {
  int32_t n = block->UsesAutoCompModel() ? 1 : 0;
  if (block->GetKind() == bkSubsystem)
    for (TBlock* c = static_cast<TMacroBlock*>(block)->FirstChild; c; c = c->Next)
      n += CountAutoCompBlocks(c);
  return n;
}

}  // namespace

bool SaveBinBody(TMacroBlock& subsystem, TBaseIO* s, int32_t saveOption) {
  return SaveBlocksBin(subsystem, s, saveOption) && SaveConnsBin(subsystem, s, saveOption) &&
         SaveBin(subsystem, s) && IOWriteBool(s, SubsystemOpenMarkWritten(subsystem));
}

bool SaveBlocksBin(TMacroBlock& subsystem, TBaseIO* s, int32_t saveOption) {
  TLoadContextScope context(lcWritingChildren);
  if (!IOWriteInt(s, subsystem.BlockCount())) return false;
  for (TBlock* child = subsystem.FirstChild; child; child = child->Next) {
    if (!IOWriteInt(s, child->GetKind()) || !SaveBinBody(*child, s, saveOption)) return false;
    MainFormServices()->StepProgress();
  }
  return true;
}

bool SaveConnsBin(TMacroBlock& subsystem, TBaseIO* s, int32_t saveOption) {
  if (!IOWriteInt(s, subsystem.ConnectionCount())) return false;
  for (TConnection* c = subsystem.FirstConn; c; c = c->Next)
    if (!IOWriteByte(s, uint8_t(c->GetKind())) || !SaveBin(*c, s, saveOption)) return false;
  return true;
}

bool SaveBin(TMacroBlock& subsystem, TBaseIO* s) {
  TBlockStorageHooks* hooks = BlockStorageHooks();
  const int32_t ints[] = {subsystem.WinLeft,   subsystem.WinTop,     subsystem.WinWidth,
                          subsystem.WinHeight, subsystem.FieldWidth, subsystem.FieldHeight,
                          subsystem.ScrollX,   subsystem.ScrollY};
  for (int32_t v : ints)
    if (!IOWriteInt(s, v)) return false;
  if (!IOWriteDouble(s, subsystem.Zoom) || !IOWriteDWord(s, subsystem.EditorFlags) ||
      !IOWriteInt(s, subsystem.GridX) || !IOWriteInt(s, subsystem.GridY) ||
      !IOWriteDWord(s, subsystem.GridColor) || !IOWriteDWord(s, subsystem.CrossColor) ||
      !SubBinWriteFont(s, subsystem.BlockNameFont, subsystem.BlockNameColor) ||
      !IOWriteInt(s, subsystem.BlockNameSpacing) || !SubBinWriteFont(s, subsystem.VarNameFont) ||
      !IOWriteDWord(s, subsystem.FieldColor))
    return false;
  const int32_t* bars[] = {subsystem.PrintBarPos, subsystem.LayerBarPos, subsystem.ZoomBarPos,
                           subsystem.DisplayBarPos, subsystem.CalcBarPos};
  for (const int32_t* bar : bars)
    if (!IOWriteInt(s, bar[0]) || !IOWriteInt(s, bar[1])) return false;
  if (!IOWriteInt(s, subsystem.RefreshDelay) || !IOWriteBool(s, subsystem.DefaultTitle) ||
      !IOWriteUtf8(s, subsystem.Title) || !IOWriteInt(s, subsystem.FilterPanelSize))
    return false;
  if (hooks && !hooks->SavePrintLayout(&subsystem, s)) return false;
  if (!WriteSharedPicture(s, subsystem.Wallpaper, true) || !SaveLayersBin(subsystem, s))
    return false;
  if (hooks ? !hooks->SaveSelectionGroups(&subsystem, s)
            : !(subsystem.SelectionGroupStore ? subsystem.SelectionGroupStore->SaveBin(s)
                                              : IOWriteInt(s, 0)))
    return false;
  return SavePlainBlockBin(subsystem, s);
}

bool SaveLayersBin(TMacroBlock& subsystem, TBaseIO* s) {
  const size_t count = subsystem.Layers.size();
  if (!IOWriteInt(s, int32_t(count))) return false;
  for (TLayer* layer : subsystem.Layers)
    if (!IOWriteDualString(s, layer->Name) || !IOWriteInt(s, layer->Id) ||
        !IOWriteInt(s, layer->TransId))
      return false;
  if (!IOWriteInt(s, int32_t(subsystem.LayerConfigs.size()))) return false;
  for (TConfig* config : subsystem.LayerConfigs)
    if (!SubBinWriteConfig(s, *config, count, true)) return false;
  if (!IOWriteInt(s, subsystem.CurrentConfig) || !IOWriteBool(s, subsystem.LiveValid)) return false;
  if (subsystem.LiveValid && !SubBinWriteConfig(s, subsystem.LiveLayers, count, false))
    return false;
  return IOWriteInt(s, subsystem.LayerTransId);
}

bool SaveSelectionToMem(TMacroBlock& subsystem, TBaseIO* s, int32_t blockCount, int32_t connCount,
                        int32_t autoCompCount, int32_t connSaveOption, bool withSnapshots,
                        bool withGlobalData, bool withLayers, bool withClasses) {
  if (blockCount + connCount <= 0 || autoCompCount < 0) {
    subsystem.CountSelected(&blockCount, &connCount, nullptr, nullptr, nullptr);
    autoCompCount = 0;
    for (TBlock* b = subsystem.FirstChild; b; b = b->Next)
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
    for (TLayer* layer : subsystem.Layers) table.SetTextById(layer->Id, layer->Name.GetUtf8());
    if (!table.Save(s)) return false;
  }
  if (withClasses && !SchemeClasses().SaveBin(s)) return false;
  TLoadContextScope context(lcWritingChildren);
  for (TBlock* b = subsystem.FirstChild; b; b = b->Next) {
    if (b->Selected != 1) continue;
    TStructHolder types;
    b->CollectStructs(&types);
    if (!IOWriteUtf8(s, b->NameUtf8()) || !IOWriteInt(s, b->GetKind()) || !SaveBinBody(*b, s, 0) ||
        !SaveTreeFilterStatesBin(s, b) || !types.SaveBin(s))
      return false;
    if (withSnapshots && !WriteSelectionSnapshot(s, b)) return false;
  }
  std::vector<TConnection*> conns;
  for (TConnection* c = subsystem.FirstConn; c; c = c->Next)
    if (c->Selected == 1) conns.push_back(c);
  return SubBinWriteConns(s, conns, connSaveOption);
}
