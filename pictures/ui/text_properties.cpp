/*
 * Lets the user edit one text item on two pages, one for appearance and one for links. The
 * constructor builds the controls, connects their signals and only then copies the item's values
 * in, so the handlers already run during filling. The item itself is written in Button2Click
 * alone, which means that leaving the dialog any other way keeps it as it was. Font handling is
 * left to FontGroup, which asks this dialog for the sample text at each painting.
 */
#include "pictures/ui/text_properties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/utf_codec.h"
#include "interface_texts/interface_group_holder.h"
#include "pictures/graph_text.h"
#include "pictures/item_dialog_rules.h"
#include "platform/ui/form_conventions.h"

TTextProperties::TTextProperties(QWidget* owner, TBlock* varSource, TGraphTxt* item)
    : TItemPropDialog(owner, varSource, "TextProperties", "Текст", "m_GraphTxtProp"), Item(item) {
  PageControl1 = MakePages();
  Tab_Appearance = AddPage(PageControl1, "Tab_Appearance", "Внешний вид");
  Tab_Links = AddPage(PageControl1, "Tab_Links", "Связи");

  auto* text = Named(new QGroupBox(QStringLiteral(" Левый верхний угол и текст "), Tab_Appearance),
                     "GB_LeftTopAndText");
  Edit2 = Named(new QLineEdit(text), "Edit2");
  Edit3 = Named(new QLineEdit(text), "Edit3");
  Edit1 = Named(new QLineEdit(text), "Edit1");
  CB_TextNeedsTranslation = Named(
      new QCheckBox(QStringLiteral("Требуется перевод текста"), text), "CB_TextNeedsTranslation");
  auto* textGrid = new QGridLayout(text);
  textGrid->addWidget(new QLabel(QStringLiteral("X"), text), 0, 0);
  textGrid->addWidget(Edit2, 0, 1);
  textGrid->addWidget(new QLabel(QStringLiteral("Y"), text), 0, 2);
  textGrid->addWidget(Edit3, 0, 3);
  textGrid->addWidget(Edit1, 1, 0, 1, 4);
  textGrid->addWidget(CB_TextNeedsTranslation, 2, 0, 1, 4);
  // Runs when the sample is painted, not here, so SampleText may be loaded further down. A text of
  // blanks only would show nothing, and SampleText stands in for it.
  FontGroup = std::make_unique<TTextFontGroup>(this, Tab_Appearance, "L_pixels", [this] {
    const QString shown = Edit1->text().trimmed();
    return shown.isEmpty() ? SampleText : shown;
  });
  auto* appearance = new QGridLayout(Tab_Appearance);
  appearance->addWidget(text, 0, 0, 1, 2);
  appearance->addWidget(FontGroup->GB_Font, 1, 0);
  appearance->addWidget(FontGroup->GB_Sample, 1, 1);

  auto* display = Named(
      new QGroupBox(QStringLiteral(" Отображать значение переменной "), Tab_Links),
      "GB_DisplayVariable");
  ComboBox2 = MakeVarCombo(display, "ComboBox2", kNumberVarLetters);
  CB_Alignment = Named(new QComboBox(display), "CB_Alignment");
  // The positions of these entries are what TextAlignIndex and TextAlignOfIndex translate, so
  // their order must match those two functions.
  for (const char* entry : {"Влево", "По центру", "Вправо"})
    CB_Alignment->addItem(QString::fromUtf8(entry));
  L_Decimals = Named(new QLabel(QStringLiteral("Дробная часть (для числовых переменных):"), display),
                     "L_Decimals");
  Edit5 = Named(new QLineEdit(display), "Edit5");
  // Only the spin box changes this number, so it stays within 0 to 30 and needs no cleaning on
  // exit.
  Edit5->setReadOnly(true);
  UpDown2 = Named(new QSpinBox(display), "UpDown2");
  UpDown2->setRange(0, 30);
  UpDown2->setFixedWidth(18);
  auto* displayGrid = new QGridLayout(display);
  displayGrid->addWidget(new QLabel(QStringLiteral("Переменная:"), display), 0, 0);
  displayGrid->addWidget(ComboBox2, 0, 1, 1, 2);
  displayGrid->addWidget(new QLabel(QStringLiteral("Выравнивание:"), display), 1, 0);
  displayGrid->addWidget(CB_Alignment, 1, 1, 1, 2);
  displayGrid->addWidget(L_Decimals, 2, 0);
  displayGrid->addWidget(Edit5, 2, 1);
  displayGrid->addWidget(UpDown2, 2, 2);
  auto* links = new QGridLayout(Tab_Links);
  links->addWidget(MouseIdLabel(Tab_Links), 0, 0);
  links->addWidget(E_MouseConst, 0, 1);
  links->addWidget(display, 1, 0, 1, 2);

  LayOutWithButtons(PageControl1);

  OnExit(Edit2, [this] { CleanCoordEdit(Edit2); });
  OnExit(Edit3, [this] { CleanCoordEdit(Edit3); });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(ComboBox2, &QComboBox::editTextChanged, this, [this] { ComboBox2Change(); });
  connect(UpDown2, qOverload<int>(&QSpinBox::valueChanged), this,
          [this](int value) { Edit5->setText(QString::number(value)); });

  TInterfaceGroupHolder holder;
  FinishConstruction(holder);
  SampleText =
      Utf8ToUStr(InterfaceText(holder, QStringLiteral("DefaultSample"), kTextOther, u"АБВГ абвг"));

  Edit2->setText(QString::number(item->X));
  Edit3->setText(QString::number(item->Y));
  Edit1->setText(item->Text);
  CB_TextNeedsTranslation->setChecked(item->Translate);
  E_MouseConst->setText(QString::number(item->ObjectId));
  FontGroup->Show(item->Font);
  // A null Connection means that the text shows no variable; ComboBox2 then stays empty.
  if (item->Connection) {
    ComboBox2->setEditText(Utf8ToUStr(item->Connection->Var.Name));
    CB_Alignment->setCurrentIndex(TextAlignIndex(item->Connection->Align));
    UpDown2->setValue(item->Connection->Decimals);
  } else {
    CB_Alignment->setCurrentIndex(0);
    UpDown2->setValue(0);
  }
  // The spin box already starts at 0, and setting 0 again sends no valueChanged. Without this line
  // Edit5 would stay blank for a value of 0.
  Edit5->setText(QString::number(UpDown2->value()));
  PageControl1->setCurrentWidget(Tab_Appearance);
  // Called directly because setting an empty text in an empty field sends no change signal.
  // Otherwise OK would not be disabled for an empty text, nor the decimals for a missing variable.
  Edit1Change();
  ComboBox2Change();
}

void TTextProperties::showEvent(QShowEvent* event) {
  TItemPropDialog::showEvent(event);
  // The page comes first because Edit1 lies on it, and a field on a hidden page cannot take the
  // focus at once.
  PageControl1->setCurrentWidget(Tab_Appearance);
  Edit1->setFocus();
}

void TTextProperties::Edit1Change() {
  FontGroup->Repaint();
  // The text is not trimmed here: a single blank is a valid text and enables OK, although the
  // sample then shows SampleText.
  Button2->setEnabled(!Edit1->text().isEmpty());
}

void TTextProperties::ComboBox2Change() {
  // A name of blanks counts as no variable, by the same test as in Button2Click; the two must
  // agree.
  const bool shown = !ComboBox2->currentText().trimmed().isEmpty();
  L_Decimals->setEnabled(shown);
  Edit5->setEnabled(shown);
  UpDown2->setEnabled(shown);
}

void TTextProperties::Button2Click() {
  // The focus may still be in a coordinate field whose exit handler has not run, so both are
  // cleaned again before they are read.
  CleanCoordEdit(Edit2);
  CleanCoordEdit(Edit3);
  Item->ObjectId = static_cast<uint32_t>(DialogTextToInt(E_MouseConst->text()));
  Item->X = DialogTextToInt(Edit2->text());
  Item->Y = DialogTextToInt(Edit3->text());
  FontGroup->Apply(Item->Font);
  Item->Text = Edit1->text();
  Item->Translate = CB_TextNeedsTranslation->isChecked();
  if (!ComboBox2->currentText().trimmed().isEmpty()) {
    // Must precede the lines below, which dereference Connection; an item that showed no variable
    // so far has none.
    Item->EnsureConnection();
    // The name is kept as typed, blanks included.
    SetConnectorName(Item->Connection->Var, UStrToUtf8(ComboBox2->currentText()));
    Item->Connection->Align = TextAlignOfIndex(CB_Alignment->currentIndex());
    Item->Connection->Decimals = UpDown2->value();
  } else {
    // Clearing the variable's name drops its alignment and decimals too, since they are stored in
    // the connection.
    Item->Connection.reset();
  }
}

bool ShowTextPropertiesDialog(TGraphItem* item, QWidget* owner) {
  return RunItemPropDialog<TTextProperties, TGraphTxt>(item, owner);
}
