#pragma once
// The working copy behind the model page of the block property dialogs: the
// library and function of a block's model for both platform slots, the
// interaction flags and the setup menu text. Nothing reaches the block
// before the host confirms (StoreFlags, then ApplyModel); the status line
// and the enabling of the controls are computed here so that the frame
// only shows them.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <string>

#include "scheme/dll_function.h"

class TBlock;

// The status line, in the order the checks run.
enum class TDllPropStatus : int32_t {
  Autocomp = 0,   // the model is auto-compiled
  EmptyLib = 1,   // no library in the shown slot
  EmptyFunc = 2,  // no function in the shown slot
  Changed = 3,    // the edited reference differs from the block's
  NotConn = 4,    // the block has no model function attached
  Connected = 5,  // attached and accepted
  BadVars = 6,    // the attached model refused the block's variables
};
constexpr int32_t kDllPropStatusCount = 7;

struct TDllPropStatusText {
  const char* Key;
  const char16_t* DefaultText;
};
// The interface key and default text of a status.
const TDllPropStatusText& DllPropStatusText(TDllPropStatus status);

// The check boxes that mirror the model flag bits the page owns.
struct TDllModelFlagChecks {
  bool Mouse = false;        // 0x10
  bool MouseAlways = false;  // 0x20
  bool Setup = false;        // 0x40
  bool Hint = false;         // 0x200
  bool Keyboard = false;     // 0x400
};

// Which controls are enabled.
struct TDllPropControlStates {
  bool Library = false;      // platform, library, function, browse
  bool Reactions = false;    // mouse, setup, hint, keyboard
  bool MouseAlways = false;
  bool SetupText = false;    // the menu text and its label
};

class TDllPropEdit {
 public:
  TDllPropEdit();

  TBlock* Block = nullptr;  // not owned
  bool LibraryEditable = true;
  TDllFunction OriginalModel;
  TDllFunction EditedModel;
  // The status texts by TDllPropStatus, defaults until a frame translates
  // them.
  std::array<std::string, kDllPropStatusCount> StatusTexts;

  // Takes the block's reference (completed from the substitution files
  // where a slot is empty), its flags and menu text. `checks` and
  // `setupText` receive what the check boxes and the menu text show.
  void LoadFromBlock(TBlock* block, TDllModelFlagChecks& checks, std::string& setupText);

  // Library and function texts of slot `index` (0 32-bit, 1 64-bit); false
  // for any other index.
  bool PairTexts(int32_t index, QString& library, QString& function) const;
  // Slot `index` takes both texts as typed (untrimmed); other indexes do
  // nothing.
  void StoreEditedPair(int32_t index, const QString& library, const QString& function);

  // Some slot of the edited reference names both a library and a function.
  bool HasModel() const { return EditedModel.IsDefined(); }
  // The edited reference differs from the one the block had (files as
  // file names, functions exactly).
  bool ModelChanged() const { return !OriginalModel.Equals(EditedModel); }
  // Always true: the page has nothing to refuse.
  bool Validate() const { return true; }

  // The status for the texts of the shown slot.
  TDllPropStatus Status(const QString& libraryText, const QString& functionText) const;
  const std::string& StatusLine(const QString& libraryText, const QString& functionText) const;
  TDllPropControlStates ControlStates(const TDllModelFlagChecks& checks) const;

  // Writes the page's flag bits (0x20 only under 0x10) and the menu text
  // into the block; other bits stay.
  void StoreFlags(const TDllModelFlagChecks& checks, const std::string& setupText) const;
  // Gives the block the edited reference: when the slot a call uses names
  // the same library and function as the block's, both slots are copied
  // and the attached model stays; otherwise the block attaches the new
  // reference (failures are reported there).
  void ApplyModel();

  static TDllModelFlagChecks ChecksFromFlags(uint32_t flags);
  // The flag word with the page's bits replaced by the checks.
  static uint32_t FlagsWithChecks(uint32_t flags, const TDllModelFlagChecks& checks);
  // The name a function box text stands for: trimmed, cut before the first
  // blank, else before the first "(".
  static QString FunctionNameText(const QString& text);
};

// The stored form of a library file chosen in a file dialog: a path inside
// the model-library folder `folder` becomes "$DLL$\" + the rest (stored
// separators). Only a leading match counts, as spelled or with links
// resolved; any other path comes back unchanged.
QString FoldModelLibraryPath(const QString& path, const QString& folder);
// Every "*.so" in `folder` and its subfolders as "$DLL$\" + relative path
// (stored separators), sorted; the program's file listing rules apply
// (letter case of the mask ignored, names beginning with "." and linked
// folders passed over).
QStringList ListModelLibraryFiles(const QString& folder);
