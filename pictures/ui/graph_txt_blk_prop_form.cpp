#include "pictures/ui/graph_txt_blk_prop_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "pictures/graph_text_block.h"
#include "pictures/item_dialog_rules.h"
#include "pictures/ui/picture_form_hooks.h"
#include "platform/ui/form_conventions.h"

TGraphTxtBlkPropForm::TGraphTxtBlkPropForm(QWidget* owner, TBlock* varSource,
                                           TGraphTextBlock* item)
    : TItemPropDialog(owner, varSource, "GraphTxtBlkPropForm", "Блок текста",
                      "m_GraphTxtBlkProp"),
      Item(item) {
  PageControl1 = MakePages();
  Tab_Appearance = AddPage(PageControl1, "Tab_Appearance", "Внешний вид");
  Tab_Links = AddPage(PageControl1, "Tab_Links", "Связи");

  auto* text = Named(new QGroupBox(QStringLiteral(" Координаты и текст "), Tab_Appearance),
                     "GB_PosAndText");
  Edit2 = Named(new QLineEdit(text), "Edit2");
  Edit3 = Named(new QLineEdit(text), "Edit3");
  Edit1 = Named(new QLineEdit(text), "Edit1");
  Edit5 = Named(new QLineEdit(text), "Edit5");
  L_pixels = Named(new QLabel(QStringLiteral("точек"), text), "L_pixels");
  Label11 = Named(new QLabel(QStringLiteral("точек"), text), "Label11");
  Memo1 = Named(new QPlainTextEdit(text), "Memo1");
  SB_Align = Named(new QToolButton(text), "SB_Align");
  CB_TextNeedsTranslation = Named(
      new QCheckBox(QStringLiteral("Требуется перевод текста"), text), "CB_TextNeedsTranslation");
  auto* textGrid = new QGridLayout(text);
  textGrid->addWidget(new QLabel(QStringLiteral("X"), text), 0, 0);
  textGrid->addWidget(Edit2, 0, 1);
  textGrid->addWidget(new QLabel(QStringLiteral("Y"), text), 0, 2);
  textGrid->addWidget(Edit3, 0, 3);
  textGrid->addWidget(Named(new QLabel(QStringLiteral("Ширина:"), text), "L_Width"), 1, 0);
  textGrid->addWidget(Edit1, 1, 1);
  textGrid->addWidget(L_pixels, 1, 2);
  textGrid->addWidget(Named(new QLabel(QStringLiteral("Высота:"), text), "L_Height"), 2, 0);
  textGrid->addWidget(Edit5, 2, 1);
  textGrid->addWidget(Label11, 2, 2);
  textGrid->addWidget(Memo1, 3, 0, 1, 4);
  textGrid->addWidget(SB_Align, 4, 0);
  textGrid->addWidget(CB_TextNeedsTranslation, 4, 1, 1, 3);
  FontGroup = std::make_unique<TTextFontGroup>(this, Tab_Appearance, "Label7", [this] {
    const QStringList lines = BlockTextToMemoText(Memo1->toPlainText()).split(QLatin1Char('\n'));
    return Memo1->toPlainText().isEmpty() ? SampleText : lines.first();
  });
  auto* appearance = new QGridLayout(Tab_Appearance);
  appearance->addWidget(text, 0, 0, 2, 1);
  appearance->addWidget(FontGroup->GB_Font, 0, 1);
  appearance->addWidget(FontGroup->GB_Sample, 1, 1);

  auto* display = Named(
      new QGroupBox(QStringLiteral(" Отображать значение переменной "), Tab_Links),
      "GB_DisplayVariable");
  ComboBox2 = MakeVarCombo(display, "ComboBox2", kNumberVarLetters);
  auto* displayGrid = new QGridLayout(display);
  displayGrid->addWidget(new QLabel(QStringLiteral("Переменная:"), display), 0, 0);
  displayGrid->addWidget(ComboBox2, 0, 1);
  auto* links = new QGridLayout(Tab_Links);
  links->addWidget(MouseIdLabel(Tab_Links), 0, 0);
  links->addWidget(E_MouseConst, 0, 1);
  links->addWidget(display, 1, 0, 1, 2);

  LayOutWithButtons(PageControl1);

  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { FontGroup->Repaint(); });
  connect(SB_Align, &QToolButton::clicked, this, [this] { SB_AlignClick(); });

  TInterfaceGroupHolder holder;
  FinishConstruction(holder);
  SampleText =
      Utf8ToUStr(InterfaceText(holder, QStringLiteral("DefaultSample"), kTextOther, u"АБВГ абвг"));
  Label11->setText(L_pixels->text());
  FontGroup->PixelsLabel->setText(L_pixels->text());

  E_MouseConst->setText(QString::number(item->ObjectId));
  Edit2->setText(QString::number(item->Rect.Left));
  Edit3->setText(QString::number(item->Rect.Top));
  Edit1->setText(QString::number(item->Rect.Width));
  Edit5->setText(QString::number(item->Rect.Height));
  Memo1->setPlainText(BlockTextToMemoText(item->Text));
  CB_TextNeedsTranslation->setChecked(item->Translate);
  FontGroup->Show(item->Font);
  ComboBox2->setEditText(Utf8ToUStr(item->Var.Name));
  SB_Align->setProperty("Tag", TextBlockAlignTag(item->Align));
  UpdateAlignButton();
  PageControl1->setCurrentWidget(Tab_Appearance);
}

int32_t TGraphTxtBlkPropForm::AlignTag() const { return SB_Align->property("Tag").toInt(); }

void TGraphTxtBlkPropForm::AlignChosen(int32_t tag) {
  SB_Align->setProperty("Tag", tag);
  UpdateAlignButton();
}

void TGraphTxtBlkPropForm::SB_AlignClick() {
  const int32_t tag = PictureFormHooks().PopupAlignMenu(
      this, SB_Align->mapToGlobal(QPoint(0, SB_Align->height())));
  if (tag >= 0 && tag <= 8) AlignChosen(tag);
}

void TGraphTxtBlkPropForm::UpdateAlignButton() {
  const int32_t tag = AlignTag();
  SB_Align->setIcon(AlignButtonIcon(tag, palette().color(QPalette::Button)));
  SB_Align->setToolTip(TextAlignHint(tag));
}

void TGraphTxtBlkPropForm::Button2Click() {
  Item->ObjectId = static_cast<uint32_t>(DialogTextToInt(E_MouseConst->text()));
  Item->Rect.Left = DialogTextToInt(Edit2->text());
  Item->Rect.Top = DialogTextToInt(Edit3->text());
  Item->Rect.Width = DialogTextToInt(Edit1->text());
  Item->Rect.Height = DialogTextToInt(Edit5->text());
  FontGroup->Apply(Item->Font);
  Item->Text = MemoTextToBlockText(Memo1->toPlainText());
  Item->Translate = CB_TextNeedsTranslation->isChecked();
  Item->Align = TextBlockAlignOfTag(AlignTag());
  SetConnectorName(Item->Var, UStrToUtf8(ComboBox2->currentText().trimmed()));
  Item->DropLayout();
}

bool ShowTextBlockPropDialog(TGraphItem* item, QWidget* owner) {
  return RunItemPropDialog<TGraphTxtBlkPropForm, TGraphTextBlock>(item, owner);
}
