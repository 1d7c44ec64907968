#pragma once
// TLibObjectPropForm: the properties dialog of one library object (a
// folder, a scheme, a block or a link), opened by the library window. What
// it reads and writes is TLibObjectProperties; the form shows it.

#include <QDialog>

#include <cstdint>

#include "library/library_object_properties.h"

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class TIconSelectFrame;

class TLibObjectPropForm : public QDialog {
 public:
  TLibObjectPropForm(QWidget* owner, const QString& objectPath, QString* newPathOut, bool* changedOut,
                     bool largePictureAllowed, bool panelPage, bool* displayNameChangedOut);

  QTabWidget* PageControl1 = nullptr;
  QWidget* Tab_General = nullptr;
  QWidget* Tab_Additional = nullptr;
  QLabel* L_Name = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* L_Folder = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLabel* L_Tab = nullptr;
  QLineEdit* Edit3 = nullptr;
  QGroupBox* GB_Icon32 = nullptr;
  TIconSelectFrame* IconSelectFrame1 = nullptr;
  QGroupBox* GB_Icon16 = nullptr;
  TIconSelectFrame* IconSelectFrame2 = nullptr;
  QGroupBox* GB_Hint = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* Button10 = nullptr;
  QGroupBox* GB_Help = nullptr;
  QLineEdit* Edit4 = nullptr;
  QPushButton* B_BrowseHelp = nullptr;
  QLineEdit* Edit5 = nullptr;
  QGroupBox* GB_InConfigs = nullptr;
  QListWidget* CheckListBox1 = nullptr;
  QGroupBox* GB_Example = nullptr;
  QLineEdit* Edit6 = nullptr;
  QPushButton* B_BrowseExample = nullptr;
  QLineEdit* Edit7 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button5 = nullptr;
  QTimer* Timer1 = nullptr;
  QLabel* L_HelpFile = nullptr;
  QLabel* L_HelpTopic = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;

  TLibObjectProperties Props;

  // Handlers.
  void Edit1Change();
  void Edit3Change();
  void Button10Click();
  void Button2Click();
  void EnableControls();
  void BrowseLink(QLineEdit* edit, const QString& folderMacro);
  // The help topic of the dialog.
  void Button5Click();
  // F1 presses the help button while it is shown.
  void FormShortCut(int32_t key, int32_t shiftState, bool& handled);

  // The file types of the help and example choice (stored filter form).
  QString HelpFileFilter;


 private:
  QString* NewPathOut = nullptr;
  bool* ChangedOut = nullptr;
  bool* DisplayNameChangedOut = nullptr;
  bool Filling = true;
};
