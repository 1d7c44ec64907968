// The stored forms of a connection: the text form of scheme and block texts
// and the binary form of binary files, the clipboard and undo records.

#include <algorithm>
#include <cstring>
#include <exception>
#include <unordered_set>
#include <vector>

#include "connections/bus.h"
#include "connections/conn_class_text.h"
#include "connections/conn_end_points.h"
#include "connections/conn_external_params.h"
#include "connections/conn_id_text.h"
#include "connections/conn_user_text.h"
#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "foundation/block_names.h"
#include "foundation/ascii_case.h"
#include "foundation/long_uid.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/message_services.h"
#include "foundation/lower_word.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "scheme/macro_block.h"

namespace {

// Whether `word` is `lowerKeyword` without regard to ASCII case: the length
// first, no copy of the word.
bool ConnWordIs(std::string_view word, std::string_view lowerKeyword) {
  if (word.size() != lowerKeyword.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (AsciiLower(word[i]) != lowerKeyword[i]) return false;
  return true;
}

// A keyword comparison of the text readers: the length, then the bytes of a
// keyword of known length, kept inline in the long reader functions.
template <size_t N>
__attribute__((always_inline)) inline bool ConnIs(std::string_view word,
                                                  const char (&keyword)[N]) {
  return word.size() == N - 1 && std::memcmp(word.data(), keyword, N - 1) == 0;
}

// A word at a keyword position as the keyword comparisons take it: the word
// itself when it holds no upper-case ASCII letter (writers store keywords in
// lower case), else its lowered copy in `lowered`. A view into the line is
// valid only until the next value is read.
std::string_view ConnKeyword(std::string_view word, TLowerWord& lowered) {
  for (const char c : word) {
    if (c >= 'A' && c <= 'Z') {
      lowered.Assign(word);
      return lowered.View();
    }
  }
  return word;
}

// A label offset word of a point line: its leading integer, else 0.
int16_t ConnOffsetFromWord(std::string_view word) {
  size_t i = 0;
  bool negative = false;
  if (!word.empty() && (word[0] == '-' || word[0] == '+')) negative = word[i++] == '-';
  int32_t value = 0;
  for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
    value = value * 10 + (word[i] - '0');
    if (value > 100000) value = 100000;
  }
  return static_cast<int16_t>(negative ? -value : value);
}

// The point ids a points section has named so far. Sections are short:
// a scan of a small inline list beats building a hash set (or any heap
// block) for every connection; the set is made only once a section grows
// long.
class TConnPointIdsSeen {
 public:
  // False when `id` was named before.
  bool Add(int32_t id) {
    if (!grown_) {
      for (size_t i = 0; i < count_; ++i)
        if (list_[i] == id) return false;
      if (count_ < kListLimit) {
        list_[count_++] = id;
        return true;
      }
      grown_ = true;
      for (size_t i = 0; i < count_; ++i) AddGrown(list_[i]);
    }
    ++count_;
    return AddGrown(id);
  }

 private:
  // Ids are numbered from 0 by the writer: those below a bound that grows
  // with the count are marks in a table; only the others need the set (no
  // heap block per id for a long section).
  bool AddGrown(int32_t id) {
    if (id >= 0 && static_cast<size_t>(id) >= dense_.size() &&
        static_cast<size_t>(id) < 2 * count_ + kListLimit) {
      dense_.resize(std::max(static_cast<size_t>(id) + 1, dense_.size() * 2), 0);
      // Ids met before the table reached them move in.
      for (auto it = set_.begin(); it != set_.end();) {
        if (*it >= 0 && static_cast<size_t>(*it) < dense_.size()) {
          dense_[static_cast<size_t>(*it)] = 1;
          it = set_.erase(it);
        } else {
          ++it;
        }
      }
    }
    if (id >= 0 && static_cast<size_t>(id) < dense_.size()) {
      if (dense_[static_cast<size_t>(id)]) return false;
      dense_[static_cast<size_t>(id)] = 1;
      return true;
    }
    return set_.insert(id).second;
  }

  static constexpr size_t kListLimit = 16;
  int32_t list_[kListLimit];
  size_t count_ = 0;
  bool grown_ = false;
  std::vector<uint8_t> dense_;
  std::unordered_set<int32_t> set_;
};

void ConnErrorWithNumber(TTextFileStack& reader, const char* key, const char16_t* text,
                         const std::string& prefix, int32_t number) {
  const std::string n = std::to_string(number);
  reader.ErrorF(key, text, "%PREFIX", prefix.c_str(), "%d", n.c_str());
}

}  // namespace

// --- Text ---

bool TPlainConnection::SaveText(TBaseIO* io, int32_t level, bool withStyleRefs,
                                bool withTransIds) {
  if (Id == 0) EnsureId();
  std::string head = "conn";
  if (Id != 0) head += " id " + std::to_string(Id);
  if (withTransIds && LongUidLength(TransId) > 0) head += " transid " + LongUidToHex(TransId);
  const int32_t inner = IndentDeeper(level);
  if (!IOWriteIndentedLine(io, head, level) || !IOWriteIndentedLine(io, "begin", inner))
    return false;
  try {
    if (!SaveTextBody(io, IndentDeeper(inner), withStyleRefs)) return false;
  } catch (const std::exception&) {
    ConnSaveExceptionMsg(static_cast<int32_t>(Id), 0);
    IOWriteErrorMark(io);
  }
  return IOWriteIndentedLine(io, "end", inner);
}

bool TPlainConnection::SaveTextBody(TBaseIO* io, int32_t level, bool withStyleRefs) {
  UnanchorLabel();
  const int32_t inner = IndentDeeper(level);
  const int32_t items = IndentDeeper(inner);
  if (!IOWriteIndentedLine(io, "layer id " + std::to_string(LayerId), level)) return false;
  if ((Flags & cfOff) && !IOWriteIndentedLine(io, "off", level)) return false;
  if ((Flags & cfFixPos) && !IOWriteIndentedLine(io, "fixpos", level)) return false;
  if ((Flags & cfHidden) && !IOWriteIndentedLine(io, "hidden", level)) return false;

  // The style line.
  const TConnectionStyle& a = StoredStyle();
  const TLineStyleHolder& styles = SchemeLineStyles();
  const int32_t k =
      (LinkStyleId != 0 && (Flags & cfLinkStyle)) ? styles.IndexOfId(LinkStyleId) : -1;
  const bool linked = k >= 0;
  const int32_t s = !withStyleRefs ? -1 : (linked ? k : styles.IndexOfAppearance(&a, true));
  const bool bus = GetKind() == cnkBus;
  std::string style = "style ";
  if (s < 0) {
    style += a.ToText();
  } else if (!linked) {
    style += "name " + EscapeTextValue(styles.Item(s)->Name, true);
    if (bus) style += " dotsize " + std::to_string(a.DotSize);
  } else if (bus) {
    style += "dotsize " + std::to_string(a.DotSize);
  }
  if (linked) style += " linkstyle " + std::to_string(LinkStyleId);
  if (!IOWriteIndentedLine(io, style, level)) return false;

  if (Label) {
    std::string line = "label text " + EscapeTextValue(Label->Text.GetUtf8(), true);
    line += Label->Alignment < 0 ? " left" : (Label->Alignment == 0 ? " center" : " right");
    if (Flags & cfLabelShown) line += " show";
    line += " pos " + std::to_string(Label->AnchorX) + " " + std::to_string(Label->AnchorY);
    if (Flags & cfLabelNoTranslate) line += " notranslate";
    if (!IOWriteIndentedLine(io, line, level)) return false;
  }
  TConnClassTextHooks* classText = ConnClassTextHooks();
  if (classText && !Classes.IsEmpty() && classText->ClassesInUse() &&
      !IOWriteIndentedLine(io, classText->ToText(Classes), level))
    return false;
  if (ExtParams && !ExtParams->Empty() &&
      (!IOWriteIndentedLine(io, "param", level) || !ExtParams->SaveText(io, inner, static_cast<int32_t>(Id))))
    return false;

  if (!IOWriteIndentedLine(io, "points", level) || !IOWriteIndentedLine(io, "begin", inner))
    return false;
  for (int32_t i = 0; i < PointCount(); ++i) {
    try {
      if (!Points[static_cast<size_t>(i)]->SaveText(io, items, i, Parent)) return false;
    } catch (const std::exception&) {
      ConnSaveExceptionMsg(static_cast<int32_t>(Id), -8);
      IOWriteErrorMark(io);
      break;
    }
  }
  if (!IOWriteIndentedLine(io, "end", inner)) return false;

  if (!IOWriteIndentedLine(io, "lines", level) || !IOWriteIndentedLine(io, "begin", inner))
    return false;
  const int32_t count = PointCount();
  for (const auto& segment : Segments) {
    // A segment left with a dangling end is never written.
    if (segment->First < 0 || segment->First >= count || segment->Second < 0 ||
        segment->Second >= count)
      continue;
    try {
      if (!segment->SaveText(io, items)) return false;
    } catch (const std::exception&) {
      ConnSaveExceptionMsg(static_cast<int32_t>(Id), -9);
      IOWriteErrorMark(io);
      break;
    }
  }
  return IOWriteIndentedLine(io, "end", inner);
}

bool TPlainConnection::LoadText(TTextFileStack& reader, const TStructHolder*,
                                const TLineStyleHolder* styles, void* classHolder,
                                bool withTransIds) {
  ResetForLoad(cfLinkStyle);
  if (!Parent) return true;
  const std::string prefix = Parent->GetFullName();

  const char* cursor = reader.LineChars();
  reader.ReadWordView(cursor);
  bool headError = false;
  // Lowered copies only for words with upper-case letters.
  TLowerWord lowered;
  for (;;) {
    const std::string_view raw = reader.ReadWordView(cursor);
    const std::string_view word = ConnIs(raw, "id") ? raw : ConnKeyword(raw, lowered);
    if (word.empty()) break;
    if (!ReadConnHeadIdWord(word, reader, cursor, withTransIds, *this)) headError = true;
  }
  if (headError) reader.SyntaxError(prefix.c_str());

  TConnPointTempHolder map;
  TConnLineTempHolder lines;
  bool answer = false;
  while (reader.NextLine(true)) {
    const char* line = reader.LineChars();
    // Compared before any value of the line is read.
    const std::string_view raw = reader.ReadWordView(line);
    // The usual lines of a connection are taken as they stand.
    const std::string_view word =
        ConnIs(raw, "points") || ConnIs(raw, "lines") || ConnIs(raw, "layer") ||
                ConnIs(raw, "style") || ConnIs(raw, "begin") || ConnIs(raw, "end")
            ? raw
            : ConnKeyword(raw, lowered);
    if (ConnIs(word, "begin")) continue;
    if (ConnIs(word, "end") ||
        !LoadBodyLine(reader, word, line, prefix, map, lines, styles, classHolder)) {
      answer = true;
      break;
    }
  }
  TakeLoadedGeometry(map, lines);
  return answer;
}

void TPlainConnection::ResetForLoad(uint32_t flagsDropped) {
  ClearGeometry();
  Style.ResetForLoad();
  Id = 0;
  LinkStyleId = 0;
  Flags &= ~flagsDropped;
  DeleteUserText();
  LongUidFree(TransId);
}

void TPlainConnection::TakeLoadedGeometry(TConnPointTempHolder& map, TConnLineTempHolder& lines) {
  Segments = lines.TakeArray();
  // Segments of an earlier points section may name points that a later
  // section replaced.
  PurgeSegments();
  CountSegmentEnds();
  map.Clear();
}

bool TPlainConnection::LoadBodyLine(TTextFileStack& reader, std::string_view word,
                                    const char* cursor, const std::string& prefix,
                                    TConnPointTempHolder& map, TConnLineTempHolder& lines,
                                    const TLineStyleHolder* styles, void* classHolder) {
  // Compared as a view: the length first, no character walk per keyword.
  // The scale-width flag is set once by the reset before the body, so that
  // "noscalewidth" on the style line keeps it clear.
  bool error = false;
  if (ConnIs(word, "layer")) {
    if (!Parent) return true;
    const TLowerWord what(reader.ReadWordView(cursor));
    if (ConnIs(what, "id")) {
      int32_t id = 0;
      if (!reader.ReadInt(cursor, &id)) {
        error = true;
      } else if (Parent->FindLayerById(id)) {
        LayerId = id;
      } else {
        const std::string n = std::to_string(id);
        reader.ErrorF("InvalidLayer", u"%PREFIX: слой %ID отсутствует в подсистеме", "%PREFIX",
                      prefix.c_str(), "%ID", n.c_str());
      }
    } else if (ConnIs(what, "name")) {
      const std::string name = UnescapeTextValue(reader.ReadValue(cursor));
      if (TLayer* layer = Parent->FindLayerByName(name)) {
        LayerId = layer->Id;
      } else {
        const std::string quoted = "\"" + name + "\"";
        reader.ErrorF("InvalidLayer", u"%PREFIX: слой %ID отсутствует в подсистеме", "%PREFIX",
                      prefix.c_str(), "%ID", quoted.c_str());
      }
    }
  } else if (ConnIs(word, "classes")) {
    if (TConnClassTextHooks* hooks = ConnClassTextHooks())
      hooks->FromText(reader, cursor, classHolder, Classes);
  } else if (ConnIs(word, "label")) {
    std::string text;
    int32_t alignment = -1;
    bool shown = false, translated = true, hasPos = false;
    int32_t x = 0, y = 0;
    for (;;) {
      const TLowerWord w(reader.ReadWordView(cursor));
      if (w.empty()) break;
      if (ConnIs(w, "text")) {
        text = UnescapeTextValue(reader.ReadValue(cursor));
      } else if (ConnIs(w, "left")) {
        alignment = -1;
      } else if (ConnIs(w, "right")) {
        alignment = 1;
      } else if (ConnIs(w, "center")) {
        alignment = 0;
      } else if (ConnIs(w, "show")) {
        shown = true;
      } else if (ConnIs(w, "notranslate")) {
        translated = false;
      } else if (ConnIs(w, "pos")) {
        if (!reader.ReadInt(cursor, &x) || !reader.ReadInt(cursor, &y)) {
          error = true;
          break;
        }
        hasPos = true;
      } else {
        error = true;
      }
    }
    if (!error) {
      SetUserText(text, alignment);
      Flags = shown ? (Flags | cfLabelShown) : (Flags & ~cfLabelShown);
      Flags = translated ? (Flags & ~cfLabelNoTranslate) : (Flags | cfLabelNoTranslate);
      if (hasPos && Label) {
        Label->AnchorX = x;
        Label->AnchorY = y;
        Label->SegmentIndex = -1;
      }
    }
  } else if (ConnIs(word, "style")) {
    TLowerWord lowered;
    for (;;) {
      // Compared (here and by the pen words) before its values are read; the
      // words every style line has are taken as they stand.
      const std::string_view raw = reader.ReadWordView(cursor);
      const std::string_view w = ConnIs(raw, "dotsize") || ConnIs(raw, "solid") ||
                                         ConnIs(raw, "color") || ConnIs(raw, "scalewidth")
                                     ? raw
                                     : ConnKeyword(raw, lowered);
      if (w.empty()) break;
      if (ConnIs(w, "name")) {
        const std::string name = UnescapeTextValue(reader.ReadValue(cursor));
        const int32_t i = styles ? styles->IndexOfName(name) : -1;
        if (i >= 0) {
          Style.Assign(styles->Item(i)->Style);
        } else {
          reader.ErrorF("InvalidStyle", u"%PREFIX: стиль \"%NAME\" не определен", "%PREFIX",
                        prefix.c_str(), "%NAME", name.c_str());
        }
      } else if (ConnIs(w, "linkstyle")) {
        const uint32_t id = ConnIdFromText(reader.ReadValueView(cursor));
        const int32_t i = styles ? styles->IndexOfId(id) : -1;
        if (i >= 0) {
          LinkStyleId = id;
          Flags |= cfLinkStyle;
          Style.Assign(styles->Item(i)->Style);
        } else {
          LinkStyleId = 0;
          Flags &= ~cfLinkStyle;
        }
      } else if (bool malformed = false;
                 ReadConnStyleSizeWord(reader, w, cursor, Style, malformed)) {
        if (malformed) {
          error = true;
          break;
        }
      } else if (!ReadConnStylePenWord(reader, w, cursor, Style.Pen)) {
        error = true;
      }
    }
  } else if (ConnIs(word, "off")) {
    Flags |= cfOff;
  } else if (ConnIs(word, "fixpos")) {
    Flags |= cfFixPos;
  } else if (ConnIs(word, "hidden")) {
    Flags |= cfHidden;
  } else if (ConnIs(word, "points")) {
    return LoadPointsText(reader, map, prefix);
  } else if (ConnIs(word, "lines")) {
    return LoadLinesText(reader, map, lines, prefix);
  } else if (ConnIs(word, "param")) {
    if (!ExtParams) ExtParams = std::make_unique<TConnectionExternalParams>();
    const bool ok = ExtParams->LoadText(reader, prefix);
    if (ExtParams->Empty()) ExtParams.reset();
    return ok;
  } else {
    error = true;
  }
  if (error) reader.SyntaxError(prefix.c_str());
  return true;
}

bool TPlainConnection::LoadPointsText(TTextFileStack& reader, TConnPointTempHolder& map,
                                      const std::string& prefix) {
  map.Clear();
  TConnPointList owned;
  TConnPointIdsSeen seen;
  auto install = [&]() {
    map.NumberEntries();
    for (auto& p : Points) p->Detach();
    Points = std::move(owned);
  };
  // The names of the point being read; kept from line to line so that their
  // buffers are made once per section.
  static constexpr std::string_view kNotDefined = "<not defined>";
  std::string target;
  std::string var;
  // Lowered copies only for words with upper-case letters; every keyword is
  // compared before the values after it are read.
  TLowerWord lowered;
  while (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    const std::string_view raw = reader.ReadWordView(cursor);
    const std::string_view first =
        ConnIs(raw, "id") || ConnIs(raw, "begin") || ConnIs(raw, "end") ? raw
                                                                        : ConnKeyword(raw, lowered);
    if (ConnIs(first, "begin")) continue;
    if (ConnIs(first, "end")) {
      install();
      return true;
    }
    int32_t id = 0;
    if (!ConnIs(first, "id") || !reader.ReadInt(cursor, &id)) {
      reader.SyntaxError(prefix.c_str());
      continue;
    }
    int32_t kind = cpkInternal;
    int32_t x = 0, y = 0;
    bool hasTarget = false, hasVar = false;
    bool input = true, hidden = false, fixed = false, explicitOffset = false;
    int16_t dx = -1, dy = -1;
    bool error = false;
    // Both words are views into the line, read before either is looked at.
    auto offsetWords = [&](std::string_view a, std::string_view b) {
      dx = ConnOffsetFromWord(a);
      dy = ConnOffsetFromWord(b);
      explicitOffset = true;
      for (const std::string_view w : {a, b}) {
        if (ConnWordIs(w, "up")) dy = -1, explicitOffset = false;
        if (ConnWordIs(w, "down")) dy = 1, explicitOffset = false;
        if (ConnWordIs(w, "left")) dx = -1, explicitOffset = false;
        if (ConnWordIs(w, "right")) dx = 1, explicitOffset = false;
      }
    };
    // One word of the line and its values: whether it was a keyword, and
    // false in `ok` for a malformed value.
    enum { kConnPointWordTaken, kConnPointWordUnknown, kConnPointWordBad };
    auto takeWord = [&](std::string_view w) {
      if (ConnIs(w, "block")) {
        kind = GetKind() == cnkPlain ? cpkBlock : cpkBusPort;
        if (kind == cpkBusPort) input = true;
        UnescapeTextValueInto(target, reader.ReadValueView(cursor));
        hasTarget = true;
      } else if (ConnIs(w, "bus")) {
        kind = cpkBus;
        UnescapeTextValueInto(target, reader.ReadValueView(cursor));
        hasTarget = true;
      } else if (ConnIs(w, "var") || ConnIs(w, "port")) {
        UnescapeTextValueInto(var, reader.ReadValueView(cursor));
        hasVar = true;
      } else if (ConnIs(w, "pos")) {
        if (!reader.ReadInt(cursor, &x) || !reader.ReadInt(cursor, &y))
          return kConnPointWordBad;
      } else if (ConnIs(w, "in")) {
        input = true;
      } else if (ConnIs(w, "out")) {
        input = false;
      } else if (ConnIs(w, "name")) {
        const std::string_view a = reader.ReadWordView(cursor);
        if (ConnWordIs(a, "hidden")) {
          hidden = true;
        } else {
          offsetWords(a, reader.ReadWordView(cursor));
        }
      } else if (ConnIs(w, "cname")) {
        const std::string_view a = reader.ReadWordView(cursor);
        offsetWords(a, reader.ReadWordView(cursor));
      } else if (ConnIs(w, "fixed")) {
        fixed = true;
      } else if (ConnIs(w, "hidden")) {
        hidden = true;
      } else {
        return kConnPointWordUnknown;
      }
      return kConnPointWordTaken;
    };
    for (;;) {
      const std::string_view w = reader.ReadWordView(cursor);
      if (w.empty()) break;
      // Keywords are compared as they stand first; only a word that is none
      // of them is looked at again lowered (when it holds capitals).
      int result = takeWord(w);
      if (result == kConnPointWordUnknown) {
        const std::string_view l = ConnKeyword(w, lowered);
        if (l.data() != w.data()) result = takeWord(l);
      }
      if (result != kConnPointWordTaken) {
        error = true;
        break;
      }
    }
    if (error) {
      reader.SyntaxError(prefix.c_str());
      continue;
    }
    if (!hasTarget) target.assign(kNotDefined.data(), kNotDefined.size());
    if (!hasVar) var.assign(kNotDefined.data(), kNotDefined.size());
    if (!seen.Add(id))
      ConnErrorWithNumber(reader, "ConnDuplicatePoint", u"%PREFIX: точка связи %d уже описана",
                          prefix, id);
    std::unique_ptr<TConnPoint> point;
    TConnVarPoint* end = nullptr;
    // A block's name is read cleaned of the characters block names may not
    // hold, as the block's own is: the point still names it.
    if ((kind == cpkBlock || kind == cpkBusPort) && !IsCleanBlockName(target))
      target = SanitizeBlockName(target, false);
    if (kind == cpkBlock) {
      auto p = std::make_unique<TConnBlockPoint>();
      p->X = x;
      p->Y = y;
      // An empty variable name stands for the block's own name.
      p->VarName = var.empty() ? target : var;
      p->SetBlockName(target);
      end = p.get();
      point = std::move(p);
    } else if (kind == cpkBus) {
      TConnection* bus = Parent ? Parent->FindBusByName(target) : nullptr;
      if (!bus && Parent) {
        // A point naming no bus ("bus \"\"") gets one under the name a new
        // bus is made with, as a bus read without a name keeps: a nameless
        // bus is written without a name, and its points could not find it
        // again when read back.
        auto* created = new TBus(Parent);
        if (!target.empty()) created->Name = target;
        bus = created;
      }
      auto p = std::make_unique<TConnBusPoint>(x, y, bus ? bus->RuntimeId : 0, var);
      end = p.get();
      point = std::move(p);
    } else if (kind == cpkBusPort) {
      auto p = std::make_unique<TConnBusBlockPoint>(x, y, target, var);
      end = p.get();
      point = std::move(p);
    } else {
      point = std::make_unique<TConnInternalPoint>(x, y);
    }
    if (end) {
      end->Flags = input ? (end->Flags | cpfInput) : (end->Flags & ~cpfInput);
      end->LabelDX = dx;
      end->LabelDY = dy;
      if (fixed) end->Flags |= cpfLabelFixed;
      if (explicitOffset) end->Flags |= cpfLabelExplicit;
      end->Flags = hidden ? (end->Flags & ~cpfLabelShown) : (end->Flags | cpfLabelShown);
    }
    map.Add(point.get(), id);
    owned.push_back(std::move(point));
  }
  install();
  return false;
}

bool TPlainConnection::LoadLinesText(TTextFileStack& reader, TConnPointTempHolder& map,
                                     TConnLineTempHolder& lines, const std::string& prefix) {
  TLowerWord lowered;
  if (map.Count() > 1) lines.Reserve(static_cast<size_t>(map.Count() - 1));
  while (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    const std::string_view raw = reader.ReadWordView(cursor);
    const std::string_view first =
        ConnIs(raw, "line") || ConnIs(raw, "begin") || ConnIs(raw, "end")
            ? raw
            : ConnKeyword(raw, lowered);
    if (ConnIs(first, "begin")) continue;
    if (ConnIs(first, "end")) return true;
    int32_t a = 0, b = 0;
    if (!ConnIs(first, "line") || !reader.ReadInt(cursor, &a) || !reader.ReadInt(cursor, &b)) {
      reader.SyntaxError(prefix.c_str());
      continue;
    }
    int32_t c[4] = {0, 0, 0, 0};
    bool has1 = false, has2 = false, error = false;
    for (;;) {
      const std::string_view w = ConnKeyword(reader.ReadWordView(cursor), lowered);
      if (w.empty()) break;
      // Decided before the values are read (they may continue on a next line).
      const bool ctrl1 = ConnIs(w, "ctrl1");
      int32_t* target = ctrl1 ? c : (ConnIs(w, "ctrl2") ? c + 2 : nullptr);
      if (!target || !reader.ReadInt(cursor, target) || !reader.ReadInt(cursor, target + 1)) {
        error = true;
        break;
      }
      (ctrl1 ? has1 : has2) = true;
    }
    if (error) {
      reader.SyntaxError(prefix.c_str());
      continue;
    }
    const int32_t i = map.IndexOfId(a);
    const int32_t j = map.IndexOfId(b);
    if (i < 0)
      ConnErrorWithNumber(reader, "ConnInvalidPoint", u"%PREFIX: точка связи %d не описана",
                          prefix, a);
    if (j < 0)
      ConnErrorWithNumber(reader, "ConnInvalidPoint", u"%PREFIX: точка связи %d не описана",
                          prefix, b);
    if (i < 0 || j < 0) continue;
    if (has1 && has2)
      lines.Push(std::make_unique<TConnBezier>(i, j, c[0], c[1], c[2], c[3]));
    else
      lines.Push(std::make_unique<TConnLine>(i, j));
  }
  return false;
}
