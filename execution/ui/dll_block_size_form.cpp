/*
 * Builds a small modal dialog around two number fields and passes the result back through the
 * caller's two pointers. The constructor hands the pointers to size_ and fills the fields from
 * them. OK then has size_ store both texts and closes, while Cancel closes without touching size_.
 * The pointers are used again on OK, so the integers behind them must outlive the dialog.
 */
#include "execution/ui/dll_block_size_form.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/help_topics.h"
#include "foundation/key_state.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "platform/virtual_keys.h"

// Height comes before width here, and both are plain int32_t pointers, so a swapped call would
// compile and exchange the two values. Either pointer may be null as far as the initial texts go:
// that field then shows 0.
TDllBlockSizeForm::TDllBlockSizeForm(QWidget* owner, int32_t* height, int32_t* width)
    : QDialog(owner) {
  size_.Width = width;
  size_.Height = height;
  setWindowTitle(QStringLiteral("Размер"));
  CentreOnScreenWhenShown(this);
  L_Width = Named(new QLabel(QStringLiteral("Ширина"), this), "L_Width");
  Edit3 = Named(new QLineEdit(this), "Edit3");
  L_pixels = Named(new QLabel(QStringLiteral("точек"), this), "L_pixels");
  L_Height = Named(new QLabel(QStringLiteral("Высота"), this), "L_Height");
  Edit4 = Named(new QLineEdit(this), "Edit4");
  Label10 = Named(new QLabel(QStringLiteral("точек"), this), "Label10");
  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button1 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button1");
  Button5 = Named(new QPushButton(QStringLiteral("Справка"), this), "Button5");

  auto* fields = new QGridLayout;
  fields->addWidget(L_Width, 0, 0);
  fields->addWidget(Edit3, 0, 1);
  fields->addWidget(L_pixels, 0, 2);
  fields->addWidget(L_Height, 1, 0);
  fields->addWidget(Edit4, 1, 1);
  fields->addWidget(Label10, 1, 2);
  // Three buttons side by side in the dialog's narrow width.
  for (QPushButton* b : {Button2, Button1, Button5}) b->setFixedWidth(72);
  auto* buttons = new QHBoxLayout;
  // Three buttons of 72 with two gaps of 4 take 224 pixels, and the 246-wide dialog has 230
  // between its margins of 8. A fourth button or wider ones would need a wider dialog.
  buttons->setSpacing(4);
  buttons->addStretch(1);
  buttons->addWidget(Button2);
  buttons->addWidget(Button1);
  buttons->addWidget(Button5);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(8, 8, 8, 8);
  page->addLayout(fields);
  page->addLayout(buttons);
  resize(246, 110);

  // The captions set above are the texts the translation starts from, so it has to run after the
  // controls exist and before anything copies a caption.
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button2, Button5, Button1);
  ApplyFormFonts(this, false);
  // The second unit label repeats the first one's text after translation, so both rows show the
  // same word.
  Label10->setText(L_pixels->text());
  Edit3->setText(QString::number(width ? *width : 0));
  Edit4->setText(QString::number(height ? *height : 0));
  Button5->setVisible(HelpTopicAvailable != 0);

  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(kIdCancel); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  // The dialog's shortcut keys come before those of its controls.
  HandleShortCutsBeforeControls(this, [this](int32_t key, int32_t shift, bool& handled) {
    FormKeyHelpButton(this, Button5, key, handled, shift);
  });
}

TDllBlockSizeForm::~TDllBlockSizeForm() = default;

// Store has to come before done: the caller looks at its values once the modal call returns with
// kIdOk.
void TDllBlockSizeForm::Button2Click() {
  size_.Store(Edit3->text(), Edit4->text());
  done(kIdOk);
}

void TDllBlockSizeForm::Button5Click() {
  OpenHelpTopic(HelpTopicFile.GetUnicode(), "m_DllBlockSize", 0);
  FocusButtonFallback(Button5, Button1);
}

// Turns a Qt key event into the virtual key and shift mask that FormKeyHelpButton expects; the
// keypad modifier goes along because Qt uses the same key codes for keypad and main keys. The
// shortcut hook in the constructor ends in the same helper.
bool TDllBlockSizeForm::FormShortCut(QKeyEvent* event) {
  bool handled = false;
  const int32_t key = QtKeyToVirtualKey(static_cast<Qt::Key>(event->key()),
                                        event->modifiers().testFlag(Qt::KeypadModifier));
  const int32_t shift = QtStateToMask(event->modifiers(), QGuiApplication::mouseButtons());
  return FormKeyHelpButton(this, Button5, key, handled, shift);
}
