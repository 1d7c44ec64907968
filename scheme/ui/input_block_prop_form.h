#pragma once
// TInputBlockPropForm: the properties dialog of a port block of a subsystem
// (input, output or bus port): its name, the port variable, the remark,
// the look (picture, text rectangle or drawn by the model), display
// options, position, layer, model, compilation and object classes. Thin
// over TPortBlockProps, TBlockLookOptions and TBlockLookEdit; what lies
// above the scheme goes through TBlockPropFormHooks.

#include <QDialog>
#include <QEvent>
#include <QRect>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "scheme/block_look_edit.h"
#include "scheme/block_look_options.h"
#include "scheme/port_block_props.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class TBlock;
class TBlockModelPages;

class TInputBlockPropForm : public QDialog {
 public:
  // `changedOutput` (optional) is set to 1 when the auto-compiled model's
  // module changed.
  TInputBlockPropForm(QWidget* owner, bool existingBlock, uint8_t* changedOutput, TBlock* block);
  ~TInputBlockPropForm() override;

  // Posted to the form, it redraws the picture box.
  static constexpr QEvent::Type PictureRedrawEvent = static_cast<QEvent::Type>(QEvent::User + 6);

  // The place of a picture of `width` x `height` in a box of `boxWidth` x
  // `boxHeight`: centred, scaled down to fit when it does not.
  static QRect PictureBoxTarget(int32_t boxWidth, int32_t boxHeight, int32_t width, int32_t height);

  QTabWidget* PageControl1;
  QWidget* Tab_General;
  QWidget* Tab_View;
  QWidget* Tab_Dll;
  QWidget* Tab_Compilation;
  QWidget* Tab_Classes;
  QLineEdit* Edit1;  // block name
  QGroupBox* GB_Variable;
  QLineEdit* Edit2;  // port name and remark
  QPushButton* Button4;
  std::array<QComboBox*, TVarTypeChain::ListCount> TypeBoxes{};  // ComboBox1 to ComboBox6
  QGroupBox* GB_Remark;
  QPlainTextEdit* Memo1;
  QGroupBox* GB_DoubleClick;
  QRadioButton* DblClickParRadioButton;
  QRadioButton* DblClickSetupRadioButton;
  QCheckBox* CB_OpenSysWindow;
  QRadioButton* PicRadioButton;
  QRadioButton* SimpleDispRadioButton;
  QRadioButton* DllRadioButton;
  QGroupBox* GroupBox_PicParam;
  QWidget* PaintBox3;
  QPushButton* B_ChangePicture;
  QPushButton* B_ClearPicture;
  QWidget* Frame_BlockPicParams1;
  QDoubleSpinBox* A_Edit;  // angle
  QDoubleSpinBox* S_Edit;  // scale
  QGroupBox* GroupBox_SimpleDisp;
  QWidget* Fr_BlockSimpleDisp1;
  QLabel* SimpleDispLocked;
  QCheckBox* NameCheckBox;
  QCheckBox* PointCheckBox;
  QCheckBox* ScaleCheckBox;
  QCheckBox* FixWidthCheckBox;
  QCheckBox* FixHeightCheckBox;
  QCheckBox* MoveCheckBox;
  QCheckBox* CB_NameTranslate;
  QCheckBox* CB_HideBlock;
  QPushButton* DllSizeButton;
  QWidget* Frame_BlockMPoint1;
  QSpinBox* X_Edit;
  QSpinBox* Y_Edit;
  QComboBox* ComboBox7;  // layer
  QPushButton* B_CurrentLayer;
  QWidget* Fr_ClassListEdit1 = nullptr;  // the scheme's class list frame
  QPushButton* Button2;  // OK
  QPushButton* Button1;  // Cancel
  QPushButton* Button6;  // Help

  void Edit1Change();
  void Edit1Exit();
  void Edit2Exit();
  void ComboBox1Change(int32_t tag);
  void Button2Click();
  void Button4Click();
  void Button6Click();
  void B_ChangePictureClick();
  void B_ClearPictureClick();
  void PaintBox3Paint(QPainter& painter);
  void Frame_BlockPicParams1A_EditChange();
  void ComboBox7Change();
  void B_CurrentLayerClick();
  void DllSizeButtonClick();
  void PicRadioButtonClick();
  void SimpleDispRadioButtonClick();
  void PageControl1Change();
  void FormActivate();

  TPortBlockProps Props;
  TBlockLookOptions Options;
  TBlockLookEdit Look;
  std::unique_ptr<TBlockModelPages> ModelPages;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void ShowTypeBoxes();
  void ShowOptions();
  void TakeOptions();
  void UpdateControls();
  void UpdateDblClickCaption();

  TBlock* block_;
  bool existing_;
  uint8_t* changedOutput_;
  bool loading_ = true;
  bool firstActivation_ = true;
  // A refusal's message box takes the focus from the field being left;
  // the field is not checked again meanwhile.
  bool checkingField_ = false;
  bool modelManagesLook_ = false;
  std::string previousName_;
  QString noneText_;
  QString dblClickCaption_;
  QString dblClickModelEditorCaption_;
  std::string pictureEditorCaption_;
  std::string moduleAtOpen_;
};
