#pragma once
// What the block library needs from the main window: the file extensions
// of schemes and blocks, the options that unlock standard objects, help,
// and the main window's registration of library windows. The shell installs
// its host at start-up; without one the defaults below apply (tests install
// fakes).

#include <QImage>
#include <QString>

#include <cstdint>

class QMenu;
class QWidget;

class TLibraryHost {
 public:
  virtual ~TLibraryHost();
  // The scheme and block extensions, without the point.
  virtual QString SchemeExtension() { return QStringLiteral("zpx"); }
  virtual QString BlockExtension() { return QStringLiteral("blk"); }
  // Standard objects and service folders may be edited and are shown.
  virtual bool AllowStdLibObjectsEditing() { return false; }
  // The program has a help system.
  virtual bool HelpAvailable() { return false; }
  // The general help of the library window (topic "m_LibWindow").
  virtual void OpenLibraryWindowHelp() {}
  // The mark drawn over the pictures of hidden objects (16x16); the default
  // is the library's own drawing.
  virtual QImage HiddenMark();
  // The main window's small (16x16) and large (32x32) library icons:
  // 0 folder, 1 block, 2 subsystem, 3 several objects; the defaults are the
  // library's own drawings.
  virtual QImage LibIcon(int32_t index, int32_t size);
  // Runs the main window's command that edits the panel configurations.
  virtual void EditBlockPanelConfigs() {}
  // The panel folder was created: the block panel's menu item may be used.
  virtual void BlockPanelFolderCreated() {}
  // Registered windows of the main window (the library window is kind 2).
  virtual void RegisterLibraryWindow(QWidget* window, const QString& caption) {}
  virtual void UnregisterLibraryWindow(QWidget* window) {}
  virtual void SetLibraryWindowCaption(QWidget* window, const QString& caption) {}
  // The main window's name of new schemes.
  virtual QString UntitledName() { return QStringLiteral("Untitled"); }
  // Scheme items pasted into the library: the paste-allowed flag is set
  // before the paste, and a model may clear it while it runs.
  virtual void BeginLibraryPaste() {}
  virtual bool LibraryPasteAllowed() { return true; }
  // Saves the clipboard's top-level blocks as objects of `targetFolder`
  // (the first under `firstName` when given), with `workFolder` for the
  // temporary scheme; blocks with auto-compiled models need the main
  // window's compiler set-up for it.
  virtual void PasteIntoLibrary(const QString& workFolder, const QString& targetFolder,
                                const QString& firstName) {}
  // The main window's open dialog for schemes and blocks, starting at
  // `start`; the chosen file or empty.
  virtual QString ChooseSchemeOrBlockFile(const QString& start) { return QString(); }
  // The file name of the current scheme (empty without one).
  virtual QString CurrentSchemeFile() { return QString(); }
  // The main window's menu of block-panel configurations (null without one),
  // which the library window's configuration button drops down.
  virtual QMenu* BlockPanelConfigMenu() { return nullptr; }
};

// The installed host (a default one while none is installed).
TLibraryHost& LibraryHost();
// Installs `host` (not owned); null restores the default.
TLibraryHost* InstallLibraryHost(TLibraryHost* host);

// The scheme and block extensions with their point (".zpx", ".blk").
QString SchemeExtensionWithDot();
QString BlockExtensionWithDot();
