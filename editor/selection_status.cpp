/*
 * Turns the counts of selected objects into text. SelectionStatusText chooses one pattern by what
 * is selected (one block, one connection or bus, or a mixture), gathers the values which that
 * pattern can show, and fills the placeholders in one call. Values that do not apply stay empty
 * strings. The patterns come from the table behind SysWinText, so they are translated once that
 * table is. ConnSwitchCaption works from its two counts alone.
 */
#include "editor/selection_status.h"

#include <string>

#include "editor/sys_win_texts.h"
#include "foundation/placeholders.h"
#include "scheme/auto_comp_hooks.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/connection.h"
#include "scheme/layer_config.h"
#include "scheme/macro_block.h"
#include "scheme/new_object_classes.h"

namespace {

// An id without a layer gives an empty name, so the line is still built, with nothing in the
// layer's place.
std::string StatusLayerName(TMacroBlock& system, int32_t id) {
  TLayer* layer = system.FindLayerById(id);
  return layer ? std::string(layer->Name.Utf8Chars()) : std::string();
}

TSysWinText StatusBlockKindText(int32_t kind) {
  switch (kind) {
    case bkSubsystem:
      return TSysWinText::kStatusKindSystem;
    case bkInput:
      return TSysWinText::kStatusKindInput;
    case bkOutput:
      return TSysWinText::kStatusKindOutput;
    case bkBusPort:
      return TSysWinText::kStatusKindBusPort;
    default:
      return TSysWinText::kStatusKindBlock;
  }
}

// A block may lack the component or its model, and the hooks may not be installed; each case gives
// an empty model name.
std::string StatusModelName(TBlock& block) {
  if (!block.AutoComp || !block.AutoComp->Model || !AutoCompHooks()) return std::string();
  return AutoCompHooks()->ModelName(block.AutoComp->Model);
}

std::string StatusUtf8(TSysWinText id) { return SysWinText(id).toStdString(); }

}  // namespace

QString ConnSwitchCaption(int32_t on, int32_t off) {
  // Only a minority of switched-on connections offers switching on; a tie offers switching off.
  // The singular follows the count on the side to be switched: 0 on and 1 off gives kOneConnOn, 1
  // on and 1 off gives kOneConnOff, 3 on and 1 off gives kManyConnOff.
  if (on < off) return SysWinText(off == 1 ? TSysWinText::kOneConnOn : TSysWinText::kManyConnOn);
  return SysWinText(on == 1 ? TSysWinText::kOneConnOff : TSysWinText::kManyConnOff);
}

QString SelectionStatusText(TMacroBlock& system) {
  int32_t blocks = 0, conns = 0, buses = 0;
  system.CountSelected(&blocks, &conns, &buses, nullptr, nullptr);
  if (blocks + conns == 0) return QString();
  // Buses are counted within conns and are taken out here: 5 connections with 2 buses among them
  // show as 3 and 2.
  const std::string b = std::to_string(blocks), c = std::to_string(conns - buses),
                    u = std::to_string(buses);
  std::u16string pattern;
  std::string name, kind, model, layer, onOff;
  if (blocks == 1 && conns == 0) {
    // The count of one just checked is what allows the result to be used without a null test.
    TBlock* block = system.NextSelectedBlock(nullptr);
    const bool withModel = block->UsesAutoCompModel();
    pattern = SysWinText(withModel ? TSysWinText::kStatusOneModelBlock : TSysWinText::kStatusOneBlock)
                  .toStdU16String();
    name = block->NameUtf8();
    kind = StatusUtf8(StatusBlockKindText(block->GetKind()));
    if (withModel) model = StatusModelName(*block);
    layer = StatusLayerName(system, block->LayerId);
  } else if (blocks == 0 && conns == 1) {
    // A single selected bus comes here too, since conns includes buses; its kind then decides the
    // pattern.
    TConnection* connection = system.NextSelectedConn(nullptr);
    if (connection->GetKind() == cnkBus) {
      pattern = SysWinText(TSysWinText::kStatusOneBus).toStdU16String();
      name = connection->BusName();
    } else {
      pattern = SysWinText(TSysWinText::kStatusOneConn).toStdU16String();
      onOff = StatusUtf8(connection->SwitchedOff() ? TSysWinText::kStatusConnOff
                                                   : TSysWinText::kStatusConnOn);
    }
    layer = StatusLayerName(system, connection->LayerId);
  } else {
    // The id is read only when SelectionLayer returns true; otherwise the pattern without a layer
    // is used.
    int32_t id = 0;
    const bool oneLayer = system.SelectionLayer(&id);
    pattern = SysWinText(oneLayer ? TSysWinText::kStatusMultiObjLayer : TSysWinText::kStatusMultiObj)
                  .toStdU16String();
    if (oneLayer) layer = StatusLayerName(system, id);
  }
  // The names users give come last, so that a name holding a placeholder
  // stays as it is.
  std::string text = ReplacePlaceholders(
      pattern.c_str(), "%TYPE", kind.c_str(), "%ONOFF", onOff.c_str(), "%BLOCKS", b.c_str(),
      "%CONNS", c.c_str(), "%BUSES", u.c_str(), "%LAYER", layer.c_str(), "%MODEL", model.c_str(),
      "%NAME", name.c_str());
  const std::string classes = CommonClassesText(&system);
  if (!classes.empty()) text += ", " + classes;
  return QString::fromStdString(text);
}
