#pragma once
// The dialog that edits the scheme's named line styles on a working copy
// (TLineStylesEditing): order, names, appearance and default rule of each
// style, a preview, saving as the user's default set, and OK that puts the
// copy into the scheme.

#include <QDialog>
#include <QString>

#include <cstdint>

#include "connections/line_styles_editing.h"
#include "connections/ui/appearance_spin_boxes.h"

class QCheckBox;
class QColorDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QWidget;
class TMacroBlock;
class TVarTypeFrame;

class TLineStylesForm : public QDialog {
 public:
  // `root` is the loaded scheme's root subsystem, null without a scheme;
  // `stylesFile` the path of the user's default set.
  TLineStylesForm(QWidget* owner, TMacroBlock* root, const QString& stylesFile);

  QGroupBox* GB_Styles;
  QListWidget* ListBox1;
  QToolButton* B_Up;
  QToolButton* B_Down;
  QToolButton* B_Name;
  QToolButton* B_Add;
  QToolButton* B_Delete;
  QLineEdit* HiddenEdit;
  QGroupBox* GB_Appearance;
  QLabel* L_Type;
  QComboBox* ComboBox1;
  QLabel* L_Thickness;
  QSpinBox* UpDown1;
  QLabel* L_Color;
  QPushButton* BitBtn2;
  QLabel* L_DotSize;
  QSpinBox* UpDown2;
  QLabel* L_ArrowLength;
  QSpinBox* UpDown4;
  QLabel* L_ArrowSide;
  QSpinBox* UpDown5;
  QWidget* PaintBox1;
  QGroupBox* GB_Default;
  QRadioButton* RB_NotUsed;
  QRadioButton* RB_ForBuses;
  QRadioButton* RB_ForConns;
  QRadioButton* RB_AllTypes;
  QRadioButton* RB_Structures;
  QRadioButton* RB_Matrices;
  QRadioButton* RB_Type;
  // The source type of a connection default.
  TVarTypeFrame* VarTypeFrame1;
  QCheckBox* CB_LinkToStyle;
  QPushButton* Button2;  // OK
  QPushButton* Button3;  // Cancel
  QPushButton* B_Save;
  QPushButton* Button5;  // Help
  QColorDialog* ColorDialog1;

  void ShowStyle();
  void StoreStyle();
  void EnableControls();
  void DisableControls();
  void UpdateListButtons();
  void ListBox1Click();
  void B_NameClick();
  // Enter or leaving the editor commits, Escape cancels.
  void FinishRename(bool commit);
  void B_AddClick();
  void B_DeleteClick();
  void B_UpClick();
  void B_DownClick();
  // A style dragged in the list and dropped on the entry `target` (the
  // entry count: below the last) moves there.
  void ListBox1DragDrop(int32_t target);
  void RB_ForConnsClick();
  void B_SaveClick();
  void Button2Click();
  // Help: the topic "m_LineStyles"; the focus goes to Cancel when the help
  // button had it.
  void Button5Click();

  TLineStylesEditing& Editing() { return editing_; }
  // The controls as a style's values.
  TLineStyleControls Controls() const;
  TAppearanceSpinBoxes SpinBoxes() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // F1 opens the help while the help button is shown.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillList();
  void PaintPreview();
  TLineStylesEditing editing_;
  TMacroBlock* root_;
  QString stylesFile_;
  uint32_t color_ = 0;
  bool renaming_ = false;
};
