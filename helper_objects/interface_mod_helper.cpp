#include "helper_objects/interface_mod_helper.h"

#include <QDir>
#include <QFileInfo>

#include "foundation/path_macros.h"
#include "foundation/shell_services.h"
#include "foundation/utf_codec.h"
#include "interface_texts/interface_description.h"
#include "interface_texts/interface_paths.h"
#include "platform/file_system.h"

namespace {

const char kEmptyUiText[] = "";

// An 'S' parameter's text for the UTF-8 lookups: a parameter without text
// reads as the empty text, never as null.
const char* UiParamTextU8(const TInterfaceObjectParam* p) {
  return p->Text() ? p->Text() : kEmptyUiText;
}

bool StartsWithLanguageMacro(const QString& file) {
  return file.startsWith(PathMacroText(TPathMacro::CurLang));
}

}  // namespace

TUIModsHelper::TUIModsHelper() = default;
TUIModsHelper::~TUIModsHelper() = default;

// ---- Loading ----

int32_t TUIModsHelper::LoadGroup(const char* file, const char* group) {
  if (!file || !group) return 0;
  const QString name = Utf8CStrToUStr(file);
  main_.LoadGroup(ExpandPathMacrosPreferUser(name, QString(), true, nullptr, nullptr, true), group);
  loaded_ = main_.Group ? 1 : 0;
  LoadFallback(file, group, nullptr);
  return main_.Group ? 1 : 0;
}

int32_t TUIModsHelper::LoadSingleObject(const char* file, const char* group, const char* object) {
  if (!file || !group || !object) return 0;
  const QString name = Utf8CStrToUStr(file);
  main_.LoadObject(ExpandPathMacrosPreferUser(name, QString(), true, nullptr, nullptr, true), group,
                   object);
  loaded_ = main_.Group && main_.Object ? 1 : 0;
  LoadFallback(file, group, object);
  return loaded_;
}

// The fallback language's copy of a language file, loaded the same way.
// Texts of an earlier load never stand in for the file just loaded: when
// this load has no fallback, the fallback holder is emptied.
void TUIModsHelper::LoadFallback(const char* file, const char* group, const char* object) {
  const QString name = Utf8CStrToUStr(file);
  if (!StartsWithLanguageMacro(name) || fallbackLanguage_.empty() ||
      CurrentInterfaceLanguage.IsEmpty()) {
    if (fallback_) fallback_->Clear();
    return;
  }
  if (!fallback_) fallback_ = std::make_unique<TInterfaceGroupHolder>();
  fallback_->Mode = main_.Mode;
  const QString path =
      ExpandPathMacros(name, QString(), true, fallbackLanguage_.c_str(), nullptr, true);
  if (object) {
    fallback_->LoadObject(path, group, object);
  } else {
    fallback_->LoadGroup(path, group);
  }
}

// ---- Texts of the current object ----

void TUIModsHelper::SelectObject(const char* object) {
  if (!object) return;
  main_.Object = main_.Group ? main_.Group->FindObject(object) : nullptr;
}

const char* TUIModsHelper::ParamText(const char* object, int32_t kind, const char* defaultText) {
  SelectObject(object);
  for (const TInterfaceGroupHolder* holder : {&main_, fallback_.get()}) {
    TInterfaceObjectParam* p =
        holder && holder->Object ? holder->Object->FindParamByKind(kind) : nullptr;
    if (p && p->Type() == 'S') return UiParamTextU8(p);
  }
  return defaultText;
}

const char16_t* TUIModsHelper::ParamTextW(const char* object, int32_t kind,
                                          const char16_t* defaultText) {
  SelectObject(object);
  for (const TInterfaceGroupHolder* holder : {&main_, fallback_.get()}) {
    TInterfaceObjectParam* p =
        holder && holder->Object ? holder->Object->FindParamByKind(kind) : nullptr;
    if (p) return p->WideText();
  }
  return defaultText;
}

const char* TUIModsHelper::ParamListText(const char* object, int32_t kind,
                                         const char* defaultList) {
  SelectObject(object);
  return main_.GetListTextU8(kind, defaultList);
}

const char16_t* TUIModsHelper::ParamListTextW(const char* object, int32_t kind,
                                              const char16_t* defaultList) {
  SelectObject(object);
  return main_.GetListTextW(kind, defaultList);
}

const char* TUIModsHelper::ParamTextByNumber(const char* object, int32_t position, int32_t* kind,
                                             const char* defaultText) {
  if (kind) *kind = -1;
  SelectObject(object);
  TInterfaceObjectParam* p = main_.Object ? main_.Object->Param(position) : nullptr;
  if (!p) return defaultText;
  if (kind) *kind = p->Kind;
  return p->Type() == 'S' ? UiParamTextU8(p) : defaultText;
}

const char16_t* TUIModsHelper::ParamTextByNumberW(const char* object, int32_t position,
                                                  int32_t* kind, const char16_t* defaultText) {
  if (kind) *kind = -1;
  SelectObject(object);
  TInterfaceObjectParam* p = main_.Object ? main_.Object->Param(position) : nullptr;
  if (!p) return defaultText;
  if (kind) *kind = p->Kind;
  return p->WideText();
}

const char* TUIModsHelper::ParamTextByName(const char* object, const char* name,
                                           const char* defaultText) {
  SelectObject(object);
  if (!main_.Object || !main_.Object->FindParamByName(name)) return defaultText;
  const char* text = main_.GetParamByNameU8(name, defaultText);
  return text ? text : kEmptyUiText;
}

const char16_t* TUIModsHelper::ParamTextByNameW(const char* object, const char16_t* name,
                                                const char16_t* defaultText) {
  SelectObject(object);
  return main_.GetParamByNameW(name, defaultText);
}

void TUIModsHelper::SetParamTextByName(const char* object, const char* name, const char* text) {
  if (object) main_.Object = main_.Group ? main_.Group->FindOrAddObject(object) : nullptr;
  if (name) main_.SetParamByName(name, text);
}

// ---- Descriptions ----

void TUIModsHelper::Import(const QString& path) {
  main_.Clear();
  loaded_ = ReadInterfaceDescription(main_, format_, path, nullptr, &mod_, &type_, false) ? 1 : 0;
}

// Only the two known formats are written: the writer deletes an existing
// file before it looks at the format, so an unknown one would lose it.
void TUIModsHelper::Export(const QString& path) {
  if (format_ != InterfaceDescrText && format_ != InterfaceDescrCsv) {
    loaded_ = 0;
    return;
  }
  loaded_ = WriteInterfaceDescription(main_, format_, path, mergeEqualTexts_, nullptr, false,
                                      Utf8ToUStr(dat_), mod_, type_)
                ? 1
                : 0;
}

// ---- Properties ----

int32_t TUIModsHelper::Command(int32_t command, intptr_t, intptr_t) {
  if (command != 3) return 0;
  main_.Clear();
  return 1;
}

int32_t TUIModsHelper::GetInt(int32_t id, int32_t) {
  switch (id) {
    case 2: return main_.Object ? main_.Object->ParamCount() : 0;
    case 4: return loaded_;
    case 10: return main_.Group ? 1 : 0;
    default: return 0;
  }
}

void TUIModsHelper::SetInt(int32_t id, int32_t, int32_t value) {
  switch (id) {
    case 5: format_ = value; break;
    case 12: main_.Mode = value; break;
    case 18: mergeEqualTexts_ = value != 0; break;
    default: break;
  }
}

const char* TUIModsHelper::GetStr(int32_t id, int32_t) {
  switch (id) {
    case 16: return type_.c_str();
    case 17: return mod_.c_str();
    default: return nullptr;
  }
}

void TUIModsHelper::SetStr(int32_t id, int32_t, const char* text) {
  const char* name = text ? text : "";
  switch (id) {
    case 1:
      main_.Object = main_.Group ? main_.Group->FindObject(name) : nullptr;
      if (fallback_) fallback_->Object = fallback_->Group ? fallback_->Group->FindObject(name) : nullptr;
      break;
    case 6:
    case 7:
      if (!text) {
        loaded_ = 0;
      } else if (id == 6) {
        Import(ExpandPath(Utf8CStrToUStr(text)));
      } else {
        Export(ExpandPathAsSpelled(Utf8CStrToUStr(text)));
      }
      break;
    case 8:
      main_.Group = main_.FindGroup(name);
      main_.Object = nullptr;
      if (fallback_) {
        fallback_->Group = fallback_->FindGroup(name);
        fallback_->Object = nullptr;
      }
      break;
    case 9:
      main_.Group = main_.FindOrAddGroup(name);
      main_.Object = nullptr;
      break;
    case 11:
      if (main_.Group) main_.Object = main_.Group->FindOrAddObject(name);
      break;
    case 13: {
      // The current language needs no fallback to itself.
      const QString language = Utf8CStrToUStr(name);
      fallbackLanguage_ =
          language.toUpper() == CurrentInterfaceLanguage.GetUnicode().toUpper() ? "" : name;
      fallback_.reset();
      break;
    }
    case 14:
    case 15:
      if (!text) {
        loaded_ = 0;
      } else {
        const QString path = InterfaceFilePath(Utf8ToUStr(type_), Utf8ToUStr(mod_),
                                               Utf8CStrToUStr(text), id == 15);
        if (id == 14) {
          Import(path);
        } else {
          // The user's folder of a modification may not exist yet.
          MakeFolderPath(QFileInfo(path).absolutePath());
          Export(path);
        }
      }
      break;
    case 16: type_ = name; break;
    case 17: mod_ = name; break;
    case 18: dat_ = name; break;
    default: break;
  }
}
