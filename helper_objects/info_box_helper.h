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
#include <mutex>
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
  // An open window, or a show still waiting, goes on the main thread only:
  // asked for elsewhere, the deletion waits for the main thread.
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
  // its size is kept, unless the model gave a size or position after it
  // asked for the close.
  void Close();

  bool HasWindow() const { return window_ != nullptr; }
  bool Absolute() const;
  QPoint AbsolutePosition() const;
  QPoint ReferencePoint() const;
  QPoint PrimaryPoint() const { return primary_; }
  int32_t Width() const;
  int32_t Height() const;
  QFont Font() const;
  TInfoBoxWindow* Window() const { return window_.get(); }

 private:
  // What the model set; the model's thread writes it, the main thread reads
  // it for the window and writes back where the user left a closed window.
  struct TSettings {
    QFont Font;
    QColor Colour = Qt::black;
    QString Title;
    QString Text;
    int32_t Icon = ibiNone;
    int32_t Width = 100;
    int32_t Height = 100;
    bool Absolute = true;
    QPoint AbsolutePos;
    int32_t Horizontal = 0;
    int32_t Vertical = 0;
    QPoint Reference;
  };

  void Update(bool withPlacement);
  void UpdateWindow(const TSettings& settings, bool withPlacement);
  TSettings Settings() const;
  // The state the window has once the main thread ran what was asked.
  void NoteWindowState();

  std::unique_ptr<TInfoBoxWindow> window_;  // the main thread's
  QPoint primary_;
  // Guards what follows; held only to copy or change these fields, never
  // while a window or the main-thread queue is called.
  mutable std::mutex mutex_;
  TSettings settings_;
  // Counted up by each size and each position the model gives, so that a
  // close the main thread runs later keeps a newer one.
  uint32_t sizeStamp_ = 0;
  uint32_t posStamp_ = 0;
  // An update off the main thread asked for a new placement.
  bool placementPending_ = false;
  // Shows and closes asked for and not yet run, the state the last one asked
  // for, and the window's state after the main thread's last work.
  int32_t visibilityPending_ = 0;
  bool visibilityAsked_ = false;
  bool visible_ = false;
  bool windowMade_ = false;
};

// The subsystem whose window placement a box refers to: a subsystem itself,
// another block but one of the base kind the subsystem holding it; the
// root for a block of the base kind or none.
const TMacroBlock* InfoBoxReferenceSystem(const TBlock* block, const TMacroBlock* root);
