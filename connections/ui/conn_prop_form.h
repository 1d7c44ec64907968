#pragma once
// The connection properties dialog: appearance and style link, layer and
// flags, the ends of the connection with their status, external
// parameters and the label, over TConnPropEditing. It ends with 1 (OK), 2
// (Cancel) or 6: show the object of ShowRequest() and the connection, then
// show this dialog again.

#include <QDialog>
#include <QString>

#include <string>

#include "connections/conn_prop_editing.h"

class QCheckBox;
class QColorDialog;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QToolButton;
class QWidget;
class TConnExtParamFrame;
class TConnUserText_Frame;
class TLayerComboDelegate;
class TPlainConnection;

class TConnPropForm : public QDialog {
 public:
  TConnPropForm(QWidget* owner, TPlainConnection* connection);

  QTabWidget* PageControl1;
  QWidget* Tab_Appearance;
  QWidget* Tab_Connections;
  QWidget* Tab_ExtParams;
  QWidget* Tab_Classes;  // only while classes are in use
  QWidget* Tab_Text;
  // Appearance page.
  QComboBox* ComboBox1;  // line type
  QSpinBox* Edit5;       // thickness
  QPushButton* BitBtn2;  // colour
  QLineEdit* Edit1;      // arrow length
  QSpinBox* UpDown4;     // its up-down, 0..1000
  QLineEdit* Edit2;      // arrow width
  QSpinBox* UpDown5;     // its up-down, 0..1000
  QLineEdit* Edit3;      // dot size
  QSpinBox* UpDown2;     // its up-down, 0..1000
  QWidget* PaintBox1;
  QComboBox* ComboBox2;  // styles
  QCheckBox* CB_LinkToStyle;
  QPushButton* B_CreateNewStyle;
  QPushButton* B_Styles;
  QComboBox* ComboBox3;  // layer
  QToolButton* B_CurrentLayer;
  QCheckBox* CB_Disabled;
  QCheckBox* CB_AllowMove;
  QCheckBox* CB_HideConnection;
  // Ends page.
  QLabel* Label6;
  QTableWidget* DrawGrid1;
  QToolBar* ToolBar4;
  QToolButton* B_ShowBlock;
  QLabel* PaintBox2;
  // Other pages.
  TConnExtParamFrame* ConnExtParamFrame1;
  TConnUserText_Frame* ConnUserText_Frame1;
  QWidget* Fr_ClassListEdit1;  // null without the classes page
  QPushButton* Button2;  // OK
  QPushButton* Button1;  // Cancel
  QPushButton* Button5;  // Help
  QColorDialog* ColorDialog1;

  void ComboBox1Change();
  void Edit5Change();
  // The arrow and dot fields: filtered to whole numbers.
  void EditSizeChange(QLineEdit* edit);
  void BitBtn2Click();
  void ComboBox2Change();
  void B_StylesClick();
  void B_CreateNewStyleClick();
  void ComboBox3Change();
  void B_CurrentLayerClick();
  void DrawGrid1SelectCell(int row);
  void B_ShowBlockClick();
  void Label6DblClick();
  void Button2Click();
  void Button5Click();

  // The object reference chosen with B_ShowBlock.
  const std::string& ShowRequest() const { return editing_.ShowRequest; }
  TConnPropEditing& Editing() { return editing_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ReadControls();
  void ShowControls();
  void ShowStyleState();
  void FillStyles();
  void FillEnds();
  void SizeEndColumns();
  void PaintPreview();
  TPlainConnection* connection_;
  TConnPropEditing editing_;
  TLayerComboDelegate* layerDelegate_ = nullptr;
  bool showing_ = false;
};
