// The layers and layer configurations of a subsystem, in its text form (the
// "layers" section) and in its binary record, written and read.

#include "scheme_files/subsystem_layers_form.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/lower_word.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "scheme/block_text_head.h"
#include "scheme/class_list_binary.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_program_services.h"
#include "scheme_files/class_records_form.h"

namespace {

std::string TransIdWord(uint32_t value) { return std::to_string(value); }

char ConfigMarkChar(uint8_t mark) {
  if (mark == lmHidden) return '-';
  if (mark == lmLocked) return '~';
  return '*';
}

// A count read from `s` that needs at least `minBytes` per entry: false
// for a negative count or one the stream cannot hold.
bool LayerCountFits(TBaseIO* s, int32_t count, int64_t minBytes) {
  if (count < 0) return false;
  const int64_t left = IOBytesLeft(s);
  return left < 0 || int64_t(count) * minBytes <= left;
}

bool SubBinReadConfig(TBaseIO* s, TConfig& c, int32_t layers, bool withName) {
  if (withName && !IOReadDualString(s, c.Name)) return false;
  if (!IOReadInt(s, c.CurrentLayer) || !IOReadBool(s, c.Fixed)) return false;
  if (layers > 0) {
    if (!LayerCountFits(s, layers, 5)) return false;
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
  } else if (!IOReadBool(s, c.NoClassShown) || !ReadClassListBin(c.ShownClasses, s)) {
    return false;
  }
  if (!IOReadBool(s, c.AllCurrent)) return false;
  if (c.AllCurrent) {
    c.CurrentClasses.Clear();
  } else if (!ReadClassListBin(c.CurrentClasses, s)) {
    return false;
  }
  return IOReadInt(s, c.TransId);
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

void ReadLayerConfigText(TMacroBlock& s, TTextFileStack& reader, const char*& cursor,
                         TConfig& config, bool& current, bool& unknownWord) {
  config.Fixed = false;
  config.AllClasses = true;
  config.NoClassShown = false;
  config.AllCurrent = false;
  config.TransId = 0;
  const std::string confPrefix = s.GetFullNameOrRoot() + ", <layers>";
  for (;;) {
    const TLowerWord w(reader.ReadValueView(cursor));
    if (w.empty()) break;
    if (w == Kw_name) {
      config.Name.SetUtf8(UnescapeTextValue(reader.ReadValue(cursor)));
    } else if (w == Kw_current) {
      current = true;
    } else if (w == Kw_fixed) {
      config.Fixed = true;
    } else if (w == Kw_transid) {
      const std::string v(reader.ReadValueView(cursor));
      config.TransId = static_cast<int32_t>(std::strtoul(v.c_str(), nullptr, 10));
    } else if (w == Kw_layers) {
      size_t position = 0;
      for (;;) {
        const std::string entry(reader.ReadValueView(cursor));
        if (entry.empty() || AsciiLower(entry) == Kw_end) break;
        const char mark = entry[0];
        if ((mark != '=' && mark != '*' && mark != '~' && mark != '-') || entry.size() < 2) {
          unknownWord = true;
          continue;
        }
        char* end = nullptr;
        const long id = std::strtol(entry.c_str() + 1, &end, 10);
        if (end == entry.c_str() + 1 || *end != 0) {
          unknownWord = true;
          continue;
        }
        if (position >= config.Order.size()) {
          const std::string name = config.Name.GetUtf8();
          reader.ErrorF("TooManyLayersInConfig",
                        u"%PREFIX: слишком много слоев в конфигурации \"%CONF\"", "%PREFIX",
                        confPrefix.c_str(), "%CONF", name.c_str());
          continue;
        }
        // The entry moves its layer to this position, so that the order
        // keeps every layer once: an id that is no layer here, or one
        // placed already, is an unknown word.
        size_t from = position;
        while (from < config.Order.size() && config.Order[from] != id) ++from;
        if (from >= config.Order.size()) {
          unknownWord = true;
          continue;
        }
        std::swap(config.Order[position], config.Order[from]);
        std::swap(config.Marks[position], config.Marks[from]);
        config.Marks[position] = mark == '-' ? lmHidden : mark == '~' ? lmLocked : lmEditable;
        if (mark == '=') config.CurrentLayer = static_cast<int32_t>(id);
        ++position;
      }
    } else if (w == Kw_classes) {
      config.ShownClasses.FromText(reader, cursor, nullptr, nullptr, &config.NoClassShown);
      config.AllClasses = false;
    } else if (w == Kw_curclasses) {
      config.CurrentClasses.FromText(reader, cursor, nullptr, &config.AllCurrent, nullptr);
    } else {
      unknownWord = true;
    }
  }
}

}  // namespace

bool WriteSubsystemLayersText(TMacroBlock& s, TBaseIO* stream, int32_t level) {
  const int32_t l1 = IndentDeeper(level);
  const int32_t l2 = IndentDeeper(l1);
  if (!IOWriteIndentedLine(stream, Kw_layers, level)) return false;
  if (!IOWriteIndentedLine(stream, Kw_begin, l1)) return false;
  if (s.LayerTransId != 0 &&
      !IOWriteIndentedLine(stream,
                           std::string(Kw_transid) + " " +
                               TransIdWord(static_cast<uint32_t>(s.LayerTransId)),
                           l2))
    return false;
  for (TLayer* layer : s.Layers) {
    std::string line = std::string(Kw_layer) + " " + TextKeywordInt(Kw_id, layer->Id);
    if (!layer->Name.IsEmpty()) AddTextWord(line, TextKeywordString(Kw_name, layer->Name.GetUtf8()));
    if (layer->TransId != 0)
      AddTextWord(line, std::string(Kw_transid) + " " +
                           TransIdWord(static_cast<uint32_t>(layer->TransId)));
    if (!IOWriteIndentedLine(stream, line, l2)) return false;
  }
  const bool classes =
      SchemeProgramServices().ObjectClassesOn() && SchemeProgramServices().SchemeClassCount() > 0;
  for (size_t i = 0; i < s.LayerConfigs.size(); ++i) {
    TConfig* config = s.LayerConfigs[i];
    const bool isCurrent = static_cast<int32_t>(i) == s.CurrentConfig;
    const TConfig& state =
        isCurrent && s.LiveValid && !SchemeProgramServices().AlwaysRememberLayerConfigChanges()
            ? s.LiveLayers
            : *config;
    // The name is always written: a configuration without one would come
    // back named "x".
    std::string line = std::string(Kw_config) + " " +
                       TextKeywordString(Kw_name, config->Name.GetUtf8());
    if (isCurrent) AddTextWord(line, Kw_current);
    if (state.Fixed) AddTextWord(line, Kw_fixed);
    AddTextWord(line, Kw_layers);
    for (size_t p = 0; p < state.Order.size(); ++p) {
      const int32_t id = state.Order[p];
      const char mark = id == state.CurrentLayer
                            ? '='
                            : ConfigMarkChar(p < state.Marks.size() ? state.Marks[p] : static_cast<uint8_t>(lmEditable));
      AddTextWord(line, std::string(1, mark) + std::to_string(id));
    }
    AddTextWord(line, Kw_end);
    if (classes) {
      if (!state.AllClasses) AddTextWord(line, state.ShownClasses.ToText(true, &state.NoClassShown));
      if (state.AllCurrent || !state.CurrentClasses.IsEmpty())
        AddTextWord(line, state.CurrentClasses.ToText(false, nullptr, &state.AllCurrent));
    }
    if (config->TransId != 0)
      AddTextWord(line, std::string(Kw_transid) + " " +
                           TransIdWord(static_cast<uint32_t>(config->TransId)));
    if (!IOWriteIndentedLine(stream, line, l2)) return false;
  }
  return IOWriteIndentedLine(stream, Kw_end, l1);
}

bool ReadSubsystemLayersText(TMacroBlock& s, TTextFileStack& reader) {
  s.LiveValid = false;
  s.LiveLayers = TConfig();
  for (TConfig* config : s.LayerConfigs) delete config;
  s.LayerConfigs.clear();
  s.CurrentConfig = -1;
  for (TLayer* layer : s.Layers) delete layer;
  s.Layers.clear();
  s.LayerTransId = 0;
  uint32_t highest = 0;
  int32_t markedCurrent = -1;
  bool unknownWord = false;
  const std::string prefix = s.GetFullNameOrRoot() + ", <layers>";
  bool ended = false;
  while (reader.NextLine(true)) {
    const char* c = reader.LineChars();
    const TLowerWord word(reader.ReadValueView(c));
    if (word.empty() || word == Kw_begin) continue;
    if (word == Kw_end) {
      ended = true;
      break;
    }
    if (word == Kw_transid) {
      const std::string v(reader.ReadValueView(c));
      s.LayerTransId = static_cast<int32_t>(std::strtoul(v.c_str(), nullptr, 10));
    } else if (word == Kw_layer) {
      bool hasId = false;
      bool duplicate = false;
      int32_t id = 0;
      std::string name;
      uint32_t transId = 0;
      for (;;) {
        const TLowerWord w(reader.ReadValueView(c));
        if (w.empty()) break;
        if (w == Kw_id) {
          if (!reader.ReadInt(c, &id)) {
            unknownWord = true;
          } else if (s.FindLayerById(id)) {
            duplicate = true;
          } else {
            hasId = true;
          }
        } else if (w == Kw_name) {
          name = UnescapeTextValue(reader.ReadValue(c));
        } else if (w == Kw_transid) {
          const std::string v(reader.ReadValueView(c));
          transId = static_cast<uint32_t>(std::strtoul(v.c_str(), nullptr, 10));
        } else {
          unknownWord = true;
        }
      }
      if (duplicate) {
        const std::string idText = std::to_string(id);
        reader.ErrorF("LayerAlreadyDefined", u"%PREFIX: слой %ID уже описан", "%PREFIX",
                      prefix.c_str(), "%ID", idText.c_str());
        continue;
      }
      // A layer without a name is kept with an empty name: the writer
      // leaves the name out, and dropping it would move its objects.
      if (hasId) {
        TLayer* layer = nullptr;
        s.AddLayer(name, true, id, &layer);
        layer->TransId = static_cast<int32_t>(transId);
        if (transId > highest) highest = transId;
      }
    } else if (word == Kw_config) {
      TConfig* config = s.AddLayerConfig("x", -1);
      bool current = false;
      ReadLayerConfigText(s, reader, c, *config, current, unknownWord);
      if (current) markedCurrent = static_cast<int32_t>(s.LayerConfigs.size()) - 1;
      if (static_cast<uint32_t>(config->TransId) > highest)
        highest = static_cast<uint32_t>(config->TransId);
    } else {
      unknownWord = true;
    }
  }
  if (markedCurrent >= 0) {
    s.CurrentConfig = markedCurrent;
    s.LoadLayerConfig(markedCurrent);
  }
  if (s.LayerTransId == 0) s.LayerTransId = static_cast<int32_t>(highest);
  if (unknownWord) reader.SyntaxError(prefix.c_str());
  return ended;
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

bool LoadLayersBin(TMacroBlock& subsystem, TBaseIO* s) {
  subsystem.LayerTransId = 0;
  const bool complete = ReadLayersBin(subsystem, s);
  // The record is taken as the text reader takes its layers: a layer id
  // given again is dropped, and each configuration orders exactly the
  // layers there are, its current layer among them. Otherwise a current
  // layer that is no layer would become the default one of the objects,
  // and the text written from the scheme would read back otherwise.
  std::vector<int32_t> ids;
  ids.reserve(subsystem.Layers.size());
  std::unordered_set<int32_t> seen;
  std::erase_if(subsystem.Layers, [&ids, &seen](TLayer* layer) {
    if (seen.insert(layer->Id).second) {
      ids.push_back(layer->Id);
      return false;
    }
    delete layer;
    return true;
  });
  for (TConfig* config : subsystem.LayerConfigs) config->FitToLayers(ids);
  if (subsystem.LiveValid) subsystem.LiveLayers.FitToLayers(ids);
  // With configurations there is a current one, as after a text read (each
  // configuration read becomes current) and as everywhere else in the
  // program: an index naming none, -1 included, or a record that stops
  // before it, takes the first. A scheme without one would draw nothing,
  // and its text save, which can only mark a configuration current, would
  // read back with one.
  const int32_t configs = static_cast<int32_t>(subsystem.LayerConfigs.size());
  if (subsystem.CurrentConfig < 0 || subsystem.CurrentConfig >= configs)
    subsystem.CurrentConfig = configs > 0 ? 0 : -1;
  // As in a text: without its own (or when the record stops before it),
  // the last translation id given is the highest one a layer or a
  // configuration holds, so that the layers read so far write back what
  // reads the same.
  if (subsystem.LayerTransId == 0) {
    uint32_t highest = 0;
    for (const TLayer* layer : subsystem.Layers)
      highest = std::max(highest, static_cast<uint32_t>(layer->TransId));
    for (const TConfig* config : subsystem.LayerConfigs)
      highest = std::max(highest, static_cast<uint32_t>(config->TransId));
    subsystem.LayerTransId = static_cast<int32_t>(highest);
  }
  return complete;
}

bool ReadLayersBin(TMacroBlock& subsystem, TBaseIO* s) {
  subsystem.LiveLayers.Order.clear();
  subsystem.LiveLayers.Marks.clear();
  subsystem.LiveValid = false;
  for (TConfig* config : subsystem.LayerConfigs) delete config;
  subsystem.LayerConfigs.clear();
  subsystem.CurrentConfig = -1;
  for (TLayer* layer : subsystem.Layers) delete layer;
  subsystem.Layers.clear();

  int32_t count = 0;
  // A layer is at least a name length and two integers.
  if (!IOReadInt(s, count) || !LayerCountFits(s, count, 12)) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto layer = std::make_unique<TLayer>();
    if (!IOReadDualString(s, layer->Name) || !IOReadInt(s, layer->Id) ||
        !IOReadInt(s, layer->TransId))
      return false;
    subsystem.Layers.push_back(layer.release());
  }
  int32_t configs = 0;
  // A configuration is at least a name, the current layer, three bools,
  // the translation id and its arrays.
  if (!IOReadInt(s, configs) || !LayerCountFits(s, configs, 16 + int64_t(count) * 5)) return false;
  for (int32_t i = 0; i < configs; ++i) {
    auto config = std::make_unique<TConfig>();
    if (!SubBinReadConfig(s, *config, count, true)) return false;
    subsystem.LayerConfigs.push_back(config.release());
  }
  int32_t current = -1;
  if (!IOReadInt(s, current) || !IOReadBool(s, subsystem.LiveValid)) return false;
  subsystem.CurrentConfig = current;
  if (subsystem.LiveValid && !SubBinReadConfig(s, subsystem.LiveLayers, count, false)) {
    subsystem.LiveValid = false;
    return false;
  }
  if (IOReadInt(s, subsystem.LayerTransId)) return true;
  subsystem.LayerTransId = 0;
  return false;
}
