#pragma once
// One translation object of the program (a group of interface texts read
// from the library's translation file), owned for the holder's lifetime.

#include <QString>
#include <string>

namespace wv3 {

// "Dll\" + the library's file name with ".bin"; that under the language
// folder macro; the latter, or empty while no language is known
// (translation off).
QString LibraryTranslationFileName();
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
  // Empties the object (nothing loaded).
  void Clear();
  // Empties the object and loads the one object `key` of `group` of the
  // current language's file, selected.
  bool LoadSingleObject(const QString& group, const QString& key);
  // Selects the object of the group named `key`.
  void Select(const char* key);
  // The selected object's text of `kind`; false and `text` untouched when
  // it has none.
  bool TryGetText(int kind, QString* text) const;
  // That text, else `fallback`.
  QString TextOrDefault(int kind, const QString& fallback) const;
  // Selects `key`, then its text of `kind`, else `fallback`.
  QString ObjectText(const char* key, int kind, const QString& fallback);
  // The selected object's list text of `kind`, else `fallback`.
  QString ListTextOrDefault(int kind, const QString& fallback) const;
  // The selected object's number of texts, and one of them with its kind.
  int TextCount() const;
  QString TextAt(int index, int* kind) const;
  bool Loaded() const { return LoadedFlag; }
  void* Handle() const { return Object; }

 private:
  void* Object = nullptr;
  bool LoadedFlag = false;
};

// The UTF-8 text of `kind` of the holder's object `name` (the selected one
// when null or empty), else `fallback`.
std::string GetTranslationParamString(const TInterfaceGroupHolder& holder, const char* name,
                                      int kind, const char* fallback);

}  // namespace wv3
