#include "interface_group_holder.h"

#include <QFileInfo>

#include "foundation/utf_codec.h"
#include "library_state.h"

namespace wv3 {

QString LibraryTranslationFileName() {
  return QStringLiteral("Dll\\") + QFileInfo(Library.LibraryFilePath).completeBaseName() +
         QStringLiteral(".bin");
}

QString LibraryTranslationPath() { return QStringLiteral("$CURLANG$\\") + LibraryTranslationFileName(); }

QString CurrentLanguageFolder() {
  return Library.CurrentLanguage.isEmpty() ? QString() : LibraryTranslationPath();
}

TInterfaceGroupHolder::TInterfaceGroupHolder() : Object(Svc.zpxUIMODCreate()) {}

TInterfaceGroupHolder::~TInterfaceGroupHolder() {
  if (Object) Svc.zpxDeleteObject(Object);
}

bool TInterfaceGroupHolder::LoadGroup(const QString& group) {
  LoadedFlag = false;
  if (!Object) return false;
  Svc.zpxCommandObject(Object, 3);
  const QString file = CurrentLanguageFolder();
  if (file.isEmpty()) return false;
  LoadedFlag = Svc.zpxUIMODLoadGroupW(Object, UStrChars(file), UStrChars(group)) != 0;
  return LoadedFlag;
}

void TInterfaceGroupHolder::Clear() {
  LoadedFlag = false;
  if (Object) Svc.zpxCommandObject(Object, 3);
}

bool TInterfaceGroupHolder::LoadSingleObject(const QString& group, const QString& key) {
  Clear();
  const QString file = CurrentLanguageFolder();
  if (!Object || file.isEmpty()) return false;
  LoadedFlag =
      Svc.zpxUIMODLoadSingleObjectW(Object, UStrChars(file), UStrChars(group), UStrChars(key)) != 0;
  return LoadedFlag;
}

void TInterfaceGroupHolder::Select(const char* key) {
  if (Object) Svc.zpxSetObjectStrA(Object, 1, 0, key);
}

bool TInterfaceGroupHolder::TryGetText(int kind, QString* text) const {
  if (!Object) return false;
  const ZPX_WCHAR* found = Svc.zpxUIMODGetParamStringW(Object, nullptr, kind, nullptr);
  if (!found) return false;
  *text = UStrFromChars(found);
  return true;
}

}  // namespace wv3

namespace wv3 {

QString TInterfaceGroupHolder::TextOrDefault(int kind, const QString& fallback) const {
  QString text;
  return TryGetText(kind, &text) ? text : fallback;
}

QString TInterfaceGroupHolder::ObjectText(const char* key, int kind, const QString& fallback) {
  Select(key);
  return TextOrDefault(kind, fallback);
}

QString TInterfaceGroupHolder::ListTextOrDefault(int kind, const QString& fallback) const {
  if (!Object) return fallback;
  // The host puts the translation's numbered lines into the list it is
  // handed, so the built-in list goes along; it comes back when the
  // translation has none of the kind.
  const ZPX_WCHAR* found =
      Svc.zpxUIMODGetParamListStringW(Object, nullptr, kind, UStrChars(fallback));
  return found ? UStrFromChars(found) : fallback;
}

int TInterfaceGroupHolder::TextCount() const {
  return Object ? Svc.zpxGetObjectInt(Object, 2, 0) : 0;
}

QString TInterfaceGroupHolder::TextAt(int index, int* kind) const {
  int32_t found = -1;
  const ZPX_WCHAR* text =
      Object ? Svc.zpxUIMODGetParamStrByNumW(Object, nullptr, index, &found, nullptr) : nullptr;
  if (kind) *kind = text ? found : -1;
  return text ? UStrFromChars(text) : QString();
}

std::string GetTranslationParamString(const TInterfaceGroupHolder& holder, const char* name,
                                      int kind, const char* fallback) {
  void* object = holder.Handle();
  const char* found =
      object ? Svc.zpxUIMODGetParamStringA(object, name && *name ? name : nullptr, kind, fallback)
             : fallback;
  return found ? std::string(found) : std::string();
}

}  // namespace wv3
