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
  font_.setFamily(QStringLiteral("Tahoma"));
  font_.setPixelSize(17);
  ApplyFontQuality(&font_);
  const std::vector<RECT> areas = MonitorWorkAreas();
  primary_ = areas.empty() ? QPoint(1, 1) : QPoint(areas.front().left + 1, areas.front().top + 1);
  reference_ = primary_;
}

TInfoBoxHelper::~TInfoBoxHelper() {
  ForgetHelperWindowWork(this);
  window_.reset();
}

bool TInfoBoxHelper::CanDeleteNow() { return !window_ || HelperWindowWorkRunsNow(); }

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
    return (font_.bold() ? ibfBold : 0) | (font_.italic() ? ibfItalic : 0) |
           (font_.underline() ? ibfUnderline : 0) | (font_.strikeOut() ? ibfStrikeOut : 0);
  }
  if (id == 9) return window_ && window_->Visible() ? 1 : 0;
  return 0;
}

void TInfoBoxHelper::SetInt(int32_t id, int32_t, int32_t value) {
  switch (id) {
    case 2:
      icon_ = value;
      break;
    case 4:
      // The character height; a font needs a positive pixel size.
      if (value > 0) font_.setPixelSize(value);
      break;
    case 5:
      colour_ = InfoBoxColourOf(value);
      break;
    case 6:
      font_.setBold((value & ibfBold) != 0);
      font_.setItalic((value & ibfItalic) != 0);
      font_.setUnderline((value & ibfUnderline) != 0);
      font_.setStrikeOut((value & ibfStrikeOut) != 0);
      break;
    case 9:
      Show();
      return;
    case 10:
      Close();
      return;
    default:
      break;
  }
  Update(false);
}

void TInfoBoxHelper::SetStr(int32_t id, int32_t, const char* text) {
  switch (id) {
    case 0:
      text_ = QString::fromUtf8(text ? text : "");
      break;
    case 1:
      title_ = QString::fromUtf8(text ? text : "");
      break;
    case 3:
      if (!text) return;
      font_.setFamily(QString::fromUtf8(text));
      ApplyFontQuality(&font_);
      break;
    default:
      return;
  }
  Update(false);
}

void TInfoBoxHelper::SetSize(int32_t width, int32_t height) {
  width_ = width;
  height_ = height;
  Update(true);
}

void TInfoBoxHelper::SetPos(bool absolute, int32_t x, int32_t y, int32_t horizontal,
                            int32_t vertical) {
  absolute_ = absolute;
  if (absolute) {
    absolutePos_ = QPoint(x, y);
  } else {
    horizontal_ = horizontal;
    vertical_ = vertical;
    reference_ = QPoint(x, y);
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
// of it waits for the main thread (helper_window_work.h).

void TInfoBoxHelper::Update(bool withPlacement) {
  if (withPlacement) placementPending_ = true;
  RunHelperWindowWork(
      this, [this] { UpdateWindow(std::exchange(placementPending_, false)); }, true);
}

void TInfoBoxHelper::UpdateWindow(bool withPlacement) {
  if (!window_) return;
  window_->SetContents(title_, text_, icon_, font_, colour_);
  if (withPlacement) {
    const std::vector<RECT> areas = MonitorWorkAreas();
    QRect placement = window_->Placement();
    placement.setSize(QSize(width_, height_));
    placement = FitInfoBoxOnAreas(placement, areas);
    if (absolute_) {
      placement.moveTo(absolutePos_);
      placement = FitInfoBoxOnAreas(placement, areas);
    } else {
      placement = AlignInfoBoxNearPoint(placement, horizontal_, vertical_, reference_, areas);
    }
    window_->SetPlacement(placement);
  }
  window_->LayoutAndRepaint();
}

void TInfoBoxHelper::Show() {
  RunHelperWindowWork(this, [this] {
    if (!window_) {
      const TInfoBoxWindowFactory& factory = InfoBoxWindowFactory();
      if (factory) window_ = factory();
      if (!window_) return;
      UpdateWindow(true);
    }
    window_->ShowWindow();
  });
}

void TInfoBoxHelper::Close() {
  RunHelperWindowWork(this, [this] {
    if (!window_) return;
    const QRect now = window_->Placement();
    if (now.topLeft() != window_->GivenPosition()) {
      absolute_ = true;
      absolutePos_ = now.topLeft();
    }
    width_ = now.width();
    height_ = now.height();
    window_.reset();
  });
}
