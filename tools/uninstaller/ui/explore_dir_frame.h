#pragma once
// A folder path in a read-only box with a button beside it that opens the
// folder in the file manager. The owner puts the path into Edit1 and calls
// UpdateExploreButton.

#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace uninstaller {

class TExploreDirFrame : public QWidget {
 public:
  explicit TExploreDirFrame(QWidget* owner);

  // The button's hint, translated once per program run by the first frame
  // made after the installation parameters were read.
  void TranslateExploreHint();
  // The button is enabled while the frame is not hidden and has a path.
  void UpdateExploreButton();
  void SB_ExploreClick();
  // The button at the right edge, the box filling the rest but one pixel.
  void FrameResize();
  // Edit1's text without surrounding blanks and one trailing delimiter.
  QString FolderPath() const;

  QLineEdit* Edit1;
  QToolButton* SB_Explore;

  static QString ExploreHintCache;
  static bool ExploreHintCached;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace uninstaller
