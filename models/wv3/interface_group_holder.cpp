#include "interface_group_holder.h"

#include <QFileInfo>

#include "foundation/utf_codec.h"
#include "library_state.h"

namespace wv3 {

QString LibraryTranslationPath() {
  return QStringLiteral("$CURLANG$\\Dll\\") +
         QFileInfo(Library.LibraryFilePath).completeBaseName() + QStringLiteral(".bin");
}

QString CurrentLanguageFolder() {
  return Library.CurrentLanguage.empty() ? QString() : LibraryTranslationPath();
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
