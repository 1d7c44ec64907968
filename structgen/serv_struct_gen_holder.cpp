#include "structgen/serv_struct_gen_holder.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdlib>

#include "foundation/ascii_case.h"
#include "foundation/file_helpers.h"
#include "foundation/file_io.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "platform/file_time.h"
#include "interface_texts/message_boxes.h"
#include "platform/message_box_flags.h"
#include "platform/native_file_names.h"

namespace {

constexpr int kWarningFlags = kMbIconWarning;
constexpr int kErrorFlags = kMbIconError;
constexpr int kInformationFlags = kMbIconInformation;

bool SameNoCase(const std::string& a, const std::string& b) { return AsciiUpper(a) == AsciiUpper(b); }

void Report(const std::string& text) { ShowMessageBoxUtf8Str(text, nullptr, kWarningFlags); }

int32_t LeadingSpaces(const QString& line) {
  int32_t n = 0;
  while (n < line.size() && line[n] == QLatin1Char(' ')) ++n;
  return n;
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

bool Later(const FILETIME& a, const FILETIME& b) { return FileTimeTicks(a) > FileTimeTicks(b); }

}  // namespace

void TServStructGenHolder::Clear() {
  Files.clear();
  Structs.clear();
  Actions.clear();
  Functions.clear();
  Consts.clear();
  LastLine.clear();
  currentStruct_ = nullptr;
  currentField_ = -1;
  currentFunction_ = nullptr;
  mainStruct_ = 0;
}

TServStructGenFile* TServStructGenHolder::FindFile(const QString& name) const {
  const QString upper = FileNameInUpperCase(name);
  for (const auto& file : Files)
    if (FileNameInUpperCase(file->Name) == upper) return file.get();
  return nullptr;
}

TServStructGenBody* TServStructGenHolder::FindStruct(const std::string& name) const {
  for (const auto& body : Structs)
    if (body->Name == name) return body.get();
  return nullptr;
}

const TServStructGenAction* TServStructGenHolder::FindAction(int32_t kind) const {
  for (const auto& action : Actions)
    if (action->Kind == kind) return action.get();
  return nullptr;
}

const TServStructFunction* TServStructGenHolder::FindFunction(const std::string& name) const {
  for (const auto& function : Functions)
    if (!function->Name.empty() && function->Name == name) return function.get();
  return nullptr;
}

const TServStructGenBody* TServStructGenHolder::StructByStartMarker(const std::string& text) const {
  for (const auto& body : Structs)
    if (!body->StartMarker.empty() && text.starts_with(body->StartMarker)) return body.get();
  return nullptr;
}

std::string TServStructGenHolder::ConstValue(const std::string& name) const {
  for (const auto& [key, value] : Consts)
    if (SameNoCase(key, name)) return value;
  return {};
}

std::string TServStructGenHolder::Expand(const std::string& value) const {
  if (!value.empty() && value[0] == '$') return ConstValue(value.substr(1));
  return value;
}

bool TServStructGenHolder::LoadDefinition(const QString& path) {
  Clear();
  TFileIO file;
  if (!IsRegularFilePath(path) || !file.Open(path, TFileIO::ModeRead)) return false;
  TTextFileStack reader;
  reader.OpenStream(&file, path, false);
  return ReadDefinition(reader);
}

bool TServStructGenHolder::LoadDefinitionText(std::string_view text) {
  Clear();
  TLocalMemIO stream;
  stream.Attach(const_cast<char*>(text.data()), static_cast<int32_t>(text.size()));
  TTextFileStack reader;
  reader.OpenStream(&stream, QStringLiteral("StructDef.txt"), false);
  return ReadDefinition(reader);
}

bool TServStructGenHolder::ReadDefinition(TTextFileStack& reader) {
  reader.SetCommentSkipping(true);
  while (reader.NextLine(true)) {
    LastLine = reader.Line();
    if (!TakeLine(reader)) return false;
  }
  LastLine.clear();
  return true;
}

// One line of the definition; false when it is rejected.
bool TServStructGenHolder::TakeLine(TTextFileStack& reader) {
  const char* cursor = nullptr;
  const std::string keyword = reader.ReadWord(cursor);
  auto word = [&] { return UnescapeTextValue(reader.ReadWord(cursor)); };

  if (keyword == "action") {
    const std::string kindWord = word();
    const std::string start = word();
    const std::string end = word();
    const int32_t kind = ServGenActionKind(kindWord);
    if (!kind || start.empty() || end.empty()) return false;
    if (kind == kServGenDefine && start.find("@NAME@") == std::string::npos) return false;
    if (FindAction(kind)) return false;
    auto action = std::make_unique<TServStructGenAction>();
    action->Kind = kind;
    action->IsGlobal = kind == kServGenDefine ? 0 : 1;
    action->StartMarker = start;
    action->EndMarker = end;
    Actions.push_back(std::move(action));
    return true;
  }
  if (keyword == "file") {
    const QString name = QString::fromStdString(word());
    if (name.isEmpty() || FindFile(name)) return false;
    auto file = std::make_unique<TServStructGenFile>();
    file->Name = name;
    for (std::string kindWord = word(); !kindWord.empty(); kindWord = word()) {
      const TServStructGenAction* action = FindAction(ServGenActionKind(kindWord));
      if (!action) return false;
      if (std::find(file->Actions.begin(), file->Actions.end(), action) == file->Actions.end())
        file->Actions.push_back(action);
    }
    if (file->Actions.empty()) return false;
    Files.push_back(std::move(file));
    return true;
  }
  if (keyword == "func") {
    const std::string name = word();
    const std::string second = word();
    if (name.empty() || second.empty() || FindFunction(name)) return false;
    auto function = std::make_unique<TServStructFunction>();
    function->Name = name;
    function->Second = second;
    for (std::string option = word(); !option.empty(); option = word()) {
      if (option == "gpa")
        function->ProcName = word();
      else if (option == "rem")
        function->Remark = word();
    }
    currentStruct_ = nullptr;
    currentField_ = -1;
    currentFunction_ = function.get();
    Functions.push_back(std::move(function));
    return true;
  }
  if (keyword == "mainstruct") {
    mainStruct_ = std::atoi(word().c_str()) != 0 ? 1 : 0;
    return true;
  }
  if (keyword == "struct") {
    const std::string name = word();
    if (name.empty() || FindStruct(name)) return false;
    auto body = std::make_unique<TServStructGenBody>();
    body->Name = name;
    body->IsMain = mainStruct_;
    currentStruct_ = body.get();
    currentField_ = -1;
    currentFunction_ = nullptr;
    Structs.push_back(std::move(body));
    return true;
  }
  if (keyword == "field" || keyword == "arrayfield") {
    const bool isArray = keyword == "arrayfield";
    TServStructGenField field;
    field.Type = word();
    field.Name = word();
    if (isArray) {
      field.IsArray = 1;
      field.Count = word();
      if (field.Count.empty()) return false;
    }
    const std::string comment = word();
    if (field.Type.empty() || field.Name.empty() || !currentStruct_ ||
        currentStruct_->FindField(field.Name))
      return false;
    if (!comment.empty()) field.Comments.push_back(comment);
    currentStruct_->Fields.push_back(std::move(field));
    currentField_ = static_cast<int32_t>(currentStruct_->Fields.size()) - 1;
    currentFunction_ = nullptr;
    return true;
  }
  if (keyword == ".") {
    currentField_ = -1;
    if (currentStruct_) currentStruct_->Fields.emplace_back();
    return true;
  }
  if (keyword == "rem") {
    const std::string text = word();
    currentField_ = -1;
    if (text.empty()) return true;
    if (currentStruct_) {
      TServStructGenField comment;
      comment.Comments.push_back(text);
      currentStruct_->Fields.push_back(std::move(comment));
    } else if (currentFunction_) {
      auto entry = std::make_unique<TServStructFunction>();
      entry->Remark = text;
      Functions.push_back(std::move(entry));
      currentFunction_ = nullptr;
    }
    return true;
  }
  if (keyword == "...") {
    const std::string text = word();
    if (text.empty()) return true;
    if (currentField_ < 0) return false;
    currentStruct_->Fields[size_t(currentField_)].Comments.push_back(text);
    return true;
  }
  if (keyword == "alias") {
    const std::string name = word();
    const std::string text = Expand(word());
    if (currentField_ >= 0) {
      TServStructGenField& field = currentStruct_->Fields[size_t(currentField_)];
      field.HasAlias = 1;
      field.AliasName = name;
      field.AliasText = text;
      return true;
    }
    if (currentFunction_) {
      currentFunction_->AliasName = name;
      currentFunction_->AliasText = text;
      return true;
    }
    return false;
  }
  if (keyword == "const") {
    const std::string name = word();
    const std::string value = Expand(word());
    if (name.empty()) return true;
    for (auto& [key, old] : Consts) {
      if (SameNoCase(key, name)) {
        old = value;
        return true;
      }
    }
    Consts.emplace_back(name, value);
    return true;
  }
  return true;  // another keyword: the line is skipped
}

std::vector<std::string> TServStructGenHolder::GlobalText(int32_t kind, int32_t indentation) const {
  std::vector<std::string> lines;
  const std::string pad(size_t(indentation > 0 ? indentation : 0), ' ');
  if (kind == kServGenServOffset) {
    for (size_t i = 0; i < Structs.size(); ++i) {
      const TServStructGenBody& body = *Structs[i];
      if (!body.IsMain) continue;
      lines.push_back("  _o(" + body.Name + "," + std::to_string(i) + ")");
      std::vector<std::string> written;  // alias names already grouped
      for (size_t j = 0; j < body.Fields.size(); ++j) {
        const TServStructGenField& field = body.Fields[j];
        if (field.Type.empty()) continue;
        lines.push_back("    _f(" + body.Name + "," + field.Name + ") // " + std::to_string(j));
        if (!field.HasAlias) continue;
        bool done = false;
        for (const std::string& name : written) done = done || SameNoCase(name, field.AliasName);
        if (done) continue;
        written.push_back(field.AliasName);
        lines.push_back("      _co_start");
        for (size_t k = j; k < body.Fields.size(); ++k) {
          const TServStructGenField& other = body.Fields[k];
          if (other.Type.empty() || !other.HasAlias || !SameNoCase(other.AliasName, field.AliasName))
            continue;
          lines.push_back("      " + field.AliasText);
          lines.push_back("        _co_check(" + body.Name + "," + other.Name + "," +
                          field.AliasName + ")");
          lines.push_back("      #endif");
        }
        lines.push_back("      _co_end(" + body.Name + "," + field.AliasName + ")");
      }
    }
    return lines;
  }
  if (kind == kServGenFuncGet || kind == kServGenFuncVars) {
    for (const auto& function : Functions) {
      if (function->Name.empty()) {
        if (!function->Remark.empty()) lines.push_back(pad + "// " + function->Remark);
        continue;
      }
      std::string line = pad + "_ZPX_AUX_FUNC(" + function->Name + "," + function->Second;
      if (kind == kServGenFuncGet)
        line += ",\"" + (function->ProcName.empty() ? function->Name : function->ProcName) + "\"";
      line += ")";
      if (!function->Remark.empty()) line += " // " + function->Remark;
      lines.push_back(line);
    }
    return lines;
  }
  if (kind == kServGenFuncAliases) {
    std::vector<std::string> texts;
    for (const auto& function : Functions) {
      if (function->Name.empty() || function->AliasName.empty()) continue;
      bool known = false;
      for (const std::string& text : texts) known = known || SameNoCase(text, function->AliasText);
      if (!known) texts.push_back(function->AliasText);
    }
    for (const std::string& text : texts) {
      lines.push_back(pad + text);
      for (const auto& function : Functions)
        if (!function->Name.empty() && function->AliasText == text)
          lines.push_back(pad + pad + "  #define " + function->AliasName + " " + function->Name);
      lines.push_back(pad + "#endif // " + text);
    }
  }
  return lines;
}

void TServStructGenHolder::RewriteGlobalRegions() {
  for (const auto& action : Actions) {
    if (!action->IsGlobal) continue;
    const std::string start = ServGenMarkerText(action->StartMarker);
    const std::string end = ServGenMarkerText(action->EndMarker);
    for (const auto& file : Files) {
      if (file->Failed || !file->Lines) continue;
      if (std::find(file->Actions.begin(), file->Actions.end(), action.get()) == file->Actions.end())
        continue;
      for (int32_t i = 0; i < file->Lines->size(); ++i) {
        const QString line = (*file->Lines)[i];
        if (!ServGenMarkerText(line).starts_with(start)) continue;
        const int32_t endLine =
            file->RewriteRegion(i, GlobalText(action->Kind, LeadingSpaces(line)), end);
        if (endLine < 0) {
          Report(file->Name.toStdString() + "\nno end marker: " + end);
          break;
        }
        i = endLine;
      }
    }
  }
}

void TServStructGenHolder::RewriteStructRegions() {
  const TServStructGenAction* define = FindAction(kServGenDefine);
  if (!define) return;
  for (const auto& body : Structs) {
    body->StartMarker = ServGenMarkerText(ReplaceAll(define->StartMarker, "@NAME@", body->Name));
    body->EndMarker = ServGenMarkerText(ReplaceAll(define->EndMarker, "@NAME@", body->Name));
  }
  for (const auto& file : Files) {
    if (file->Failed || !file->Lines) continue;
    if (std::find(file->Actions.begin(), file->Actions.end(), define) == file->Actions.end())
      continue;
    for (int32_t i = 0; i < file->Lines->size(); ++i) {
      const TServStructGenBody* body = StructByStartMarker(ServGenMarkerText((*file->Lines)[i]));
      if (!body) continue;
      const int32_t endLine = file->RewriteRegion(i, body->BodyText(), body->EndMarker);
      if (endLine < 0) {
        Report(file->Name.toStdString() + "\nno end marker: " + body->EndMarker);
        break;
      }
      i = endLine;
    }
  }
}

void TServStructGenHolder::RewriteRegions() {
  RewriteGlobalRegions();
  RewriteStructRegions();
}

bool TServStructGenHolder::ProcessFile(const QString& path, bool force) {
  if (!LoadDefinition(path)) {
    Report("ProcessFile load error:\n" + LastLine);
    return false;
  }
  if (Structs.empty() || Files.empty()) return false;
  QString base = QFileInfo(path).absolutePath();
  if (!base.endsWith(QLatin1Char('/'))) base += QLatin1Char('/');

  if (!force) {
    FILETIME definitionTime{};
    if (!GetFileWriteTime(path, &definitionTime)) {
      Report("ProcessFile time read error");
      return false;
    }
    bool outdated = false;
    for (const auto& file : Files) {
      FILETIME time{};
      if (!GetFileWriteTime(base + file->Name, &time)) {
        Report(file->Name.toStdString() + " time read error");
        return false;
      }
      if (!Later(time, definitionTime)) {
        outdated = true;
        break;
      }
    }
    if (!outdated) return false;
  }

  for (const auto& file : Files) {
    if (!file->Load(base + file->Name)) {
      Report(file->Name.toStdString() + " load error");
      return false;
    }
  }
  RewriteRegions();

  std::string errors;
  std::string processed;
  for (const auto& file : Files) {
    if (file->Failed) {
      errors += "\n" + file->Name.toStdString();
      continue;
    }
    if (!file->Changed) continue;
    if (file->Save())
      processed += "\n" + file->Name.toStdString();
    else
      Report(file->Name.toStdString() + " save error");
  }
  std::string summary;
  if (!errors.empty()) summary += "Errors:" + errors + "\n";
  if (!processed.empty()) summary += "Processed:" + processed;
  ShowMessageBoxUtf8Str(summary, u"", errors.empty() ? kInformationFlags : kErrorFlags);
  return !processed.empty();
}
