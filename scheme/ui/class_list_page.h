#pragma once
// The object-class list frame ("Включить все", "Выключить все",
// "Классы...") that the property dialogs of blocks, input blocks,
// subsystems, connections and buses and the group edit dialog embed
// belongs to the scheme-wide class services; they install this to make
// one. Without it, or while classes are not in use, the dialogs have no
// classes page.

#include <QStringList>

class QWidget;
class TObjectClassList;

class TClassListPage {
 public:
  virtual ~TClassListPage();
  // Whether object classes are in use.
  virtual bool ClassesInUse() = 0;
  // A frame showing `classes` checked, owned by `owner`.
  virtual QWidget* CreateFrame(QWidget* owner, const TObjectClassList& classes) = 0;
  // The classes the frame shows checked now.
  virtual void StoreClasses(QWidget* frame, TObjectClassList& classes) = 0;
  // The names of the checked classes in the list's order, and the checks
  // set from names (letter case ignored; unknown names check nothing).
  virtual QStringList CheckedNames(QWidget* frame) = 0;
  virtual void SetCheckedNames(QWidget* frame, const QStringList& names) = 0;
  // The check list and its two "all" buttons enabled or not.
  virtual void SetListEnabled(QWidget* frame, bool enabled) = 0;
};

// Not owned; null removes it.
TClassListPage* InstallClassListPage(TClassListPage* page);
TClassListPage* ClassListPage();
