#pragma once
// The context through which one window or one function reads its interface
// texts. A window makes a holder in its constructor, loads its group (named
// after its class) from the current language's translation file, translates
// itself, fetches the texts it builds at run time and destroys the holder; a
// message loads just its one object. Whatever is missing (no language, file,
// group, object or parameter of the kind) gives the caller's built-in
// default, never an error. Main thread only; holders are never shared.

#include <QString>

#include <cstdint>
#include <string>

#include "foundation/interface_records.h"

// Text kinds.
constexpr int32_t kTextCaption = 1;   // caption or text of a control, window or menu item
constexpr int32_t kTextMessage = 2;   // message box texts and texts composed at run time
constexpr int32_t kTextHint = 3;      // hint (tool tip) of a control
constexpr int32_t kTextFilter = 4;    // filter of an open or save dialog
constexpr int32_t kTextTitle = 5;     // title of an open or save dialog
constexpr int32_t kTextOther = 6;     // file-type names, default names, status words
constexpr int32_t kTextItemList = 7;  // combo-box items as "index=text" lines

class TInterfaceGroupHolder : public TInterfaceGroups {
 public:
  TInterfaceGroupHolder() = default;
  ~TInterfaceGroupHolder() override;

  // Clears the table; Group and Object become null first.
  void Clear() override;

  // Loads the group `groupName` of the translation file `path` (the table
  // is cleared first); Group becomes it, or null. Object becomes null.
  TInterfaceGroup* LoadGroup(const QString& path, const char* groupName);
  // Loads one object of one group; Group and Object become them, or null.
  TInterfaceObject* LoadObject(const QString& path, const char* groupName, const char* key);

  // With no Group the default; otherwise Object becomes Group's object of
  // `key` (null counts as "") and the result is GetParamText.
  std::string GetText(const char* key, int32_t kind, const char* defaultText);
  // Object's parameter of the kind: its value text ('S' text, empty without
  // one; 'I' in decimal); otherwise the default (null: empty).
  std::string GetParamText(int32_t kind, const char* defaultText) const;
  // Object's 'S' parameter of the kind with a text: sets `text`, true.
  bool TryGetText(int32_t kind, std::string& text) const;
  // The same for a UTF-16 string; the string is rewritten through UTF-8
  // even when nothing was found.
  bool ReplaceText(int32_t kind, QString& text) const;
  // Object's 'S' parameter of the kind with a text, else `defaultText`.
  const char* GetTextU8(int32_t kind, const char* defaultText) const;
  // Object's parameter of the kind: its UTF-16 text (empty when it has no
  // text), else `defaultText`.
  const char16_t* GetWideText(int32_t kind, const char16_t* defaultText) const;
  // With no Group or a null name the default; otherwise Object becomes
  // Group's object `name` and the result is GetWideText.
  const char16_t* GetObjectText(const char* name, int32_t kind, const char16_t* defaultText);

  // Parameters by name of the current Object, for the interface-modification
  // services of model libraries. With no Object: the default, no change.
  const char* GetParamByNameU8(const char* name, const char* defaultText) const;
  const char16_t* GetParamByNameW(const char16_t* name, const char16_t* defaultText) const;
  // `list` with the indexed lines of Object's parameter of the kind put in;
  // `list` itself when there is none or the result is empty.
  const char* GetListTextU8(int32_t kind, const char* list) const;
  const char16_t* GetListTextW(int32_t kind, const char16_t* list) const;
  // Sets (creating it when missing) Object's text parameter `name`.
  void SetParamByName(const char* name, const char* text);

  TInterfaceGroup* Group = nullptr;    // borrowed from the table
  TInterfaceObject* Object = nullptr;  // the last object looked up
  int32_t Mode = 0;                    // text conversion mode for every load
};

// The text of `key` and `kind` in the holder's group, or the default.
std::string InterfaceText(TInterfaceGroupHolder& holder, const QString& key, int32_t kind,
                          const char16_t* defaultText);
// One text of the current language file, read on its own: the object `key`
// of the group `group`, or the default.
std::string LoadInterfaceText(const char* group, const char* key, int32_t kind,
                              const char* defaultText);
// Replaces every general word from the group "General" of the current
// language file; a word whose key, kind or text is missing keeps its text.
void TranslateGeneralWords();
