/*
 * Builds the About box in two steps. The constructor lays out the labels with their built-in texts
 * and patterns; SetLines then translates the box and puts in the texts that AboutTextsFromLines
 * makes of the program's lines. ShowAboutBox runs both in that order before it shows the dialog,
 * which lives only for that call. The button and Escape both close it with kIdOk, and a click on
 * the address label reaches Label3Click through the event filter.
 */
#include "shell/ui/about_form.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "foundation/key_state.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/general_words.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "platform/message_box_flags.h"
#include "platform/ui/form_conventions.h"
#include "platform/virtual_keys.h"
#include "shell/about_lines.h"
#include "shell/ui/splash_form.h"

TAboutForm::TAboutForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("TAboutForm"));
  setWindowTitle(QStringLiteral("О программе ZPX"));
  CentreOnScreenWhenShown(this);
  setFont(FormFont());
  auto* layout = new QVBoxLayout(this);
  // The dialog keeps to the layout's size hint, so it follows when SetLines changes or hides
  // labels, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  Panel1 = Named(new QLabel(QStringLiteral("ZPX"), this), "Panel1");
  Panel1->setFixedHeight(26);
  Panel1->setAlignment(Qt::AlignCenter);
  QFont bold = Panel1->font();
  bold.setBold(true);
  Panel1->setFont(bold);
  layout->addWidget(Panel1);
  SplashFrame1 = Named(new TSplashFrame(this), "SplashFrame1");
  layout->addWidget(SplashFrame1);

  auto* panel3 = Named(new QFrame(this), "Panel3");
  auto* grid = new QGridLayout(panel3);
  Label1 = Named(new QLabel(QStringLiteral("Среда моделирования динамических систем"), panel3),
                 "Label1");
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  // This text is only a pattern; SetLines replaces it with the finished version line.
  Label5 = Named(new QLabel(QStringLiteral("Версия %d.%d.%d %s"), panel3), "Label5");
  Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // SetLines reads this pattern back from the label to make the notice, so it must still be there
  // when SetLines runs.
  Label2 = Named(new QLabel(QStringLiteral("© Разработчики ZPX, 2010–%d"), panel3), "Label2");
  Label2->setWordWrap(true);
  // The maker's web address; hidden while there is none to give.
  Label3 = Named(new QLabel(QString(), panel3), "Label3");
  Label3->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
  Label3->setCursor(Qt::PointingHandCursor);
  // QLabel has no clicked signal, so eventFilter watches for the mouse release.
  Label3->installEventFilter(this);
  Label4 = Named(new QLabel(QStringLiteral("Телефон: —"), panel3), "Label4");
  Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  PaintBox1 = Named(new QWidget(panel3), "PaintBox1");
  PaintBox1->setFixedSize(17, 17);
  auto* bevel1 = new QFrame(panel3);
  bevel1->setFrameShape(QFrame::HLine);
  auto* bevel2 = new QFrame(panel3);
  bevel2->setFrameShape(QFrame::HLine);
  Button1 = Named(new QPushButton(GeneralWord(gwOKButton), panel3), "Button1");
  Button1->setDefault(true);
  grid->addWidget(PaintBox1, 0, 1, Qt::AlignRight | Qt::AlignTop);
  // The description is centred in the whole box, under the corner area.
  grid->addWidget(Label1, 0, 0, 1, 2);
  grid->addWidget(bevel1, 1, 0, 1, 2);
  grid->addWidget(Label5, 2, 0, 1, 2);
  grid->addWidget(bevel2, 3, 0, 1, 2);
  grid->addWidget(Label2, 4, 0, 1, 2);
  grid->addWidget(Label3, 5, 0);
  grid->addWidget(Label4, 5, 1);
  grid->addWidget(Button1, 6, 1, Qt::AlignRight);
  layout->addWidget(panel3);
  ApplyFormFonts(this, true);
  connect(Button1, &QPushButton::clicked, this, [this] { done(kIdOk); });
  // The dialog's shortcut keys come before those of its controls.
  HandleShortCutsBeforeControls(this, [this](int32_t key, int32_t shift, bool& handled) {
    FormKeyHelpAndMove(this, "m_About", key, handled, shift);
  });
}

void TAboutForm::SetLines(QStringList& lines) {
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, Button1, nullptr, nullptr);
  // Without a chosen language or an interface group the lines stay as they were passed in.
  if (!CurrentInterfaceLanguage.GetUnicode().isEmpty() && holder.Group) {
    for (int n = 0; n < lines.size(); ++n) {
      // The position in the list is the key, "Line0", "Line1" and so on, so moving a line gives it
      // another line's translation.
      const QString key = QStringLiteral("Line") + QString::number(n);
      lines[n] = QString::fromStdString(InterfaceText(
          holder, key, kTextOther, reinterpret_cast<const char16_t*>(lines[n].utf16())));
    }
  }
  // The (translated) general word of the platform the program runs on.
  const QString platform = GeneralWord(sizeof(void*) == 8 ? gw64BitVersion : gw32BitVersion);
  // Label2 is read after TranslateForm, and its text is overwritten only at the end.
  const TAboutTexts texts = AboutTextsFromLines(lines, Label2->text(), platform);
  // An absent description or address leaves the label's present text in place.
  if (texts.Description) Label1->setText(*texts.Description);
  if (texts.WebAddress) Label3->setText(*texts.WebAddress);
  // Decided after a new address may have been set; one of blanks alone counts as none.
  Label3->setHidden(Label3->text().trimmed().isEmpty());
  if (texts.HideTelephone) Label4->hide();
  Label5->setText(texts.Version);
  Label2->setText(texts.Notice);
}

void TAboutForm::Label3Click() {
  // fromUserInput also accepts an address written without its scheme.
  QDesktopServices::openUrl(QUrl::fromUserInput(Label3->text()));
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event) {
  // Any mouse button counts. Returning true ends the event here, so the label does not handle it
  // as well.
  if (watched == Label3 && event->type() == QEvent::MouseButtonRelease) {
    Label3Click();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TAboutForm::keyPressEvent(QKeyEvent* event) {
  // QDialog would answer Escape with reject(); here the result is the same as the button's.
  if (event->key() == Qt::Key_Escape)
    done(kIdOk);
  else
    QDialog::keyPressEvent(event);
}

void ShowAboutBox(QWidget* owner) {
  TAboutForm form(owner);
  // A list of its own, because SetLines writes the translations into it.
  QStringList lines = ProgramAboutLines();
  form.SetLines(lines);
  ShowModalForm(&form);
}
