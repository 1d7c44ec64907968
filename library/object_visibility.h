#pragma once
// Visibility of library objects in block-panel configurations: the user's
// ".cfg" list, else the default ".cfd" list, else those of the link target,
// each a list of "id=value" lines ("*" the default of ids without a line).
// A value is "shown" when it reads as a non-zero integer; with no list at
// all, or with no current configuration, an object is shown.

#include <QString>
#include <QStringList>

struct TObjectConfig {
  bool Loaded = false;
  bool DefaultVisible = true;  // the "*" value (true when missing or nothing loaded)
  bool IsFolder = false;
};
// Clears the list and loads the first existing list (see above).
TObjectConfig LoadObjectConfig(const QString& mainPath, const QString& linkTarget,
                               QStringList* list);

// A stored value shows the object (a non-zero integer).
bool IsVisibilityValueShown(const QString& value);
bool IsObjectVisibleInConfig(const QString& mainPath, const QString& linkTarget, const QString& id);
bool IsObjectVisibleInCurrentConfig(const QString& mainPath, const QString& linkTarget);
// Shows or hides the object in configuration `id` by its own ".cfg" (the
// link target is not consulted); a ".cfd" that was loaded becomes the new
// ".cfg" with the one change. Nothing for an empty id or no change.
void SetObjectVisibleInConfig(const QString& mainPath, const QString& id, bool visible);
