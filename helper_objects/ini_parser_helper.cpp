#include "helper_objects/ini_parser_helper.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cmath>

#include "execution/model_data_channels.h"
#include "foundation/ascii_case.h"
#include "foundation/double_text.h"
#include "foundation/file_helpers.h"
#include "foundation/leading_decimal.h"
#include "foundation/number_texts.h"
#include "foundation/path_macros.h"
#include "foundation/utf_codec.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"

namespace {

bool IniNameIsAscii(const std::string& name) {
  for (unsigned char c : name)
    if (c >= 0x80) return false;
  return true;
}

// The key and section name lines of the text gets: CR LF between names, the
// blanks and line breaks around the whole text removed.
std::string JoinIniNameLines(const std::vector<std::string>& names, int32_t letterCase) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) out += "\r\n";
    if (letterCase == 0) {
      out += names[i];
    } else {
      const QString name = Utf8StrToUnicode(names[i]);
      out += UnicodeStrToUtf8(letterCase > 0 ? name.toUpper() : name.toLower());
    }
  }
  const size_t b = out.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  const size_t e = out.find_last_not_of(" \t\r\n");
  return out.substr(b, e - b + 1);
}

}  // namespace

std::string IniHolderNameKey(const std::string& name) {
  if (IniNameIsAscii(name)) {
    return AsciiUpper(name);
  }
  return UnicodeStrToUtf8(Utf8StrToUnicode(name).toUpper());
}

int32_t TIniParserHelperSection::FindKey(const std::string& name) const {
  const std::string key = IniHolderNameKey(name);
  for (size_t i = 0; i < UpperKeyNames.size(); ++i)
    if (UpperKeyNames[i] == key) return int32_t(i);
  return -1;
}

TIniParserHelper::TIniParserHelper(bool upperCaseNames) : UpperCaseNames(upperCaseNames) {}

TIniParserHelper::~TIniParserHelper() { Clear(); }

void TIniParserHelper::Clear() {
  sections_.clear();
  sectionNames_.clear();
  upperSectionNames_.clear();
  current_ = nullptr;
  Failed = false;
}

int32_t TIniParserHelper::FindSection(const std::string& name) const {
  const std::string key = IniHolderNameKey(name);
  for (size_t i = 0; i < upperSectionNames_.size(); ++i)
    if (upperSectionNames_[i] == key) return int32_t(i);
  return -1;
}

bool TIniParserHelper::OpenSection(const std::string& name) {
  const int32_t index = FindSection(name);
  current_ = index >= 0 ? sections_[size_t(index)].get() : nullptr;
  Failed = index < 0;
  return index >= 0;
}

void TIniParserHelper::CreateSection(const std::string& name) {
  const int32_t index = FindSection(name);
  if (index >= 0) {
    current_ = sections_[size_t(index)].get();
    return;
  }
  sections_.push_back(std::make_unique<TIniParserHelperSection>());
  sectionNames_.push_back(name);
  upperSectionNames_.push_back(IniHolderNameKey(name));
  current_ = sections_.back().get();
}

void TIniParserHelper::DeleteSection(const std::string& name) {
  const int32_t index = FindSection(name);
  if (index < 0) return;
  sections_.erase(sections_.begin() + index);
  sectionNames_.erase(sectionNames_.begin() + index);
  upperSectionNames_.erase(upperSectionNames_.begin() + index);
  current_ = nullptr;
}

void TIniParserHelper::DeleteKey(const std::string& key) {
  if (!current_) return;
  const int32_t index = current_->FindKey(key);
  if (index < 0) return;
  current_->KeyNames.erase(current_->KeyNames.begin() + index);
  current_->UpperKeyNames.erase(current_->UpperKeyNames.begin() + index);
  current_->Values.erase(current_->Values.begin() + index);
}

void TIniParserHelper::WriteString(const std::string& key, const std::string& value) {
  if (!current_) return;
  const int32_t index = current_->FindKey(key);
  if (index >= 0) {
    current_->Values[size_t(index)]->SetUtf8(value);
    return;
  }
  current_->KeyNames.push_back(key);
  current_->UpperKeyNames.push_back(IniHolderNameKey(key));
  current_->Values.push_back(std::make_unique<TDualString>());
  current_->Values.back()->SetUtf8(value);
}

void TIniParserHelper::WriteInt(const std::string& key, int32_t value) {
  WriteString(key, std::to_string(value));
}

void TIniParserHelper::WriteDouble(const std::string& key, double value) {
  WriteString(key, value == HUGE_VAL ? std::string("?") : DoubleToTextPrec(-1, value));
}

TDualString* TIniParserHelper::FindValue(const std::string& key) {
  if (!current_) return nullptr;
  const int32_t index = current_->FindKey(key);
  return index >= 0 ? current_->Values[size_t(index)].get() : nullptr;
}

bool TIniParserHelper::ReadString(const std::string& key, std::string& text) {
  TDualString* value = FindValue(key);
  if (!value) return false;
  text = value->GetUtf8();
  return true;
}

void TIniParserHelper::ReadInt(const std::string& key, int32_t& value) {
  if (TDualString* found = FindValue(key)) value = LeadingDecimalInt32(std::string_view(found->Utf8Chars()));
}

void TIniParserHelper::ReadDouble(const std::string& key, double& value) {
  TDualString* found = FindValue(key);
  if (!found) return;
  const std::string text = found->GetUtf8();
  value = text == "?" ? HUGE_VAL : TextToDouble(text);
}

std::string TIniParserHelper::GetText() const {
  std::string out;
  for (size_t s = 0; s < sections_.size(); ++s) {
    out += '[';
    out += sectionNames_[s];
    out += "]\r\n";
    const TIniParserHelperSection& section = *sections_[s];
    for (size_t k = 0; k < section.KeyNames.size(); ++k) {
      out += section.KeyNames[k];
      out += '=';
      out += section.Values[k]->RawUtf8();
      out += "\r\n";
    }
  }
  return out;
}

void TIniParserHelper::SetText(const std::string& text) {
  // Lines end at CR, LF or CR LF; the section read last stays current.
  Clear();
  size_t start = 0;
  const size_t n = text.size();
  auto takeLine = [this](const std::string& line) {
    if (line.empty()) return;
    if (line[0] == '[') {
      const size_t end = line.size() > 1 && line.back() == ']' ? line.size() - 1 : line.size();
      CreateSection(line.substr(1, end - 1));
      return;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos || !current_) return;
    WriteString(line.substr(0, eq), line.substr(eq + 1));
  };
  for (size_t i = 0; i < n; ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    takeLine(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) takeLine(text.substr(start));
}

void TIniParserHelper::SetLines(const QStringList& lines) {
  std::string text;
  for (const QString& line : lines) {
    text += UnicodeStrToUtf8(line);
    text += '\n';
  }
  SetText(text);
}

bool TIniParserHelper::LoadFromFile(const QString& path) {
  Clear();
  if (path.isEmpty() || !IsRegularFilePath(path)) return false;
  QStringList lines;
  LoadStringsUtf8(&lines, path, false);
  SetLines(lines);
  return true;
}

bool TIniParserHelper::SaveToFile(const QString& path) const {
  if (path.isEmpty()) return false;
  const QString folder = QFileInfo(path).absolutePath();
  if (!MakeFolderPath(folder)) return false;
  // The text (every line ending with its CR LF) and one more CR LF after it.
  const std::string text = "\xEF\xBB\xBF" + GetText() + "\r\n";
  TFileReplacement file;
  if (!file.Begin(path)) return false;
  if (!file.Write(text.data(), text.size())) {
    file.Abort();
    return false;
  }
  return file.Commit();
}

void TIniParserHelper::SaveToBlockText(bool leadingLineBreak) const {
  const std::string text = GetText();
  ModelDataAddText(leadingLineBreak ? "\n" + text : text);
}

int32_t TIniParserHelper::Command(int32_t command, intptr_t a, intptr_t) {
  switch (command) {
    case 0: Clear(); return 1;
    case 4: return Failed ? 1 : 0;
    case 7: SaveToBlockText(a != 0); return 1;
    default: return 0;
  }
}

const char* TIniParserHelper::GetStr(int32_t id, int32_t index) {
  switch (id) {
    case 9:
      wholeText_ = GetText();
      return wholeText_.c_str();
    case 10:
      sectionNamesText_ = JoinIniNameLines(sectionNames_, 0);
      return sectionNamesText_.c_str();
    case 11:
      keyNamesText_ = current_ ? JoinIniNameLines(current_->KeyNames, index) : std::string();
      return keyNamesText_.c_str();
    default: return nullptr;
  }
}

void TIniParserHelper::SetStr(int32_t id, int32_t, const char* text) {
  const std::string value = text ? text : "";
  switch (id) {
    case 1: SetText(value); break;
    case 2: Failed = !LoadFromFile(ExpandPath(Utf8StrToUnicode(value))); return;
    case 3: Failed = !SaveToFile(ExpandPath(Utf8StrToUnicode(value))); return;
    case 5: CreateSection(value); break;
    case 6: DeleteSection(value); break;
    case 8: DeleteKey(value); break;
    default: return;
  }
  Failed = false;
}
