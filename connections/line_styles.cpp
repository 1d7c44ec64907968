#include "connections/line_styles.h"

#include <charconv>
#include <exception>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/file_io.h"
#include "foundation/message_services.h"
#include "foundation/program_folders.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "interface_texts/general_words.h"
#include "variables/struct_holder.h"
#include "variables/type_letters.h"
#include "variables/var_type_descriptions.h"

namespace {

// An unsigned decimal id; 0 for a text without leading digits, saturated
// at 32 bits.
uint32_t StyleIdFromText(const std::string& text) {
  uint64_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') break;
    value = value * 10 + static_cast<uint64_t>(ch - '0');
    if (value > 0xFFFFFFFFull) return 0xFFFFFFFFu;
  }
  return static_cast<uint32_t>(value);
}

int32_t NextStyleIndent(int32_t indentation) { return indentation >= 0 ? indentation + 1 : indentation; }

std::string StyleDefaultWords(const TLineStyleItem& item) {
  if (item.DefaultUse != 1) return {};
  if (item.DefaultTarget == 2) return " default bus";
  std::string text = " default conn";
  const std::string& t = item.TypeLetters;
  if (t.empty()) return text + " all types";
  if (t == "{" && item.StructName.empty()) return text + " all struct";
  if (t == "M") return text + " all matrix";
  size_t i = 0;
  while (i < t.size() && t[i] == 'M') {
    text += " matrix";
    ++i;
  }
  if (i >= t.size()) return text + " ????";
  if (t[i] == '{') return text + " struct type " + EscapeTextValue(item.StructName, true);
  return text + " " + TypeKeyword(t[i]);
}

}  // namespace

std::string ConnStylesErrorPrefix() {
  return MessageServices()->Text("LoadErrors", "ErrorPrefix_ConnStyles", 2, u"Стили связей и шин");
}

// --- One style ---

bool TLineStyleItem::SaveBin(TBaseIO* io) const {
  return IOWriteUtf8(io, Name) && Style.Save(io) && IOWriteByte(io, DefaultUse) &&
         IOWriteByte(io, DefaultTarget) && IOWriteUtf8(io, TypeLetters) &&
         IOWriteUtf8(io, StructName) && IOWriteDWord(io, Id) && IOWriteByte(io, Linked);
}

bool TLineStyleItem::LoadBin(TBaseIO* io) {
  return IOReadUtf8(io, Name) && Style.Load(io) && IOReadByte(io, DefaultUse) &&
         IOReadByte(io, DefaultTarget) && IOReadUtf8(io, TypeLetters) &&
         IOReadUtf8(io, StructName) && IOReadDWord(io, Id) && IOReadByte(io, Linked);
}

std::string TLineStyleItem::TextLine(bool withId) const {
  std::string text = "style";
  if (!Name.empty()) text += " name " + EscapeTextValue(Name, true);
  text += " " + Style.ToText();
  if (withId && Id != 0) text += " transid " + std::to_string(Id);
  text += StyleDefaultWords(*this);
  if (DefaultUse == 1 && Linked == 1) text += " linkstyle";
  return text;
}

bool TLineStyleItem::SaveText(TBaseIO* io, int32_t indentation, bool withId) const {
  return IOWriteIndentedLine(io, TextLine(withId), indentation);
}

void TLineStyleItem::LoadText(TTextFileStack& reader, const char* cursor,
                              const TStructHolder* types) {
  Style.ResetForLoad();
  Linked = 2;
  Id = 0;
  const std::string prefix = ConnStylesErrorPrefix();
  bool error = false;
  while (cursor && *cursor) {
    const std::string word = AsciiLower(reader.ReadWord(cursor));
    if (word.empty()) break;
    if (word == "name") {
      // An empty name is never written: the style keeps its numbered name.
      std::string name = UnescapeTextValue(reader.ReadValue(cursor));
      if (!name.empty()) Name = std::move(name);
    } else if (bool malformed = false;
               ReadConnStyleSizeWord(reader, word, cursor, Style, malformed)) {
      if (malformed) {
        error = true;
        break;
      }
    } else if (word == "transid") {
      Id = StyleIdFromText(reader.ReadWord(cursor));
    } else if (word == "linkstyle") {
      Linked = 1;
    } else if (word == "default") {
      const std::string what = AsciiLower(reader.ReadWord(cursor));
      if (what == "bus") {
        DefaultUse = 1;
        DefaultTarget = 2;
        continue;
      }
      if (what != "conn") {
        DefaultUse = 2;
        error = true;
        break;
      }
      DefaultUse = 1;
      DefaultTarget = 1;
      const std::string first = AsciiLower(reader.ReadWord(cursor));
      if (first == "all") {
        const std::string kind = AsciiLower(reader.ReadWord(cursor));
        StructName.clear();
        if (kind == "struct") {
          TypeLetters = "{";
        } else if (kind == "matrix") {
          TypeLetters = "M";
        } else if (kind == "types") {
          TypeLetters.clear();
        } else {
          DefaultUse = 2;
          error = true;
          break;
        }
        continue;
      }
      std::string letters, structName;
      if (!ParseVarTypeDescr(reader, first, cursor, nullptr, &structName, &letters)) {
        DefaultUse = 2;
        error = true;
        break;
      }
      TypeLetters = letters;
      StructName = structName;
      if (letters.empty()) {
        DefaultUse = 2;
      } else if (letters.back() == '{' && (!types || !types->FindByName(structName))) {
        DefaultUse = 2;
        reader.ErrorF("StructNotDefined", u"%PREFIX: структура \"%NAME\" не описана", "%PREFIX",
                      prefix.c_str(), "%NAME", structName.c_str());
      }
    } else if (!ReadConnStylePenWord(reader, word, cursor, Style.Pen)) {
      error = true;
    }
  }
  if (error) reader.SyntaxError(prefix.c_str());
}

// --- The set ---

TLineStyleItem* TLineStyleHolder::Item(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<size_t>(index)].get();
}

void TLineStyleHolder::Assign(const TLineStyleHolder& other) {
  if (&other == this) return;
  Clear();
  LastId = other.LastId;
  for (const auto& item : other.items_) {
    auto copy = std::make_unique<TLineStyleItem>();
    copy->Name = item->Name;
    copy->Style.Assign(item->Style);
    copy->DefaultUse = item->DefaultUse;
    copy->DefaultTarget = item->DefaultTarget;
    copy->TypeLetters = item->TypeLetters;
    copy->StructName = item->StructName;
    copy->Id = item->Id;
    copy->Linked = item->Linked;
    items_.push_back(std::move(copy));
  }
}

int32_t TLineStyleHolder::AddStyle(const std::string& name, const TConnectionStyle* style) {
  auto item = std::make_unique<TLineStyleItem>();
  item->Name = name;
  if (style) item->Style.Assign(*style);
  items_.push_back(std::move(item));
  return Count() - 1;
}

void TLineStyleHolder::DeleteAt(int32_t index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
}

void TLineStyleHolder::Move(int32_t from, int32_t to) {
  if (from < 0 || from >= Count() || to < 0 || from == to) return;
  if (to >= Count()) to = Count() - 1;
  std::unique_ptr<TLineStyleItem> item = std::move(items_[static_cast<size_t>(from)]);
  items_.erase(items_.begin() + from);
  items_.insert(items_.begin() + to, std::move(item));
}

int32_t TLineStyleHolder::IndexOfName(const std::string& name) const {
  for (int32_t i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)]->Name == name) return i;
  return -1;
}

TConnectionStyle* TLineStyleHolder::FindAppearanceByName(const std::string& name) const {
  const int32_t i = IndexOfName(name);
  return i < 0 ? nullptr : &items_[static_cast<size_t>(i)]->Style;
}

int32_t TLineStyleHolder::IndexOfId(uint32_t id) const {
  if (id == 0) return -1;
  for (int32_t i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)]->Id == id) return i;
  return -1;
}

int32_t TLineStyleHolder::IndexOfAppearance(const TConnectionStyle* style, bool ignoreScale) const {
  if (!style) return -1;
  for (int32_t i = 0; i < Count(); ++i) {
    const TConnectionStyle& s = items_[static_cast<size_t>(i)]->Style;
    if (s.SameAs(*style) && (ignoreScale || s.Pen.ScaleWidth == style->Pen.ScaleWidth)) return i;
  }
  return -1;
}

void TLineStyleHolder::ListNames(QStringList& names) const {
  for (const auto& item : items_) names.append(QString::fromUtf8(item->Name));
}

uint32_t TLineStyleHolder::NewId() {
  uint32_t candidate = LastId + 1;
  if (candidate == 0) candidate = 1;
  for (int32_t tries = 0; tries < 10000; ++tries) {
    if (IndexOfId(candidate) < 0) {
      LastId = candidate;
      return candidate;
    }
    ++candidate;
    if (candidate == 0) candidate = 1;
  }
  ++LastId;
  if (LastId == 0) LastId = 1;
  return LastId;
}

void TLineStyleHolder::AddMissing(const TLineStyleHolder& other) {
  for (const auto& item : other.items_)
    if (IndexOfName(item->Name) < 0) AddStyle(item->Name, &item->Style);
}

bool TLineStyleHolder::SaveBin(TBaseIO* io) const {
  if (!IOWriteInt(io, Count()) || !IOWriteDWord(io, LastId)) return false;
  for (const auto& item : items_)
    if (!item->SaveBin(io)) return false;
  return true;
}

bool TLineStyleHolder::LoadBin(TBaseIO* io) {
  Clear();
  int32_t count = 0;
  uint32_t lastId = 0;
  if (!IOReadInt(io, count) || count < 0 || !IOReadDWord(io, lastId)) return false;
  // Every style takes at least 28 bytes: a count beyond what the stream
  // holds fails before anything is made.
  const int64_t left = IOBytesLeft(io);
  if (left >= 0 && static_cast<int64_t>(count) * 28 > left) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto item = std::make_unique<TLineStyleItem>();
    if (!item->LoadBin(io)) {
      Clear();
      return false;
    }
    items_.push_back(std::move(item));
  }
  LastId = lastId;
  return true;
}

bool TLineStyleHolder::SaveText(TBaseIO* io, int32_t indentation, bool withIds) const {
  const int32_t inner = NextStyleIndent(indentation);
  const int32_t lines = NextStyleIndent(inner);
  if (!IOWriteIndentedLine(io, "styles", indentation) || !IOWriteIndentedLine(io, "begin", inner))
    return false;
  if (LastId != 0 && !IOWriteIndentedLine(io, "transid " + std::to_string(LastId), lines))
    return false;
  for (const auto& item : items_) {
    try {
      if (!item->SaveText(io, lines, withIds)) return false;
    } catch (const std::exception&) {
      ConnSaveExceptionMsg(0, -12);
      IOWriteErrorMark(io);
      break;
    }
  }
  return IOWriteIndentedLine(io, "end", inner);
}

bool TLineStyleHolder::LoadText(TTextFileStack& reader, const TStructHolder* types) {
  Clear();
  LastId = 0;
  uint32_t highest = 0;
  bool ended = false;
  while (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    const std::string word = AsciiLower(reader.ReadWord(cursor));
    if (word == "begin" || word == "styles") continue;
    if (word == "end") {
      ended = true;
      break;
    }
    if (word == "transid") {
      LastId = StyleIdFromText(reader.ReadWord(cursor));
      continue;
    }
    if (word == "style") {
      const std::string name =
          GeneralWord(gwNewConnStyleName).toStdString() + " " + std::to_string(Count() + 1);
      TLineStyleItem* item = Item(AddStyle(name, nullptr));
      item->LoadText(reader, cursor, types);
      if (item->Id > highest) highest = item->Id;
      continue;
    }
    const std::string prefix = ConnStylesErrorPrefix();
    reader.ErrorF("BadWordInStyles", u"%PREFIX: неизвестное слово в описании стилей: \"%NAME\"",
                  "%PREFIX", prefix.c_str(), "%NAME", word.c_str());
    SkipTextBlock(reader, false);
    ended = true;
    break;
  }
  if (LastId == 0) LastId = highest;
  return ended;
}

TLineStyleHolder& SchemeLineStyles() {
  static TLineStyleHolder styles;
  return styles;
}

QString DefaultLineStylesFile() { return CurrentLanguageFilePath(QStringLiteral("Styles.dat")); }

bool SaveStylesFile(const TLineStyleHolder& styles, const QString& path) {
  if (path.isEmpty()) return false;
  bool ok = false;
  try {
    TFileIO file(path, TFileIO::ModeCreate);
    ok = file.IsOpen() && styles.SaveText(&file, 0, false);
    ok = file.Commit() && ok;
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) FileWriteErrorMsg(path);
  return ok;
}

void LoadStylesFile(TLineStyleHolder& styles, const QString& path, const TStructHolder* types) {
  if (path.isEmpty()) return;
  TFileIO file;
  if (!file.Open(path, TFileIO::ModeRead)) return;
  TTextFileStack reader;
  try {
    reader.OpenStream(&file, path, false);
    while (reader.NextLine(true)) {
      if (AsciiLower(FirstWord(reader.Line())) == "styles") {
        styles.LoadText(reader, types);
        break;
      }
    }
  } catch (const std::exception&) {
    styles.Clear();
    const std::string name = path.toStdString();
    const char* placeholders[] = {"%NAME", name.c_str(), nullptr};
    MessageByKey(16, "StylesFileReadError", u"Ошибка чтения набора стилей.\nФайл \"%NAME\" поврежден.",
                 placeholders);
  }
  file.Close();
  reader.ShowErrors();
}
