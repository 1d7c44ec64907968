#pragma once
// TMainFormFileCommands, the main window's scheme file commands: the File
// menu's new, load and save, the history and template drop-downs of the
// general bar, the queued load and save, and the block save dialog. The
// window's handlers of those items forward here.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

class QMenu;
class TMainForm;

class TMainFormFileCommands {
 public:
  explicit TMainFormFileCommands(TMainForm& form) : form_(form) {}
  TMainFormFileCommands(const TMainFormFileCommands&) = delete;
  TMainFormFileCommands& operator=(const TMainFormFileCommands&) = delete;

  // Loads a scheme file (an empty name asks with the open dialog); true
  // when it was loaded without reported errors.
  bool OpenSchemeFile(const QString& fileName, bool asTemplate = false);
  // A file chosen from the history: the scheme already open from it is
  // shown (its root window to the front) instead of being read again.
  bool OpenHistorySchemeFile(const QString& fileName);
  // Loads only a named file that exists; true when it loaded without
  // errors. Nothing is asked or shown for a missing one.
  bool OpenSchemeFileIfExists(const QString& fileName);
  void NewScheme(bool showWindow, int32_t unloadFlags);
  // The save-as dialog of the scheme with an empty proposed name, as models
  // ask for it; true when the scheme was saved.
  bool SaveSchemeAsForModel();
  // The save dialog of block files: only block files are offered and a
  // name typed without extension gets the block extension. Empty when
  // cancelled; `binary` (may be null) is cleared when a name was chosen.
  QString AskSaveBlockName(const QString& currentName, bool* binary);
  // The Load button's drop-down of the history; without `emptyItem` an
  // empty list leaves the drop-down empty.
  void RebuildHistoryPopupMenu(const QStringList& names, bool emptyItem = true);
  // The New button's drop-down of templates, made and hung on the button
  // the first time.
  QMenu* EnsureTemplatesPopupMenu();
  // The command queue's load and save.
  void LoadSchemeFromQueue(const std::string& file, bool asTemplate, const std::string& extra,
                           int32_t unloadOptions);
  void SaveSchemeFromQueue(const std::string& file, int32_t options);

  // The File menu's items.
  void M_NewSystemClick();
  void M_LoadSystemClick();
  void M_SaveSystemClick();
  void M_SaveAsClick();
  void M_SaveTemplateClick();

 private:
  TMainForm& form_;
};
