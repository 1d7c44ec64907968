#pragma once
// TUIModsHelper: a model's access to the program's interface-text machinery
// for texts of its own. It loads a group (or one object of a group) from a
// binary translation file, typically the model library's own file in the
// folder of the current interface language ("$CURLANG$\..."), with a second
// language as fallback for texts the current one lacks; it reads texts of
// the current object by kind, position or name, puts replacement lines into
// default lists, changes texts, and reads or writes whole interface
// descriptions. Missing files, groups, objects and texts give the caller's
// default; nothing is shown to the user.
//
// Returned texts point into the holders: they stay valid until the holder
// is emptied or reloaded, or the object is deleted.

#include <cstdint>
#include <memory>
#include <string>

#include "helper_objects/helper_object.h"
#include "interface_texts/interface_group_holder.h"

class TUIModsHelper : public THelperObject {
 public:
  TUIModsHelper();
  ~TUIModsHelper() override;

  int32_t TypeCode() const override { return hocUIMods; }
  // Command 3 empties the main holder and gives 1; others give 0.
  int32_t Command(int32_t command, intptr_t a, intptr_t b) override;
  // 2 the current object's parameter count, 4 the result of the last load,
  // import or export, 10 whether a group is current.
  int32_t GetInt(int32_t id, int32_t index) override;
  // 5 description format, 12 conversion mode of the loaders, 18 merge
  // equal texts on export.
  void SetInt(int32_t id, int32_t index, int32_t value) override;
  // 16 Type, 17 Mod (never null).
  const char* GetStr(int32_t id, int32_t index) override;
  // 1 current object, 6/7 import/export a description file, 8 current group
  // (find only), 9 current group (added when missing), 11 current object
  // (added when missing), 13 fallback language, 14/15 import/export the
  // description "Interface/<Type>/<Mod>/<name>", 16/17/18 Type, Mod, Dat.
  void SetStr(int32_t id, int32_t index, const char* text) override;

  // 1 when the main holder got the group (and, for one object, the object).
  int32_t LoadGroup(const char* file, const char* group);
  int32_t LoadSingleObject(const char* file, const char* group, const char* object);

  // In the lookups below a non-null `object` first makes that object of the
  // current group current in the main holder (none when it is absent).
  //
  // The text of the kind (-1: the first parameter) from the main holder,
  // else from the fallback holder's current object, else the default. The
  // UTF-8 form answers only text parameters; the UTF-16 form answers any
  // parameter of the kind (an empty text when it has none).
  const char* ParamText(const char* object, int32_t kind, const char* defaultText);
  const char16_t* ParamTextW(const char* object, int32_t kind, const char16_t* defaultText);
  // The default list with the indexed replacement lines of the text
  // parameter of the kind put in; the default without such a parameter.
  const char* ParamListText(const char* object, int32_t kind, const char* defaultList);
  const char16_t* ParamListTextW(const char* object, int32_t kind, const char16_t* defaultList);
  // The text of the parameter at `position`; `kind` (may be null) gets -1,
  // then that parameter's kind. The default for a position outside the
  // list; the UTF-8 form also for a parameter that is not a text.
  const char* ParamTextByNumber(const char* object, int32_t position, int32_t* kind,
                                const char* defaultText);
  const char16_t* ParamTextByNumberW(const char* object, int32_t position, int32_t* kind,
                                     const char16_t* defaultText);
  // The text of the named parameter (an integer first gets its decimal
  // text), else the default.
  const char* ParamTextByName(const char* object, const char* name, const char* defaultText);
  const char16_t* ParamTextByNameW(const char* object, const char16_t* name,
                                   const char16_t* defaultText);
  // The object is found or added in the current group, the parameter found
  // or added; nothing without a current group.
  void SetParamTextByName(const char* object, const char* name, const char* text);

  TInterfaceGroupHolder& MainHolder() { return main_; }
  // Null until a load made one, and after the fallback language changed.
  TInterfaceGroupHolder* FallbackHolder() const { return fallback_.get(); }
  const std::string& FallbackLanguage() const { return fallbackLanguage_; }
  int32_t Loaded() const { return loaded_; }

 private:
  void SelectObject(const char* object);
  void LoadFallback(const char* file, const char* group, const char* object);
  void Import(const QString& path);
  void Export(const QString& path);

  TInterfaceGroupHolder main_;
  int32_t loaded_ = 0;
  int32_t format_ = -1;  // 0 text, 1 CSV; import tries both for others
  std::string type_, mod_, dat_;
  bool mergeEqualTexts_ = false;
  std::string fallbackLanguage_;
  std::unique_ptr<TInterfaceGroupHolder> fallback_;
};
