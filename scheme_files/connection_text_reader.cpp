#include "scheme_files/connection_text_reader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "connections/bus.h"
#include "connections/conn_class_text.h"
#include "connections/conn_end_points.h"
#include "connections/conn_external_params.h"
#include "connections/conn_id_text.h"
#include "connections/conn_user_text.h"
#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "foundation/ascii_case.h"
#include "foundation/block_names.h"
#include "foundation/lower_word.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "scheme/conn_destroy_batch.h"
#include "scheme/macro_block.h"
#include "scheme_files/connection_params_form.h"
#include "scheme_files/var_text_reader.h"
#include "variables/array_var.h"
#include "variables/struct_holder.h"
#include "variables/var.h"
#include "variables/var_factory.h"
#include "variables/var_type_descriptions.h"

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

TConnectionTextReader::TConnectionTextReader(TTextFileStack& reader, const TStructHolder* types,
                                             const TLineStyleHolder* styles, void* classHolder,
                                             bool withTransIds)
    : reader_(reader),
      types_(types),
      styles_(styles),
      classHolder_(classHolder),
      withTransIds_(withTransIds) {}

bool TConnectionTextReader::Read(TPlainConnection& connection) {
  if (connection.GetKind() == cnkBus) return ReadBus(static_cast<TBus&>(connection));
  return ReadPlain(connection);
}

bool TConnectionTextReader::ReadPlain(TPlainConnection& c) {
  c.ResetForLoad(cfLinkStyle);
  if (!c.Parent) return true;
  const std::string prefix = c.Parent->GetFullName();

  const char* cursor = reader_.LineChars();
  reader_.ReadWordView(cursor);
  bool headError = false;
  // Lowered copies only for words with upper-case letters.
  TLowerWord lowered;
  for (;;) {
    const std::string_view raw = reader_.ReadWordView(cursor);
    const std::string_view word = ConnIs(raw, "id") ? raw : ConnKeyword(raw, lowered);
    if (word.empty()) break;
    if (!ReadHeadIdWord(word, cursor, c)) headError = true;
  }
  if (headError) reader_.SyntaxError(prefix.c_str());

  TConnPointTempHolder map;
  TConnLineTempHolder lines;
  bool answer = false;
  while (reader_.NextLine(true)) {
    const char* line = reader_.LineChars();
    // Compared before any value of the line is read.
    const std::string_view raw = reader_.ReadWordView(line);
    // The usual lines of a connection are taken as they stand.
    const std::string_view word =
        ConnIs(raw, "points") || ConnIs(raw, "lines") || ConnIs(raw, "layer") ||
                ConnIs(raw, "style") || ConnIs(raw, "begin") || ConnIs(raw, "end")
            ? raw
            : ConnKeyword(raw, lowered);
    if (ConnIs(word, "begin")) continue;
    if (ConnIs(word, "end") || !ReadBodyLine(c, word, line, prefix, map, lines)) {
      answer = true;
      break;
    }
  }
  c.TakeLoadedGeometry(map, lines);
  return answer;
}

bool TConnectionTextReader::ReadHeadIdWord(std::string_view word, const char*& cursor,
                                           TConnection& c) {
  if (word == "id") {
    c.SetId(ConnIdFromText(reader_.ReadValueView(cursor)));
    return true;
  }
  if (word != "transid") return false;
  const std::string value = reader_.ReadValue(cursor);
  TLongUID transId;  // none unless kept
  if (withTransIds_) LongUidFromHex(transId, value);
  c.SetTransId(transId);
  return true;
}

bool TConnectionTextReader::ReadBodyLine(TPlainConnection& c, std::string_view word,
                                         const char* cursor, const std::string& prefix,
                                         TConnPointTempHolder& map, TConnLineTempHolder& lines) {
  // Compared as a view: the length first, no character walk per keyword.
  // The scale-width flag is set once by the reset before the body, so that
  // "noscalewidth" on the style line keeps it clear.
  bool error = false;
  if (ConnIs(word, "layer")) {
    if (!c.Parent) return true;
    const TLowerWord what(reader_.ReadWordView(cursor));
    if (ConnIs(what, "id")) {
      int32_t id = 0;
      if (!reader_.ReadInt(cursor, &id)) {
        error = true;
      } else if (c.Parent->FindLayerById(id)) {
        c.SetLayerId(id);
      } else {
        const std::string n = std::to_string(id);
        reader_.ErrorF("InvalidLayer", u"%PREFIX: слой %ID отсутствует в подсистеме", "%PREFIX",
                      prefix.c_str(), "%ID", n.c_str());
      }
    } else if (ConnIs(what, "name")) {
      const std::string name = UnescapeTextValue(reader_.ReadValue(cursor));
      if (TLayer* layer = c.Parent->FindLayerByName(name)) {
        c.SetLayerId(layer->Id);
      } else {
        const std::string quoted = "\"" + name + "\"";
        reader_.ErrorF("InvalidLayer", u"%PREFIX: слой %ID отсутствует в подсистеме", "%PREFIX",
                      prefix.c_str(), "%ID", quoted.c_str());
      }
    }
  } else if (ConnIs(word, "classes")) {
    if (TConnClassTextHooks* hooks = ConnClassTextHooks()) {
      TObjectClassList classes = c.Classes;
      hooks->FromText(reader_, cursor, classHolder_, classes);
      c.SetClasses(std::move(classes));
    }
  } else if (ConnIs(word, "label")) {
    std::string text;
    int32_t alignment = -1;
    bool shown = false, translated = true, hasPos = false;
    int32_t x = 0, y = 0;
    for (;;) {
      const TLowerWord w(reader_.ReadWordView(cursor));
      if (w.empty()) break;
      if (ConnIs(w, "text")) {
        text = UnescapeTextValue(reader_.ReadValue(cursor));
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
        if (!reader_.ReadInt(cursor, &x) || !reader_.ReadInt(cursor, &y)) {
          error = true;
          break;
        }
        hasPos = true;
      } else {
        error = true;
      }
    }
    if (!error) {
      c.SetUserText(text, alignment);
      c.SetFlag(cfLabelShown, shown);
      c.SetFlag(cfLabelNoTranslate, !translated);
      if (hasPos) c.SetLabelAnchor(x, y);
    }
  } else if (ConnIs(word, "style")) {
    TLowerWord lowered;
    // The line's words change a copy, which the connection takes at the
    // line's end.
    TConnectionStyle style = c.Style;
    for (;;) {
      // Compared (here and by the pen words) before its values are read; the
      // words every style line has are taken as they stand.
      const std::string_view raw = reader_.ReadWordView(cursor);
      const std::string_view w = ConnIs(raw, "dotsize") || ConnIs(raw, "solid") ||
                                         ConnIs(raw, "color") || ConnIs(raw, "scalewidth")
                                     ? raw
                                     : ConnKeyword(raw, lowered);
      if (w.empty()) break;
      if (ConnIs(w, "name")) {
        const std::string name = UnescapeTextValue(reader_.ReadValue(cursor));
        const int32_t i = styles_ ? styles_->IndexOfName(name) : -1;
        if (i >= 0) {
          style.Assign(styles_->Item(i)->Style);
        } else {
          reader_.ErrorF("InvalidStyle", u"%PREFIX: стиль \"%NAME\" не определен", "%PREFIX",
                        prefix.c_str(), "%NAME", name.c_str());
        }
      } else if (ConnIs(w, "linkstyle")) {
        const uint32_t id = ConnIdFromText(reader_.ReadValueView(cursor));
        const int32_t i = styles_ ? styles_->IndexOfId(id) : -1;
        if (i >= 0) {
          c.LinkToStyle(id, styles_->Item(i)->Style);
          style.Assign(styles_->Item(i)->Style);
        } else {
          c.UnlinkStyle();
        }
      } else if (bool malformed = false;
                 ReadConnStyleSizeWord(reader_, w, cursor, style, malformed)) {
        if (malformed) {
          error = true;
          break;
        }
      } else if (!ReadConnStylePenWord(reader_, w, cursor, style.Pen)) {
        error = true;
      }
    }
    c.SetStyle(style);
  } else if (ConnIs(word, "off")) {
    c.SetFlag(cfOff, true);
  } else if (ConnIs(word, "fixpos")) {
    c.SetFlag(cfFixPos, true);
  } else if (ConnIs(word, "hidden")) {
    c.SetFlag(cfHidden, true);
  } else if (ConnIs(word, "points")) {
    return ReadPoints(c, map, prefix);
  } else if (ConnIs(word, "lines")) {
    return ReadLines(map, lines, prefix);
  } else if (ConnIs(word, "param")) {
    // A further "param" line adds to the parameters read before.
    std::unique_ptr<TConnectionExternalParams> params = c.TakeExtParams();
    if (!params) params = std::make_unique<TConnectionExternalParams>();
    const bool ok = ReadConnectionParamsText(*params, reader_, prefix);
    c.SetExtParams(params->Empty() ? nullptr : std::move(params));
    return ok;
  } else {
    error = true;
  }
  if (error) reader_.SyntaxError(prefix.c_str());
  return true;
}

bool TConnectionTextReader::ReadPoints(TPlainConnection& c, TConnPointTempHolder& map,
                                       const std::string& prefix) {
  map.Clear();
  TConnPointList owned;
  TConnPointIdsSeen seen;
  auto install = [&]() {
    map.NumberEntries();
    c.TakeLoadedPoints(std::move(owned));
  };
  // The names of the point being read; kept from line to line so that their
  // buffers are made once per section.
  static constexpr std::string_view kNotDefined = "<not defined>";
  std::string target;
  std::string var;
  // Lowered copies only for words with upper-case letters; every keyword is
  // compared before the values after it are read.
  TLowerWord lowered;
  while (reader_.NextLine(true)) {
    const char* cursor = reader_.LineChars();
    const std::string_view raw = reader_.ReadWordView(cursor);
    const std::string_view first =
        ConnIs(raw, "id") || ConnIs(raw, "begin") || ConnIs(raw, "end") ? raw
                                                                        : ConnKeyword(raw, lowered);
    if (ConnIs(first, "begin")) continue;
    if (ConnIs(first, "end")) {
      install();
      return true;
    }
    int32_t id = 0;
    if (!ConnIs(first, "id") || !reader_.ReadInt(cursor, &id)) {
      reader_.SyntaxError(prefix.c_str());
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
        kind = c.GetKind() == cnkPlain ? cpkBlock : cpkBusPort;
        if (kind == cpkBusPort) input = true;
        UnescapeTextValueInto(target, reader_.ReadValueView(cursor));
        hasTarget = true;
      } else if (ConnIs(w, "bus")) {
        kind = cpkBus;
        UnescapeTextValueInto(target, reader_.ReadValueView(cursor));
        hasTarget = true;
      } else if (ConnIs(w, "var") || ConnIs(w, "port")) {
        UnescapeTextValueInto(var, reader_.ReadValueView(cursor));
        hasVar = true;
      } else if (ConnIs(w, "pos")) {
        if (!reader_.ReadInt(cursor, &x) || !reader_.ReadInt(cursor, &y))
          return kConnPointWordBad;
      } else if (ConnIs(w, "in")) {
        input = true;
      } else if (ConnIs(w, "out")) {
        input = false;
      } else if (ConnIs(w, "name")) {
        const std::string_view a = reader_.ReadWordView(cursor);
        if (ConnWordIs(a, "hidden")) {
          hidden = true;
        } else {
          offsetWords(a, reader_.ReadWordView(cursor));
        }
      } else if (ConnIs(w, "cname")) {
        const std::string_view a = reader_.ReadWordView(cursor);
        offsetWords(a, reader_.ReadWordView(cursor));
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
      const std::string_view w = reader_.ReadWordView(cursor);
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
      reader_.SyntaxError(prefix.c_str());
      continue;
    }
    if (!hasTarget) target.assign(kNotDefined.data(), kNotDefined.size());
    if (!hasVar) var.assign(kNotDefined.data(), kNotDefined.size());
    if (!seen.Add(id))
      ConnErrorWithNumber(reader_, "ConnDuplicatePoint", u"%PREFIX: точка связи %d уже описана",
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
      TConnection* bus = c.Parent ? c.Parent->FindBusByName(target) : nullptr;
      if (!bus && c.Parent) {
        // A point naming no bus ("bus \"\"") gets one under the name a new
        // bus is made with, as a bus read without a name keeps: a nameless
        // bus is written without a name, and its points could not find it
        // again when read back.
        auto* created = new TBus(c.Parent);
        if (!target.empty()) created->SetBusName(target);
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

bool TConnectionTextReader::ReadLines(TConnPointTempHolder& map, TConnLineTempHolder& lines,
                                      const std::string& prefix) {
  TLowerWord lowered;
  if (map.Count() > 1) lines.Reserve(static_cast<size_t>(map.Count() - 1));
  while (reader_.NextLine(true)) {
    const char* cursor = reader_.LineChars();
    const std::string_view raw = reader_.ReadWordView(cursor);
    const std::string_view first =
        ConnIs(raw, "line") || ConnIs(raw, "begin") || ConnIs(raw, "end")
            ? raw
            : ConnKeyword(raw, lowered);
    if (ConnIs(first, "begin")) continue;
    if (ConnIs(first, "end")) return true;
    int32_t a = 0, b = 0;
    if (!ConnIs(first, "line") || !reader_.ReadInt(cursor, &a) || !reader_.ReadInt(cursor, &b)) {
      reader_.SyntaxError(prefix.c_str());
      continue;
    }
    int32_t c[4] = {0, 0, 0, 0};
    bool has1 = false, has2 = false, error = false;
    for (;;) {
      const std::string_view w = ConnKeyword(reader_.ReadWordView(cursor), lowered);
      if (w.empty()) break;
      // Decided before the values are read (they may continue on a next line).
      const bool ctrl1 = ConnIs(w, "ctrl1");
      int32_t* target = ctrl1 ? c : (ConnIs(w, "ctrl2") ? c + 2 : nullptr);
      if (!target || !reader_.ReadInt(cursor, target) || !reader_.ReadInt(cursor, target + 1)) {
        error = true;
        break;
      }
      (ctrl1 ? has1 : has2) = true;
    }
    if (error) {
      reader_.SyntaxError(prefix.c_str());
      continue;
    }
    const int32_t i = map.IndexOfId(a);
    const int32_t j = map.IndexOfId(b);
    if (i < 0)
      ConnErrorWithNumber(reader_, "ConnInvalidPoint", u"%PREFIX: точка связи %d не описана",
                          prefix, a);
    if (j < 0)
      ConnErrorWithNumber(reader_, "ConnInvalidPoint", u"%PREFIX: точка связи %d не описана",
                          prefix, b);
    if (i < 0 || j < 0) continue;
    if (has1 && has2)
      lines.Push(std::make_unique<TConnBezier>(i, j, c[0], c[1], c[2], c[3]));
    else
      lines.Push(std::make_unique<TConnLine>(i, j));
  }
  return false;
}

bool TConnectionTextReader::ReadBus(TBus& bus) {
  bus.ResetForLoad(cfLinkStyle | cfBusNameTranslate);
  if (!bus.Parent) return true;
  const std::string prefix = bus.Parent->GetFullName();

  const char* cursor = reader_.LineChars();
  reader_.ReadWord(cursor);
  std::string newName;
  bool headError = false;
  for (;;) {
    const std::string word = AsciiLower(reader_.ReadWord(cursor));
    if (word.empty()) break;
    if (word == "name") {
      // The writer escapes the name; unescaped here, or a name holding "\"
      // or a quote would grow by a backslash on every save and load.
      const std::string read = UnescapeTextValue(reader_.ReadValue(cursor));
      TConnection* holder = bus.Parent->FindBusByName(read);
      if (holder && holder != &bus && static_cast<TBus*>(holder)->SegmentCount() == 0) {
        // A placeholder made for a connection read earlier: this bus takes
        // its place and its runtime id. The points naming that id stay as
        // they are: read inside a subsystem the notices are on, and the
        // deletion would otherwise free them from the bus they name.
        const int32_t id = holder->RuntimeId;
        {
          const std::unordered_set<const TConnection*> going{holder};
          const TConnDestroyBatchScope keepEnds(bus.Parent, going);
          delete holder;
        }
        bus.SetRuntimeId(id);
      }
      newName = read;
      if (bus.Name != read) {
        newName = bus.Parent->MakeUniqueBusName(read, bus.RuntimeId);
        if (newName != read)
          reader_.ErrorF("BusRenamed",
                        u"Шина с именем %OLDNAME уже есть в подсистеме %BLOCKNAME, имя изменено "
                        u"на %NAME",
                        "%OLDNAME", read.c_str(), "%BLOCKNAME", prefix.c_str(), "%NAME",
                        newName.c_str());
      }
    } else if (!ReadHeadIdWord(word, cursor, bus)) {
      headError = true;
    }
  }
  if (headError) reader_.SyntaxError(prefix.empty() ? nullptr : prefix.c_str());
  if (!newName.empty()) bus.SetBusName(newName);

  TConnPointTempHolder map;
  TConnLineTempHolder lines;
  bool answer = false;
  while (reader_.NextLine(true)) {
    const char* line = reader_.LineChars();
    const std::string word = AsciiLower(reader_.ReadWord(line));
    if (word == "begin") continue;
    if (word == "end") {
      answer = true;
      break;
    }
    if (word == "vars") {
      if (!ReadChannels(bus)) {
        answer = true;
        break;
      }
      continue;
    }
    if (word == "name") {
      for (std::string w = AsciiLower(reader_.ReadWord(line)); !w.empty();
           w = AsciiLower(reader_.ReadWord(line)))
        if (w == "translate") bus.SetFlag(cfBusNameTranslate, true);
      continue;
    }
    if (!ReadBodyLine(bus, word, line, prefix, map, lines)) {
      answer = true;
      break;
    }
  }
  bus.TakeLoadedGeometry(map, lines);
  return answer;
}

bool TConnectionTextReader::ReadChannels(TBus& bus) {
  bus.ClearChannels();
  const std::string prefix = bus.Parent ? bus.Parent->GetFullName() : std::string();
  auto* holder = const_cast<TStructHolder*>(types_);
  while (reader_.NextLine(true)) {
    const char* cursor = reader_.LineChars();
    const std::string word = AsciiLower(reader_.ReadWord(cursor));
    if (word == "begin") continue;
    if (word == "end") return true;
    std::string typeName, letters;
    if (!ParseVarTypeDescr(reader_, word, cursor, nullptr, &typeName, &letters) || letters.empty()) {
      reader_.ErrorF("BusBadChannelType", u"%PREFIX: ошибка в описании типа канала", "%PREFIX",
                    prefix.c_str());
      continue;
    }
    TVar* var = NewVarOfType(letters.back(), typeName, holder, true);
    for (size_t i = letters.size() - 1; var && i-- > 0;) var = new TArrayVar(var);
    if (!var) continue;
    std::unique_ptr<TVar> owned(var);
    if (!TVarTextReader(reader_).ReadLine(*var, cursor, prefix)) continue;
    const std::string name = var->NameUtf8();
    if (bus.IndexOfChannel(name) >= 0) {
      reader_.ErrorF("BusDuplicateChannel", u"%PREFIX: канал \"%NAME\" уже описан", "%PREFIX",
                    prefix.c_str(), "%NAME", name.c_str());
      continue;
    }
    bus.AddChannel(owned.release());
  }
  return false;
}
