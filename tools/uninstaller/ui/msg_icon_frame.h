#pragma once
// The picture in the top-left corner of a message window: information,
// warning or folders, 32 x 32; at most one is shown.

#include <QWidget>

#include <cstdint>

class QLabel;

namespace uninstaller {

class TMsgIconFrame : public QWidget {
 public:
  explicit TMsgIconFrame(QWidget* owner);

  // Mode 0: the information picture for code 64, the warning picture for
  // code 48; mode 1: the folders picture; anything else shows none.
  void ShowIcon(int32_t iconCode, int32_t mode);

  QLabel* ImageInfo;
  QLabel* ImageWarning;
  QLabel* ImageFolders;
};

// The message windows' common head: the designed font (Tahoma, 13 pixels)
// on `window` and its picture frame "MsgIconFrame1" in the top-left corner
// showing `iconCode` (mode 0).
TMsgIconFrame* SetUpMessageWindow(QWidget* window, int32_t iconCode);

}  // namespace uninstaller
