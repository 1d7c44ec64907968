/*
 * Ties a window's life to the main window's list, using the widget's address as the key for
 * registering, reporting activation and leaving; without a main window these calls do nothing.
 */
#include "shell/ui/sub_form.h"

#include <QEvent>
#include <QFont>

#include "platform/ui/form_conventions.h"
#include "shell/ui/main_form.h"

// With an owner the widget would be embedded as a child, so Qt::Window keeps it a separate window.
TSubForm::TSubForm(QWidget* owner) : QWidget(owner, owner ? Qt::Window : Qt::WindowFlags()) {
  setObjectName(QStringLiteral("SubForm"));
  setFont(FormFont());
  resize(680, 443);
}

// A window that goes without unregistering leaves no entry pointing at it.
TSubForm::~TSubForm() { UnregisterSubWindow(); }

std::string TSubForm::GetConfigKey() const { return objectName().toStdString(); }

bool TSubForm::RegisterSubWindow(TMacroBlock* subsystem, const QString& caption,
                                 int32_t iconKind) {
  if (!MainForm) return false;
  return MainForm->WindowCommands().RegisterWindow(subsystem, Handle(), this, caption.toStdString(),
                                                   iconKind);
}

void TSubForm::UnregisterSubWindow() {
  if (MainForm) MainForm->WindowCommands().UnregisterWindow(Handle());
}

void TSubForm::SubWindowActivated() {
  if (MainForm) MainForm->WindowCommands().RegWinActivated(Handle());
}

void TSubForm::changeEvent(QEvent* event) {
  // Qt sends this event on losing activation too, so only the gain is reported.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) SubWindowActivated();
  QWidget::changeEvent(event);
}
