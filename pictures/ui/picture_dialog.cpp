/*
 * Provides the common frame of the picture dialogs: the three buttons, the layout helpers,
 * translation, help and sizing. A derived form creates its controls, arranges them together with
 * ButtonRow, calls FinishConstruction and may then ask for a definite size with FitClientSize. OK
 * goes through Button2Click, which derived forms override to store their values. The requested
 * size is kept in clientSize_ and applied again when the dialog is shown.
 */
#include "pictures/ui/picture_dialog.h"

#include <algorithm>

#include <QGridLayout>

#include <QBoxLayout>
#include <QFont>
#include <QKeyEvent>
#include <QTabWidget>
#include <QLayout>
#include <QPushButton>

#include "foundation/help_topics.h"
#include "foundation/key_state.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/form_helpers.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "platform/ui/form_conventions.h"

namespace {
constexpr int32_t kPictureDialogHelpFlags = 2;
}  // namespace

TPictureDialog::TPictureDialog(QWidget* owner, const char* formName, const char* caption,
                               std::string helpTopic)
    : QDialog(owner), helpTopic_(std::move(helpTopic)) {
  setObjectName(QLatin1String(formName));
  setWindowTitle(QString::fromUtf8(caption));
  setFont(FormFont());
  Button2 = Named(new QPushButton(QStringLiteral("OK"), this), "Button2");
  Button2->setDefault(true);
  Button1 = Named(new QPushButton(QStringLiteral("Отмена"), this), "Button1");
  Button5 = Named(new QPushButton(QStringLiteral("Справка"), this), "Button5");
  connect(Button2, &QPushButton::clicked, this, [this] {
    // The values are stored before the dialog ends. OK yields 1 and Cancel 2, both nonzero, so a
    // caller must compare with 1 instead of testing for nonzero.
    Button2Click();
    done(1);
  });
  connect(Button1, &QPushButton::clicked, this, [this] { done(2); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  HandleShortCutsBeforeControls(
      this, [this](int32_t key, int32_t shift, bool& handled) { FormShortCut(key, shift, handled); });
}

QBoxLayout* TPictureDialog::ButtonRow() {
  // The row has no parent until the caller adds it to a layout. The stretch in front pushes the
  // buttons to the right.
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  row->addWidget(Button2);
  row->addWidget(Button1);
  row->addWidget(Button5);
  return row;
}

QTabWidget* TPictureDialog::MakePages() {
  return Named(new QTabWidget(this), "PageControl1");
}

QWidget* TPictureDialog::AddPage(QTabWidget* pages, const char* name, const char* caption) {
  // Created without a parent; addTab makes the tab widget its owner.
  auto* page = Named(new QWidget, name);
  pages->addTab(page, QString::fromUtf8(caption));
  return page;
}

// Installs the dialog's top layout. A widget can have only one, so a form calls one of the two
// overloads, once.
void TPictureDialog::LayOutWithButtons(QWidget* body) {
  auto* form = new QVBoxLayout(this);
  form->addWidget(body);
  form->addLayout(ButtonRow());
}

void TPictureDialog::LayOutWithButtons(QLayout* body) {
  auto* form = new QVBoxLayout(this);
  form->addLayout(body);
  form->addLayout(ButtonRow());
}

// Call it when the controls and the layout exist: controls added later would miss the translation
// and the fonts.
void TPictureDialog::FinishConstruction(TInterfaceGroupHolder& holder) {
  TranslateForm(holder, this, Button2, Button5, Button1);
  ApplyFormFonts(this, false);
  // A dialog frame: the size the controls need, not resizable.
  if (layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
  Button5->setVisible(HelpTopicAvailable != 0 && !helpTopic_.empty());
}

namespace {
constexpr int kCompactSpacing = 4;
constexpr int kCompactMargin = 6;
}  // namespace

void TPictureDialog::FitClientSize(int width, int height) {
  clientSize_ = QSize(width, height);
  ApplyClientSize();
}

void TPictureDialog::showEvent(QShowEvent* event) {
  // Polished by now: the style's fonts and spacing are those it is shown with.
  ApplyClientSize();
  QDialog::showEvent(event);
}

void TPictureDialog::ApplyClientSize() {
  // A default QSize is invalid, so forms that never called FitClientSize keep the size they
  // already have.
  if (!clientSize_.isValid()) return;
  const int width = clientSize_.width();
  const int height = clientSize_.height();
  QLayout* form = layout();
  if (!form) return;
  // Every page's caption shows whole, none behind scroll arrows.
  for (QTabWidget* pages : findChildren<QTabWidget*>()) pages->setUsesScrollButtons(false);
  // Lifts the SetFixedSize constraint from FinishConstruction, under which the layout would impose
  // its own size in place of the one set below.
  form->setSizeConstraint(QLayout::SetDefaultConstraint);
  form->activate();
  QSize least = form->minimumSize();
  if (least.width() > width || least.height() > height) {
    // The style's spacing is wider than the form's own: close it up to what
    // the form's controls keep between them.
    for (QLayout* inner : findChildren<QLayout*>()) {
      if (auto* grid = qobject_cast<QGridLayout*>(inner)) {
        // std::min only ever tightens a spacing, so running this again on show does no further
        // change to values already at the limit.
        grid->setHorizontalSpacing(std::min(grid->horizontalSpacing(), kCompactSpacing));
        grid->setVerticalSpacing(std::min(grid->verticalSpacing(), kCompactSpacing));
      } else {
        inner->setSpacing(std::min(inner->spacing(), kCompactSpacing));
      }
      const QMargins m = inner->contentsMargins();
      inner->setContentsMargins(std::min(m.left(), kCompactMargin), std::min(m.top(), kCompactMargin),
                                std::min(m.right(), kCompactMargin),
                                std::min(m.bottom(), kCompactMargin));
      inner->invalidate();
    }
    // The layouts were invalidated, so the minimum size has to be computed again with the tighter
    // spacing.
    form->activate();
    least = form->minimumSize();
  }
  // The requested size is a lower bound: a request of 269 by 309 with controls needing 280 by 290
  // gives 280 by 309.
  setFixedSize(std::max(width, least.width()), std::max(height, least.height()));
}

void TPictureDialog::Button5Click() {
  OpenHelpTopic(HelpTopicFile.GetUnicode(), helpTopic_, kPictureDialogHelpFlags);
  FocusButtonFallback(Button5, Button1);
}

void TPictureDialog::FormShortCut(int32_t key, int32_t shiftState, bool& handled) {
  // Without a topic the help button is hidden and F1 does nothing.
  FormKeyHelpButton(this, helpTopic_.empty() ? nullptr : Button5, key, handled, shiftState);
}
