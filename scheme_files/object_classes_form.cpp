// The scheme's object classes read: the "classes" section of scheme texts
// and their binary record.

#include "scheme_files/object_classes_form.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_words.h"
#include "scheme/object_class_holder.h"

namespace {

// Non-numbers read as 0.
int32_t ClassHolderSigned(std::string_view text) {
  int32_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

uint32_t ClassHolderUnsigned(std::string_view text) {
  uint32_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

}  // namespace

bool ReadObjectClassesBin(TObjectClassHolder& classes, TBaseIO* stream) {
  classes.Clear();
  int32_t count = 0;
  int32_t last = 0;
  if (!IOReadInt(stream, count) || count < 0 || !IOReadInt(stream, last)) return false;
  classes.LastTranslId = static_cast<uint32_t>(last);
  // The count is not trusted for the reservation: a damaged one must not
  // claim memory the stream cannot fill.
  classes.Reserve(std::min(count, 1024));
  for (int32_t i = 0; i < count; ++i) {
    std::string name;
    int32_t id = 0;
    int32_t transl = 0;
    if (!IOReadUtf8(stream, name) || !IOReadInt(stream, id) || !IOReadInt(stream, transl))
      return false;
    TObjectClass* c = classes.AddClass(nullptr, false);
    c->Name.SetUtf8(name);
    c->ClassId = id;
    c->TranslId = static_cast<uint32_t>(transl);
  }
  return true;
}

bool ReadObjectClassesText(TObjectClassHolder& classes, TTextFileStack& reader) {
  classes.Clear();
  classes.LastTranslId = 0;
  // Without a stored last translation id the classes' own give it, also
  // when the text ends before the section does: what was read is written
  // with it and must read back the same.
  auto settleLastTranslId = [&classes] {
    if (classes.LastTranslId == 0)
      for (int32_t i = 0; i < classes.Count(); ++i)
        classes.LastTranslId = std::max(classes.LastTranslId, classes.At(i)->TranslId);
  };
  for (;;) {
    if (!reader.NextLine(true)) {
      settleLastTranslId();
      return false;
    }
    const char* cursor = reader.LineChars();
    const std::string first = AsciiLower(reader.ReadValueView(cursor));
    if (first == Kw_begin || first == Kw_classes) continue;
    if (first == Kw_end) break;
    if (first == Kw_transid) {
      classes.LastTranslId = ClassHolderUnsigned(reader.ReadValueView(cursor));
      continue;
    }
    if (first != Kw_class) {
      reader.ErrorF("BadWordInClasses", u"Неизвестное слово в описании классов: \"%NAME\"",
                    "%NAME", first.c_str());
      SkipTextBlock(reader, false);
      break;
    }
    TObjectClass* c = classes.AddClass(nullptr, true);
    for (;;) {
      const std::string word = AsciiLower(reader.ReadValueView(cursor));
      if (word == Kw_id) {
        c->NewIndex = ClassHolderSigned(reader.ReadValueView(cursor));
      } else if (word == Kw_name) {
        c->Name.SetUtf8(UnescapeTextValue(std::string(reader.ReadValueView(cursor))));
      } else if (word == Kw_transid) {
        c->TranslId = ClassHolderUnsigned(reader.ReadValueView(cursor));
      } else {
        break;
      }
    }
  }
  settleLastTranslId();
  return true;
}
