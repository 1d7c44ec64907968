/*
 * Tells whether a key press is a plain F1 and runs the form's own help opener.
 */
#include "connections/ui/form_help_key.h"

#include <QKeyEvent>

bool HandleFormHelpKey(const QKeyEvent* event, bool helpShown,
                       const std::function<void()>& openHelp) {
  if (!event || event->key() != Qt::Key_F1 || event->modifiers() != Qt::NoModifier || !helpShown)
    return false;
  // The key counts as consumed even with an empty openHelp.
  if (openHelp) openHelp();
  return true;
}
