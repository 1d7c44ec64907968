/*
 * Moves a tool bar between the main window's control bar and a floating tool window, and carries
 * its placement to and from the settings. The constructor records the bar's present geometry;
 * RestorePlacement later applies the saved one and sets PlacementRestored. Until then Shown and
 * SetToolbarVisible work on the saved visibility, afterwards on the widget itself. DockAt and
 * FloatAt reparent the bar but keep its hidden state, so their callers decide whether it shows and
 * have the control bar refit its height.
 */
#include "shell/ui/main_tool_bar_form.h"

#include <QEvent>
#include <QToolBar>

#include <algorithm>

#include "editor/ui/control_bar.h"
#include "interface_texts/ui/form_utilities.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_parts.h"

TMainToolBarForm::TMainToolBarForm(TMainForm* mainForm, QToolBar* bar, const QString& section)
    : mainForm_(mainForm), bar_(bar), section_(section) {
  floating_ = bar_->isWindow();
  TMainFormParts::State(mainForm_).ToolBars.push_back(this);
  Placement.SavedLeft = bar_->x();
  Placement.SavedTop = bar_->y();
  Placement.SavedWidth = bar_->width();
  Placement.SavedVisible = !bar_->isHidden();
  Placement.SavedDocked = !floating_;
  Placement.DefaultLeft = bar_->x();
  Placement.DefaultTop = bar_->y();
  bar_->installEventFilter(this);
}

TMainToolBarForm::~TMainToolBarForm() {
  // The list holds plain pointers, so the bar takes itself out; the main window's state must still
  // exist at this point.
  auto& bars = TMainFormParts::State(mainForm_).ToolBars;
  bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
}

bool TMainToolBarForm::Shown() const {
  return Placement.PlacementRestored ? !bar_->isHidden() : Placement.SavedVisible;
}

void TMainToolBarForm::LoadSettings(TAppIniFile& ini, int32_t defaultLeft, int32_t defaultTop) {
  Placement.LoadSettings(ini, GetSettingsSection(), defaultLeft, defaultTop, bar_->width());
}

void TMainToolBarForm::SaveSettings(TAppIniFile& ini) const {
  TToolBarGeometry now;
  now.Left = bar_->x();
  now.Top = bar_->y();
  now.Width = bar_->width();
  now.Visible = Shown();
  now.Floating = floating_;
  Placement.SaveSettings(ini, GetSettingsSection(), now);
}

void TMainToolBarForm::DockAt(int32_t left, int32_t top) {
  // setParent hides a widget, so the state is read before it and put back at the end.
  const bool hidden = bar_->isHidden();
  if (bar_->parentWidget() != mainForm_->ControlBar1 || bar_->isWindow())
    bar_->setParent(mainForm_->ControlBar1);
  floating_ = false;
  mainForm_->ControlBar1->PlaceBar(bar_, left, top);
  bar_->setHidden(hidden);
}

void TMainToolBarForm::FloatAt(int32_t left, int32_t top, int32_t width) {
  const bool hidden = bar_->isHidden();
  if (!bar_->isWindow())
    bar_->setParent(mainForm_, Qt::Tool | Qt::WindowStaysOnTopHint);
  floating_ = true;
  // Docked, the bar takes the height of the control bar's rows; floating,
  // its window is as high as its contents.
  bar_->setMinimumHeight(0);
  bar_->setMaximumHeight(QWIDGETSIZE_MAX);
  // A saved width of 0 or less becomes 1.
  bar_->setGeometry(left, top, std::max(width, 1), bar_->sizeHint().height());
  bar_->setHidden(hidden);
}

void TMainToolBarForm::RestorePlacement() {
  const TToolBarGeometry g = Placement.RestoredGeometry(bar_->width());
  if (!g.Floating) {
    DockAt(g.Left, g.Top);
    if (!Placement.FixedWidth) bar_->resize(g.Width, bar_->height());
    // Equal values mean that the bar's state and the saved one disagree: hidden but wanted
    // visible, or the reverse.
    if (bar_->isHidden() == g.Visible) bar_->setVisible(g.Visible);
  } else {
    FloatAt(g.Left, g.Top, g.Width);
    bar_->setVisible(g.Visible);
    KeepFormOnDesktop(bar_);
  }
  Placement.PlacementRestored = true;
  mainForm_->ControlBar1->FitHeight();
}

void TMainToolBarForm::DockAtDefault() {
  DockAt(Placement.DefaultLeft, Placement.DefaultTop);
  bar_->show();
  mainForm_->ControlBar1->FitHeight();
}

void TMainToolBarForm::RestoreDocking() {
  if (!Placement.SavedVisible || !Placement.SavedDocked) return;
  DockAt(Placement.SavedLeft, Placement.SavedTop);
  bar_->show();
  mainForm_->ControlBar1->FitHeight();
}

void TMainToolBarForm::SetToolbarVisible(bool visible) {
  if (Placement.PlacementRestored) {
    bar_->setVisible(visible);
    // A floating bar takes no room in the control bar, so only a docked one changes its height.
    if (!floating_) mainForm_->ControlBar1->FitHeight();
  } else {
    Placement.SavedVisible = visible;
  }
}

bool TMainToolBarForm::eventFilter(QObject* watched, QEvent* event) {
  // The close is only announced; the event goes on, so the bar still closes.
  if (watched == bar_ && event->type() == QEvent::Close && floating_ && OnClosed) OnClosed();
  return QObject::eventFilter(watched, event);
}

TGeneralToolbarForm::TGeneralToolbarForm(TMainForm* mainForm, QToolBar* bar)
    : TMainToolBarForm(mainForm, bar, QStringLiteral("GeneralToolBar")) {
  // Keeps RestorePlacement from resizing a docked bar to its saved width; SetBarWidth sets it
  // instead.
  Placement.FixedWidth = true;
}

void TGeneralToolbarForm::SetBarWidth(int32_t width) {
  // Equal limits pin the width against layouts, and the resize applies it at once.
  Bar()->setMinimumWidth(width);
  Bar()->setMaximumWidth(width);
  Bar()->resize(width, Bar()->height());
}
