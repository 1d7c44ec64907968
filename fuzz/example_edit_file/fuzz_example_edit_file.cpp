// The example editor's ".ui" file: an example as the editor's fields give
// it (any texts of one line) is written, read back by the examples list,
// and saved again unchanged, as the editor does when its dialog is opened
// on it and closed with OK. The example must read back as it was given
// (title, start parameters, ticked categories in their groups), and the
// unchanged save must write the same file again.
//
// Input: the identifier, title, block name, function, library and further
// keys (each ended by a 0 byte), a flags byte (bit 0: select by name,
// bit 1: by function, bit 2: further keys, bit 3: start after loading),
// then category rows: a kind byte (bit 0: a group row, bit 1: ticked) and
// the row's text (ended by a 0 byte).

#include <QDir>
#include <QFile>
#include <QString>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/program_folders.h"
#include "foundation/utf_codec.h"
#include "fuzz_support.h"
#include "library/example_categories.h"
#include "library/example_edit_save.h"
#include "library/examples_list.h"

namespace {

// A text as a one-line field holds it: valid UTF-8, no control characters.
std::string FieldText(const std::string& bytes) {
  std::string text = UnicodeStrToUtf8(Utf8StrToUnicode(bytes));
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return text;
}

std::string Trimmed(const std::string& text) {
  return UnicodeStrToUtf8(Utf8StrToUnicode(text).trimmed());
}

std::string Upper(const std::vector<std::string>& items) {
  std::string all;
  for (const std::string& item : items) all += ExampleTextUpper(item) + '\n';
  return all;
}

const TExampleRecord* ReadBack(TExamplesList& list) {
  BuildExamplesList(list, false, true);
  FUZZ_CHECK(list.Count() == 1);
  static TExampleRecords records;
  records = list.Records();
  return &records[0];
}

// The rows the editor shows for the example: every group it names (the
// one without a name first) with the example's categories ticked.
std::vector<TExampleCategoryRow> RowsOf(const TExampleRecord& example) {
  std::vector<TExampleCategoryRow> rows{{true, std::string(), false}};
  for (const std::string& entry : example.Categories) {
    if (std::string group; ExampleCategoryGroupEntry(entry, &group))
      rows.push_back({true, group, false});
    else
      rows.push_back({false, entry, true});
  }
  return rows;
}

std::string UiBytes() { return FuzzReadFile(ExamplesFolder() + QStringLiteral("e.ui")); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  ProgramFolders.SamplesLanguage.SetUnicode(FuzzScratchFolder() + QStringLiteral("examples/"));
  QDir().mkpath(FuzzScratchFolder() + QStringLiteral("examples"));
  FuzzWriteFile(QStringLiteral("examples/s.zpx"), "scheme");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  TExampleEditInput input;
  input.UiFile = QStringLiteral("e.ui");
  input.Scheme = QStringLiteral("s.zpx");
  // The identifier names the keys; its letters are not what is tested.
  std::string id;
  for (char c : in.Text()) id += static_cast<char>('a' + static_cast<unsigned char>(c) % 26);
  input.Identifier = id.empty() ? "e" : id;
  input.Title = FieldText(in.Text());
  input.Params.BlockName = FieldText(in.Text());
  input.Params.Function = FieldText(in.Text());
  input.Params.Dll = FieldText(in.Text());
  input.Params.AdditionalKeys = FieldText(in.Text());
  const uint8_t flags = in.Byte();
  input.Params.ByName = (flags & 1) != 0;
  input.Params.ByFunc = (flags & 2) != 0;
  input.Params.Additional = (flags & 4) != 0;
  input.AutoRun = (flags & 8) != 0;
  // The function part ends at its first ":": a name holding one cannot be
  // told from the library's.
  if (input.Params.Function.find(':') != std::string::npos) input.Params.ByFunc = false;
  // Further keys that begin with a selection would be read as one.
  if (ExampleTextUpper(ExampleTextTrim(input.Params.AdditionalKeys)).rfind("/SELECT", 0) == 0)
    input.Params.Additional = false;
  // The editor's tree holds each category once per group (names compare
  // in capitals, as the list merges them).
  // A group is one row whatever the case of its name: the first spelling.
  std::set<std::string> seen;
  std::map<std::string, std::string> groups;
  std::string group;
  while (in.Left() > 0) {
    const uint8_t kind = in.Byte();
    const std::string text = ExampleTextTrim(FieldText(in.Text()));
    if (kind & 1) {
      group = ExampleTextUpper(text);
      input.CategoryRows.push_back({true, groups.emplace(group, text).first->second, false});
      continue;
    }
    // A category in brackets is a group entry by the file's rules.
    if (text.empty() || ExampleCategoryGroupEntry(text, nullptr)) continue;
    if (!seen.insert(group + '\n' + ExampleTextUpper(text)).second) continue;
    input.CategoryRows.push_back({false, text, (kind & 2) != 0});
  }
  if (CheckExampleEdit(input) != TExampleEditCheck::Ok) return 0;
  QFile::remove(ExamplesFolder() + QStringLiteral("e.ui"));
  std::string reference;
  FUZZ_CHECK(SaveExampleEdit(input, reference));

  TExamplesList list;
  const TExampleRecord& back = *ReadBack(list);
  FUZZ_CHECK(back.Identifier == Trimmed(input.Identifier));
  FUZZ_CHECK(back.Title == Trimmed(input.Title));
  FUZZ_CHECK(back.Run == input.AutoRun);
  // Groups are named again only where they change; the names compare in
  // capitals, as the list merges them.
  std::vector<std::string> ticked;
  for (const std::string& entry : ExampleCategoriesFromRows(input.CategoryRows)) {
    std::string group;
    ticked.push_back(ExampleCategoryGroupEntry(entry, &group)
                         ? "[" + ExampleTextTrim(group) + "]"
                         : entry);
  }
  FUZZ_CHECK(Upper(back.Categories) == Upper(ticked));

  std::string scheme;
  TExampleStartParams params;
  ParseExampleRunValue(back.RunValue, scheme, params);
  FUZZ_CHECK(scheme == "s.zpx");
  const std::string name = ExampleTextTrim(input.Params.BlockName);
  if (input.Params.ByName && !name.empty()) {
    FUZZ_CHECK(params.ByName);
    FUZZ_CHECK(params.BlockName == (name[0] == ':' ? name : ":" + name));
  }
  const std::string function = ExampleTextTrim(input.Params.Function);
  const std::string dll = ExampleTextTrim(input.Params.Dll);
  if (input.Params.ByFunc && !function.empty() && !dll.empty()) {
    FUZZ_CHECK(params.ByFunc);
    FUZZ_CHECK(params.Function == function);
    FUZZ_CHECK(params.Dll == dll);
  }

  // Opened in the editor and saved unchanged.
  const std::string first = UiBytes();
  TExampleEditInput again = input;
  again.Editing = true;
  again.OldUiFileName = input.UiFile;
  again.OldIdentifier = back.Identifier;
  again.Title = back.Title;
  again.Params = params;
  again.CategoryRows = RowsOf(back);
  FUZZ_CHECK(SaveExampleEdit(again, reference));
  FuzzCheckRewrite(first, UiBytes(), "an example saved unchanged");
  return 0;
}
