#include "tools/common/translation_group_holder.h"

#include "foundation/file_io.h"
#include "foundation/interface_binary_file.h"
#include "foundation/utf_codec.h"

void TTranslationGroupHolder::Clear() {
  Groups.Clear();
  Group = nullptr;
  Object = nullptr;
}

bool TTranslationGroupHolder::ReadGroup(const QString& path, const char* name) {
  if (path.isEmpty()) return false;
  TFileIO reader;
  if (!reader.Open(path, TFileIO::ModeRead)) return false;
  Clear();
  Groups.UnsetKindApart = UnsetKindApart;
  Group = ReadInterfaceBinaryGroup(Groups, &reader, name, 0);
  return Group != nullptr;
}

void TTranslationGroupHolder::SelectObject(const char* key) {
  if (Group) Object = key ? Group->FindObject(key) : nullptr;
}

TInterfaceObjectParam* TTranslationGroupHolder::Param(int32_t kind) const {
  if (!Object || kind == -1) return nullptr;
  return Object->FindParamByKind(kind);
}

QString TTranslationGroupHolder::ParamText(const TInterfaceObjectParam& param) const {
  if (param.Type() != 'S') return Utf8ToUStr(param.ValueText());
  if (!param.Text()) return QString();
  return Decoder ? Decoder(param.Text()) : Utf8CStrToUStr(param.Text());
}

QString TTranslationGroupHolder::GetWideText(int32_t kind, const QString& def) const {
  const TInterfaceObjectParam* param = Param(kind);
  return param ? ParamText(*param) : def;
}

bool TTranslationGroupHolder::ReplaceText(int32_t kind, QString& text) const {
  const TInterfaceObjectParam* param = Param(kind);
  if (!param || param->Type() != 'S' || !param->Text() || !*param->Text()) return false;
  text = ParamText(*param);
  return true;
}

QString InterfaceText(TTranslationGroupHolder& holder, const char* key, int32_t kind, const QString& def) {
  if (!holder.Group) return def;
  holder.SelectObject(key);
  return holder.GetWideText(kind, def);
}
