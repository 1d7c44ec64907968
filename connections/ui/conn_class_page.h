#pragma once
// The object-class editing frame of the connection dialog belongs to the
// scheme-wide class services; they install this to show it. Without it, or
// while classes are not in use, the dialog has no classes page.

class QWidget;
class TObjectClassList;

class TConnClassPage {
 public:
  virtual ~TConnClassPage();
  // Whether object classes are in use.
  virtual bool ClassesInUse() = 0;
  // A frame showing `classes`, owned by `owner`.
  virtual QWidget* CreateFrame(QWidget* owner, const TObjectClassList& classes) = 0;
  // The classes the frame shows now.
  virtual void StoreClasses(QWidget* frame, TObjectClassList& classes) = 0;
};

// Not owned; null removes it.
TConnClassPage* InstallConnClassPage(TConnClassPage* page);
TConnClassPage* ConnClassPage();
