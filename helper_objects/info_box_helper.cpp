#include "helper_objects/info_box_helper.h"

#include <utility>

#include "foundation/font_options.h"
#include "foundation/monitor_placement.h"
#include "helper_objects/helper_window_work.h"
#include "helper_objects/info_box_placement.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

TInfoBoxWindowFactory& InfoBoxWindowFactory() {
  static TInfoBoxWindowFactory factory;
  return factory;
}

QColor InfoBoxColourOf(int32_t value) {
  const auto c = static_cast<uint32_t>(value);
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

}  // namespace

void SetInfoBoxWindowFactory(TInfoBoxWindowFactory factory) {
  InfoBoxWindowFactory() = std::move(factory);
}

const TMacroBlock* InfoBoxReferenceSystem(const TBlock* block, const TMacroBlock* root) {
  if (!block || block->GetKind() == bkPlain) return root;
  if (block->GetKind() == bkSubsystem) return static_cast<const TMacroBlock*>(block);
  return block->Parent ? block->Parent : root;
}

TInfoBoxHelper::TInfoBoxHelper() {
  settings_.Font.setFamily(QStringLiteral("Tahoma"));
  settings_.Font.setPixelSize(17);
  ApplyFontQuality(&settings_.Font);
  const std::vector<RECT> areas = MonitorWorkAreas();
  primary_ = areas.empty() ? QPoint(1, 1) : QPoint(areas.front().left + 1, areas.front().top + 1);
  settings_.Reference = primary_;
}

TInfoBoxHelper::~TInfoBoxHelper() {
  ForgetHelperWindowWork(this);
  window_.reset();
}

bool TInfoBoxHelper::CanDeleteNow() {
  if (HelperWindowWorkRunsNow()) return true;
  // The window, or one a queued show may be making, is the main thread's.
  std::lock_guard<std::mutex> lock(mutex_);
  return !windowMade_ && visibilityPending_ == 0;
}

TInfoBoxHelper::TSettings TInfoBoxHelper::Settings() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return settings_;
}

bool TInfoBoxHelper::Absolute() const { return Settings().Absolute; }
QPoint TInfoBoxHelper::AbsolutePosition() const { return Settings().AbsolutePos; }
QPoint TInfoBoxHelper::ReferencePoint() const { return Settings().Reference; }
int32_t TInfoBoxHelper::Width() const { return Settings().Width; }
int32_t TInfoBoxHelper::Height() const { return Settings().Height; }
QFont TInfoBoxHelper::Font() const { return Settings().Font; }

int32_t TInfoBoxHelper::Command(int32_t command, intptr_t, intptr_t) {
  if (command == 9) {
    Show();
    return 1;
  }
  if (command == 10) {
    Close();
    return 1;
  }
  return 0;
}

int32_t TInfoBoxHelper::GetInt(int32_t id, int32_t) {
  if (id == 6) {
    const QFont font = Font();
    return (font.bold() ? ibfBold : 0) | (font.italic() ? ibfItalic : 0) |
           (font.underline() ? ibfUnderline : 0) | (font.strikeOut() ? ibfStrikeOut : 0);
  }
  if (id == 9) {
    // A show or close still waiting for the main thread answers what it
    // asked for; the window itself is asked on the main thread only.
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (visibilityPending_ > 0) return visibilityAsked_ ? 1 : 0;
      if (!HelperWindowWorkRunsNow()) return visible_ ? 1 : 0;
    }
    return window_ && window_->Visible() ? 1 : 0;
  }
  return 0;
}

void TInfoBoxHelper::SetInt(int32_t id, int32_t, int32_t value) {
  if (id == 9) {
    Show();
    return;
  }
  if (id == 10) {
    Close();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    TSettings& s = settings_;
    switch (id) {
      case 2:
        s.Icon = value;
        break;
      case 4:
        // The character height; a font needs a positive pixel size.
        if (value > 0) s.Font.setPixelSize(value);
        break;
      case 5:
        s.Colour = InfoBoxColourOf(value);
        break;
      case 6:
        s.Font.setBold((value & ibfBold) != 0);
        s.Font.setItalic((value & ibfItalic) != 0);
        s.Font.setUnderline((value & ibfUnderline) != 0);
        s.Font.setStrikeOut((value & ibfStrikeOut) != 0);
        break;
      default:
        break;
    }
  }
  Update(false);
}

void TInfoBoxHelper::SetStr(int32_t id, int32_t, const char* text) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    switch (id) {
      case 0:
        settings_.Text = QString::fromUtf8(text ? text : "");
        break;
      case 1:
        settings_.Title = QString::fromUtf8(text ? text : "");
        break;
      case 3:
        if (!text) return;
        settings_.Font.setFamily(QString::fromUtf8(text));
        ApplyFontQuality(&settings_.Font);
        break;
      default:
        return;
    }
  }
  Update(false);
}

void TInfoBoxHelper::SetSize(int32_t width, int32_t height) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    settings_.Width = width;
    settings_.Height = height;
    ++sizeStamp_;
  }
  Update(true);
}

void TInfoBoxHelper::SetPos(bool absolute, int32_t x, int32_t y, int32_t horizontal,
                            int32_t vertical) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    settings_.Absolute = absolute;
    if (absolute) {
      settings_.AbsolutePos = QPoint(x, y);
    } else {
      settings_.Horizontal = horizontal;
      settings_.Vertical = vertical;
      settings_.Reference = QPoint(x, y);
    }
    ++posStamp_;
  }
  Update(true);
}

void TInfoBoxHelper::SetRelPosBySystem(const TMacroBlock* subsystem, int32_t horizontal,
                                       int32_t vertical) {
  if (!subsystem) return;
  SetPos(false, subsystem->WinLeft + subsystem->WinWidth / 2,
         subsystem->WinTop + subsystem->WinHeight / 2, horizontal, vertical);
}

void TInfoBoxHelper::SetRelPosPrimary(int32_t horizontal, int32_t vertical) {
  SetPos(false, primary_.x(), primary_.y(), horizontal, vertical);
}

// The window is the main thread's: from another thread what the model asks
// of it waits for the main thread (helper_window_work.h), which takes the
// settings as they are when the work runs.

void TInfoBoxHelper::Update(bool withPlacement) {
  if (withPlacement) {
    std::lock_guard<std::mutex> lock(mutex_);
    placementPending_ = true;
  }
  RunHelperWindowWork(
      this,
      [this] {
        bool placement;
        TSettings settings;
        {
          std::lock_guard<std::mutex> lock(mutex_);
          placement = std::exchange(placementPending_, false);
          settings = settings_;
        }
        UpdateWindow(settings, placement);
        NoteWindowState();
      },
      true);
}

void TInfoBoxHelper::UpdateWindow(const TSettings& s, bool withPlacement) {
  if (!window_) return;
  window_->SetContents(s.Title, s.Text, s.Icon, s.Font, s.Colour);
  if (withPlacement) {
    const std::vector<RECT> areas = MonitorWorkAreas();
    QRect placement = window_->Placement();
    placement.setSize(QSize(s.Width, s.Height));
    placement = FitInfoBoxOnAreas(placement, areas);
    if (s.Absolute) {
      placement.moveTo(s.AbsolutePos);
      placement = FitInfoBoxOnAreas(placement, areas);
    } else {
      placement = AlignInfoBoxNearPoint(placement, s.Horizontal, s.Vertical, s.Reference, areas);
    }
    window_->SetPlacement(placement);
  }
  window_->LayoutAndRepaint();
}

void TInfoBoxHelper::NoteWindowState() {
  const bool visible = window_ && window_->Visible();
  std::lock_guard<std::mutex> lock(mutex_);
  visible_ = visible;
  windowMade_ = window_ != nullptr;
}

void TInfoBoxHelper::Show() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++visibilityPending_;
    // Without the window maker nothing will show.
    visibilityAsked_ = static_cast<bool>(InfoBoxWindowFactory());
  }
  RunHelperWindowWork(this, [this] {
    if (!window_) {
      const TInfoBoxWindowFactory& factory = InfoBoxWindowFactory();
      if (factory) window_ = factory();
      if (window_) UpdateWindow(Settings(), true);
    }
    if (window_) window_->ShowWindow();
    NoteWindowState();
    std::lock_guard<std::mutex> lock(mutex_);
    --visibilityPending_;
  });
}

void TInfoBoxHelper::Close() {
  uint32_t sizeStamp;
  uint32_t posStamp;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ++visibilityPending_;
    visibilityAsked_ = false;
    sizeStamp = sizeStamp_;
    posStamp = posStamp_;
  }
  RunHelperWindowWork(this, [this, sizeStamp, posStamp] {
    if (window_) {
      // Where the user left the window, unless the model placed it since.
      const QRect now = window_->Placement();
      const bool moved = now.topLeft() != window_->GivenPosition();
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (moved && posStamp == posStamp_) {
          settings_.Absolute = true;
          settings_.AbsolutePos = now.topLeft();
        }
        if (sizeStamp == sizeStamp_) {
          settings_.Width = now.width();
          settings_.Height = now.height();
        }
      }
      window_.reset();
    }
    NoteWindowState();
    std::lock_guard<std::mutex> lock(mutex_);
    --visibilityPending_;
  });
}
