#pragma once
// The group edit dialog ("Параметры выделенных объектов"): chosen
// properties set on many blocks, connections and buses at once. The form
// only shows its state (TGroupEditState) and hands what the user does to
// it; reading the objects and applying are the editor's (TGroupEditor).

#include <QDialog>
#include <QMap>

#include <cstdint>
#include <functional>

#include "editor/group_edit_state.h"
#include "editor/group_editor.h"

class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QWidget;
class TButtonsHorz_AUDX_Frame;
class TButtonsHorz_AX_Frame;
class TConnExtParamFrame;
class TConnUserText_Frame;
class TFr_BlockSimpleDisp;
class TListHelper;
class TMacroBlock;
class TVarTypeFrame;

class TGroupEditForm : public QDialog {
 public:
  // With a subsystem the form opens on its selected objects, or on the
  // listed ones when `list` is given (list mode, `mask` disables parts).
  TGroupEditForm(QWidget* owner, uint32_t mask, TListHelper* list, TMacroBlock* subsystem);

  TGroupEditState& State() { return state_; }
  TGroupEditor& Editor() { return editor_; }
  // The widget of a control of the state, by its name.
  QWidget* Control(const QString& name) const { return widgets_.value(name); }
  QTabWidget* Pages() const { return pages_; }

  // The buttons' actions (also reached from tests).
  void SelectAllCommon();
  void DeselectAll();
  bool LoadOptions(const QString& fileName, bool showMessages);
  bool SaveOptions(const QString& fileName);
  void AddRename(const QString& from, const QString& to);
  void AddAssignment(const QString& name, const QString& value);

  // --- Handlers of the owned values: picture, wallpaper, fonts, port
  // type, new structure, connection text and parameters, classes, the
  // comment grid's buttons ---
  void PicEditButtonClick();
  void PicClearButtonClick();
  // Loads the file as the wallpaper; false (message shown) when it is not
  // an image.
  bool LoadWallpaperFile(const QString& fileName);
  void WallPaperLoadButtonClick();
  void WallPaperInsertButtonClick();
  void WallPaperClearButtonClick();
  void Timer1Timer();
  void VarFontButtonClick();
  void BlockFontButtonClick();
  void VarStructButtonClick();
  void ShowStructTree();
  void BrowseButtonClick();
  void CommentAddClick();
  void CommentUpClick();
  void CommentDownClick();
  void CommentDeleteClick();
  void FitCommentColumns();
  QTableWidget* CommentGrid() const { return commentGrid_; }
  TConnUserText_Frame* ConnTextFrame() const { return connText_; }
  TVarTypeFrame* PortTypeFrame() const { return portType_; }
  QWidget* ClassList() const { return classList_; }

  // --- The layer, library and help buttons ---
  void CurLayerButtonClick();
  // Which 0: 32-bit, 1: 64-bit library.
  void DllBrowseButtonClick(int which);
  void HelpButtonClick();
  // The library file chosen for a browse button; a file dialog unless set.
  std::function<bool(QString& path)> ChooseLibraryFile;
  // The option file chosen to save (true) or load, given where the dialog
  // starts; a file dialog unless set. Empty: cancelled.
  std::function<QString(bool save, const QString& start)> ChooseOptionFile;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildOwnedValueControls();
  // The owned values into their frames (after creation and loading) and
  // back (before applying and saving).
  void PushOwnedValues();
  void PullOwnedValues();
  void ShowOwnedValues();
  void ShowCommentButtons();
  void ModuleChanged();
  // What reading the selection changed beyond the controls: the text
  // rectangle's frame, the chosen compiler module's abilities, the frames.
  void ShowReadSelection();
  // Where the option and bitmap dialogs start: the folder of the scheme
  // file loaded (empty without one).
  static QString SchemeFolder();
  // Where an option dialog starts: the folder chosen last (the scheme's
  // before any) and, for saving, the name of the file loaded last.
  static QString OptionDialogStart(bool save);
  // The option file dialog; empty when cancelled.
  QString AskOptionFile(bool save, const QString& start);
  void BuildPages();
  void BuildButtons();
  QWidget* MakeControl(TGroupEditControl& c);
  // The state into the widgets (values, enable states, pages) and back.
  void ShowState();
  void TakeState();
  void ControlChanged(const QString& name);
  void CommentCellChanged();
  void OkClicked();
  void AskRename();
  void AskAssignment();
  void LoadClicked();
  void SaveClicked();

  TGroupEditState state_;
  TGroupEditor editor_{state_};
  QTabWidget* pages_ = nullptr;
  QMap<QString, QWidget*> widgets_;
  QListWidget* renameList_ = nullptr;
  QListWidget* assignList_ = nullptr;
  QTableWidget* commentGrid_ = nullptr;
  TButtonsHorz_AX_Frame* renameButtons_ = nullptr;
  TButtonsHorz_AX_Frame* assignButtons_ = nullptr;
  TButtonsHorz_AUDX_Frame* commentButtons_ = nullptr;
  // The captions of the rename and assignment inputs in the interface
  // language: the window, then the two labels, of each.
  QString pictureEditorCaption_;
  QString varEditorCaption_;
  QString renameTexts_[3];
  QString assignTexts_[3];
  bool showing_ = false;
  QMap<QString, QGridLayout*> grids_;
  QLabel* picturePreview_ = nullptr;
  QLabel* wallpaperPreview_ = nullptr;
  QPushButton* wallpaperInsert_ = nullptr;
  QTimer* timer1_ = nullptr;
  QTreeWidget* structTree_ = nullptr;
  TVarTypeFrame* portType_ = nullptr;
  TConnUserText_Frame* connText_ = nullptr;
  TConnExtParamFrame* connParams_ = nullptr;
  TFr_BlockSimpleDisp* simpleDisp_ = nullptr;
  QWidget* classList_ = nullptr;  // the scheme's class list frame
};
