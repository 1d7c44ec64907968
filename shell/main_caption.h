#pragma once
// The main window's caption: the base caption, the debug words when a model
// library is a debug build, the scheme's name, then the extra parts in
// brackets.

#include <QString>

struct TMainCaptionParts {
  QString BaseCaption;   // "ZPX", with the remote-control suffix
  bool DebugLibrary = false;
  QString DebugTitle;    // shown with the platform word after it
  QString PlatformWord;
  QString SchemeFile;    // the scheme's file (empty: none)
  bool Root = false;     // a scheme exists
  QString UntitledName;  // "Untitled"
  QString Extra1, Extra2;
  bool Guided = false;   // an external guide window is attached
};

QString BuildMainCaption(const TMainCaptionParts& parts);
