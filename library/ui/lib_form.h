#pragma once
// TLibForm, the library window: the library tree and the panel tree on the
// left, the sub-folders and objects of the shown folder on the right, from
// which objects are dragged into scheme windows. Any number of windows may
// be open; they share the tree images and the lock of library changes
// (TLibFormsList).

#include <QRect>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/lib_forms_list.h"
#include "library/lib_image_list.h"
#include "library/ui/lib_form_texts.h"

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QMimeData;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TBaseIO;
class TBlock;
class TLibObjectPropForm;
class TMacroBlock;
struct TListViewData;

// View styles of the list (stored codes).
enum TLibViewStyle : int32_t { lvsLargeIcons = 0, lvsSmallIcons = 1, lvsList = 2, lvsReport = 3 };

class TLibForm : public QWidget, public TLibraryWindowLink {
 public:
  explicit TLibForm(QWidget* parent = nullptr);
  ~TLibForm() override;

  // Components.
  QToolBar* ToolBar1 = nullptr;
  QTreeWidget* TreeView1 = nullptr;
  QSplitter* Splitter1 = nullptr;
  QTreeWidget* ListView1 = nullptr;
  QLabel* StatusBar1 = nullptr;
  QMenu* M_Edit = nullptr;
  QMenu* M_Library = nullptr;
  QMenu* ContextPopup = nullptr;
  // The tool button or menu item of this name (objectName).
  QAction* Action(const char* name) const;

  // Fields.
  int32_t RootIndex = 0;
  QString RelPath;  // relative to the root, "\" between levels
  bool Updating = false;
  int32_t ListStyle = lvsLargeIcons;
  int32_t ViewStyle = lvsLargeIcons;
  QStringList PanelOrder;
  int32_t DownX = 0, DownY = 0;
  bool RightDown = false;
  bool Dragging = false;
  bool SchemeSelectionDrag = false;
  std::string LastFolderQuestion;
  // The texts built at run time, translated.
  TLibFormTexts Texts;
  TLibImageList LargeIcons{32, 32};
  TLibImageList SmallIcons{16, 16};
  // Runs the drag of the list's objects (kind 1); by default a QDrag.
  std::function<void(QMimeData*)> DragRunner;

  bool GoTo(int32_t rootIndex, const QString& relativePath, bool keepSelection);
  QString GetFolderPath() const;
  void RebuildTree(bool navigate, bool keepSelection) override;
  void CopyTreeFrom(TLibraryWindowLink* other) override;
  void ShowLockState(bool locked) override;
  void UpdatePasteCommand() override;

  void FillList(bool keepSelection);
  QTreeWidgetItem* AddItem(bool isFolder, const QString& fullPath, bool checkExisting,
                           bool useDisplayName);
  void SetReportView(bool on);
  bool IsReportView() const { return ViewStyle == lvsReport; }
  void SetViewStyle(int32_t style);
  void UpdateControls();
  void UpdateStatusBar();
  bool CanPaste() const;
  // The data of a list entry (null for none).
  static TListViewData* ItemData(QTreeWidgetItem* item);
  static QString ItemPath(QTreeWidgetItem* item);
  QList<QTreeWidgetItem*> SelectedItems() const;
  // The data of the one selected entry; null when none or several are
  // selected.
  const TListViewData* SoleSelectedData() const;

  // Handlers.
  void TreeView1Change();
  void TB_UpClick();
  void M_OpenClick();
  void M_TreeClick();
  void M_ReadOnlyClick();
  void M_HelpClick();
  void M_SelectAllClick();
  void M_AboutStdBlocksClick();
  // F1 without Shift, Alt and Ctrl while help is available: the help of the
  // one selected object when the list has the focus and it has one, else
  // the window's topic. True when the key was taken.
  bool FormShortCut(int key, Qt::KeyboardModifiers modifiers);
  void ListView1DblClick(QTreeWidgetItem* item);
  void ListView1MouseDown(QPoint at, bool right);
  void ListView1MouseMove(QPoint at, Qt::MouseButtons buttons);
  void ListView1StartDrag();
  void StatusBar1EndDrag();
  // A scheme window's selection entering the list is a drag of kind 2 of
  // the subsystem it comes from; it ends when it leaves or is dropped.
  void TakeSchemeSelectionDrag(const QMimeData* data);
  void EndSchemeSelectionDrag();
  // Copy (cut) of the selected objects to the clipboard.
  void CopyToClipboard(bool cut);

  // Clipboard, drop, copy and move (lib_form_clipboard.cpp).
  QMenu* RightDragPopup = nullptr;
  // The question about an object of the same name: the answer tags 1 yes,
  // 2 no, 4 yes to all, 8 no to all, 16 other name, 32 cancel; `mask`
  // holds the tags offered. By default a message box.
  std::function<int(const QString& name, int32_t mask)> ReplaceQuestion;
  // True when library changes are allowed (asks to unlock them).
  bool AskUnlock();
  void M_CutClick();
  void M_PasteClick();
  void PasteThroughTempScheme(const QString& objectName);
  void SaveBlocksAsObjects(const std::vector<TBlock*>& blocks);
  void SaveSelectedBlocksOf(TMacroBlock* subsystem);
  QString MakeUniqueName(const QString& name) const;
  QTreeWidgetItem* FindItemByPath(const QString& fullPath) const;
  QTreeWidgetItem* FindItemByName(const QString& baseName, bool ignoreCase, bool* standard) const;
  void CopyOrMoveObjects(const QStringList& paths, bool move);
  bool ListView1DragOver(QPoint at) const;
  void ListView1DragDrop(QPoint at);
  void M_RightDragMoveClick(bool move);
  void M_RightDragCancelClick();

  // Object commands and order (lib_form_commands.cpp).
  // Runs the properties dialog; by default modally.
  std::function<int(TLibObjectPropForm*)> PropertiesRunner;
  // Asks for a block file to copy into the shown folder.
  std::function<QString(const QString& start)> ChooseFileToCopy;
  void DeselectAll();
  bool DeleteItem(QTreeWidgetItem* item, bool* wasFolder);
  void M_DeleteClick();
  void M_CreateLibraryClick();
  void M_CopyBlockClick();
  void M_PropertiesClick();
  void M_Rename1Click();
  // A label edit ended: the edit commands get back the shortcuts that
  // M_Rename1Click took away while the name was edited.
  void RestoreShortCuts();
  bool ListView1Editing(QTreeWidgetItem* item);
  void ListView1Edited(QTreeWidgetItem* item, const QString& text);
  void M_MoveUpClick();
  void M_MoveDownClick();
  void MoveSelectionBefore(QTreeWidgetItem* target);
  void SaveOrder(bool notify);
  void M_HideInCurrentConfigClick();
  void M_Replace1Click();
  void UpdateItem(QTreeWidgetItem* item, const QString& newPath, bool useDisplayName, bool refreshIcon);
  // The file a link is to point at: the dialog starts in `LastLinkFolder`
  // (with useLastFolder), else in the start path's folder; empty when
  // cancelled.
  QString LastLinkFolder;
  std::function<QString(const QString& folder, const QString& name, const QString& filter)> LinkFileChooser;
  QString ChooseLinkTarget(const QString& startPath, bool useLastFolder);
  // Links and standard marks (lib_form_links.cpp).
  void M_ReplaceWithLinkClick();
  void M_InsertLinkClick();
  void M_MakeStandard1Click();
  void RefreshItemIcon(QTreeWidgetItem* item);

  // Settings and saved state (lib_form_state.cpp).
  QRect SavedBounds;
  bool FirstActivation = false;
  std::string GetConfigKey() const;
  bool SaveConfigData(TBaseIO* stream) const;
  bool LoadConfigData(TBaseIO* stream);
  // The words of the window's "window lib" line after its key.
  std::string GetConfigExtra() const;
  bool ApplyConfigText(const QString& windowKey, const std::string& rest);
  // The "LibWindow" defaults of the settings file.
  void LoadDefaultSettings();
  void M_SaveDefaultClick();
  TLibForm* TB_NewWinClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Every activation: no drag of this window goes on, and the status bar
  // says what is selected now.
  void changeEvent(QEvent* event) override;

 private:
  void CreateActions();
  void TranslateTexts();
  void ClearList();
  bool FillTreeNode(QTreeWidgetItem* node, const QString& folder, bool useDisplayNames, int depth);
  void GetTreeSelection(int32_t* rootIndex, QString* relativePath) const;
  void SetItemStatusText(QTreeWidgetItem* item);
  void SortList();
  int32_t IconKind(const TListViewData& data) const;
  void RegisterWithMainWindow();
  void ConnectEditingCommands();
  // The clipboard's scheme items pasted into a new temporary subsystem;
  // null (after its message) when the paste failed or a model cancelled it.
  std::unique_ptr<TMacroBlock> PasteItemsIntoTemporarySubsystem();
  void TellBlockPanel(const QStringList* order);
  int32_t AskReplaceObject(const QString& name, int32_t mask);
  QPoint DropPoint;
  int32_t TreeWidth() const;
  void SetTreeWidth(int32_t width);
  void ApplyWindowState(const struct TLibWindowState& state, bool withStyle);
  // Where the window stands and how it shows its folder, as saved.
  struct TLibWindowState CurrentWindowState() const;
};
