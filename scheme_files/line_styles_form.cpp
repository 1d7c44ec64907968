// The line styles read: the "styles" section of scheme texts and of the
// default-set file, and the binary record of binary schemes.

#include "scheme_files/line_styles_form.h"

#include <QString>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "connections/conn_style.h"
#include "connections/line_styles.h"
#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/file_io.h"
#include "foundation/message_services.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_words.h"
#include "interface_texts/general_words.h"
#include "variables/struct_holder.h"
#include "variables/var_type_descriptions.h"

namespace {

// An unsigned decimal id; 0 for a text without leading digits, saturated
// at 32 bits.
uint32_t StyleIdFromText(const std::string& text) {
  // Held in 64 bits so that passing the 32-bit limit is seen before it wraps. "12ab" gives 12 and
  // "4294967296" gives 0xFFFFFFFF.
  uint64_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') break;
    value = value * 10 + static_cast<uint64_t>(ch - '0');
    if (value > 0xFFFFFFFFull) return 0xFFFFFFFFu;
  }
  return static_cast<uint32_t>(value);
}

// The chain fixes the field order of the record and stops at the first failed read. The item is
// then partly filled, and the caller must drop it.
bool ReadLineStyleBin(TLineStyleItem& item, TBaseIO* io) {
  return IOReadUtf8(io, item.Name) && item.Style.Load(io) && IOReadByte(io, item.DefaultUse) &&
         IOReadByte(io, item.DefaultTarget) && IOReadUtf8(io, item.TypeLetters) &&
         IOReadUtf8(io, item.StructName) && IOReadDWord(io, item.Id) && IOReadByte(io, item.Linked);
}

// Takes the rest of a "style" line word by word, each branch consuming its own arguments through
// `cursor`. A malformed size or default rule ends the line, while an unknown word is only noted
// and reading goes on. What was read before an error stays in the item.
void ReadLineStyleText(TLineStyleItem& item, TTextFileStack& reader, const char* cursor,
                       const TStructHolder* types) {
  item.Style.ResetForLoad();
  // The value for a line without "linkstyle", which sets 1.
  item.Linked = 2;
  item.Id = 0;
  const std::string prefix = ConnStylesErrorPrefix();
  bool error = false;
  while (cursor && *cursor) {
    const std::string word = AsciiLower(reader.ReadWord(cursor));
    if (word.empty()) break;
    if (word == "name") {
      // An empty name is never written: the style keeps its numbered name.
      std::string name = UnescapeTextValue(reader.ReadValue(cursor));
      if (!name.empty()) item.Name = std::move(name);
    } else if (bool malformed = false;
               ReadConnStyleSizeWord(reader, word, cursor, item.Style, malformed)) {
      if (malformed) {
        error = true;
        break;
      }
    } else if (word == "transid") {
      item.Id = StyleIdFromText(reader.ReadWord(cursor));
    } else if (word == "linkstyle") {
      item.Linked = 1;
    } else if (word == "default") {
      // A default rule is for a bus (target 2) or a connection (target 1). DefaultUse is 1 for a
      // rule that was understood and becomes 2 on each path below where it was not.
      const std::string what = AsciiLower(reader.ReadWord(cursor));
      if (what == "bus") {
        item.DefaultUse = 1;
        item.DefaultTarget = 2;
        continue;
      }
      if (what != "conn") {
        item.DefaultUse = 2;
        error = true;
        break;
      }
      item.DefaultUse = 1;
      item.DefaultTarget = 1;
      const std::string first = AsciiLower(reader.ReadWord(cursor));
      // "all" takes a whole family and no single structure, hence the cleared name: "all struct"
      // gives the letter "{", "all matrix" gives "M" and "all types" gives no letters.
      if (first == "all") {
        const std::string kind = AsciiLower(reader.ReadWord(cursor));
        item.StructName.clear();
        if (kind == "struct") {
          item.TypeLetters = "{";
        } else if (kind == "matrix") {
          item.TypeLetters = "M";
        } else if (kind == "types") {
          item.TypeLetters.clear();
        } else {
          item.DefaultUse = 2;
          error = true;
          break;
        }
        continue;
      }
      std::string letters, structName;
      // The word already read is handed over as `first`, and the parser continues from `cursor`.
      // The results go into locals, so a failed parse leaves the item's letters and structure name
      // untouched.
      if (!ParseVarTypeDescr(reader, first, cursor, nullptr, &structName, &letters)) {
        item.DefaultUse = 2;
        error = true;
        break;
      }
      item.TypeLetters = letters;
      item.StructName = structName;
      // Empty letters are how "all types" is stored, so a description that yields none must not
      // stay in use as such a rule.
      if (letters.empty()) {
        // A rule ending in a structure needs that structure to be known; with null `types` none
        // is. The letters and name are kept, only the use is changed, and the line is read on.
        item.DefaultUse = 2;
      } else if (letters.back() == '{' && (!types || !types->FindByName(structName))) {
        item.DefaultUse = 2;
        reader.ErrorF("StructNotDefined", u"%PREFIX: структура \"%NAME\" не описана", "%PREFIX",
                      prefix.c_str(), "%NAME", structName.c_str());
      }
    } else if (!ReadConnStylePenWord(reader, word, cursor, item.Style.Pen)) {
      error = true;
    }
  }
  // One syntax error for the line, however many unknown words it had.
  if (error) reader.SyntaxError(prefix.c_str());
}

}  // namespace

bool ReadLineStylesText(TLineStyleHolder& styles, TTextFileStack& reader,
                        const TStructHolder* types) {
  styles.Clear();
  styles.LastId = 0;
  uint32_t highest = 0;
  bool ended = false;
  while (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    const std::string word = AsciiLower(reader.ReadWord(cursor));
    // The caller's "styles" line is already behind, as the loop starts with the next one; a
    // repeated "styles" is passed over like "begin".
    if (word == "begin" || word == "styles") continue;
    if (word == "end") {
      ended = true;
      break;
    }
    if (word == "transid") {
      styles.LastId = StyleIdFromText(reader.ReadWord(cursor));
      continue;
    }
    if (word == "style") {
      // A provisional name, replaced if the line has a non-empty "name". With two styles already
      // in the set the number is 3.
      const std::string name =
          GeneralWord(gwNewConnStyleName).toStdString() + " " + std::to_string(styles.Count() + 1);
      TLineStyleItem* item = styles.Item(styles.AddStyle(name, nullptr));
      ReadLineStyleText(*item, reader, cursor, types);
      if (item->Id > highest) highest = item->Id;
      continue;
    }
    const std::string prefix = ConnStylesErrorPrefix();
    reader.ErrorF("BadWordInStyles", u"%PREFIX: неизвестное слово в описании стилей: \"%NAME\"",
                  "%PREFIX", prefix.c_str(), "%NAME", word.c_str());
    // An unknown word ends the section, but the result is still true: the styles read so far stay
    // and the caller goes on after the block.
    SkipTextBlock(reader, false);
    ended = true;
    break;
  }
  // Without a stored last id the highest one read stands in: ids 3, 7 and 5 give 7. This is done
  // for a text that ended early too.
  if (styles.LastId == 0) styles.LastId = highest;
  return ended;
}

bool ReadLineStylesBin(TLineStyleHolder& styles, TBaseIO* io) {
  styles.Clear();
  int32_t count = 0;
  uint32_t lastId = 0;
  if (!IOReadInt(io, count) || count < 0 || !IOReadDWord(io, lastId)) return false;
  // Every style takes at least 28 bytes: a count beyond what the stream
  // holds fails before anything is made.
  const int64_t left = IOBytesLeft(io);
  // Multiplied in 64 bits, since 100,000,000 styles would overflow 32. A count of 10 needs 280
  // bytes. A negative `left` skips the test, and the reads themselves then have to fail.
  if (left >= 0 && static_cast<int64_t>(count) * 28 > left) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto item = std::make_unique<TLineStyleItem>();
    // Each style is read outside the set and added only when complete; one failure also drops
    // those added before it.
    if (!ReadLineStyleBin(*item, io)) {
      styles.Clear();
      return false;
    }
    styles.AddLoaded(std::move(item));
  }
  // Taken as stored, even when 0; unlike the text form, the styles' own ids are not consulted.
  styles.LastId = lastId;
  return true;
}

void LoadStylesFile(TLineStyleHolder& styles, const QString& path, const TStructHolder* types) {
  if (path.isEmpty()) return;
  TFileIO file;
  if (!file.Open(path, TFileIO::ModeRead)) return;
  // Declared outside the try block so that errors gathered before an exception can still be shown
  // at the end.
  TTextFileStack reader;
  try {
    reader.OpenStream(&file, path, false);
    while (reader.NextLine(true)) {
      // Lines before the section are skipped, and a file without one leaves the set as it was. The
      // result of the read is not used, so a section without its "end" keeps the styles it gave.
      if (AsciiLower(FirstWord(reader.Line())) == "styles") {
        ReadLineStylesText(styles, reader, types);
        break;
      }
    }
  } catch (const std::exception&) {
    // An exception may come in the middle of the section, so the partly read set is emptied.
    styles.Clear();
    const std::string name = path.toStdString();
    const char* placeholders[] = {"%NAME", name.c_str(), nullptr};
    MessageByKey(16, "StylesFileReadError", u"Ошибка чтения набора стилей.\nФайл \"%NAME\" поврежден.",
                 placeholders);
  }
  file.Close();
  reader.ShowErrors();
}
