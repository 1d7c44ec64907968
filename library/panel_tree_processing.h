#pragma once
// Bulk operations over the panel tree: after configurations were deleted
// or created (the configuration dialog) and when the user's panel state
// becomes the installed default ("/savepanel"). The flags word holds the
// tree bits and, in its low 16 bits, the operation:
//   0 drop what belongs to configurations that no longer exist
//   1 standard configurations become defaults (panel root only)
//   2 visibility lists become default lists (".cfg" -> ".cfd")
//   3 order lists are cleaned and become default lists
//   4 new configurations follow the current one
//   5 every folder below the panel root is marked standard (".std")
// The operations touch visibility, order and configuration files only;
// every failure is passed over and the walk goes on.

#include <QString>
#include <QStringList>

#include <cstdint>

inline constexpr uint32_t kProcessPanelTree = 0x10000;
inline constexpr uint32_t kProcessLibraryTree = 0x20000;

class TProcessBlockLibraryServ {
 public:
  // Walks the panel tree (bit 0x10000), then the library tree (bit
  // 0x20000, where no operation applies). `newConfigIds` (operation 4) may
  // be null.
  static void Run(uint32_t flags, const QStringList* newConfigIds);
  // The user's panel state becomes the installed default state ("/savepanel"):
  // operations 5, 1, 2 and 3 over the panel tree.
  static void SavePanelAsDefault();

  void ProcessFolder(const QString& folder, int32_t operation, bool topLevel, bool active);
  void ProcessFile(const QString& path, int32_t operation, bool topLevel, bool active);

 private:
  explicit TProcessBlockLibraryServ(const QStringList* newConfigIds) : NewConfigIds(newConfigIds) {}
  void ResetWorkList() { WorkList.clear(); }
  bool KnownConfigId(const QString& id) const;

  QStringList WorkList;
  QStringList ConfigIds;  // lower case
  bool configIdsFilled_ = false;
  const QStringList* NewConfigIds = nullptr;
};
