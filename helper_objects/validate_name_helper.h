#pragma once
// TValidateNameHelper: a model's name validator. It corrects the names a
// model lets its user type (of its own variables, items, objects): trims
// them, puts a default in place of an empty name, optionally turns them into
// C identifiers or cleans out the characters block names may not hold, and
// makes them unique against the names already in use and further names to
// avoid. The model fills the name lists through the string properties.

#include <QStringList>

#include <cstdint>
#include <string>

#include "helper_objects/helper_object.h"

// Creation flags.
enum : uint32_t {
  vnoCaseSensitive = 1,   // names collide only in the same letter case
  vnoIdentifier = 2,      // the name becomes a C identifier
  vnoBlockNameChars = 4,  // ":", "$" and "@" become "_"
  vnoTranslit = 8,        // with vnoIdentifier: Cyrillic is transliterated
};

// Result flags of a check, combined.
enum : int32_t {
  vnrValid = 0,
  vnrInvalidHandle = 1,   // given by the service functions only
  vnrDefaultTaken = 2,    // the name was empty
  vnrCharsChanged = 4,    // a correction changed characters
  vnrNumberAppended = 8,  // a number made the name unique
};

class TValidateNameHelper : public THelperObject {
 public:
  // `defaultName` (UTF-8) trimmed; null or blank gives "Name1".
  TValidateNameHelper(uint32_t flags, const char* defaultName);

  int32_t TypeCode() const override { return hocNameValidator; }
  // Ids: 1 adds a used name, 2 sets the default name, 3 replaces the used
  // names by the lines of the text, 4 adds a further name, 5 replaces the
  // further names. Added names are trimmed; an empty one is not added.
  void SetStr(int32_t id, int32_t index, const char* text) override;
  // A null text stays null (id 2 then keeps the default).
  void SetStrW(int32_t id, int32_t index, const char16_t* text) override;

  // The corrected name of `name` (null counts as empty) and its result
  // flags.
  int32_t Validate(const char* name, std::string& result) const;
  int32_t Check(const char* name) const;
  // The corrected name as a text the model frees with zpxFree; `flags` (may
  // be null) receives the result flags.
  char* ValidateCopyA(const char* name, int32_t* flags) const;
  char16_t* ValidateCopyW(const char16_t* name, int32_t* flags) const;

  const QStringList& UsedNames() const { return used_; }
  const QStringList& FurtherNames() const { return further_; }
  const std::string& DefaultName() const { return defaultName_; }

 private:
  void SetDefaultName(const char* text);

  QStringList used_;
  QStringList further_;
  bool caseSensitive_ = false;
  bool identifier_ = false;
  bool translit_ = false;
  bool blockNameChars_ = false;
  std::string defaultName_;
};
