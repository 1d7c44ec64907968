#pragma once
// The options of a batch run without widgets: the scope (which subsystems
// of the open scheme, and whether the root block too), the subsystems
// ticked for a run "by list", and the list of actions. Saved and loaded as
// batch option files (".set"):
//
//   EF BB BF, "EXPBATCH" CR LF
//   content BatchProcessForm / begin / ctrl <name> on|off ... / end
//                                  the five scope controls, in this order
//   system / begin / "<item>" ... / end     only for a run "by list"
//   actions / begin / sel "<file>" | apply "<file>" | delete ... / end
//
// Every line ends with CR LF. A file beside the option file is written as
// ".\" and its name, and read back against the folder the option file is
// loaded from.

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// Action codes.
enum : char { baSelect = 'S', baApply = 'A', baDelete = 'D' };

struct TBatchAction {
  char Code = baSelect;
  QString File;  // empty for delete
  bool operator==(const TBatchAction& other) const {
    return Code == other.Code && File == other.File;
  }
};

class TBatchOptions {
 public:
  TBatchOptions();

  // The scope controls, in file order: "RB_InAllSystems",
  // "RB_InOpenSystems" (the default), "RB_InClosedSystems",
  // "RB_InSystemsByList" (radio buttons) and "CB_RootBlock".
  static const char* const ControlNames[5];
  bool Checked(const char* name) const;
  // A radio button switched on switches the others off.
  void SetChecked(const char* name, bool on);

  // The subsystems offered for a run by list: item 0 is the root, the
  // others are full names (":A:B").
  QStringList SystemItems;
  std::vector<bool> SystemChecks;
  std::vector<TBatchAction> Actions;

 private:
  bool checked_[5] = {false, true, false, false, false};
};

enum class TBatchOptionsResult { Ok, NotFound, BadFormat, ReadError, WriteError };

// The file's bytes for an option file in `optionFolder`.
std::string BatchOptionsBytes(const TBatchOptions& options, const QString& optionFolder);
// Reads an option file's bytes: the signature is checked first (a refusal
// leaves the options alone); then the actions are emptied and the root box
// unchecked, and the file decides the rest. An unknown action is skipped
// and fails the load after its block was read; any other unknown line fails
// it at once (what was read stays). On a failure `reason` (may be null)
// gets a line naming `sourceName`, the reason and the line where it has one.
TBatchOptionsResult LoadBatchOptionsBytes(const std::string& bytes, TBatchOptions& options,
                                          const QString& optionFolder,
                                          std::string* reason = nullptr,
                                          const QString& sourceName = QString());
// Writes through a temporary file that replaces the old one only when every
// byte arrived.
TBatchOptionsResult SaveBatchOptionsFile(const QString& fileName, const TBatchOptions& options);
// Only a regular file is read (a pipe, a device, a socket or a folder is
// refused without waiting); a missing file gives NotFound.
TBatchOptionsResult LoadBatchOptionsFile(const QString& fileName, TBatchOptions& options,
                                         std::string* reason = nullptr);

// The option file last saved or loaded successfully in this program run
// (empty at start); a new batch dialog loads it silently. Main thread only.
QString& LastBatchOptionsFile();
