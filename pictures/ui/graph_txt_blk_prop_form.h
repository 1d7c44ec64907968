#pragma once
// TGraphTxtBlkPropForm: the property dialog of a text block (caption "Блок
// текста"): rectangle, the lines of text, their alignment (a menu of the
// nine positions behind SB_Align, whose tag is 3 * h + v), translation,
// font with a sample of the first line, the variable shown instead of the
// text and the object id. Its number fields are taken as typed.

#include <memory>

#include "pictures/ui/item_prop_dialog.h"
#include "pictures/ui/text_font_group.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class TGraphTextBlock;

class TGraphTxtBlkPropForm : public TItemPropDialog {
 public:
  TGraphTxtBlkPropForm(QWidget* owner, TBlock* varSource, TGraphTextBlock* item);

  QTabWidget* PageControl1;
  QWidget* Tab_Appearance;
  QWidget* Tab_Links;
  QLineEdit* Edit2;  // X
  QLineEdit* Edit3;  // Y
  QLineEdit* Edit1;  // width
  QLineEdit* Edit5;  // height
  QLabel* L_pixels;
  QLabel* Label11;
  QPlainTextEdit* Memo1;
  QToolButton* SB_Align;  // its "Tag" property: the alignment 0 to 8
  QCheckBox* CB_TextNeedsTranslation;
  std::unique_ptr<TTextFontGroup> FontGroup;  // its pixels label is Label7
  QComboBox* ComboBox2;

  TGraphTextBlock* Item;
  QString SampleText;

  int32_t AlignTag() const;
  // Opens the alignment menu below SB_Align; a chosen entry is kept.
  void SB_AlignClick();
  // A menu entry chosen: the tag becomes the button's.
  void AlignChosen(int32_t tag);
  void UpdateAlignButton();
  void Button2Click() override;
};

bool ShowTextBlockPropDialog(TGraphItem* item, QWidget* owner);
