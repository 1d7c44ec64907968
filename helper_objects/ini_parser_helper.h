#pragma once
// TIniParserHelper: the ini holder of model libraries, a small ini-style
// text in memory as sections of key=value pairs. Models fill it from their
// saved text or a file, read and write typed values of the current section
// and give it back as text. Section and key names compare without regard to
// case; the first spelling of a name is kept.

#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dual_string.h"
#include "helper_objects/helper_object.h"

struct TIniParserHelperSection {
  std::vector<std::string> KeyNames;
  std::vector<std::string> UpperKeyNames;
  std::vector<std::unique_ptr<TDualString>> Values;

  int32_t FindKey(const std::string& name) const;
};

class TIniParserHelper : public THelperObject {
 public:
  explicit TIniParserHelper(bool upperCaseNames);
  ~TIniParserHelper() override;

  void Clear();
  int32_t FindSection(const std::string& name) const;
  // The section becomes current and the failure flag is cleared; a
  // missing one leaves no section current and sets the flag.
  bool OpenSection(const std::string& name);
  // The section (appended when absent) becomes current.
  void CreateSection(const std::string& name);
  // Deletes the section with its keys; no section is current afterwards.
  void DeleteSection(const std::string& name);
  void DeleteKey(const std::string& key);
  // Writes into the current section (nothing without one).
  void WriteString(const std::string& key, const std::string& value);
  void WriteInt(const std::string& key, int32_t value);
  void WriteDouble(const std::string& key, double value);
  // The value in the current section, or null.
  TDualString* FindValue(const std::string& key);
  bool ReadString(const std::string& key, std::string& text);
  // The caller's value stays when the key is missing.
  void ReadInt(const std::string& key, int32_t& value);
  void ReadDouble(const std::string& key, double& value);

  // Every section, "[name]" and then "key=value" lines, each ending in CR LF.
  std::string GetText() const;
  // Clears the holder and reads the text's lines (CR, LF or CR LF).
  void SetText(const std::string& text);
  void SetLines(const QStringList& lines);
  // Clears the holder first; false when the file does not exist.
  bool LoadFromFile(const QString& path);
  // Replaces the file with the byte-order mark, the text and one more line
  // break; the old file stays untouched when the new one cannot be written.
  bool SaveToFile(const QString& path) const;
  // Adds the text to the block's saved text while the model saves it as text.
  void SaveToBlockText(bool leadingLineBreak) const;

  int32_t TypeCode() const override { return hocIniHolder; }
  int32_t Command(int32_t command, intptr_t a, intptr_t b) override;
  const char* GetStr(int32_t id, int32_t index) override;
  void SetStr(int32_t id, int32_t index, const char* text) override;

  bool Failed = false;
  bool UpperCaseNames;
  size_t SectionCount() const { return sections_.size(); }
  const TIniParserHelperSection* Current() const { return current_; }

 private:
  std::vector<std::string> sectionNames_;
  std::vector<std::string> upperSectionNames_;
  std::vector<std::unique_ptr<TIniParserHelperSection>> sections_;
  TIniParserHelperSection* current_ = nullptr;
  std::string wholeText_;
  std::string sectionNamesText_;
  std::string keyNamesText_;
};

// A name's form for comparing names without regard to case.
std::string IniHolderNameKey(const std::string& name);
