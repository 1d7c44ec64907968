#include "tools/lexigrid/interface_translation.h"

#include <QFileInfo>

#include <cstring>

#include "tools/common/tool_layout.h"
#include "tools/lexigrid/file_read.h"
#include "tools/lexigrid/font_replacement_settings.h"
#include "tools/lexigrid/utf8_mem_ini_file.h"
#include "tools/lexigrid/utf_conversion.h"

namespace lexigrid {

QString RootFolder;
QString UserDataFolder;
QString InterfaceLanguage;
QString TranslationFilePath;
QString CommonOkText = QStringLiteral("OK");
QString CommonCancelText = QStringLiteral("Отмена");

namespace {

QString WithSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

QString ParentFolder(const QString& folder) {
  QString f = folder;
  if (f.size() > 1 && f.endsWith(u'/')) f.chop(1);
  const qsizetype slash = f.lastIndexOf(u'/');
  return slash <= 0 ? QStringLiteral("/") : f.left(slash + 1);
}

bool ReadInt(TFileRead& reader, int32_t* value) { return reader.Read(value, 4); }

// The reader's position, compared by its low word as the file format's
// 32-bit offsets are.
uint32_t Position(const TFileRead& reader) { return reader.Position.Low; }

}  // namespace

void SetupInterfaceLanguage(const QString& programPath) {
  const QFileInfo program(programPath);
  RootFolder = ParentFolder(ParentFolder(WithSlash(program.absolutePath())));
  UserDataFolder = RootFolder + QStringLiteral("UserData/");
  TUTF8MemIniFile ini;
  if (ini.LoadFromFile(RootFolder + QStringLiteral("Install/ZpxInst.dat")) &&
      !ini.ReadBool(QStringLiteral("Install"), QStringLiteral("Portable"), true)) {
    QString dir = ini.ReadString(QStringLiteral("Install"), QStringLiteral("UserDir"), UserDataFolder);
    if (dir.startsWith(u'$')) {
      for (const QString& macro : {QStringLiteral("$ZPX$\\"), QStringLiteral("$ZPX$/")}) {
        const qsizetype at = dir.indexOf(macro);
        if (at >= 0) {
          dir.replace(at, macro.size(), RootFolder);
          break;
        }
      }
    }
    UserDataFolder = WithSlash(NativeToolPath(dir));
  }
  UserDataFolder = WithSlash(UserDataFolder);
  InterfaceLanguage.clear();
  TranslationFilePath.clear();
  if (ini.LoadFromFile(UserDataFolder + QStringLiteral("Language.ini")))
    InterfaceLanguage = ini.ReadString(QStringLiteral("Language"), QStringLiteral("Language"), {});
  if (InterfaceLanguage.toUpper() == QStringLiteral("DEFAULT")) InterfaceLanguage.clear();
  if (!InterfaceLanguage.isEmpty()) {
    const QString relative = QStringLiteral("Interface/Language/") + InterfaceLanguage + QStringLiteral("/Bin/") +
                             program.completeBaseName() + QStringLiteral(".bin");
    if (QFileInfo::exists(UserDataFolder + relative))
      TranslationFilePath = UserDataFolder + relative;
    else if (QFileInfo::exists(RootFolder + relative))
      TranslationFilePath = RootFolder + relative;
  }
  ReadFontReplacementSettings(UserDataFolder + QStringLiteral("Zpx.ini"));
}

QString TInterfaceObjectParam::AsText() const {
  if (Type == 'S') return Text ? Utf8BufToUnicode(Text.get()) : QString();
  return QString::number(IntValue);
}

TInterfaceObjectParam* TInterfaceObject::FindParam(int32_t kind) const {
  if (kind == -1) return nullptr;
  for (const auto& param : Params)
    if (param->Kind == kind) return param.get();
  return nullptr;
}

bool TInterfaceObject::ReadParams(TFileRead& reader) {
  int32_t count = 0;
  if (!ReadInt(reader, &count) || count < 0) return false;
  for (int32_t i = 0; i < count; ++i) {
    int32_t kind = 0;
    if (!ReadInt(reader, &kind)) return false;
    TInterfaceObjectParam* param = FindParam(kind);
    if (!param) {
      Params.push_back(std::make_unique<TInterfaceObjectParam>());
      param = Params.back().get();
      param->Kind = kind;
    }
    char type = 0;
    if (!reader.Read(&type, 1)) return false;
    param->Type = type;
    if (type == 'I') {
      if (!ReadInt(reader, &param->IntValue)) return false;
    } else if (type == 'S') {
      param->Text.reset();
      int32_t length = 0;
      if (!ReadSizedBuffer(reader, &param->Text, &length)) return false;
    }
  }
  return true;
}

TInterfaceObject* TInterfaceGroup::FindObject(const std::string& name) const {
  const auto it = Objects.find(name);
  return it == Objects.end() ? nullptr : it->second.get();
}

TInterfaceObject* TInterfaceGroup::FindOrAddObject(const std::string& name) {
  auto& slot = Objects[name];
  if (!slot) slot = std::make_unique<TInterfaceObject>();
  return slot.get();
}

bool TInterfaceGroup::ReadObjects(TFileRead& reader, int32_t version) {
  int32_t count = 0;
  if (!ReadInt(reader, &count) || count < 0) return false;
  if (count == 0) return true;
  if (version == 1) {
    int32_t end = 0;
    if (!ReadInt(reader, &end) || static_cast<uint32_t>(end) < Position(reader) || end < 0) return false;
    if (!reader.Seek(TwoDwordsSize::From(static_cast<uint32_t>(end)))) return false;
  }
  for (int32_t i = 0; i < count; ++i) {
    std::string name;
    if (!ReadSizedString(reader, &name)) return false;
    if (!FindOrAddObject(name)->ReadParams(reader)) return false;
  }
  return true;
}

TInterfaceGroup* TInterfaceGroups::FindOrAddGroup(const std::string& name) {
  auto& slot = Groups[name];
  if (!slot) slot = std::make_unique<TInterfaceGroup>();
  return slot.get();
}

QString TInterfaceGroupHolder::GetWideText(int32_t kind, const QString& def) const {
  const TInterfaceObjectParam* param = CurrentObject ? CurrentObject->FindParam(kind) : nullptr;
  return param ? param->AsText() : def;
}

bool TInterfaceGroupHolder::ReplaceText(int32_t kind, QString& text) const {
  const TInterfaceObjectParam* param = CurrentObject ? CurrentObject->FindParam(kind) : nullptr;
  if (!param || param->Type != 'S' || !param->Text) return false;
  text = param->AsText();
  return true;
}

bool TInterfaceGroupHolder::ReadGroup(const std::string& name) {
  CurrentGroup = nullptr;
  CurrentObject = nullptr;
  TFileRead reader;
  if (!OpenLanguageFile(reader)) return false;
  CurrentGroup = ReadInterfaceBinaryGroup(*this, reader, name);
  return CurrentGroup != nullptr;
}

bool OpenLanguageFile(TFileRead& reader) {
  return !TranslationFilePath.isEmpty() && reader.Open(TranslationFilePath);
}

TInterfaceGroup* ReadInterfaceBinaryGroup(TInterfaceGroupHolder& holder, TFileRead& reader,
                                          const std::string& name) {
  holder.Groups.Clear();
  holder.CurrentObject = nullptr;
  if (reader.Handle < 0 || name.empty()) return nullptr;
  char magic[18];
  if (!reader.Read(magic, 18) || std::memcmp(magic, "ZPXINTERFACEBINARY", 18) != 0) return nullptr;
  int32_t version = 0, groups = 0, directoryEnd = 0;
  if (!ReadInt(reader, &version) || (version != 0 && version != 1)) return nullptr;
  if (!ReadInt(reader, &groups) || groups <= 0) return nullptr;
  if (!ReadInt(reader, &directoryEnd) || directoryEnd < 0 || static_cast<uint32_t>(directoryEnd) < Position(reader))
    return nullptr;
  for (int32_t i = 0; i < groups; ++i) {
    std::string entry;
    int32_t offset = 0;
    if (!ReadSizedString(reader, &entry) || !ReadInt(reader, &offset)) return nullptr;
    if (offset < 0 || static_cast<uint32_t>(offset) < Position(reader)) return nullptr;
    if (entry != name) continue;
    if (!reader.Seek(TwoDwordsSize::From(static_cast<uint32_t>(offset)))) return nullptr;
    std::string stored;
    if (!ReadSizedString(reader, &stored) || stored != name) return nullptr;
    TInterfaceGroup* group = holder.Groups.FindOrAddGroup(name);
    return group->ReadObjects(reader, version) ? group : nullptr;
  }
  return nullptr;
}

QString InterfaceText(TInterfaceGroupHolder& holder, const std::string& key, int32_t kind, const QString& def) {
  if (!holder.CurrentGroup) return def;
  holder.CurrentObject = holder.CurrentGroup->FindObject(key);
  return holder.GetWideText(kind, def);
}

}  // namespace lexigrid
