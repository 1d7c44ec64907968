#pragma once
// TInfoBoxHelper: a model's information window that stays on top: a title,
// a centred message text, an optional information or warning icon and a
// font of the model's choice, placed at an absolute screen position or
// aligned on a monitor near a reference point. The object keeps every
// setting; a closed box shows again with the kept size and position, and a
// box the user moved comes back where the user left it.
//
// The window belongs to the widget library, which installs the function
// that makes one; without it nothing is shown.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "helper_objects/helper_object.h"

class TBlock;
class TMacroBlock;

// Icons of the box.
enum : int32_t { ibiNone = 0, ibiInformation = 1, ibiWarning = 2 };

// Font style flags of property 6.
enum : int32_t {
  ibfBold = 1024,
  ibfItalic = 2048,
  ibfUnderline = 4096,
  ibfStrikeOut = 8192,
};

// What the object sees of its open window.
class TInfoBoxWindow {
 public:
  virtual ~TInfoBoxWindow() = default;
  // The texts are replaced only when they differ.
  virtual void SetContents(const QString& title, const QString& text, int32_t icon,
                           const QFont& font, const QColor& colour) = 0;
  // Where the window is now (left, top, width, height).
  virtual QRect Placement() const = 0;
  // Moves and sizes the window and remembers the position it was given.
  virtual void SetPlacement(const QRect& placement) = 0;
  // The position given last.
  virtual QPoint GivenPosition() const = 0;
  // Lays the text out beside the icon and repaints.
  virtual void LayoutAndRepaint() = 0;
  virtual void ShowWindow() = 0;
  virtual bool Visible() const = 0;
};

using TInfoBoxWindowFactory = std::function<std::unique_ptr<TInfoBoxWindow>()>;
// Installs the window maker (an empty function removes it).
void SetInfoBoxWindowFactory(TInfoBoxWindowFactory factory);

class TInfoBoxHelper : public THelperObject {
 public:
  // The primary point is taken now from the primary monitor's work area.
  TInfoBoxHelper();
  ~TInfoBoxHelper() override;
  // An open window goes on the main thread only: asked for elsewhere, the
  // deletion waits for the main thread.
  bool CanDeleteNow() override;

  int32_t TypeCode() const override { return hocInfoBox; }
  // 9 show, 10 close; both give 1.
  int32_t Command(int32_t command, intptr_t a, intptr_t b) override;
  // 6 the font style flags, 9 whether the window is open and visible.
  int32_t GetInt(int32_t id, int32_t index) override;
  // 2 icon, 4 character height in pixels, 5 colour, 6 style flags, 9 show,
  // 10 close; every other id still updates an open window.
  void SetInt(int32_t id, int32_t index, int32_t value) override;
  // 0 text, 1 title (null: empty), 3 font name (null: unchanged).
  void SetStr(int32_t id, int32_t index, const char* text) override;

  // Placement; each updates an open window with placement.
  void SetSize(int32_t width, int32_t height);
  void SetPos(bool absolute, int32_t x, int32_t y, int32_t horizontal, int32_t vertical);
  // Relative to the centre of the stored window placement of `subsystem`.
  void SetRelPosBySystem(const TMacroBlock* subsystem, int32_t horizontal, int32_t vertical);
  void SetRelPosPrimary(int32_t horizontal, int32_t vertical);

  // Off the main thread these and the window's updates wait for the main
  // thread.
  void Show();
  // A window the user moved leaves the box in absolute mode at its place;
  // its size is kept.
  void Close();

  bool HasWindow() const { return window_ != nullptr; }
  bool Absolute() const { return absolute_; }
  QPoint AbsolutePosition() const { return absolutePos_; }
  QPoint ReferencePoint() const { return reference_; }
  QPoint PrimaryPoint() const { return primary_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  const QFont& Font() const { return font_; }
  TInfoBoxWindow* Window() const { return window_.get(); }

 private:
  void Update(bool withPlacement);
  void UpdateWindow(bool withPlacement);

  std::unique_ptr<TInfoBoxWindow> window_;
  QFont font_;
  QColor colour_ = Qt::black;
  QString title_;
  QString text_;
  int32_t icon_ = ibiNone;
  int32_t width_ = 100;
  int32_t height_ = 100;
  bool absolute_ = true;
  QPoint absolutePos_;
  int32_t horizontal_ = 0;
  int32_t vertical_ = 0;
  QPoint reference_;
  QPoint primary_;
  // An update off the main thread asked for a new placement.
  bool placementPending_ = false;
};

// The subsystem whose window placement a box refers to: a subsystem itself,
// another block but one of the base kind the subsystem holding it; the
// root for a block of the base kind or none.
const TMacroBlock* InfoBoxReferenceSystem(const TBlock* block, const TMacroBlock* root);
