#pragma once
// TIconSelectFrame: one picture of one size of a library object, shown and
// loaded from a file, pasted from the clipboard, cleared, and saved beside
// the object. The properties dialog holds one for 32x32 and one for 16x16.

#include <QFrame>
#include <QString>

#include <cstdint>
#include <functional>

#include "library/library_object_properties.h"

class QLabel;
class QPushButton;

class TIconSelectFrame : public QFrame {
 public:
  explicit TIconSelectFrame(QWidget* parent = nullptr);

  QLabel* PaintBox1 = nullptr;
  QPushButton* B_Load = nullptr;
  QPushButton* B_Paste = nullptr;
  QPushButton* B_Clear = nullptr;

  TObjectPicture Picture;
  QString SourceFile;
  bool Changed = false;
  int32_t IconSize = 32;
  bool Available = true;
  // The translated titles of the icon file types (the frame's texts
  // "Filter_AllIcons" and "Filter_WinIcons").
  QString AllIconsTitle;
  QString WinIconsTitle;
  // Asks for a picture file (start file, file types); by default a file
  // dialog.
  std::function<QString(const QString& start, const QString& filter)> ChooseFile;

  // Show a picture without marking the frame changed; false when the file
  // does not load.
  bool LoadIcon(const QString& path);
  bool LoadBitmap(const QString& path);
  bool SaveImage(const QString& objectPath, const QString& iconExtension, const QString& bitmapExtension);
  void SetAvailable(bool available);
  void FreeImage();
  void UpdateButtons();

  // Handlers.
  void B_LoadClick();
  // A chosen file: icon extensions load as an icon first, others as a
  // bitmap first; false (and the message) when neither loads.
  bool LoadChosenFile(const QString& path);
  void B_PasteClick();
  void B_ClearClick();
  void PaintBox1DblClick();
  void Redraw();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
