#pragma once
// A menu item that a model registered: an entry of the main window's menu
// of model commands, or of a context menu. A function-call item carries no
// block of its own: it names the function to call and finds the block that
// serves it (by its stored full name, else the root or a block directly
// inside the root whose model supports the function) each time the menu is
// built or the item is chosen.

#include <cstdint>
#include <string>

#include "scheme/block_refresh.h"

class QAction;
class QObject;
class TBaseIO;
class TBlock;

// Registration flags of a menu item.
enum : uint32_t {
  smfChecked = 0x4,
  smfDisabled = 0x8,
  smfHidden = 0x10,
  smfSeparator = 0x20,        // context items: a separator line
  smfStandardShortcut = 0x40,  // takes over Ctrl+F
  smfSystemMenu = 0x80,        // listed in the system menu of the main window
  smfMenuOpenNotice = 0x100,   // the owner's model is told when the System menu opens
};

// Shortcut modifier bits as models give them.
enum : uint32_t {
  smkLeftButton = 0x1,
  smkRightButton = 0x2,
  smkMiddleButton = 0x4,
  smkShift = 0x8,
  smkAlt = 0x10,
  smkCtrl = 0x20,
};

// The key and modifiers of the standard shortcut (Ctrl+F).
inline constexpr int32_t kStandardShortcutKey = 0x46;
inline constexpr uint32_t kStandardShortcutModifiers = smkCtrl;

class TSysMenuBlockItem : public TBlockItem {
 public:
  TSysMenuBlockItem() = default;
  // Leaves the main window's menu.
  ~TSysMenuBlockItem() override;
  TSysMenuBlockItem(const TSysMenuBlockItem&) = delete;
  TSysMenuBlockItem& operator=(const TSysMenuBlockItem&) = delete;

  int32_t Kind() const override { return 1; }
  std::string Name() const override { return Caption; }
  int32_t FunctionId() const override { return FunctionIdValue; }

  // Takes over the state bits of the registration flags.
  void SetRegistrationFlags(uint32_t flags);
  // A main-menu item not yet registered enters the main window's list
  // (which rebuilds its menu). The standard shortcut is settled first: only
  // one item of the list holds it, and one that asks for it without a
  // shortcut of its own gets Ctrl+F. Returns Registered.
  bool Register();
  void Unregister();

  // The Qt menu entry of the item, owned by `owner`: a non-main separator is
  // a "-" line; otherwise caption, enabled, visible and checked, and the
  // shortcut when the item has one and `withShortcut`.
  QAction* CreateMenuItem(QObject* owner, bool withShortcut) const;
  // Puts the item's caption, states and (with `withShortcut`) its shortcut,
  // or none, on an entry made by CreateMenuItem.
  void ShowIn(QAction* action, bool withShortcut) const;
  // Function-call items: the block serving the function, or null (then the
  // entry, when given, is hidden). With an entry and a refresh function the
  // block's model refreshes the item's state first (it may change the item
  // itself, by id 0), which then goes to the entry.
  TBlock* ResolveTarget(QAction* menuItem);
  // Calls the function of the resolved block; model failures are swallowed.
  void Execute();

  // The item as a controlling program lists it: caption, the two values, a
  // state byte, then for a main-menu shortcut the key and the modifiers.
  bool SaveBin(TBaseIO* stream) const;
  // "id,value1,value2,visible,enabled,checked,separator,caption" of the
  // owner block (else `block`), the caption URL-encoded; empty without
  // either block.
  std::string DescribeText(TBlock* block) const;

  uint8_t Registered = 0;
  std::string Caption;  // UTF-8
  uint8_t HasShortcut = 0;
  int32_t ShortcutKey = 0;          // virtual-key code
  uint32_t ShortcutModifiers = 0;   // smk* bits
  TBlock* OwnerBlock = nullptr;     // null for items the window made itself
  int32_t Value1 = 0;
  int32_t Value2 = 0;
  uint8_t MainMenu = 1;
  uint8_t SystemMenu = 0;
  uint8_t Enabled = 1;
  uint8_t Visible = 1;
  uint8_t Checked = 0;
  uint8_t Separator = 0;
  uint8_t StandardShortcut = 0;
  uint8_t MenuOpenNotice = 0;
  // Set by a subsystem window for the context menu of a block or connection.
  uint8_t ObjectMenu = 0;
  std::string ObjectBlockName;
  int32_t ObjectConnId = 0;
  int32_t ObjectFurtherId = 0;
  // Items a model added while asked about a connection: the end it was
  // asked about (ObjectBlockName and ObjectConnId name block and connection).
  uint8_t ConnectionItem = 0;
  uint8_t ConnOutput = 0;
  std::string ConnVarName;  // UTF-8
  int32_t ConnVarType = 0;
  int32_t ConnVarIndex = 0;
  // Function-call items.
  uint8_t Valid = 0;
  std::string TargetName = "$";  // full name of the serving block, "$" unknown
  int32_t FunctionIdValue = 0;
  int32_t RefreshFunctionId = 0;
  int32_t UseCount = 1;
  int32_t CommandId = 0;
};
