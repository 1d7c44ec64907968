// The editor settings and the class filter states of a subsystem: its
// window, field, grid, zoom, wallpaper, name fonts and bars, in its text
// form (the "editor" and "classfilters" sections) and in its binary record,
// written and read.

#include "scheme_files/subsystem_editor_form.h"

#include <QColor>
#include <QFont>

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/double_text.h"
#include "foundation/font_options.h"
#include "foundation/font_params.h"
#include "foundation/image_decoding.h"
#include "foundation/lower_word.h"
#include "foundation/path_macros.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "platform/native_file_names.h"
#include "scheme/block_text_head.h"
#include "scheme/class_filters_list.h"
#include "scheme/dll_load_params.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_program_services.h"
#include "scheme/subsystem_open_mark.h"
#include "scheme/workspace_zoom.h"

namespace {

// The five bar bits together. Comparing the masked flags with the whole mask tells "every bar"
// from "some bars".
constexpr uint32_t kEfBars = efPrintBar | efLayerBar | efZoomBar | efDisplayBar | efCalcBar;

std::string UnsignedWord(uint32_t value) { return std::to_string(value); }

std::string PairWords(const char* keyword, int32_t a, int32_t b) {
  return TextKeywordIntPair(keyword, a, b);
}

// Ties a bar's keyword to its visibility bit and its place. Pos points at the two numbers inside
// the subsystem itself, so a write through it changes the subsystem, and the entry must not
// outlive it.
struct TBarRef {
  const char* Keyword;
  uint32_t Bit;
  int32_t* Pos;
};

// The one table behind both the text writer and the text reader, so a bar added here is known to
// both. Its order is the order of the bar words on the "window" line.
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
  // The result points into `bars`, so the caller has to keep that vector alive while using it.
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
  // The font as it was before the change. It belongs to the key because ApplyFontParams works on
  // an existing font, so the same values on another starting font may give another result.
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

// Two slots, filled in turn, enough for the block-name and the variable-name font of one repeated
// editor section. Lock guards the slots and both counters.
struct TEditorFontCache {
  std::mutex Lock;
  TEditorFontCacheEntry Entries[2];
  // How many slots are filled, 0 to 2; a lookup must not compare against an unfilled one. Next is
  // the slot the following miss overwrites.
  int32_t Valid = 0;
  int32_t Next = 0;
};

bool EditorFontEntryMatches(const TEditorFontCacheEntry& e, const QFont& from,
                            const TFontParams& params, bool useSize) {
  // The resolve mask is compared apart because QFont's equality does not cover it: two equal fonts
  // can differ in which properties were set explicitly. The colour in the parameters is not part
  // of the key, since the caller stores it outside the font.
  return e.UseSize == useSize && e.Size == params.Size && e.Height == params.Height &&
         e.Style == params.Style && e.QualityOn == GlobalFontQualityOn &&
         e.Quality == GlobalFontQuality && e.Name == params.Name && e.From == from &&
         e.From.resolveMask() == from.resolveMask();
}

// Looks for a matching entry and copies its result; on a miss it does the real work and records it
// in the next slot. Either way *font ends up as the changed font.
void ApplyEditorFontParams(QFont* font, const TFontParams& params, bool useSize) {
  static TEditorFontCache* cache = new TEditorFontCache;
  // Held to the end, through the slow call as well, so no other thread can see an entry whose key
  // is set but whose result is not.
  std::lock_guard<std::mutex> guard(cache->Lock);
  for (int32_t i = 0; i < cache->Valid; ++i) {
    if (EditorFontEntryMatches(cache->Entries[i], *font, params, useSize)) {
      *font = cache->Entries[i].Result;
      return;
    }
  }
  TEditorFontCacheEntry& e = cache->Entries[cache->Next];
  // The key has to be taken before ApplyFontParams overwrites *font; taken afterwards, it would
  // hold the result and not the font that later calls start from.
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
  // Switches between 0 and 1. With three different fonts in a row the first two fill slots 0 and 1
  // and the third replaces the first.
  cache->Next = 1 - cache->Next;
  if (cache->Valid < 2) ++cache->Valid;
}

// Black, the colour of every font record before block names had their own,
// is left out, so that such subsystems keep their text unchanged.
std::string FontText(const QFont& font, bool withSize, uint32_t color = 0) {
  // The reader sets the colour to 0 before it reads a font line, so a colour left out here comes
  // back as black. The size switch has to match the one used for the same font on reading.
  TFontParams params;
  GetFontParams(font, QColor(), &params, withSize);
  params.Color = color;
  return params.ToText(color != 0, withSize);
}

// One state line: "on" or "off", the filter id and, when options are
// chosen, "data", their count, "option" and their ids.
std::string FilterStateLine(const char* keyword, const TClassFilterState& state) {
  // Filter 3 with options 5 and 8 chosen gives the keyword, then id 3, data 2, option 5 8. The
  // option ids must come last, because the reader takes every word after "option" as an id.
  std::string line = std::string(keyword) + " " + TextKeywordInt(Kw_id, state.FilterId);
  if (!state.Entries.empty()) {
    AddTextWord(line, TextKeywordInt(Kw_data, state.Count()));
    AddTextWord(line, Kw_option);
    for (const TClassFilterStateOption& e : state.Entries)
      AddTextWord(line, std::to_string(e.OptionId));
  }
  return line;
}

// The size switch is false here and in SubBinWriteFont, for both fonts, whereas the text form uses
// it for block names. A caller that passes no colour pointer still consumes the stored colour; it
// is just not handed on.
bool SubBinReadFont(TBaseIO* s, QFont& font, uint32_t* color = nullptr) {
  TFontParams params;
  if (!params.Load(s)) return false;
  ApplyFontParams(&font, params, false);
  if (color) *color = params.Color;
  return true;
}

// The font record carries a colour; the variable-name font's is black.
bool SubBinWriteFont(TBaseIO* s, const QFont& font, uint32_t color = 0) {
  TFontParams params;
  GetFontParams(font, QColor(Qt::black), &params, false);
  params.Color = color;
  return params.Save(s);
}

}  // namespace

// Writes nothing and reports success when class filters are off or the subsystem has no states, so
// a missing section is normal. The head stands at `level`, "begin" and "end" one step deeper and
// the states two.
bool WriteSubsystemClassFiltersText(TMacroBlock& s, TBaseIO* stream, int32_t level) {
  if (!SchemeProgramServices().ClassFiltersOn()) return true;
  const TClassFilterStates& states = s.FilterStates;
  if (states.Empty()) return true;
  const int32_t l1 = IndentDeeper(level);
  const int32_t l2 = IndentDeeper(l1);
  std::string head = Kw_classfilters;
  AddTextWord(head, Kw_data);
  AddTextWord(head, std::to_string(states.Active.Count()));
  AddTextWord(head, std::to_string(states.Inactive.Count()));
  if (!IOWriteIndentedLine(stream, head, level)) return false;
  if (!IOWriteIndentedLine(stream, Kw_begin, l1)) return false;
  // The reader sorts the states by their first word, so only the order within the "on" lines and
  // within the "off" lines carries over.
  for (const TClassFilterState& state : states.Active.States)
    if (!IOWriteIndentedLine(stream, FilterStateLine(Kw_on, state), l2)) return false;
  for (const TClassFilterState& state : states.Inactive.States)
    if (!IOWriteIndentedLine(stream, FilterStateLine(Kw_off, state), l2)) return false;
  return IOWriteIndentedLine(stream, Kw_end, l1);
}

// Writes one line per group of settings and leaves out many values that are at their default. A
// failure on the head, "begin" or "end" line returns at once; a failure on a line between them is
// remembered in `ok` while the rest is still attempted.
bool WriteSubsystemEditorText(TMacroBlock& s, TBaseIO* stream, int32_t level) {
  const int32_t l1 = IndentDeeper(level);
  const int32_t l2 = IndentDeeper(l1);
  if (!IOWriteIndentedLine(stream, Kw_editor, level)) return false;
  if (!IOWriteIndentedLine(stream, Kw_begin, l1)) return false;
  bool ok = true;
  const uint32_t f = s.EditorFlags;

  std::string line = Kw_window;
  if (f & efMaximized) AddTextWord(line, Kw_maximized);
  AddTextWord(line, PairWords(Kw_pos, s.WinLeft, s.WinTop));
  AddTextWord(line, PairWords(Kw_size, s.WinWidth, s.WinHeight));
  if (SubsystemOpenMarkWritten(s)) AddTextWord(line, Kw_open);
  if (s.ScrollX != 0 || s.ScrollY != 0) AddTextWord(line, PairWords(Kw_scroll, s.ScrollX, s.ScrollY));
  // The presence of the title word is itself the information: the reader assumes the default title
  // until it meets one.
  if (!s.DefaultTitle) AddTextWord(line, TextKeywordString(Kw_title, s.Title));
  if (f & kEfBars) {
    // "buttons" reads back as every bar shown at its default place, so it
    // stands only for exactly that; a subset of bars keeps its own words.
    bool allNegative = true;
    // Hidden bars count too: five bars all at -1, -1 pass, but a single coordinate of 0 or more in
    // any of them forces the separate words.
    for (const TBarRef& bar : SubsystemBars(s))
      if (bar.Pos[0] >= 0 || bar.Pos[1] >= 0) allNegative = false;
    if (allNegative && (f & kEfBars) == kEfBars) {
      AddTextWord(line, Kw_buttons);
    } else {
      // Only visible bars get a word, so the text form does not carry the place of a hidden bar;
      // the binary record keeps all five.
      for (const TBarRef& bar : SubsystemBars(s))
        if (f & bar.Bit) AddTextWord(line, PairWords(bar.Keyword, bar.Pos[0], bar.Pos[1]));
    }
  }
  // The panel's place belongs to the window: it is kept whether or not the
  // subsystem has filter states of its own.
  if (SchemeProgramServices().ClassFiltersOn() && SchemeProgramServices().ObjectClassesOn() &&
      SchemeClassFilters().Count() > 0 && SchemeProgramServices().SchemeClassCount() > 0)
    AddTextWord(line, PairWords(Kw_classfilters, (f & efFilterPanel) ? 1 : 0, s.FilterPanelSize));
  if (f & efStatusBar) AddTextWord(line, Kw_status);
  if (f & efNoScroll) AddTextWord(line, Kw_noscroll);
  if (f & efConfigFromParent) AddTextWord(line, Kw_match);
  if (f & efConfigToParent) AddTextWord(line, Kw_matchback);
  // One word covers both bits: the children variant reads back as efNoEdit and efNoEditChildren
  // together. efNoEditChildren without efNoEdit is not written at all.
  if (f & efNoEdit) AddTextWord(line, (f & efNoEditChildren) ? Kw_noeditchildren : Kw_noedit);
  // The write stands left of `&& ok` on purpose: the other way round, one failed line would keep
  // all later lines from being written.
  ok = IOWriteIndentedLine(stream, line, l2) && ok;

  // A colour appears only when the system colour is not in use, and the reader takes its mere
  // presence as the sign to clear efSystemFieldColor.
  line = std::string(Kw_field) + " " + PairWords(Kw_size, s.FieldWidth, s.FieldHeight);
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
  // Only block names carry spacing, font size switch and colour; the variable-name line below
  // passes false for the switch and no colour. The reader tells the two apart in the same way.
  line = Kw_blocknames;
  if (f & efBlockNames) AddTextWord(line, Kw_show);
  AddTextWord(line, TextKeywordInt(Kw_spacing, s.BlockNameSpacing));
  AddTextWord(line, FontText(s.BlockNameFont, true, s.BlockNameColor));
  ok = IOWriteIndentedLine(stream, line, l2) && ok;
  line = Kw_varnames;
  if (f & efVarNames) AddTextWord(line, Kw_show);
  AddTextWord(line, FontText(s.VarNameFont, false));
  ok = IOWriteIndentedLine(stream, line, l2) && ok;
  // The dashboard flag has no line of its own, so it forces this one even at the default delay:
  // 100 with the flag set writes the delay 100 followed by the "simple" word.
  if (s.RefreshDelay != 100 || (f & efDashboard)) {
    line = TextKeywordInt(Kw_delay, s.RefreshDelay);
    if (f & efDashboard) AddTextWord(line, Kw_simple);
    ok = IOWriteIndentedLine(stream, line, l2) && ok;
  }
  // Which mouse, key and move events the model wants matters only with a model defined; without
  // one these flags are not stored in the text.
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

// Entered after the section's head line and run up to its "end". Old states are dropped in every
// case, also with `keep` false, when the section is read past and nothing is stored. False means
// the text ended first.
bool ReadSubsystemClassFiltersText(TMacroBlock& s, TTextFileStack& reader, const char*& cursor,
                                   bool keep) {
  s.FilterStates.Clear();
  // The check's remembered outcome belongs to the states just cleared.
  s.FilterCheck.Invalidate();
  (void)cursor;  // the counts on the head line only size the arrays
  while (reader.NextLine(true)) {
    const char* c = reader.LineChars();
    const TLowerWord word(reader.ReadValueView(c));
    if (word == Kw_end) return true;
    // Any other line, "begin" included, is passed over without an error, unlike in the editor
    // section.
    if (word != Kw_on && word != Kw_off) continue;
    // The lines still have to be consumed up to "end", or the caller would go on reading in the
    // middle of this section.
    if (!keep) continue;
    TClassFilterState state;
    bool options = false;
    // Takes the line word by word. After id 3, data 2, option 5 8 the state has FilterId 3 and the
    // options 5 and 8. Unknown words before "option" are ignored.
    for (;;) {
      const TLowerWord w(reader.ReadValueView(c));
      if (w.empty()) break;
      if (options) {
        // Every number after "option" is a chosen option; 0 names none.
        const int32_t id = std::atoi(w.Str().c_str());
        if (id != 0) state.EnsureOption(id);
      } else if (w == Kw_id) {
        reader.ReadInt(c, &state.FilterId);
      } else if (w == Kw_data) {
        // Read just to move past the number; the options themselves decide how many there are.
        int32_t count = 0;
        reader.ReadInt(c, &count);
      } else if (w == Kw_option) {
        options = true;
      }
    }
    (word == Kw_on ? s.FilterStates.Active : s.FilterStates.Inactive).States.push_back(std::move(state));
  }
  return false;
}

// Takes a line at a time: the first word picks the branch, and the words after it set fields
// directly in the subsystem. A bad word marks its line and reading goes on, so errors do not end
// the load. True at the section's "end", false when the text runs out before it.
bool ReadSubsystemEditorText(TMacroBlock& s, TTextFileStack& reader,
                             const TBitmapIdSets* bitmapIds) {
  // The flags restart from a fixed base because most words can only add a bit; without this, bits
  // from before the load would survive. The efNotices bits are the exception, as they are run-time
  // state of the subsystem and no setting of the file.
  s.EditorFlags = 0x120 | (s.EditorFlags & efNotices);
  s.DefaultTitle = true;
  const std::string prefix = s.GetFullNameOrRoot() + ", <editor>";
  // Built once for all lines; the entries write straight into the subsystem's bar positions.
  const std::vector<TBarRef> bars = SubsystemBars(s);
  while (reader.NextLine(true)) {
    const char* c = reader.LineChars();
    const TLowerWord word(reader.ReadValueView(c));
    if (word.empty() || word == Kw_begin) continue;
    if (word == Kw_end) return true;
    bool bad = false;
    // Works on the cursor `c` by reference, so the words after the pair are read from the right
    // place. If the first number fails, the second is not tried and the line is marked bad.
    auto readPair = [&](int32_t& a, int32_t& b) {
      if (!reader.ReadInt(c, &a) || !reader.ReadInt(c, &b)) bad = true;
    };
    if (word == Kw_window) {
      for (;;) {
        const TLowerWord w(reader.ReadValueView(c));
        if (w.empty()) break;
        if (w == Kw_maximized) s.EditorFlags |= efMaximized;
        else if (w == Kw_pos) readPair(s.WinLeft, s.WinTop);
        else if (w == Kw_size) readPair(s.WinWidth, s.WinHeight);
        else if (w == Kw_open) s.OpenAfterLoad = true;
        else if (w == Kw_scroll) readPair(s.ScrollX, s.ScrollY);
        else if (w == Kw_buttons) {
          // The counterpart of the writer's test: all five bits set and every place -1, -1.
          s.EditorFlags |= kEfBars;
          for (const TBarRef& bar : bars) bar.Pos[0] = bar.Pos[1] = -1;
        } else if (w == Kw_status) s.EditorFlags |= efStatusBar;
        else if (w == Kw_noscroll) s.EditorFlags |= efNoScroll;
        else if (w == Kw_match) s.EditorFlags |= efConfigFromParent;
        else if (w == Kw_matchback) s.EditorFlags |= efConfigToParent;
        else if (w == Kw_noedit) s.EditorFlags |= efNoEdit;
        else if (w == Kw_noeditchildren) s.EditorFlags |= efNoEdit | efNoEditChildren;
        else if (const TBarRef* bar = BarOfWord(bars, w)) {
          // The word alone shows the bar and the two numbers place it, so a bar followed by 10 20
          // becomes visible at 10, 20. The bit is set even if the numbers fail.
          s.EditorFlags |= bar->Bit;
          readPair(bar->Pos[0], bar->Pos[1]);
        } else if (w == Kw_classfilters) {
          // The first number is a switch, the second the panel's size: 1 250 shows the panel with
          // size 250, while 0 250 keeps the size without setting the flag.
          int32_t a = 0;
          int32_t b = 0;
          readPair(a, b);
          if (a != 0) s.EditorFlags |= efFilterPanel;
          s.FilterPanelSize = b;
        } else if (w == Kw_title) {
          // Read through ReadValue and not as a lower-case word, so the title keeps its letter
          // case; escapes made for the text form are undone.
          s.Title = UnescapeTextValue(reader.ReadValue(c));
          s.DefaultTitle = false;
        } else {
          bad = true;
        }
      }
    } else if (word == Kw_field) {
      for (;;) {
        const TLowerWord w(reader.ReadValueView(c));
        if (w.empty()) break;
        if (w == Kw_color) {
          if (!reader.ReadColor(c, &s.FieldColor)) bad = true;
          // The writer gives a colour only for a field with a colour of its own, so meeting one
          // switches the system colour off.
          s.EditorFlags &= ~efSystemFieldColor;
        } else if (w == Kw_size) {
          readPair(s.FieldWidth, s.FieldHeight);
        } else {
          bad = true;
        }
      }
    } else if (word == Kw_grid) {
      for (;;) {
        const TLowerWord w(reader.ReadValueView(c));
        if (w.empty()) break;
        if (w == Kw_size) readPair(s.GridX, s.GridY);
        else if (w == Kw_show) s.EditorFlags |= efGrid;
        else if (w == Kw_snap) s.EditorFlags |= efSnap;
        else if (w == Kw_color) {
          if (!reader.ReadColor(c, &s.GridColor)) bad = true;
        } else bad = true;
      }
    } else if (word == Kw_zoom) {
      // The text holds per cent and the field a factor: 150 becomes 1.5. The limits are scaled by
      // 100 to match.
      double percent = 0;
      // A zoom outside what a window can show (not positive, not finite,
      // beyond the drawing area) would break every conversion of screen to
      // scheme units: 1.0 is kept.
      if (reader.ReadDoubleIn(c, &percent, kSmallestStoredZoom * 100.0,
                              kLargestStoredZoom * 100.0))
        s.Zoom = percent * 0.01;
      else
        bad = true;
    } else if (word == Kw_delay) {
      if (!reader.ReadInt(c, &s.RefreshDelay)) bad = true;
      // Words other than these two are skipped without marking the line bad.
      for (;;) {
        const TLowerWord w(reader.ReadValueView(c));
        if (w.empty()) break;
        if (w == Kw_simple) s.EditorFlags |= efDashboard;
        else if (w == Kw_complex) s.EditorFlags &= ~efDashboard;
      }
    } else if (word == Kw_dll) {
      for (;;) {
        const TLowerWord w(reader.ReadValueView(c));
        if (w.empty()) break;
        if (w == Kw_mouse) s.EditorFlags |= efModelMouse;
        else if (w == Kw_key) s.EditorFlags |= efModelKeys;
        else if (w == Kw_pass) s.EditorFlags |= efModelMoves;
        else bad = true;
      }
    } else if (word == Kw_wallpaper) {
      // The image comes from the file's "bitmaps" section by its id, or
      // from a named file.
      const std::string wallPrefix = s.GetFullNameOrRoot();
      for (;;) {
        const TLowerWord w(reader.ReadValueView(c));
        if (w.empty()) break;
        if (w == Kw_tile) s.EditorFlags |= efWallpaperTile;
        else if (w == Kw_id) {
          int32_t id = 0;
          if (!reader.ReadInt(c, &id)) {
            bad = true;
            // Without a number there is no image to look up; the remaining words of the line, such
            // as the tile word, are still read.
            continue;
          }
          // The id is the file's own and is resolved through `bitmapIds`. An id that leads nowhere
          // leaves the wallpaper empty, which is reported as an error of its own and not as bad
          // syntax.
          s.Wallpaper.SetById(id, bitmapIds);
          if (s.Wallpaper.IsEmpty()) {
            const std::string idText = std::to_string(id);
            reader.ErrorF("BMPIdNotFound", u"%PREFIX: id %d не найден в разделе bitmaps",
                          "%PREFIX", wallPrefix.c_str(), "%d", idText.c_str());
          }
        } else if (w == Kw_file) {
          const std::string name = UnescapeTextValue(reader.ReadValue(c));
          const QString path = ExpandPath(QString::fromStdString(name));
          // A path that leads nowhere and a file that cannot be read as an image get different
          // messages. In both cases the wallpaper is left as it was, and the message shows the
          // name as the file gives it, before expansion.
          if (!PathLeadsToEntry(path)) {
            reader.ErrorF("FileNotFound", u"%PREFIX: Файл \"%NAME\" не существует", "%PREFIX",
                          wallPrefix.c_str(), "%NAME", name.c_str());
          } else {
            TBitmapPicture picture;
            if (!ReadImageFile(path, picture.Image))
              reader.ErrorF("FileReadError", u"%PREFIX: Ошибка чтения из файла \"%NAME\"",
                            "%PREFIX", wallPrefix.c_str(), "%NAME", name.c_str());
            else
              s.Wallpaper.SetBitmap(&picture);
          }
        } else bad = true;
      }
    } else if (word == Kw_crosscolor) {
      if (!reader.ReadColor(c, &s.CrossColor)) bad = true;
    } else if (word == Kw_blocknames || word == Kw_varnames) {
      // Both font lines share this branch; `names` selects the font, the visibility flag and the
      // size switch, and allows the spacing word and the colour for block names alone.
      const bool names = word == Kw_blocknames;
      TFontParams font;
      // Starts from the font in use, so that a line giving just some properties changes those and
      // keeps the others.
      GetFontParams(names ? s.BlockNameFont : s.VarNameFont, QColor(), &font, names);
      font.Color = 0;  // a font without a colour is black
      bool anyFont = false;
      for (;;) {
        std::string w = AsciiLower(reader.ReadValueView(c));
        if (w.empty()) break;
        if (w == Kw_show) {
          s.EditorFlags |= names ? efBlockNames : efVarNames;
        } else if (names && w == Kw_spacing) {
          if (!reader.ReadInt(c, &s.BlockNameSpacing)) bad = true;
        } else {
          bool wasFont = false;
          // Two answers come back: the return value tells whether the word was read properly,
          // `wasFont` whether it was a font word at all. Either one failing marks the line bad,
          // but a recognised font word still counts towards `anyFont`.
          if (!ReadFontKeyword(reader, c, w, &wasFont, &font)) bad = true;
          if (wasFont) anyFont = true;
          else bad = true;
        }
      }
      // A line with nothing but the "show" word must not touch the font, and it also saves the
      // costly lookup.
      if (anyFont) ApplyEditorFontParams(names ? &s.BlockNameFont : &s.VarNameFont, font, names);
      // QFont has no colour, so the colour is kept beside it. It is 0 when the line gave a font
      // without one, which replaces any earlier colour.
      if (anyFont && names) s.BlockNameColor = font.Color;
    } else if (word != Kw_noauto) {
      // The one remaining word, Kw_noauto, is accepted and has no effect; any other first word is
      // an error.
      bad = true;
    }
    // One report per line, however many of its words were wrong.
    if (bad) reader.SyntaxError(prefix.c_str());
  }
  return false;
}

// Reads the fields by position, in exactly the order WriteSubsystemEditorBin writes them; the
// record has no keywords to find a field by. Values go directly into the subsystem, so after a
// false return the fields read up to then are already replaced.
bool ReadSubsystemEditorBin(TMacroBlock& subsystem, TBaseIO* s) {
  int32_t* ints[] = {&subsystem.WinLeft,   &subsystem.WinTop,     &subsystem.WinWidth,
                     &subsystem.WinHeight, &subsystem.FieldWidth, &subsystem.FieldHeight,
                     &subsystem.ScrollX,   &subsystem.ScrollY};
  for (int32_t* v : ints)
    if (!IOReadInt(s, *v)) return false;
  double zoom = 1.0;
  uint32_t flags = 0;
  if (!IOReadDouble(s, zoom) || !IOReadDWord(s, flags)) return false;
  // A zoom that is not a positive number would be divided by later; one
  // outside what a stored scheme may give is refused as the text reader
  // refuses it.
  subsystem.Zoom =
      std::isfinite(zoom) && zoom >= kSmallestStoredZoom && zoom <= kLargestStoredZoom ? zoom : 1.0;
  // The writer stores the flags whole, so the record may hold an efNotices bit from the moment of
  // saving. It is ignored in favour of the present one, because LoadBinBody turns notices off for
  // the time of reading and restores them itself.
  subsystem.EditorFlags = (flags & ~uint32_t(efNotices)) | (subsystem.EditorFlags & efNotices);
  if (!IOReadInt(s, subsystem.GridX) || !IOReadInt(s, subsystem.GridY) ||
      !IOReadDWord(s, subsystem.GridColor) || !IOReadDWord(s, subsystem.CrossColor) ||
      !SubBinReadFont(s, subsystem.BlockNameFont, &subsystem.BlockNameColor) ||
      !IOReadInt(s, subsystem.BlockNameSpacing) || !SubBinReadFont(s, subsystem.VarNameFont) ||
      !IOReadDWord(s, subsystem.FieldColor))
    return false;
  // Every bar has its two numbers here, shown or hidden; the order of this array must stay that of
  // the writer's.
  int32_t* bars[] = {subsystem.PrintBarPos, subsystem.LayerBarPos, subsystem.ZoomBarPos,
                     subsystem.DisplayBarPos, subsystem.CalcBarPos};
  for (int32_t* bar : bars)
    if (!IOReadInt(s, bar[0]) || !IOReadInt(s, bar[1])) return false;
  return IOReadInt(s, subsystem.RefreshDelay) && IOReadBool(s, subsystem.DefaultTitle) &&
         IOReadUtf8(s, subsystem.Title) && IOReadInt(s, subsystem.FilterPanelSize);
}

// Unlike the text form it leaves no default out: every field is written each time, as the reader
// cannot tell that one is absent. A field added, removed or moved here needs the same change in
// ReadSubsystemEditorBin, and records already stored would no longer line up.
bool WriteSubsystemEditorBin(TMacroBlock& subsystem, TBaseIO* s) {
  const int32_t ints[] = {subsystem.WinLeft,   subsystem.WinTop,     subsystem.WinWidth,
                          subsystem.WinHeight, subsystem.FieldWidth, subsystem.FieldHeight,
                          subsystem.ScrollX,   subsystem.ScrollY};
  for (int32_t v : ints)
    if (!IOWriteInt(s, v)) return false;
  // The zoom is stored as it stands; its range is checked on reading, where an unusable value
  // becomes 1.0.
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
  // The title is written even when DefaultTitle is set, so the string is there for the reader in
  // both cases.
  return IOWriteInt(s, subsystem.RefreshDelay) && IOWriteBool(s, subsystem.DefaultTitle) &&
         IOWriteUtf8(s, subsystem.Title) && IOWriteInt(s, subsystem.FilterPanelSize);
}
