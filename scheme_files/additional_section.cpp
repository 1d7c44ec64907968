#include "scheme_files/additional_section.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/double_text.h"
#include "foundation/installed_slot.h"
#include "foundation/leading_decimal.h"
#include "foundation/message_services.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "scheme_files/workspace_state.h"
#include "scheme/workspace_zoom.h"

namespace {

constexpr const char* kAdditionalPrefix = "Section additional";

std::string QuotedAdditional(const std::string& text) { return EscapeTextValue(text, true); }

// A translation id or the id counter: unsigned 32-bit, as the writer emits
// them (saturating above), so that ids past 0x7FFFFFFF read back unchanged;
// a signed value keeps its 32 bits, as it always did.
bool ReadAdditionalTranslId(TTextFileStack& reader, const char*& cursor, uint32_t* id) {
  const std::string_view v = reader.ReadValueView(cursor);
  if (v.empty()) return false;
  if (v[0] >= '0' && v[0] <= '9') {
    uint64_t n = 0;
    for (size_t i = 0; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i)
      n = std::min<uint64_t>(n * 10 + static_cast<uint64_t>(v[i] - '0'), 0xFFFFFFFFull);
    *id = static_cast<uint32_t>(n);
    return true;
  }
  if (v[0] != '-' && v[0] != '+') return false;
  *id = static_cast<uint32_t>(LeadingDecimalInt32(v));
  return true;
}

std::string PlaceWords(int32_t x, int32_t y, int32_t w, int32_t h) {
  return "pos " + std::to_string(x) + " " + std::to_string(y) + " size " + std::to_string(w) +
         " " + std::to_string(h);
}

std::string EntryLine(const TWindowConfigEntry& e) {
  std::string line;
  if (e.Kind == 1) {
    line = "system name " + QuotedAdditional(e.Name) + " scroll " + std::to_string(e.ScrollX) +
           " " + std::to_string(e.ScrollY) + " zoom " + DoubleToShortText(e.Zoom);
  } else if (e.Kind == 0) {
    line = "block name " + QuotedAdditional(e.Name) + " id " + std::to_string(e.Id);
    if (!e.Data.empty()) line += " data " + QuotedAdditional(e.Data);
  } else {
    line = "layer";
  }
  line += " " + PlaceWords(e.X, e.Y, e.Width, e.Height);
  if (e.Open) line += " open";
  if (e.Maximized) line += " maximized";
  return line;
}

bool SaveRegisteredWindowsText(TWorkspaceHost& host, TBaseIO* stream, int32_t level) {
  for (const TRegisteredWindow& w : host.RegisteredWindows()) {
    std::string line;
    if (!w.Open) line = "window id " + QuotedAdditional(w.Key);
    else if (w.Kind == 1) line = "window system " + QuotedAdditional(w.Key);
    else if (w.Kind == 2) {
      line = "window lib " + QuotedAdditional(w.Key);
      if (!w.Settings.empty()) line += " " + w.Settings;
    }
    if (!IOWriteIndentedLine(stream, line, line.empty() ? -1 : level)) return false;
  }
  return true;
}

bool SaveWindowConfigsText(TWorkspaceHost& host, TBaseIO* stream, int32_t level) {
  TWindowConfigList& configs = host.WindowConfigs();
  if (configs.TranslIdCounter != 0 &&
      !IOWriteIndentedLine(stream, "windowconfigtranslid " + std::to_string(configs.TranslIdCounter),
                           level))
    return false;
  const int32_t inner = IndentDeeper(level);
  for (const TWindowConfig& config : configs.Items) {
    std::string head = "windowconfig " + QuotedAdditional(config.Name);
    if (config.TransId != 0) head += " transid " + std::to_string(config.TransId);
    if (!IOWriteIndentedLine(stream, head, level) || !IOWriteIndentedLine(stream, "begin", inner))
      return false;
    for (const TWindowConfigEntry& e : config.Entries) {
      // Entries of objects the scheme no longer has are dropped here.
      if ((e.Kind == 0 || e.Kind == 1) && !host.SchemeHasObject(e.Name, e.Kind == 1)) continue;
      if (e.Kind < 0 || e.Kind > 2) continue;
      if (!IOWriteIndentedLine(stream, EntryLine(e), IndentDeeper(inner))) return false;
    }
    if (!IOWriteIndentedLine(stream, "end", inner)) return false;
  }
  return true;
}

void AdditionalError(TTextFileStack& reader) { reader.SyntaxError(kAdditionalPrefix); }

// The entry lines of one configuration up to its "end".
bool LoadWindowConfigEntries(TTextFileStack& reader, TWindowConfig* config) {
  while (reader.NextLine(true)) {
    const char* c = reader.LineChars();
    const std::string first = AsciiLower(reader.ReadValueView(c));
    if (first == "end") return true;
    if (first == "begin") continue;
    TWindowConfigEntry entry;
    if (first == "layer") entry.Kind = 2;
    else if (first == "system") entry.Kind = 1;
    else if (first == "block") entry.Kind = 0;
    else {
      AdditionalError(reader);
      continue;
    }
    bool bad = false;
    for (;;) {
      const std::string w = AsciiLower(reader.ReadValueView(c));
      if (w.empty()) break;
      if (w == "pos") bad = !reader.ReadInt(c, &entry.X) || !reader.ReadInt(c, &entry.Y);
      else if (w == "size")
        bad = !reader.ReadInt(c, &entry.Width) || !reader.ReadInt(c, &entry.Height);
      else if (w == "scroll")
        bad = !reader.ReadInt(c, &entry.ScrollX) || !reader.ReadInt(c, &entry.ScrollY);
      else if (w == "zoom")
        bad = !reader.ReadDoubleIn(c, &entry.Zoom, kSmallestStoredZoom, kLargestStoredZoom);
      else if (w == "name") entry.Name = UnescapeTextValue(reader.ReadValue(c));
      else if (w == "data") entry.Data = UnescapeTextValue(reader.ReadValue(c));
      else if (w == "id") bad = !reader.ReadInt(c, &entry.Id);
      else if (w == "open") entry.Open = true;
      else if (w == "maximized") entry.Maximized = true;
      else bad = true;
      if (bad) break;
    }
    if (bad) AdditionalError(reader);
    if (config) config->Entries.push_back(std::move(entry));
  }
  return false;
}

bool ReadLayerWindowLine(TWorkspaceHost& host, TTextFileStack& reader, const char*& c) {
  TLayerWindowState state = host.LayerWindow();
  state.Visible = false;
  bool bad = false;
  for (;;) {
    const std::string w = AsciiLower(reader.ReadValueView(c));
    if (w.empty()) break;
    if (w == "pos") bad = !reader.ReadInt(c, &state.Left) || !reader.ReadInt(c, &state.Top);
    else if (w == "size") bad = !reader.ReadInt(c, &state.Width) || !reader.ReadInt(c, &state.Height);
    else if (w == "open") state.Visible = true;
    else bad = true;
    if (bad) break;
  }
  host.ApplyLayerWindow(state);
  return !bad;
}

// The window a saved order puts at one position: the first one from that
// position on with the key (and the kind, when the order gives it).
struct TSavedWindowPlace {
  std::string Key;
  int32_t Kind = -1;     // -1: a window of any kind
  bool Skipped = false;  // no window: the position keeps the one it holds
  std::string Data;      // the window's own data the file gives, if any
};

size_t FindPlacedWindow(const std::vector<TRegisteredWindow>& windows,
                        const TSavedWindowPlace& place, size_t from) {
  for (size_t i = from; i < windows.size(); ++i)
    if (windows[i].Key == place.Key && (place.Kind < 0 || windows[i].Kind == place.Kind)) return i;
  return windows.size();
}

// Puts the window of the place, searched from position k on, at position
// k, with the data the file gives it.
void PlaceRegisteredWindow(std::vector<TRegisteredWindow>& windows, const TSavedWindowPlace& place,
                           size_t k) {
  if (place.Skipped) return;
  const size_t at = FindPlacedWindow(windows, place, k);
  if (at >= windows.size()) return;
  if (!place.Data.empty()) windows[at].BinaryData = place.Data;
  if (at != k) std::swap(windows[at], windows[k]);
}

void ArrangeRegisteredWindows(std::vector<TRegisteredWindow>& windows,
                              const std::vector<TSavedWindowPlace>& places) {
  for (size_t k = 0; k < places.size(); ++k) PlaceRegisteredWindow(windows, places[k], k);
}

// The saved order given to the host's windows as they are now, and the
// windows numbered in it. The host makes its list afresh whenever it is
// asked for (a library window a file names opens while the file is read),
// and takes a new order only when told to number its windows: the order
// goes to the list fetched last, once every window the file names is open.
void ApplySavedWindowOrder(TWorkspaceHost& host, const std::vector<TSavedWindowPlace>& places) {
  ArrangeRegisteredWindows(host.RegisteredWindows(), places);
  host.NumberRegisteredWindows();
}

}  // namespace

TWorkspaceHost::~TWorkspaceHost() = default;

namespace {
TInstalledSlot<TWorkspaceHost*> gWorkspaceHost;
}

TWorkspaceHost* InstallWorkspaceHost(TWorkspaceHost* host) { return gWorkspaceHost.Install(host); }
TWorkspaceHost* WorkspaceHost() { return gWorkspaceHost; }

TWindowConfig* TWindowConfigList::Find(const std::string& name) {
  for (TWindowConfig& c : Items)
    if (c.Name == name) return &c;
  return nullptr;
}

TWindowConfig& TWindowConfigList::FindOrAdd(const std::string& name) {
  if (TWindowConfig* c = Find(name)) return *c;
  Items.push_back(TWindowConfig{name, 0, {}});
  return Items.back();
}

void TWindowConfigList::SortByName() {
  std::stable_sort(Items.begin(), Items.end(),
                   [](const TWindowConfig& a, const TWindowConfig& b) { return a.Name < b.Name; });
}

bool SaveAdditionalSection(TWorkspaceHost& host, TBaseIO* stream, int32_t level) {
  const int32_t inner = IndentDeeper(level);
  const int32_t lines = IndentDeeper(inner);
  if (!IOWriteIndentedLine(stream, "additional", level) ||
      !IOWriteIndentedLine(stream, "begin", inner))
    return false;
  try {
    const TLayerWindowState layer = host.LayerWindow();
    std::string line = "window layer " + PlaceWords(layer.Left, layer.Top, layer.Width, layer.Height);
    if (layer.Visible) line += " open";
    if (!IOWriteIndentedLine(stream, line, lines) ||
        !SaveRegisteredWindowsText(host, stream, lines) ||
        !SaveWindowConfigsText(host, stream, lines))
      return false;
  } catch (...) {
    MessageServices()->MessageBox(nullptr, "GeneralSaveExceptionMsg",
                                  u"General block parameters save exception [%d]", nullptr, 16,
                                  nullptr);
    IOWriteErrorMark(stream);
  }
  return IOWriteIndentedLine(stream, "end", inner);
}

namespace {

// More library windows on the folder `key` are open than the section's
// lines read so far have taken.
bool LibraryWindowOpen(TWorkspaceHost& host, const std::string& key, std::ptrdiff_t taken) {
  const std::vector<TRegisteredWindow>& windows = host.RegisteredWindows();
  return std::count_if(windows.begin(), windows.end(), [&](const TRegisteredWindow& w) {
           return w.Kind == 2 && w.Key == key;
         }) > taken;
}

}  // namespace

bool LoadAdditionalSection(TWorkspaceHost& host, TTextFileStack& reader) {
  TWindowConfigList& configs = host.WindowConfigs();
  configs.Items.clear();
  // The windows' order of the file, applied once every window it names is
  // open.
  std::vector<TSavedWindowPlace> places;
  while (reader.NextLine(true)) {
    const char* c = reader.LineChars();
    const std::string first = AsciiLower(reader.ReadValueView(c));
    if (first == "end") {
      ApplySavedWindowOrder(host, places);
      configs.SortByName();
      return true;
    }
    if (first == "begin") continue;
    if (first == "window") {
      const std::string kind = AsciiLower(reader.ReadValueView(c));
      if (kind == "layer") {
        if (!ReadLayerWindowLine(host, reader, c)) AdditionalError(reader);
        continue;
      }
      std::string key;
      if (kind == "system" || kind == "id") {
        key = UnescapeTextValue(reader.ReadValue(c));
      } else if (kind == "lib") {
        key = UnescapeTextValue(reader.ReadValue(c));
        // The program's library windows outlive a scheme: one open on the
        // folder already stays as the user left it, rather than a second
        // one opening over it.
        // The rest of the line is the window's own settings, written back
        // after the quoted key; a rest that begins with "+" or a quote
        // would then read as more of the key: it is no window's settings
        // and is passed over.
        std::string settings = c ? std::string(c) : std::string();
        if (!settings.empty() && (settings[0] == '+' || settings[0] == '"')) settings.clear();
        const auto taken = std::count_if(places.begin(), places.end(),
                                         [&](const TSavedWindowPlace& p) { return p.Key == key; });
        if (!LibraryWindowOpen(host, key, taken)) host.CreateLibraryWindow(key, settings);
      } else {
        AdditionalError(reader);
        continue;
      }
      places.push_back(TSavedWindowPlace{std::move(key)});
    } else if (first == "windowconfig") {
      const std::string name = UnescapeTextValue(reader.ReadValue(c));
      TWindowConfig* config = nullptr;
      if (!name.empty()) {
        config = &configs.FindOrAdd(name);
        config->Entries.clear();
        config->TransId = 0;
      }
      for (;;) {
        const std::string w = AsciiLower(reader.ReadValueView(c));
        if (w.empty()) break;
        uint32_t id = 0;
        if (w == "transid" && ReadAdditionalTranslId(reader, c, &id)) {
          if (config) config->TransId = id;
        } else {
          AdditionalError(reader);
          break;
        }
      }
      // A configuration without a name is passed over with its own block,
      // so that its "end" does not close the section.
      if (!LoadWindowConfigEntries(reader, config)) break;
    } else if (first == "windowconfigtranslid") {
      uint32_t counter = 0;
      if (ReadAdditionalTranslId(reader, c, &counter)) configs.TranslIdCounter = counter;
      else AdditionalError(reader);
    } else if (!first.empty()) {
      AdditionalError(reader);
    }
  }
  // The text ended first: what was read stays, ordered as after a whole
  // section (else the next save and load would reorder it).
  host.NumberRegisteredWindows();
  configs.SortByName();
  return false;
}

bool SaveAdditionalBin(TWorkspaceHost& host, TBaseIO* stream) {
  const TLayerWindowState layer = host.LayerWindow();
  if (!IOWriteBool(stream, layer.Visible) || !IOWriteInt(stream, layer.Left) ||
      !IOWriteInt(stream, layer.Top) || !IOWriteInt(stream, layer.Width) ||
      !IOWriteInt(stream, layer.Height))
    return false;
  const std::vector<TRegisteredWindow>& windows = host.RegisteredWindows();
  if (!IOWriteInt(stream, static_cast<int32_t>(windows.size()))) return false;
  for (const TRegisteredWindow& w : windows) {
    if (!IOWriteInt(stream, w.Kind) || !IOWriteUtf8(stream, w.Key) ||
        !IOWriteInt(stream, static_cast<int32_t>(w.BinaryData.size())) ||
        (!w.BinaryData.empty() &&
         !stream->Write(w.BinaryData.data(), static_cast<int32_t>(w.BinaryData.size()))))
      return false;
  }
  return true;
}

bool LoadAdditionalBin(TWorkspaceHost* host, TBaseIO* stream, bool apply) {
  TLayerWindowState layer;
  int32_t count = 0;
  if (!IOReadBool(stream, layer.Visible) || !IOReadInt(stream, layer.Left) ||
      !IOReadInt(stream, layer.Top) || !IOReadInt(stream, layer.Width) ||
      !IOReadInt(stream, layer.Height) || !IOReadInt(stream, count))
    return false;
  // Each window takes at least 12 bytes: a forged count fails here.
  const int64_t left = IOBytesLeft(stream);
  if (count < 0 || (left >= 0 && int64_t(count) * 12 > left)) return false;
  std::vector<TRegisteredWindow> stored;
  for (int32_t i = 0; i < count; ++i) {
    TRegisteredWindow w;
    int32_t size = 0;
    if (!IOReadInt(stream, w.Kind) || !IOReadUtf8(stream, w.Key) || !IOReadInt(stream, size) ||
        size < 0 || !IOReadBytes(stream, size, w.BinaryData))
      return false;
    stored.push_back(std::move(w));
  }
  if (!apply || host == nullptr) return true;
  host->ApplyLayerWindow(layer);
  // The places are found on a copy of the host's list, which a library
  // window made on the way joins as the host lists it.
  std::vector<TRegisteredWindow> windows = host->RegisteredWindows();
  std::vector<TSavedWindowPlace> places;
  for (size_t k = 0; k < stored.size(); ++k) {
    TSavedWindowPlace place{std::move(stored[k].Key), stored[k].Kind, false,
                            std::move(stored[k].BinaryData)};
    if (FindPlacedWindow(windows, place, k) >= windows.size()) {
      // A library window that the file names and the program has not yet:
      // the one made registers itself last, and takes the place.
      const size_t before = windows.size();
      place.Skipped = true;
      if (place.Kind == 2 && host->CreateLibraryWindow(place.Key, std::string())) {
        windows = host->RegisteredWindows();
        if (windows.size() > before) {
          place.Key = windows.back().Key;
          place.Kind = windows.back().Kind;
          place.Skipped = false;
        }
        ArrangeRegisteredWindows(windows, places);
      }
    }
    PlaceRegisteredWindow(windows, place, k);
    places.push_back(std::move(place));
  }
  ApplySavedWindowOrder(*host, places);
  return true;
}
