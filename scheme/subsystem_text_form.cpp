// The subsystem's own sections of its text form: layers and
// configurations, class filters and editor settings, written and read.
// The whole subsystem text, with its block part and content, is read and
// written in scheme_files/.

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QFont>

#include <cmath>
#include <exception>
#include <mutex>
#include <optional>
#include <cstdlib>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/block_creation.h"
#include "foundation/double_text.h"
#include "foundation/font_options.h"
#include "foundation/shell_services.h"
#include "foundation/font_params.h"
#include "foundation/lower_word.h"
#include "foundation/message_services.h"
#include "foundation/path_macros.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "scheme/connection.h"
#include "scheme/block_text_head.h"
#include "scheme/dll_load_params.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/scheme_program_services.h"
#include "scheme/subsystem_text_sections.h"
#include "scheme/subsystem_nesting.h"
#include "scheme/subsystem_open_mark.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme/workspace_zoom.h"
#include "variables/struct_var.h"
#include "platform/native_file_names.h"
#include "foundation/image_decoding.h"

namespace {

// The five bits here are the same five that SubsystemBars lists. The writer tests this mask to
// decide whether all bars are shown, and the reader sets it as a whole for "buttons", so a bar
// added to one belongs in the other too.
constexpr uint32_t kEfBars = efPrintBar | efLayerBar | efZoomBar | efDisplayBar | efCalcBar;

std::string UnsignedWord(uint32_t value) { return std::to_string(value); }

std::string PairWords(const char* keyword, int32_t a, int32_t b) {
  return TextKeywordIntPair(keyword, a, b);
}

// Pos points at the two-number position array inside the block itself, so a reference is good only
// while that block lives, and writing through it moves the block's own bar.
struct TBarRef {
  const char* Keyword;
  uint32_t Bit;
  int32_t* Pos;
};

// The writer and the reader both go through this table, which keeps the word, the flag bit and the
// position of a bar together. Its order is the order of the bar words on a written "window" line.
std::vector<TBarRef> SubsystemBars(TMacroBlock& s) {
  return {{Kw_printbar, efPrintBar, s.PrintBarPos},
          {Kw_layerbar, efLayerBar, s.LayerBarPos},
          {Kw_zoombar, efZoomBar, s.ZoomBarPos},
          {Kw_displaybar, efDisplayBar, s.DisplayBarPos},
          {Kw_calcbar, efCalcBar, s.CalcBarPos}};
}

// The bar a word of the "window" line names ("modebar" is the print bar's
// old name); null for any other word.
const TBarRef* BarOfWord(const std::vector<TBarRef>& bars, const TLowerWord& word) {
  // The result points into the caller's vector, which therefore has to outlive it; ReadEditorText
  // keeps one vector for the whole section.
  for (const TBarRef& bar : bars)
    if (word == bar.Keyword || (bar.Bit == efPrintBar && word == Kw_modebar)) return &bar;
  return nullptr;
}

// ApplyFontParams looks the face up in the font database, which costs far
// more than the rest of a small scheme's load; every load of the editor
// lines repeats the same few fonts. The result is a function of the font
// it starts from, the values read, the size switch and the global font
// quality, so a hit on all of them gives the font ApplyFontParams would
// make. Kept for the life of the program (never destroyed, so no font is
// released after the application).
struct TEditorFontCacheEntry {
  // The font as it was before the parameters were applied. It is part of the key, because
  // parameters applied to different starting fonts may give different results.
  QFont From;
  QString Name;
  int32_t Size = 0;
  int32_t Height = 0;
  uint8_t Style = 0;
  bool UseSize = false;
  bool QualityOn = false;
  uint8_t Quality = 0;
  QFont Result;
};

// Two entries are enough for the two fonts of one editor section, the block names' (with size) and
// the variable names' (without). Valid counts the filled entries and Next is the one to overwrite.
struct TEditorFontCache {
  std::mutex Lock;
  TEditorFontCacheEntry Entries[2];
  int32_t Valid = 0;
  int32_t Next = 0;
};

bool EditorFontEntryMatches(const TEditorFontCacheEntry& e, const QFont& from,
                            const TFontParams& params, bool useSize) {
  // The cheap values are compared first and the fonts last. Equal QFonts can still differ in which
  // attributes were set explicitly, so the resolve masks are compared as well. The colour is not
  // in the key: a QFont holds none, and ReadEditorText stores it separately.
  return e.UseSize == useSize && e.Size == params.Size && e.Height == params.Height &&
         e.Style == params.Style && e.QualityOn == GlobalFontQualityOn &&
         e.Quality == GlobalFontQuality && e.Name == params.Name && e.From == from &&
         e.From.resolveMask() == from.resolveMask();
}

void ApplyEditorFontParams(QFont* font, const TFontParams& params, bool useSize) {
  static TEditorFontCache* cache = new TEditorFontCache;
  // The lock is held through ApplyFontParams too, so that no other thread sees an entry whose key
  // is filled but whose result is not.
  std::lock_guard<std::mutex> guard(cache->Lock);
  for (int32_t i = 0; i < cache->Valid; ++i) {
    if (EditorFontEntryMatches(cache->Entries[i], *font, params, useSize)) {
      *font = cache->Entries[i].Result;
      // A hit changes neither Next nor the entries, so replacement follows the order of insertion,
      // not of use.
      return;
    }
  }
  TEditorFontCacheEntry& e = cache->Entries[cache->Next];
  // The starting font has to be saved before ApplyFontParams runs, because that call changes *font
  // in place and the key would otherwise hold the result.
  e.From = *font;
  e.Name = params.Name;
  e.Size = params.Size;
  e.Height = params.Height;
  e.Style = params.Style;
  e.UseSize = useSize;
  e.QualityOn = GlobalFontQualityOn;
  e.Quality = GlobalFontQuality;
  ApplyFontParams(font, params, useSize);
  e.Result = *font;
  // Next alternates 0, 1, 0, so a third different font replaces the first one stored. Valid stops
  // at 2, the size of the array.
  cache->Next = 1 - cache->Next;
  if (cache->Valid < 2) ++cache->Valid;
}

// Black, the colour of every font record before block names had their own,
// is left out, so that such subsystems keep their text unchanged.
std::string FontText(const QFont& font, bool withSize, uint32_t color = 0) {
  // withSize has to match what ReadEditorText uses for the same line: true for block names, false
  // for variable names. A colour of 0 also switches off the colour word in ToText.
  TFontParams params;
  GetFontParams(font, QColor(), &params, withSize);
  params.Color = color;
  return params.ToText(color != 0, withSize);
}

// The fourth mark, '=', is not made here: the caller writes it for the current layer.
// ReadLayerConfigText turns the characters back into marks, so the two have to change together.
char ConfigMarkChar(uint8_t mark) {
  if (mark == lmHidden) return '-';
  if (mark == lmLocked) return '~';
  return '*';
}

}  // namespace

// The layers come before the configurations because the reader can place only layers it already
// knows. The first failed write ends the section at once.
bool WriteSubsystemLayersText(TMacroBlock& s, TBaseIO* stream, int32_t level) {
  const int32_t l1 = IndentDeeper(level);
  const int32_t l2 = IndentDeeper(l1);
  if (!IOWriteIndentedLine(stream, Kw_layers, level)) return false;
  if (!IOWriteIndentedLine(stream, Kw_begin, l1)) return false;
  // The id is written as unsigned, so a negative value keeps its bits: -1 becomes 4294967295,
  // which the reader takes back with strtoul and a cast.
  if (s.LayerTransId != 0 &&
      !IOWriteIndentedLine(stream,
                           std::string(Kw_transid) + " " +
                               UnsignedWord(static_cast<uint32_t>(s.LayerTransId)),
                           l2))
    return false;
  for (TLayer* layer : s.Layers) {
    std::string line = std::string(Kw_layer) + " " + TextKeywordInt(Kw_id, layer->Id);
    if (!layer->Name.IsEmpty()) AddTextWord(line, TextKeywordString(Kw_name, layer->Name.GetUtf8()));
    if (layer->TransId != 0)
      AddTextWord(line, std::string(Kw_transid) + " " +
                           UnsignedWord(static_cast<uint32_t>(layer->TransId)));
    if (!IOWriteIndentedLine(stream, line, l2)) return false;
  }
  // Class lists are written only while object classes are on and the scheme has at least one
  // class. The reader accepts them in either case.
  const bool classes =
      SchemeProgramServices().ObjectClassesOn() && SchemeProgramServices().SchemeClassCount() > 0;
  for (size_t i = 0; i < s.LayerConfigs.size(); ++i) {
    TConfig* config = s.LayerConfigs[i];
    const bool isCurrent = static_cast<int32_t>(i) == s.CurrentConfig;
    // The current configuration is written from the live layer state while that is valid and layer
    // changes are not always remembered; the others come from their stored records. Only the state
    // is switched: the name and the TransId below are taken from the stored record in both cases.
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
      // The current layer gets '=' in place of its own mark, and a position beyond the end of
      // Marks counts as editable. With order 3, 1, 2, current layer 1 and layer 2 hidden, the
      // words are "*3 =1 -2".
      const char mark = id == state.CurrentLayer
                            ? '='
                            : ConfigMarkChar(p < state.Marks.size() ? state.Marks[p] : static_cast<uint8_t>(lmEditable));
      AddTextWord(line, std::string(1, mark) + std::to_string(id));
    }
    // This "end" closes the layer list inside the line, not the section. Without it the reader
    // would take the words that follow for layer entries.
    AddTextWord(line, Kw_end);
    if (classes) {
      // Only departures from the reader's defaults are written: it starts with all classes shown
      // and no current ones, so leaving a list out restores exactly that.
      if (!state.AllClasses) AddTextWord(line, state.ShownClasses.ToText(true, &state.NoClassShown));
      if (state.AllCurrent || !state.CurrentClasses.IsEmpty())
        AddTextWord(line, state.CurrentClasses.ToText(false, nullptr, &state.AllCurrent));
    }
    if (config->TransId != 0)
      AddTextWord(line, std::string(Kw_transid) + " " +
                           UnsignedWord(static_cast<uint32_t>(config->TransId)));
    if (!IOWriteIndentedLine(stream, line, l2)) return false;
  }
  return IOWriteIndentedLine(stream, Kw_end, l1);
}

namespace {

// One state line: "on" or "off", the filter id and, when options are
// chosen, "data", their count, "option" and their ids.
std::string FilterStateLine(const char* keyword, const TClassFilterState& state) {
  std::string line = std::string(keyword) + " " + TextKeywordInt(Kw_id, state.FilterId);
  if (!state.Entries.empty()) {
    AddTextWord(line, TextKeywordInt(Kw_data, state.Count()));
    // The option ids have to stay last on the line, since the reader takes every word after
    // "option" for an id.
    AddTextWord(line, Kw_option);
    for (const TClassFilterStateOption& e : state.Entries)
      AddTextWord(line, std::to_string(e.OptionId));
  }
  return line;
}

}  // namespace

bool WriteSubsystemClassFiltersText(TMacroBlock& s, TBaseIO* stream, int32_t level) {
  // With filters off or no states there is nothing to write, which counts as success, so no empty
  // section appears in the text.
  if (!SchemeProgramServices().ClassFiltersOn()) return true;
  const TClassFilterStates& states = s.FilterStates;
  if (states.Empty()) return true;
  const int32_t l1 = IndentDeeper(level);
  const int32_t l2 = IndentDeeper(l1);
  // The counts are the active states and then the inactive ones. ReadClassFiltersText does not
  // rely on them: it appends states until it meets "end".
  const std::string head = std::string(Kw_classfilters) + " " + Kw_data + " " +
                           std::to_string(states.Active.Count()) + " " +
                           std::to_string(states.Inactive.Count());
  if (!IOWriteIndentedLine(stream, head, level)) return false;
  if (!IOWriteIndentedLine(stream, Kw_begin, l1)) return false;
  // Each group is written in its stored order, and the reader appends in the order of the lines,
  // so the order within a group survives a save and a load.
  for (const TClassFilterState& state : states.Active.States)
    if (!IOWriteIndentedLine(stream, FilterStateLine(Kw_on, state), l2)) return false;
  for (const TClassFilterState& state : states.Inactive.States)
    if (!IOWriteIndentedLine(stream, FilterStateLine(Kw_off, state), l2)) return false;
  return IOWriteIndentedLine(stream, Kw_end, l1);
}

bool WriteSubsystemEditorText(TMacroBlock& s, TBaseIO* stream, int32_t level) {
  const int32_t l1 = IndentDeeper(level);
  const int32_t l2 = IndentDeeper(l1);
  if (!IOWriteIndentedLine(stream, Kw_editor, level)) return false;
  if (!IOWriteIndentedLine(stream, Kw_begin, l1)) return false;
  // A failed line inside the section is remembered here and writing goes on; only the heading,
  // "begin" and "end" return at once. The write stands before "&& ok" in each statement, so an
  // earlier failure does not skip a later line.
  bool ok = true;
  const uint32_t f = s.EditorFlags;

  std::string line = Kw_window;
  if (f & efMaximized) AddTextWord(line, Kw_maximized);
  AddTextWord(line, PairWords(Kw_pos, s.WinLeft, s.WinTop));
  AddTextWord(line, PairWords(Kw_size, s.WinWidth, s.WinHeight));
  if (SubsystemOpenMarkWritten(s)) AddTextWord(line, Kw_open);
  if (s.ScrollX != 0 || s.ScrollY != 0) AddTextWord(line, PairWords(Kw_scroll, s.ScrollX, s.ScrollY));
  // The title is left out while it is the default one. The reader relies on this: it sets
  // DefaultTitle first and clears it only when it meets a title.
  if (!s.DefaultTitle) AddTextWord(line, TextKeywordString(Kw_title, s.Title));
  if (f & kEfBars) {
    // "buttons" reads back as every bar shown at its default place, so it
    // stands only for exactly that; a subset of bars keeps its own words.
    bool allNegative = true;
    // All five bars are checked, hidden ones included. Any negative number counts as the default
    // place, so a position of -5 written as "buttons" comes back as -1.
    for (const TBarRef& bar : SubsystemBars(s))
      if (bar.Pos[0] >= 0 || bar.Pos[1] >= 0) allNegative = false;
    if (allNegative && (f & kEfBars) == kEfBars) {
      AddTextWord(line, Kw_buttons);
    } else {
      // With four bars shown at -1, -1 and the fifth hidden, each of the four gets its own word
      // and pair, and the hidden one stays hidden after reading.
      for (const TBarRef& bar : SubsystemBars(s))
        if (f & bar.Bit) AddTextWord(line, PairWords(bar.Keyword, bar.Pos[0], bar.Pos[1]));
    }
  }
  // The pair is the panel's visibility as 1 or 0 and then its size, so a hidden panel keeps its
  // size in the text.
  if (SchemeProgramServices().ClassFiltersOn() && SchemeProgramServices().ObjectClassesOn() &&
      SchemeProgramServices().SchemeClassCount() > 0 &&
      !s.FilterStates.Empty())
    AddTextWord(line, PairWords(Kw_classfilters, (f & efFilterPanel) ? 1 : 0, s.FilterPanelSize));
  if (f & efStatusBar) AddTextWord(line, Kw_status);
  if (f & efNoScroll) AddTextWord(line, Kw_noscroll);
  if (f & efConfigFromParent) AddTextWord(line, Kw_match);
  if (f & efConfigToParent) AddTextWord(line, Kw_matchback);
  // One word stands for both bits: "noeditchildren" sets efNoEdit as well when read. The children
  // bit by itself, without efNoEdit, is not written.
  if (f & efNoEdit) AddTextWord(line, (f & efNoEditChildren) ? Kw_noeditchildren : Kw_noedit);
  ok = IOWriteIndentedLine(stream, line, l2) && ok;

  line = std::string(Kw_field) + " " + PairWords(Kw_size, s.FieldWidth, s.FieldHeight);
  // A colour word would make the reader clear efSystemFieldColor, so it is written only when the
  // field has a colour of its own.
  if (!(f & efSystemFieldColor))
    AddTextWord(line, std::string(Kw_color) + " " + UnsignedWord(s.FieldColor));
  ok = IOWriteIndentedLine(stream, line, l2) && ok;

  line = std::string(Kw_grid) + " " + PairWords(Kw_size, s.GridX, s.GridY);
  if (f & efGrid) AddTextWord(line, Kw_show);
  if (f & efSnap) AddTextWord(line, Kw_snap);
  AddTextWord(line, std::string(Kw_color) + " " + UnsignedWord(s.GridColor));
  ok = IOWriteIndentedLine(stream, line, l2) && ok;

  // A zoom that reads back as 100 % is the default, not written: the
  // short text of a factor a hair off 1.0 (from a binary file) is "100".
  if (const std::string percent = DoubleToShortText(s.Zoom * 100.0); s.Zoom != 1.0 && percent != "100")
    ok = IOWriteIndentedLine(stream, std::string(Kw_zoom) + " " + percent, l2) && ok;
  // The wallpaper names its save id, given by the save's shared-use pass
  // (a wallpaper without one is left out: its bitmaps section would not
  // hold it).
  if (s.Wallpaper.PoolId() >= 0) {
    line = std::string(Kw_wallpaper) + " " + TextKeywordInt(Kw_id, s.Wallpaper.PoolId());
    if (f & efWallpaperTile) AddTextWord(line, Kw_tile);
    ok = IOWriteIndentedLine(stream, line, l2) && ok;
  }
  ok = IOWriteIndentedLine(stream, std::string(Kw_crosscolor) + " " + UnsignedWord(s.CrossColor),
                           l2) &&
       ok;
  line = Kw_blocknames;
  if (f & efBlockNames) AddTextWord(line, Kw_show);
  AddTextWord(line, TextKeywordInt(Kw_spacing, s.BlockNameSpacing));
  // Block names carry size and colour in their font words, variable names neither; the reader
  // makes the same distinction by the line's first word.
  AddTextWord(line, FontText(s.BlockNameFont, true, s.BlockNameColor));
  ok = IOWriteIndentedLine(stream, line, l2) && ok;
  line = Kw_varnames;
  if (f & efVarNames) AddTextWord(line, Kw_show);
  AddTextWord(line, FontText(s.VarNameFont, false));
  ok = IOWriteIndentedLine(stream, line, l2) && ok;
  // The number is written even when only the dashboard flag calls for the line, because the reader
  // expects an integer right after the word: a delay of 100 with the flag set still writes the 100
  // and then "simple".
  if (s.RefreshDelay != 100 || (f & efDashboard)) {
    line = TextKeywordInt(Kw_delay, s.RefreshDelay);
    if (f & efDashboard) AddTextWord(line, Kw_simple);
    ok = IOWriteIndentedLine(stream, line, l2) && ok;
  }
  // The three model flags reach the text only while the block's model is defined, and the line is
  // left out when none of them is set.
  if (s.Model->IsDefined() && (f & (efModelMouse | efModelKeys | efModelMoves))) {
    line = Kw_dll;
    if (f & efModelMouse) AddTextWord(line, Kw_mouse);
    if (f & efModelKeys) AddTextWord(line, Kw_key);
    if (f & efModelMoves) AddTextWord(line, Kw_pass);
    ok = IOWriteIndentedLine(stream, line, l2) && ok;
  }
  if (!IOWriteIndentedLine(stream, Kw_end, l1)) return false;
  return ok;
}

// ------------------------------------------------------------------ reading

bool TMacroBlock::ReadLayersText(TTextFileStack& reader) {
  // Reading replaces everything. The block owns its layers and configurations, so the old ones are
  // deleted here, and the live state is dropped along with the configurations it belonged to. Text
  // without layers therefore leaves the block with none.
  LiveValid = false;
  LiveLayers = TConfig();
  for (TConfig* config : LayerConfigs) delete config;
  LayerConfigs.clear();
  CurrentConfig = -1;
  for (TLayer* layer : Layers) delete layer;
  Layers.clear();
  LayerTransId = 0;
  // The largest TransId seen on any accepted layer or configuration, compared as unsigned; it
  // serves as LayerTransId when the section gives none.
  uint32_t highest = 0;
  int32_t markedCurrent = -1;
  bool unknownWord = false;
  const std::string prefix = GetFullName() + ", <layers>";
  bool ended = false;
  // Running out of lines leaves ended false, which tells the caller that the closing "end" was
  // missing. What was read until then is kept.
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
      LayerTransId = static_cast<int32_t>(std::strtoul(v.c_str(), nullptr, 10));
    } else if (word == Kw_layer) {
      bool hasId = false;
      bool duplicate = false;
      int32_t id = 0;
      std::string name;
      uint32_t transId = 0;
      // The words of a layer line may come in any order, so the layer is made only after the whole
      // line has been read.
      for (;;) {
        const TLowerWord w(reader.ReadValueView(c));
        if (w.empty()) break;
        if (w == Kw_id) {
          if (!reader.ReadInt(c, &id)) {
            unknownWord = true;
          } else if (FindLayerById(id)) {
            // The search covers the layers read so far, so of two lines with one id the first
            // wins. The second is reported and skipped, its TransId included.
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
        AddLayer(name, true, id, &layer);
        layer->TransId = static_cast<int32_t>(transId);
        if (transId > highest) highest = transId;
      }
    } else if (word == Kw_config) {
      // The name "x" stays only if the line has no name. The layer lines have to come first:
      // ReadLayerConfigText rearranges the entries already in the configuration's order and adds
      // none.
      TConfig* config = AddLayerConfig("x", -1);
      bool current = false;
      ReadLayerConfigText(reader, c, *config, current, unknownWord);
      // Only the index is noted here, and the last configuration marked current wins. It is loaded
      // once the whole section has been read.
      if (current) markedCurrent = static_cast<int32_t>(LayerConfigs.size()) - 1;
      if (static_cast<uint32_t>(config->TransId) > highest)
        highest = static_cast<uint32_t>(config->TransId);
    } else {
      unknownWord = true;
    }
  }
  if (markedCurrent >= 0) {
    CurrentConfig = markedCurrent;
    LoadLayerConfig(markedCurrent);
  }
  // A section value other than zero is kept as it is. Otherwise, with layer ids 3 and 7 and a
  // configuration id 5, the result is 7.
  if (LayerTransId == 0) LayerTransId = static_cast<int32_t>(highest);
  // One message covers the whole section, however many words were not understood.
  if (unknownWord) reader.SyntaxError(prefix.c_str());
  return ended;
}

// Reads the rest of a "config" line, whose first word the caller has already taken, and moves the
// caller's cursor along. The flags current and unknownWord are only ever set here, so the caller
// gives them their starting values; unknownWord gathers over the whole section.
void TMacroBlock::ReadLayerConfigText(TTextFileStack& reader, const char*& cursor,
                                      TConfig& config, bool& current, bool& unknownWord) {
  // These are the meanings of words left out, and they have to agree with what
  // WriteSubsystemLayersText omits.
  config.Fixed = false;
  config.AllClasses = true;
  config.NoClassShown = false;
  config.AllCurrent = false;
  config.TransId = 0;
  const std::string confPrefix = GetFullName() + ", <layers>";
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
        // The end of the line closes the list as well as "end" does.
        if (entry.empty() || AsciiLower(entry) == Kw_end) break;
        const char mark = entry[0];
        if ((mark != '=' && mark != '*' && mark != '~' && mark != '-') || entry.size() < 2) {
          unknownWord = true;
          continue;
        }
        char* end = nullptr;
        const long id = std::strtol(entry.c_str() + 1, &end, 10);
        // The number has to fill the rest of the word: "*12" is accepted, "*12a" is not. A bad
        // entry is passed over without using up a position.
        if (end == entry.c_str() + 1 || *end != 0) {
          unknownWord = true;
          continue;
        }
        // Every place in the order is filled by now, so there is no layer left for this entry to
        // move.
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
        // Starting from order 1, 2, 3, the entries "*3 =1 -2" give 3, 2, 1 after the first swap
        // and 3, 1, 2 after the second; the third finds its layer in place. The search starts at
        // position, so layers placed earlier are not moved again.
        std::swap(config.Order[position], config.Order[from]);
        // Marks runs parallel to Order and has to be swapped with it, so that layers the line does
        // not mention keep their own marks at the end.
        std::swap(config.Marks[position], config.Marks[from]);
        // Both '*' and '=' give an editable layer; '=' also makes it the current one.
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

bool TMacroBlock::ReadClassFiltersText(TTextFileStack& reader, const char*& cursor, bool keep) {
  // The old states go even when keep is false. In that case the lines are still read up to "end",
  // so that the reader stands after the section, but nothing is stored.
  FilterStates.Clear();
  FilterCheck.Invalidate();
  (void)cursor;  // the counts on the head line only size the arrays
  while (reader.NextLine(true)) {
    const char* c = reader.LineChars();
    const TLowerWord word(reader.ReadValueView(c));
    if (word == Kw_end) return true;
    // Any other line, "begin" among them, is passed over without an error.
    if (word != Kw_on && word != Kw_off) continue;
    if (!keep) continue;
    TClassFilterState state;
    bool options = false;
    for (;;) {
      const TLowerWord w(reader.ReadValueView(c));
      if (w.empty()) break;
      // Once "option" has been met the rest of the line is numbers only, so this test comes before
      // those for the keywords.
      if (options) {
        // Every number after "option" is a chosen option; 0 names none.
        const int32_t id = std::atoi(w.Str().c_str());
        if (id != 0) state.EnsureOption(id);
      } else if (w == Kw_id) {
        reader.ReadInt(c, &state.FilterId);
      } else if (w == Kw_data) {
        int32_t count = 0;
        // The count is read only to move past it; the option ids themselves set the size of the
        // list.
        reader.ReadInt(c, &count);
      } else if (w == Kw_option) {
        options = true;
      }
    }
    (word == Kw_on ? FilterStates.Active : FilterStates.Inactive).States.push_back(std::move(state));
  }
  return false;
}

bool TMacroBlock::ReadEditorText(TTextFileStack& reader) {
  // Flags that the text does not mention must not survive from before, so they start from a fixed
  // value. Only efNotices is carried over, since this section has no word for it.
  EditorFlags = 0x120 | (EditorFlags & efNotices);
  DefaultTitle = true;
  const std::string prefix = GetFullName() + ", <editor>";
  // The references point into this block, so reading a pair through them sets the block's bar
  // positions directly.
  const std::vector<TBarRef> bars = SubsystemBars(*this);
  while (reader.NextLine(true)) {
    const char* c = reader.LineChars();
    const TLowerWord word(reader.ReadValueView(c));
    if (word.empty() || word == Kw_begin) continue;
    if (word == Kw_end) return true;
    // Starts afresh on each line: a faulty line gets one message at its end, the rest of its words
    // are still tried, and reading goes on with the next line.
    bool bad = false;
    // The lambda moves the line's own cursor. If the first number cannot be read, the second is
    // not tried.
    auto readPair = [&](int32_t& a, int32_t& b) {
      if (!reader.ReadInt(c, &a) || !reader.ReadInt(c, &b)) bad = true;
    };
    if (word == Kw_window) {
      for (;;) {
        const TLowerWord w(reader.ReadValueView(c));
        if (w.empty()) break;
        if (w == Kw_maximized) EditorFlags |= efMaximized;
        else if (w == Kw_pos) readPair(WinLeft, WinTop);
        else if (w == Kw_size) readPair(WinWidth, WinHeight);
        else if (w == Kw_open) OpenAfterLoad = true;
        else if (w == Kw_scroll) readPair(ScrollX, ScrollY);
        else if (w == Kw_buttons) {
          // A bar word later on the same line can still give one bar its own place, because the
          // words are applied in order.
          EditorFlags |= kEfBars;
          for (const TBarRef& bar : bars) bar.Pos[0] = bar.Pos[1] = -1;
        } else if (w == Kw_status) EditorFlags |= efStatusBar;
        else if (w == Kw_noscroll) EditorFlags |= efNoScroll;
        else if (w == Kw_match) EditorFlags |= efConfigFromParent;
        else if (w == Kw_matchback) EditorFlags |= efConfigToParent;
        else if (w == Kw_noedit) EditorFlags |= efNoEdit;
        else if (w == Kw_noeditchildren) EditorFlags |= efNoEdit | efNoEditChildren;
        else if (const TBarRef* bar = BarOfWord(bars, w)) {
          EditorFlags |= bar->Bit;
          readPair(bar->Pos[0], bar->Pos[1]);
        } else if (w == Kw_classfilters) {
          int32_t a = 0;
          int32_t b = 0;
          readPair(a, b);
          if (a != 0) EditorFlags |= efFilterPanel;
          FilterPanelSize = b;
        } else if (w == Kw_title) {
          Title = UnescapeTextValue(reader.ReadValue(c));
          DefaultTitle = false;
        } else {
          bad = true;
        }
      }
    } else if (word == Kw_field) {
      for (;;) {
        const TLowerWord w(reader.ReadValueView(c));
        if (w.empty()) break;
        if (w == Kw_color) {
          if (!reader.ReadColor(c, &FieldColor)) bad = true;
          // A colour in the text means that the field no longer follows the system colour.
          EditorFlags &= ~efSystemFieldColor;
        } else if (w == Kw_size) {
          readPair(FieldWidth, FieldHeight);
        } else {
          bad = true;
        }
      }
    } else if (word == Kw_grid) {
      for (;;) {
        const TLowerWord w(reader.ReadValueView(c));
        if (w.empty()) break;
        if (w == Kw_size) readPair(GridX, GridY);
        else if (w == Kw_show) EditorFlags |= efGrid;
        else if (w == Kw_snap) EditorFlags |= efSnap;
        else if (w == Kw_color) {
          if (!reader.ReadColor(c, &GridColor)) bad = true;
        } else bad = true;
      }
    } else if (word == Kw_zoom) {
      // The text holds per cent and the block a factor, so 150 becomes 1.5 and the limits are
      // scaled by 100 to match.
      double percent = 0;
      // A zoom outside what a window can show (not positive, not finite,
      // beyond the drawing area) would break every conversion of screen to
      // scheme units: 1.0 is kept.
      if (reader.ReadDoubleIn(c, &percent, kSmallestStoredZoom * 100.0,
                              kLargestStoredZoom * 100.0))
        Zoom = percent * 0.01;
      else
        bad = true;
    } else if (word == Kw_delay) {
      if (!reader.ReadInt(c, &RefreshDelay)) bad = true;
      // Words other than these two are ignored here without an error, unlike on most other lines.
      for (;;) {
        const TLowerWord w(reader.ReadValueView(c));
        if (w.empty()) break;
        if (w == Kw_simple) EditorFlags |= efDashboard;
        else if (w == Kw_complex) EditorFlags &= ~efDashboard;
      }
    } else if (word == Kw_dll) {
      for (;;) {
        const TLowerWord w(reader.ReadValueView(c));
        if (w.empty()) break;
        if (w == Kw_mouse) EditorFlags |= efModelMouse;
        else if (w == Kw_key) EditorFlags |= efModelKeys;
        else if (w == Kw_pass) EditorFlags |= efModelMoves;
        else bad = true;
      }
    } else if (word == Kw_wallpaper) {
      // The image comes from the file's "bitmaps" section by its id, or
      // from a named file.
      const std::string wallPrefix = GetFullName();
      for (;;) {
        const TLowerWord w(reader.ReadValueView(c));
        if (w.empty()) break;
        if (w == Kw_tile) EditorFlags |= efWallpaperTile;
        else if (w == Kw_id) {
          int32_t id = 0;
          if (!reader.ReadInt(c, &id)) {
            bad = true;
            continue;
          }
          Wallpaper.SetById(id);
          // An empty wallpaper after SetById means that the id was not found. This gets its own
          // message and does not count as a syntax error.
          if (Wallpaper.IsEmpty()) {
            const std::string idText = std::to_string(id);
            reader.ErrorF("BMPIdNotFound", u"%PREFIX: id %d не найден в разделе bitmaps",
                          "%PREFIX", wallPrefix.c_str(), "%d", idText.c_str());
          }
        } else if (w == Kw_file) {
          const std::string name = UnescapeTextValue(reader.ReadValue(c));
          // Macros in the name are expanded for the file access only; the messages show the name
          // as it stands in the text.
          const QString path = ExpandPath(QString::fromStdString(name));
          if (!PathLeadsToEntry(path)) {
            reader.ErrorF("FileNotFound", u"%PREFIX: Файл \"%NAME\" не существует", "%PREFIX",
                          wallPrefix.c_str(), "%NAME", name.c_str());
          } else {
            TBitmapPicture picture;
            if (!ReadImageFile(path, picture.Image))
              reader.ErrorF("FileReadError", u"%PREFIX: Ошибка чтения из файла \"%NAME\"",
                            "%PREFIX", wallPrefix.c_str(), "%NAME", name.c_str());
            else
              Wallpaper.SetBitmap(&picture);
          }
        } else bad = true;
      }
    } else if (word == Kw_crosscolor) {
      if (!reader.ReadColor(c, &CrossColor)) bad = true;
    } else if (word == Kw_blocknames || word == Kw_varnames) {
      const bool names = word == Kw_blocknames;
      TFontParams font;
      // The parameters start from the present font, so font words missing from the line keep its
      // values. The colour is the exception and starts from black.
      GetFontParams(names ? BlockNameFont : VarNameFont, QColor(), &font, names);
      font.Color = 0;  // a font without a colour is black
      bool anyFont = false;
      for (;;) {
        std::string w = AsciiLower(reader.ReadValueView(c));
        if (w.empty()) break;
        if (w == Kw_show) {
          EditorFlags |= names ? efBlockNames : efVarNames;
        } else if (names && w == Kw_spacing) {
          if (!reader.ReadInt(c, &BlockNameSpacing)) bad = true;
        } else {
          bool wasFont = false;
          // wasFont tells whether the word belonged to a font at all. A word that is neither a
          // font word nor one of those above is a syntax error.
          if (!ReadFontKeyword(reader, c, w, &wasFont, &font)) bad = true;
          if (wasFont) anyFont = true;
          else bad = true;
        }
      }
      // A line with only "show" or "spacing" leaves the font untouched, and the block name colour
      // with it. When font words are present but no colour, the colour becomes black, matching the
      // writer, which leaves black out.
      if (anyFont) ApplyEditorFontParams(names ? &BlockNameFont : &VarNameFont, font, names);
      if (anyFont && names) BlockNameColor = font.Color;
    } else if (word != Kw_noauto) {
      // The word "noauto" is the one exception: it is accepted and has no effect.
      bad = true;
    }
    if (bad) reader.SyntaxError(prefix.c_str());
  }
  // The text ended before the section's "end"; the settings read so far stay in the block.
  return false;
}
