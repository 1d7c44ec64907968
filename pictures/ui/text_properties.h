#pragma once
// TTextProperties: the property dialog of a single-line text (caption
// "Текст"): corner and text, translation, font with a sample, the variable
// whose value the text shows (with its alignment and decimals) and the
// object id. OK stays disabled while the text is empty.

#include <memory>

#include "pictures/ui/item_prop_dialog.h"
#include "pictures/ui/text_font_group.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class QTabWidget;
class TGraphTxt;

class TTextProperties : public TItemPropDialog {
 public:
  TTextProperties(QWidget* owner, TBlock* varSource, TGraphTxt* item);

  QTabWidget* PageControl1;
  QWidget* Tab_Appearance;
  QWidget* Tab_Links;
  QLineEdit* Edit2;  // X
  QLineEdit* Edit3;  // Y
  QLineEdit* Edit1;  // the text
  QCheckBox* CB_TextNeedsTranslation;
  std::unique_ptr<TTextFontGroup> FontGroup;
  QComboBox* ComboBox2;     // the variable shown
  QComboBox* CB_Alignment;  // "Влево", "По центру", "Вправо"
  QLabel* L_Decimals;
  QLineEdit* Edit5;
  QSpinBox* UpDown2;  // 0 to 30

  TGraphTxt* Item;
  QString SampleText;

  void Edit1Change();
  void ComboBox2Change();
  void Button2Click() override;

 protected:
  void showEvent(QShowEvent* event) override;
};

bool ShowTextPropertiesDialog(TGraphItem* item, QWidget* owner);
