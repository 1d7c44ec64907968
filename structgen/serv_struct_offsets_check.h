#pragma once
// The offsets check of the service records: the byte offset of every field
// of every service record in the running build, compared with the offsets
// file "Offsets.<platform>" in the developer's source folder (an ini text:
// one section per record with its number under "__index__" and one key per
// field). The first run records the offsets; later runs report every record
// whose number and every field whose offset differs. Differences are
// reported, never repaired: deleting the file accepts a new layout.
//
// TServStructOffsetsCheck performs the steps; the steps themselves, one per
// record, field and alias, are the generated region that
// CheckServStructOffsets includes (serv_struct_offset_steps.h).

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

class TIniParserHelper;

// "Linux64" or "Linux32": the part of the offsets file's name that tells
// the builds apart.
QString ServStructPlatformName();
// The offsets file of `folder` (given with its trailing delimiter).
QString ServStructOffsetsFileName(const QString& folder);

class TServStructOffsetsCheck {
 public:
  // Loads the offsets file of `folder` when it exists (one that cannot be
  // read counts as empty).
  explicit TServStructOffsetsCheck(const QString& folder);
  ~TServStructOffsetsCheck();
  TServStructOffsetsCheck(const TServStructOffsetsCheck&) = delete;
  TServStructOffsetsCheck& operator=(const TServStructOffsetsCheck&) = delete;

  // A record and its number: a missing section is recorded, a number that
  // differs from the file's is listed under "Bad indices:".
  void Struct(const char* name, int32_t number);
  // A field of the current record at its compiled offset.
  void Field(const char* name, int64_t offset);
  // An alias group: the alias must lie where one of the group's fields does.
  void AliasStart();
  void AliasCheck(int64_t aliasOffset, int64_t fieldOffset);
  void AliasEnd();
  // Reports (errors: flags 16, the file not saved; recorded entries: the
  // file saved, flags 64) and gives whether an entry was missing.
  bool Finish();

  // The message Finish shows (empty while nothing is to be shown).
  std::string Message() const;
  bool Changed() const { return changed_; }
  bool Bad() const { return bad_; }

 private:
  QString fileName_;
  std::unique_ptr<TIniParserHelper> ini_;
  std::string created_;
  std::string badIndices_;
  std::string badOffsets_;
  bool changed_ = false;
  bool bad_ = false;
  bool sectionExisted_ = false;
  std::string struct_;
  std::string field_;
  bool found_ = false;
  int32_t tried_ = 0;
};

// Runs the check over the program's service records; true when an entry was
// missing from the offsets file (whether or not it could be saved).
bool CheckServStructOffsets(const QString& folder);
// Deletes the offsets file of `folder` when it exists.
void RemoveOffsetsFile(const QString& folder);
