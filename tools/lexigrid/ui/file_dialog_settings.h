#pragma once
// A file dialog of a form, kept as settings (filter in the stored
// "Desc|*.x|…" form, title, default extension) and shown when needed; the
// translation addresses it by its object name like any other component.

#include <QObject>
#include <QString>

class QWidget;

namespace lexigrid {

class TFileDialogSettings : public QObject {
 public:
  TFileDialogSettings(QObject* owner, const char* name, bool save, const QString& filter,
                      const QString& defaultExt);

  bool Save;
  QString Filter;
  QString Title;
  QString DefaultExt;

  // Shows the dialog at `folder` with `name` chosen; false when cancelled.
  bool Execute(QWidget* parent, const QString& folder, const QString& name, QString* path) const;
};

// Tests answer file dialogs through this hook instead of a dialog.
using TFileDialogHook = bool (*)(const TFileDialogSettings& dialog, const QString& folder, const QString& name,
                                 QString* path);
void SetFileDialogHook(TFileDialogHook hook);

}  // namespace lexigrid
