// The text forms of variables and values as text schemes, block files and
// typed fields hold them: a list of variable lines ("vars" … "begin" …
// "end") read the way a block's variables are read, a default text given to
// a variable of each kind, a value text parsed into a cell, and a type-letter
// string. What was read must write and read back to the same text.
//
// Input: a mode byte, a type letter, then the text.

#include <cstring>
#include <memory>
#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "scheme_files/struct_types_form.h"
#include "scheme_files/var_text_reader.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"
#include "fuzz_support.h"

namespace {

std::string FieldsText(TStructVar& list) {
  TFuzzOutput out;
  FUZZ_CHECK(list.SaveFieldsText(&out, 1, "vars"));
  return out.Bytes();
}

// Reads a variable list from the reader's current "vars" line on.
void ReadList(TTextFileStack& reader, TStructVar& list, TStructHolder* holder, bool strict) {
  TVarTextReader(reader).ReadList(list, "fuzz", holder, nullptr, strict);
}

void CheckListRoundTrip(TStructVar& list, TStructHolder* holder) {
  std::string text = FieldsText(list);
  if (text.empty()) return;
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QStringLiteral("vars"), false);
  FUZZ_CHECK(reader.NextLine(true));
  TStructVar back;
  FUZZ_CHECK(TVarTextReader(reader).ReadList(back, "again", holder, nullptr, true));
  FUZZ_CHECK(!reader.HasErrors());
  FUZZ_CHECK(FieldsText(back) == FieldsText(list));
}

// A value cell as a block's data area gives it: unaligned, zeroed.
struct TCell {
  alignas(16) unsigned char bytes[40] = {};
  void* at() { return bytes + 1; }
};

// The scheme's structure types the lists may name.
TStructHolder& Types() {
  static TStructHolder* holder = [] {
    auto* h = new TStructHolder;
    std::string text =
        "types\r\n begin\r\n  struct type \"Point\"\r\n   begin\r\n    double name \"x\"\r\n"
        "    double name \"y\"\r\n   end\r\n  struct type \"Tagged\"\r\n   begin\r\n"
        "    string name \"tag\"\r\n    struct type \"Point\" name \"at\"\r\n"
        "    matrix int name \"m\"\r\n   end\r\n end\r\n";
    TTextFileStack reader;
    reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QStringLiteral("types"), false);
    FUZZ_CHECK(ReadStructTypesText(*h, reader) && h->Count() == 2);
    return h;
  }();
  return *holder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  Types();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const char letter = static_cast<char>(in.Byte());
  std::string text = in.Rest();

  switch (mode % 4) {
    case 0: {
      // A block's variable list; the reader has read the "vars" line.
      TTextFileStack reader;
      reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QStringLiteral("block"),
                        (mode & 4) != 0);
      reader.NextLine(true);
      TStructVar list;
      TStructHolder* holder = (mode & 8) ? &Types() : nullptr;
      ReadList(reader, list, holder, (mode & 16) != 0);
      CheckListRoundTrip(list, holder);
      break;
    }
    case 1: {
      // A default text, as a variable line or a dialog gives it.
      std::unique_ptr<TVar> var(NewVarOfType(letter, (mode & 4) ? "Tagged" : "", &Types(), true));
      if (!var) break;
      var->ParseDefaultText(text);
      const std::string normal = var->DefaultText();
      std::unique_ptr<TVar> again(var->Clone());
      again->ParseDefaultText(normal);
      FuzzCheckRewrite(normal, again->DefaultText(), "a default text");
      break;
    }
    case 2: {
      // A value text, as a typed field or a value transfer gives it.
      std::unique_ptr<TVar> var(NewVarOfType(letter, (mode & 4) ? "Point" : "", &Types(), true));
      if (!var) break;
      const bool quoted = (mode & 8) != 0;
      TCell cell;
      var->InitValue(cell.at());
      var->ParseValueFull(cell.at(), text, quoted);
      const std::string formatted = var->FormatValue(cell.at(), quoted);
      TCell other;
      var->InitValue(other.at());
      var->ParseValueFull(other.at(), formatted, quoted);
      FuzzCheckRewrite(formatted, var->FormatValue(other.at(), quoted), "a value text");
      var->ParseValue(other.at(), text);
      var->FormatValuePrec(other.at(), mode >> 4);
      var->ReleaseValue(other.at());
      var->ReleaseValue(cell.at());
      break;
    }
    default: {
      size_t position = 0;
      std::unique_ptr<TVar> var(VarFromTypeString(text, position));
      FUZZ_CHECK(position <= text.size());
      // The type text of what was made builds the same type again (a
      // structure without fields has no type string of its own).
      if (var && var->TypeText().find("{}") == std::string::npos) {
        const std::string type = var->TypeText();
        size_t at = 0;
        std::unique_ptr<TVar> back(VarFromTypeString(type, at));
        FUZZ_CHECK(back != nullptr && back->TypeText() == type);
      }
      break;
    }
  }
  return 0;
}
