#pragma once
// Control groups that several item property dialogs carry alike: the line
// and fill groups (" Обрамление ", " Заполнение "), the two scale-binding
// groups (" Горизонтальный масштаб ", " Вертикальный масштаб ") and the
// fill-colour binding group (" Цвет заполнения "). Each group fills itself
// from the item's records, keeps its enabling rules and writes back on OK.
// Control names differ from dialog to dialog, so the dialog names them.

#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;
class TColorConnection;
class TERect;
class TFillParams;
class TGraphBoxConnection;
class TItemPropDialog;
class TPenParams;

// A line-style combo box with the five sample lines ("1" to "5", index 0
// solid … 4 dash-dot-dot), drawn by the list itself.
QComboBox* MakeLineStyleCombo(QWidget* parent, const char* name);

class TLineFillGroup {
 public:
  // `styleName`, `thicknessName`: the names of the style combo and the
  // thickness edit in this dialog.
  TLineFillGroup(TItemPropDialog* dialog, QWidget* page, const char* styleName,
                 const char* thicknessName);

  QGroupBox* GB_Frame;
  QCheckBox* CB_Frame;
  QLabel* L_LineStyle;
  QComboBox* LineStyle;
  QLabel* L_Thickness;
  QLineEdit* Thickness;
  QSpinBox* UpDown1;  // maximum 1000
  QCheckBox* CB_Scaled;
  QLabel* L_LineColor;
  QPushButton* BitBtn1;  // line colour
  QGroupBox* GB_Fill;
  QCheckBox* CB_Fill;
  QLabel* L_FillColor;
  QPushButton* BitBtn2;  // fill colour
  uint32_t PenColor = 0;
  uint32_t FillColor = 0xFFFFFF;

  void Show(const TPenParams& pen, const TFillParams& fill);
  // Line style 5 unless the frame is checked; scaled only with a frame;
  // fill style 0 when checked, else 1.
  void Apply(TPenParams& pen, TFillParams& fill) const;
  // The frame controls follow CB_Frame, the fill colour CB_Fill.
  void UpdateEnabling();
  // Runs after every change of the group's enabling (the dialog's rules).
  void SetOnChange(void (*)(void*), void* context);

 private:
  TItemPropDialog* dialog_;
  void (*onChange_)(void*) = nullptr;
  void* context_ = nullptr;
  void Changed();
  void BoxClicked(bool lineClicked);
};

// The groups " Левый верхний угол " (Edit1 X, Edit2 Y) and " Размеры "
// (Edit3 width, Edit4 height, unit labels L_pixels and Label10). Corner
// fields are cleaned as signed integers when left, sizes as positive ones
// (or, with `signedSizes`, as signed integers that may stay 0 or less).
class TRectGroups {
 public:
  TRectGroups(TItemPropDialog* dialog, QWidget* page, bool signedSizes);
  QGroupBox* GB_LeftTop;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QGroupBox* GB_Size;
  QLabel* L_Width;
  QLineEdit* Edit3;
  QLabel* L_Height;
  QLineEdit* Edit4;
  QLabel* L_pixels;
  QLabel* Label10;

  void Show(const TERect& rect);
  // Runs the exit handlers, then reads the four fields.
  void Apply(TERect& rect);
  void CleanAll();
  void CopyCaptions();

 private:
  bool signedSizes_;
};

class TSizeBindingGroups {
 public:
  // The vertical group's labels repeat the horizontal group's captions
  // (CopyCaptions, after the form is translated).
  TSizeBindingGroups(TItemPropDialog* dialog, QWidget* page, const char* xComboName,
                     const char* yComboName, const char* yLabelName, const char* baseLabelName);
  QGroupBox* GB_HorzScale;
  QLabel* L_Variable;
  QComboBox* XCombo;
  QLabel* L_Base;
  QComboBox* CB_HorzScaleBase;  // "Слева", "По центру", "Справа"
  QToolButton* SpeedButton1;
  QGroupBox* GB_VertScale;
  QLabel* YVarLabel;
  QComboBox* YCombo;
  QLabel* YBaseLabel;
  QComboBox* CB_VertScaleBase;  // "Сверху", "По центру", "Снизу"
  QToolButton* SpeedButton2;

  void CopyCaptions();
  void Show(const TGraphBoxConnection* binding);
  void Apply(std::unique_ptr<TGraphBoxConnection>& binding) const;
};

class TFillColorLinkGroup {
 public:
  // Names of the main colour and condition combos in this dialog; the
  // compare-value combo is "Edit8", the relation "CB_AltColorCondition",
  // the alternative colour button "BitBtn3", the "?" buttons SpeedButton3
  // to SpeedButton5.
  TFillColorLinkGroup(TItemPropDialog* dialog, QWidget* page, const char* mainName,
                      const char* conditionName);
  QGroupBox* GB_FillColorLink;
  QLabel* L_MainColor;
  QLabel* L_MainColorVar;
  QComboBox* MainCombo;
  QToolButton* SpeedButton3;
  QLabel* L_AltColorLink;
  QLabel* L_AltColorVar;
  QComboBox* ConditionCombo;
  QToolButton* SpeedButton4;
  QComboBox* CB_AltColorCondition;
  QComboBox* Edit8;
  QToolButton* SpeedButton5;
  QPushButton* BitBtn3;
  uint32_t AltColor = 0xFFFFFF;

  void Show(const TColorConnection* binding);
  void Apply(std::unique_ptr<TColorConnection>& binding, bool filled) const;
  // The group is enabled while `enabled` (the fill colour is); the relation
  // needs a condition variable; the compare value follows the relation and
  // shows only for relations that take an operand.
  void UpdateEnabling(bool enabled);

 private:
  TItemPropDialog* dialog_;
  bool enabled_ = true;
};
