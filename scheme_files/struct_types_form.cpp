// The structure types read: the "types" section of scheme texts and of the
// default type set, and their binary record.

#include "scheme_files/struct_types_form.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/file_io.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_words.h"
#include "foundation/utf_codec.h"
#include "interface_texts/general_words.h"
#include "interface_texts/message_boxes.h"
#include "scheme_files/var_binary_reader.h"
#include "scheme_files/var_text_reader.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"
#include "variables/value_limits.h"
#include "variables/var_forms.h"

namespace {

// The fewest bytes one stored type takes: the common part of a record (two
// empty strings and five bytes), an empty type name and the field count.
constexpr int64_t kMinStoredTypeBytes = 4 + 5 + 4 + 4 + 4;

}  // namespace

bool ReadStructTypesText(TStructHolder& holder, TTextFileStack& reader, bool keepHeld,
                         std::vector<std::string>* defined) {
  if (!keepHeld) holder.Clear();
  if (defined) defined->clear();
  const std::string prefix = UStrToUtf8(GeneralWord(gwStructuresList));
  auto reportDuplicate = [&](const std::string& name) {
    reader.ErrorF("StructTypeDuplicateName", u"%PREFIX: структура \"%NAME\" описана повторно",
                  "%PREFIX", prefix.c_str(), "%NAME", name.c_str());
  };
  // The types an earlier section of the text gave.
  std::vector<std::string> heldBefore;
  for (int32_t i = 0; i < holder.Count(); ++i)
    if (TStructVar* t = holder.TypeAt(i)) heldBefore.push_back(t->StructTypeName());
  for (;;) {
    if (!reader.NextLine(true)) return false;
    const char* cursor = nullptr;
    const std::string first = reader.ReadValue(cursor);
    const std::string word = AsciiLower(first);
    if (word == Kw_begin || word == Kw_types) continue;
    if (word == Kw_end) return true;
    if (word != Kw_struct) {
      reader.ErrorF("BadWordInStructs",
                    u"%PREFIX: неизвестное слово в описании структур: \"%NAME\"", "%PREFIX",
                    prefix.c_str(), "%NAME", first.c_str());
      SkipTextBlock(reader, false);
      return true;
    }
    if (AsciiLower(reader.ReadValue(cursor)) != Kw_type) {
      reader.SyntaxError(prefix.c_str());
      SkipTextBlock(reader, true);
      continue;
    }
    const std::string name = UnescapeTextValue(reader.ReadValue(cursor));
    if (name.empty()) {
      // A type is found by its name: one without a name could never be used,
      // and its text would not read back.
      reader.SyntaxError(prefix.c_str());
      SkipTextBlock(reader, true);
      continue;
    }
    auto read = std::make_unique<TStructVar>(std::string(), name, 0);
    const int32_t existing = holder.IndexOfType(name);
    if (existing >= 0) {
      // The later definition replaces the earlier one; names stay unique.
      // Within one section that is a fault of the text and is reported; a
      // later section defines the scheme's types anew, so its definition
      // of an earlier section's type is no fault (the caller gives it to
      // what was read in between).
      const auto earlier = std::find(heldBefore.begin(), heldBefore.end(), name);
      if (earlier != heldBefore.end())
        heldBefore.erase(earlier);
      else
        reportDuplicate(name);
      // The earlier definition is forgotten as if it had never been read:
      // its entry goes, and the types that hold it, at any depth, hold the
      // type empty again, as types read before a first definition do. The
      // later one is then read and placed as a first definition is, at the
      // end of the list, so the list saves in an order that reads back to
      // the same types; a field of another type inside it cannot carry the
      // earlier definition along.
      holder.ForgetType(name);
    }
    if (defined) defined->push_back(name);
    // Present (empty) while its fields are read, so that a field of this
    // type inside its own definition finds it.
    holder.AddCopy(read.get());
    if (TVarTextReader(reader).ReadList(*read, prefix, &holder, nullptr, true) &&
        !holder.AdoptType(name, read.release())) {
      const std::string limit = std::to_string(MaxExpandedStructVars);
      reader.ErrorF("StructTooLarge",
                    u"%PREFIX: структура \"%NAME\" содержит больше %MAX переменных", "%PREFIX",
                    prefix.c_str(), "%NAME", holder.TooLargeType().c_str(), "%MAX", limit.c_str());
    }
  }
}

bool ReadStructTypesBin(TStructHolder& holder, TBaseIO* stream) {
  holder.Clear();
  int32_t count = 0;
  if (!IOReadInt(stream, count)) return false;
  if (!StreamHoldsItems(stream, count, kMinStoredTypeBytes)) return false;
  int64_t expanded = 0;
  for (int32_t i = 0; i < count; ++i) {
    auto type = std::make_unique<TStructVar>();
    if (!TVarBinaryReader(stream).Read(*type)) {
      holder.Clear();
      return false;
    }
    // The types of one file hold at most MaxExpandedStructVars variables
    // together, as the text reader counts them.
    expanded = SaturatingAdd(expanded, type->ExpandedVarCount());
    if (expanded > MaxExpandedStructVars) {
      holder.Clear();
      return false;
    }
    // A name stored twice: the later definition takes the earlier one's place.
    holder.TakeStoredType(std::move(type));
  }
  return true;
}

void LoadStructTypesFile(TStructHolder& holder, const QString& fileName) {
  if (fileName.isEmpty()) return;
  TFileIO file;
  if (!file.Open(fileName, TFileIO::ModeRead)) return;
  TTextFileStack reader;
  try {
    reader.OpenStream(&file, fileName, false);
    while (reader.NextLine(true)) {
      if (MatchTextKeyword(reader.LineChars(), Kw_types)) {
        ReadStructTypesText(holder, reader);
        break;
      }
    }
  } catch (...) {
    holder.Clear();
    const std::string name = UStrToUtf8(fileName);
    const char* list[] = {"%NAME", name.c_str(), nullptr};
    MessageBoxByKeyFmt(16, "StructFileReadError",
                       u"Ошибка чтения набора структур.\nФайл \"%NAME\" поврежден.", list);
    return;
  }
  reader.ShowErrors();
  reader.Clear();
}
