#include "scheme_files/scheme_text_reader.h"

#include <new>
#include <string>
#include <vector>

#include "foundation/ascii_case.h"
#include "foundation/base_io.h"
#include "foundation/global_data_directory.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_words.h"
#include "foundation/utf8_line_check.h"
#include "foundation/utf_codec.h"
#include "scheme/bitmap_pool.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/picture_hooks.h"
#include "scheme_files/additional_section.h"
#include "scheme_files/block_text.h"
#include "scheme_files/file_load_reasons.h"
#include "scheme_files/kept_section_text.h"
#include "scheme_files/line_styles_form.h"
#include "scheme_files/loaded_scheme_finish.h"
#include "scheme_files/scheme_class_section.h"
#include "scheme_files/scheme_file_parts.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/struct_types_form.h"
#include "scheme_files/workspace_state.h"
#include "foundation/block_creation.h"
#include "variables/struct_var.h"
#include "scheme_files/bitmaps_section_form.h"

namespace {

// The load errors of a text read go to the parameters (and to the
// error-list window when asked).
void TakeLoadErrors(TTextFileStack& reader, TFileLoadParameters& params, bool show) {
  if (const QStringList* list = reader.ErrorList()) {
    params.Errors += *list;
    params.ErrorLines.insert(params.ErrorLines.end(), reader.ErrorLineNumbers().begin(),
                             reader.ErrorLineNumbers().end());
  }
  if (show) reader.ShowErrors();
}

// The line number a text editor gives the first line of the source that is
// not UTF-8 (0: not found again): the reader takes a run of line breaks as
// one, so its own count misses the empty lines. A stream that can go back
// is read again from its start, a buffer as it is.
int32_t SourceNonUtf8Line(TBaseIO* stream, const char* data, int32_t length) {
  TUtf8LineCheck check;
  if (!stream) {
    if (data && length > 0) check.Feed(data, static_cast<size_t>(length));
    return check.Finish();
  }
  if (stream->GetSize() < 0) return 0;
  const int32_t position = stream->GetPosition();
  stream->Seek(0);
  char piece[1 << 14];
  for (;;) {
    const int32_t got = stream->ReadPartial(piece, sizeof piece);
    if (got <= 0) break;
    check.Feed(piece, static_cast<size_t>(got));
  }
  stream->Seek(position);
  return check.Finish();
}

// A text declared UTF-8 whose bytes are not: one load error at the first
// such line, and the parameters remember that line.
void ReportNonUtf8SchemeText(TTextFileStack& reader, TFileLoadParameters& params,
                             TBaseIO* stream, const char* data = nullptr, int32_t length = 0) {
  int32_t line = reader.FirstNonUtf8Line();
  if (line <= 0) return;
  if (const int32_t own = SourceNonUtf8Line(stream, data, length); own > 0) line = own;
  params.NonUtf8Line = line;
  const std::string name = UStrToUtf8(params.FileName);
  const std::string number = std::to_string(line);
  const char* list[] = {"%NAME", name.c_str(), "%LINE", number.c_str(), nullptr};
  reader.ErrorFVAtLine(line, "TextNotUtf8",
                       u"%NAME, строка %LINE: текст не в кодировке UTF-8; нечитаемые символы "
                       u"заменены, и сохранение поверх файла их потеряет",
                       list);
}

// A section whose "end" never came: the text was cut.
void ReportUnfinishedSection(TTextFileStack& reader, const std::string& section) {
  reader.ErrorF("UnexpectedTextEnd", u"%PREFIX: неожиданный конец текста", "%PREFIX",
                section.c_str());
}

// A types section behind the objects: the variables of a type it defines
// were read while the type was unknown, and held it empty, or while an
// earlier section's definition held; they take the section's fields now,
// so that the section and the variables write back what reads the same.
void GiveObjectsLateTypes(TMacroBlock* root, const TStructHolder& types,
                          const std::vector<std::string>& defined, TTextFileStack& reader) {
  if (root == nullptr) return;
  for (const std::string& name : defined)
    if (TStructVar* type = types.FindByName(name)) root->StructTypeChanged(name, type, &reader, nullptr);
}

}  // namespace

TSchemeTextReader::TSchemeTextReader(TFileLoadParameters& params)
    : params_(params), stylesBefore_(params.ConnectionStyles) {
  params_.ConnectionStyles = params_.LineStyles;
}

TSchemeTextReader::~TSchemeTextReader() {
  params_.ConnectionStyles = stylesBefore_;
  params_.Pictures = nullptr;
  if (pictures_) SchemeFileParts().FreePictureList(pictures_);
}

TStructHolder& TSchemeTextReader::Types() {
  return params_.Structs ? *params_.Structs : scratchTypes_;
}

bool TSchemeTextReader::ReadStyles(TTextFileStack& reader) {
  if (params_.LineStyles) return ReadLineStylesText(*params_.LineStyles, reader, params_.Structs);
  const bool ok = ReadLineStylesText(scratchStyles_, reader, params_.Structs);
  params_.ConnectionStyles = &scratchStyles_;
  return ok;
}

bool TSchemeTextReader::ReadSchemeSections(TTextFileStack& reader, TMacroBlock* root) {
  TSchemeFileParts& parts = SchemeFileParts();
  bool typesRead = false;
  // The objects read so far, whose class lists a later "classes" section
  // takes over.
  bool systemRead = false;
  while (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    const std::string word = AsciiLower(reader.ReadValueView(cursor));
    bool ok = true;
    if (word == "types") {
      TStructHolder& types = Types();
      std::vector<std::string> defined;
      ok = ReadStructTypesText(types, reader, typesRead, &defined);
      typesRead = true;
      if (systemRead) GiveObjectsLateTypes(root, types, defined, reader);
    } else if (word == "version" || word == "ver") {
      continue;
    } else if (word == "transid") {
      if (params_.WholeScheme) ok = parts.LoadTransId(cursor ? cursor : "");
    } else if (word == "languages") {
      if (params_.WholeScheme) ok = parts.LoadLanguages(reader);
      else SkipTextBlock(reader, true);
    } else if (word == "pictures") {
      if (pictures_) parts.FreePictureList(pictures_);
      pictures_ = nullptr;
      ok = parts.LoadPictures(reader, pictures_, params_.BitmapIds);
      params_.Pictures = pictures_;
    } else if (word == "styles") {
      ok = ReadStyles(reader);
    } else if (word == "classes") {
      ok = ReadSchemeClassSection(reader, params_, systemRead ? root : nullptr);
    } else if (word == "classfilters") {
      ok = parts.LoadClassFilters(reader, params_.WholeScheme);
    } else if (word == "global") {
      ok = GlobalDataDirectory.ReadText(&reader);
    } else if (word == "schemeglobal") {
      ok = parts.LoadSchemeGlobals(reader, params_.WholeScheme);
    } else if (word == "system" && root != nullptr) {
      systemRead = true;
      ok = ReadBlockText(*root, reader, cursor, params_);
    } else if (word == "additional") {
      TWorkspaceHost* host = WorkspaceHost();
      if (params_.LoadAdditional && host) ok = LoadAdditionalSection(*host, reader);
      // Without windows nobody applies it: kept for the next save.
      else if (!host && params_.WholeScheme) ok = KeptSchemeSections().Additional.Read(reader);
      else SkipTextBlock(reader, true);
    } else if (word == "bitmaps") {
      ok = LoadBitmapsText(reader, "bitmaps", params_.BitmapIds);
    } else {
      reader.SyntaxError();
      continue;
    }
    if (!ok) {
      ReportUnfinishedSection(reader, word);
      return false;
    }
  }
  return true;
}

bool TSchemeTextReader::ReadScheme(bool ansi, TBaseIO* stream, TMacroBlock* root, char* data,
                                   int32_t length) {
  TRootNoticesBack noticesBack{root};
  BitmapPool().ClearIds();
  GlobalDataDirectory.Clear();
  TTextFileStack reader;
  if (stream) reader.OpenStream(stream, params_.FileName, ansi);
  else reader.OpenBuffer(data, length, params_.FileName, ansi);
  try {
    ReadSchemeSections(reader, root);
  } catch (const std::bad_alloc&) {
    params_.Failed = true;
    reader.AddError(OutOfMemoryLoadText(params_.FileName));
  }
  // The file's own styles were named by its connections only.
  params_.ConnectionStyles = params_.LineStyles;
  params_.Pictures = nullptr;
  if (pictures_) SchemeFileParts().FreePictureList(pictures_);
  pictures_ = nullptr;
  FinishLoadedScheme(root, params_, &reader);
  ReportNonUtf8SchemeText(reader, params_, stream, data, length);
  const bool clean = !reader.HasErrors();
  TakeLoadErrors(reader, params_, params_.ShowMessages);
  return clean;
}

TBlock* TSchemeTextReader::ReadBlock(bool ansi, TMacroBlock* parent, TBaseIO* stream) {
  BitmapPool().ClearIds();
  GlobalDataDirectory.Clear();
  TTextFileStack reader;
  reader.OpenStream(stream, params_.FileName, ansi);
  TSchemeFileParts& parts = SchemeFileParts();
  TBlock* block = nullptr;
  bool typesRead = false;
  while (reader.NextLine(true)) {
    const char* cursor = reader.LineChars();
    const std::string word = AsciiLower(reader.ReadValueView(cursor));
    bool ok = true;
    int32_t kind = 0;
    if (word == "types") {
      ok = ReadStructTypesText(Types(), reader, typesRead);
      typesRead = true;
    } else if (word == "version" || word == "ver") {
      continue;
    } else if (word == "bitmaps") {
      ok = LoadBitmapsText(reader, "bitmaps", params_.BitmapIds);
    } else if (word == "classes") {
      ok = ReadSchemeClassSection(reader, params_);
    } else if (word == "classfilters") {
      ok = parts.LoadClassFilters(reader, params_.WholeScheme);
    } else if (word == "global") {
      ok = GlobalDataDirectory.ReadText(&reader);
    } else if (word == "schemeglobal") {
      ok = parts.LoadSchemeGlobals(reader, false);
    } else if (word == "dllblock") {
      kind = 2;
    } else if (word == "input") {
      kind = 3;
    } else if (word == "output") {
      kind = 4;
    } else {
      reader.SyntaxError();
      continue;
    }
    if (kind != 0) {
      // The last block section wins.
      delete block;
      block = CreateBlockOfKind(kind, parent, nullptr, false, true);
      if (block == nullptr) break;
      ok = ReadBlockText(*block, reader, cursor, params_);
      if (TBlockPictureHooks* hooks = BlockPictureHooks())
        if (block->Picture) hooks->BindPictureVariables(block->Picture, block);
    }
    if (!ok) {
      ReportUnfinishedSection(reader, word);
      break;
    }
  }
  ReportNonUtf8SchemeText(reader, params_, stream);
  TakeLoadErrors(reader, params_, true);
  return block;
}
