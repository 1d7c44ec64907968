#include "structgen/serv_struct_offsets_check.h"

#include <QFile>
#include <QFileInfo>

#include "helper_objects/ini_parser_helper.h"
#include "interface_texts/message_boxes.h"
#include "platform/message_box_flags.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"

namespace {

const std::string kIndexKey = "__index__";

}  // namespace

QString ServStructPlatformName() {
  return sizeof(void*) == 8 ? QStringLiteral("Linux64") : QStringLiteral("Linux32");
}

QString ServStructOffsetsFileName(const QString& folder) {
  return folder + QStringLiteral("Offsets.") + ServStructPlatformName();
}

void RemoveOffsetsFile(const QString& folder) {
  const QString name = ServStructOffsetsFileName(folder);
  if (PathLeadsToEntry(name)) RemoveFileEntry(name);
}

TServStructOffsetsCheck::TServStructOffsetsCheck(const QString& folder)
    : fileName_(ServStructOffsetsFileName(folder)), ini_(std::make_unique<TIniParserHelper>(false)) {
  if (PathLeadsToEntry(fileName_)) ini_->LoadFromFile(fileName_);
}

TServStructOffsetsCheck::~TServStructOffsetsCheck() = default;

void TServStructOffsetsCheck::Struct(const char* name, int32_t number) {
  struct_ = name;
  sectionExisted_ = ini_->OpenSection(struct_);
  if (!sectionExisted_) {
    changed_ = true;
    created_ += "\n" + struct_ + "::*";
    ini_->CreateSection(struct_);
    ini_->WriteInt(kIndexKey, number);
    return;
  }
  int32_t recorded = -1;
  ini_->ReadInt(kIndexKey, recorded);
  if (recorded != number) {
    bad_ = true;
    badIndices_ += "\n" + struct_;
  }
}

void TServStructOffsetsCheck::Field(const char* name, int64_t offset) {
  field_ = name;
  const int32_t value = static_cast<int32_t>(offset);
  if (!sectionExisted_) {
    ini_->WriteInt(field_, value);
    changed_ = true;
    return;
  }
  if (!ini_->FindValue(field_)) {
    ini_->WriteInt(field_, value);
    changed_ = true;
    created_ += "\n" + struct_ + "::" + field_;
    return;
  }
  int32_t recorded = -1;
  ini_->ReadInt(field_, recorded);
  if (recorded != value) {
    bad_ = true;
    badOffsets_ += "\n" + struct_ + "::" + field_;
  }
}

void TServStructOffsetsCheck::AliasStart() {
  found_ = false;
  tried_ = 0;
}

void TServStructOffsetsCheck::AliasCheck(int64_t aliasOffset, int64_t fieldOffset) {
  ++tried_;
  if (!found_ && aliasOffset == fieldOffset) found_ = true;
}

void TServStructOffsetsCheck::AliasEnd() {
  if (found_ || tried_ == 0) return;
  bad_ = true;
  badOffsets_ += "\n" + struct_ + "::" + field_ + " (alias)";
}

std::string TServStructOffsetsCheck::Message() const {
  if (bad_) {
    std::string text;
    if (!badIndices_.empty()) text += "Bad indices:" + badIndices_;
    if (!badIndices_.empty() && !badOffsets_.empty()) text += "\n";
    if (!badOffsets_.empty()) text += "Bad offsets:" + badOffsets_;
    return text;
  }
  if (changed_) return "Created:" + created_;
  return {};
}

bool TServStructOffsetsCheck::Finish() {
  if (bad_) {
    ShowMessageBoxUtf8Str(Message(), nullptr, kMbIconError);
  } else if (changed_) {
    ini_->SaveToFile(fileName_);
    ShowMessageBoxUtf8Str(Message(), nullptr, kMbIconInformation);
  }
  return changed_;
}
