#include "tools/uninstaller/translation_groups.h"

#include "foundation/file_io.h"
#include "foundation/interface_binary_file.h"
#include "foundation/utf_codec.h"
#include "tools/uninstaller/global_params.h"

namespace uninstaller {

void TInterfaceGroupHolder::Clear() {
  Groups.Clear();
  Group = nullptr;
  Object = nullptr;
}

bool TInterfaceGroupHolder::ReadGroup(const char* name) {
  TFileIO reader;
  if (!OpenTranslationFile(reader)) return false;
  Clear();
  Group = ReadInterfaceBinaryGroup(Groups, &reader, name);
  return Group != nullptr;
}

void TInterfaceGroupHolder::SelectObject(const char* key) {
  if (Group) Object = key ? Group->FindObject(key) : nullptr;
}

TInterfaceObjectParam* TInterfaceGroupHolder::Param(int32_t kind) const {
  if (!Object || kind == -1) return nullptr;
  return Object->FindParamByKind(kind);
}

QString TInterfaceGroupHolder::GetWideText(int32_t kind, const QString& def) const {
  const TInterfaceObjectParam* param = Param(kind);
  return param ? Utf8ToUStr(param->ValueText()) : def;
}

bool TInterfaceGroupHolder::ReplaceText(int32_t kind, QString& text) const {
  const TInterfaceObjectParam* param = Param(kind);
  if (!param || param->Type() != 'S' || !param->Text() || !*param->Text()) return false;
  text = Utf8CStrToUStr(param->Text());
  return true;
}

bool OpenTranslationFile(TFileIO& reader) {
  if (GlobalParams.TranslationFile.isEmpty()) return false;
  return reader.Open(GlobalParams.TranslationFile, TFileIO::ModeRead);
}

TInterfaceGroup* ReadInterfaceBinaryGroup(TInterfaceGroups& groups, TBaseIO* io, const char* name) {
  // Texts as the file holds them (no line-break conversion).
  return ::ReadInterfaceBinaryGroup(groups, io, name, 0);
}

QString InterfaceText(TInterfaceGroupHolder& holder, const char* key, int32_t kind, const QString& def) {
  if (!holder.Group) return def;
  holder.SelectObject(key);
  return holder.GetWideText(kind, def);
}

}  // namespace uninstaller
