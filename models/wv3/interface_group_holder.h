#pragma once
// One translation object of the program (a group of interface texts read
// from the library's translation file), owned for the holder's lifetime.

#include <QString>

namespace wv3 {

// "Dll/" + the library's file name with ".bin", under the language folder
// macro; empty while no language is known (translation off).
QString LibraryTranslationPath();
QString CurrentLanguageFolder();

class TInterfaceGroupHolder {
 public:
  TInterfaceGroupHolder();
  ~TInterfaceGroupHolder();
  TInterfaceGroupHolder(const TInterfaceGroupHolder&) = delete;
  TInterfaceGroupHolder& operator=(const TInterfaceGroupHolder&) = delete;

  // Empties the object and loads `group` of the current language's file.
  bool LoadGroup(const QString& group);
  // Selects the object of the group named `key`.
  void Select(const char* key);
  // The selected object's text of `kind`; false and `text` untouched when
  // it has none.
  bool TryGetText(int kind, QString* text) const;
  bool Loaded() const { return LoadedFlag; }

 private:
  void* Object = nullptr;
  bool LoadedFlag = false;
};

}  // namespace wv3
