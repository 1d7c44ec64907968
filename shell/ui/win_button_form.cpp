/*
 * Shows the main window's registered windows as a dockable bar of checkable buttons. The registry
 * in the main form's state is the source: buttons_ runs parallel to it, and each button carries
 * its index in the "Tag" property, through which clicks and the pop-up menu find the window.
 * LayOut() turns the window count and the client width into button width, rows and columns;
 * PlaceButton() applies them to one button, and AdjustLayout() then sets the bar's height from the
 * rows. Width changes and docking changes run this sequence again.
 */
#include "shell/ui/win_button_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

#include "foundation/app_ini_file.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/form_utilities.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_parts.h"
#include "shell/ui/reg_window_placement.h"

namespace {

// The margin, the spacing and the glyph size are taken off the button width when PlaceButton()
// works out the room for a caption.
constexpr int32_t kWinButtonMargin = 4;
constexpr int32_t kWinButtonSpacing = 4;
constexpr int32_t kWinButtonGlyphSize = 16;

}  // namespace

TWinButtonForm::TWinButtonForm(TMainForm* mainForm)
    : QDockWidget(mainForm), mainForm_(mainForm), client_(new QWidget(this)),
      group_(new QButtonGroup(this)) {
  setObjectName(QStringLiteral("WinButtonForm"));
  setWindowTitle(QStringLiteral("Открытые окна"));
  client_->setObjectName(QStringLiteral("WinButtonClient"));
  setWidget(client_);
  // The filter watches the inner client widget, not the dock widget, because the buttons are laid
  // out in the client's width.
  client_->installEventFilter(this);
  group_->setExclusive(true);
  ButtonWidth = mainForm->State().WinButtonWidth;
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  auto addItem = [this](const char* name, const QString& caption) {
    QAction* item = PopupMenu1->addAction(caption);
    item->setObjectName(QString::fromUtf8(name));
    return item;
  };
  M_Restore = addItem("M_Restore", QStringLiteral("Восстановить"));
  M_Minimize = addItem("M_Minimize", QStringLiteral("Свернуть"));
  M_Maximize = addItem("M_Maximize", QStringLiteral("Развернуть"));
  M_Close = addItem("M_Close", QStringLiteral("Закрыть"));
  M_DisplayCenter = addItem("M_DisplayCenter", QStringLiteral("В центр монитора"));
  // The handlers look the window up again by popupIndex_ when an item is triggered, so an index
  // that no longer gives a widget makes them do nothing.
  connect(M_Restore, &QAction::triggered, this, [this] {
    if (QWidget* window = RegisteredWidget(popupIndex_)) window->showNormal();
  });
  connect(M_Minimize, &QAction::triggered, this, [this] {
    if (QWidget* window = RegisteredWidget(popupIndex_)) window->showMinimized();
  });
  connect(M_Maximize, &QAction::triggered, this, [this] {
    if (QWidget* window = RegisteredWidget(popupIndex_)) window->showMaximized();
  });
  connect(M_Close, &QAction::triggered, this, [this] {
    if (QWidget* window = RegisteredWidget(popupIndex_)) window->close();
  });
  connect(M_DisplayCenter, &QAction::triggered, this, [this] {
    if (!RegisteredWidget(popupIndex_)) return;
    CenterRegWindowOnScreen(mainForm_->State().Windows.At(popupIndex_));
    mainForm_->WindowCommands().ActivateRegWindow(popupIndex_);
  });
  connect(this, &QDockWidget::topLevelChanged, this, [this](bool floating) { FormEndDock(floating); });
  // Its caption and its pop-up's items in the interface language.
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, nullptr, nullptr);
  AdjustLayout();
}

TWinButtonForm::~TWinButtonForm() {
  // The pointer is cleared only when it still names this bar; another bar stored there keeps its
  // entry.
  if (mainForm_ && TMainFormParts::State(mainForm_).WinButtonForm == this)
    TMainFormParts::State(mainForm_).WinButtonForm = nullptr;
}

void TWinButtonForm::LoadSettings(TAppIniFile& ini) {
  Placement.LoadSettings(ini, QString::fromUtf8(SettingsSection()), x(), y(), width());
}

void TWinButtonForm::SaveSettings(TAppIniFile& ini) const {
  TToolBarGeometry now;
  now.Left = x();
  now.Top = y();
  now.Width = width();
  // isHidden() reports an explicit hide, while isVisible() would also be false when merely the
  // main window is not shown. A bar that is meant to be shown is thus saved as visible.
  now.Visible = !isHidden();
  now.Floating = isFloating();
  Placement.SaveSettings(ini, QString::fromUtf8(SettingsSection()), now);
}

void TWinButtonForm::RestorePlacement() {
  const TToolBarGeometry saved = Placement.RestoredGeometry(width());
  if (saved.Floating) {
    // Floating comes first: while the bar is docked, the main window's layout decides its position
    // and size.
    setFloating(true);
    // The saved left and top are those of the window with its frame.
    move(saved.Left, saved.Top);
    resize(saved.Width, height());
    setVisible(saved.Visible);
    if (saved.Visible) KeepFormOnDesktop(this);
  } else {
    setFloating(false);
    // Only a bar without a dock area is put at the top; one that is already docked keeps its
    // place.
    if (mainForm_ && mainForm_->dockWidgetArea(this) == Qt::NoDockWidgetArea)
      mainForm_->addDockWidget(Qt::TopDockWidgetArea, this);
    // The two values are equal exactly when the state is wrong: hidden but saved as visible, or
    // shown but saved as hidden.
    if (isHidden() == saved.Visible) setVisible(saved.Visible);
  }
  Placement.PlacementRestored = true;
  if (!isHidden()) RebuildButtons();
}

// Turns a registry index into its widget by reading the stored handle as a QObject pointer. An
// index out of range, an empty handle or an object that is no widget gives null, so callers must
// test the result. The isWidgetType() test is what makes the static cast valid.
QWidget* TWinButtonForm::RegisteredWidget(int32_t index) const {
  if (index < 0 || index >= mainForm_->State().Windows.Count()) return nullptr;
  auto* object = reinterpret_cast<QObject*>(mainForm_->State().Windows.At(index).Handle);
  if (!object || !object->isWidgetType()) return nullptr;
  return static_cast<QWidget*>(object);
}

int32_t TWinButtonForm::ClientWidth() const { return client_->width(); }

TWinButtonLayout TWinButtonForm::LayOut() const {
  // The wish is the configured width from the state, not ButtonWidth, which holds the last
  // computed result. Using that result as input would keep the buttons narrow after the bar grew
  // again.
  return LayOutWinButtons(mainForm_->State().Windows.Count(), ClientWidth(),
                          mainForm_->State().WinButtonWidth, mainForm_->State().WinButtonMinWidth,
                          Gap());
}

// The index must be that of a registered window, since the caption is read from the registry
// without a range check here.
void TWinButtonForm::PlaceButton(QAbstractButton* button, int32_t index,
                                 const TWinButtonLayout& layout) {
  int32_t left = 0, top = 0;
  WinButtonPosition(layout, index, Gap(), VerticalGap(), &left, &top);
  button->setGeometry(left, top, layout.ButtonWidth, ButtonHeight);
  const QString title = QString::fromStdString(mainForm_->State().Windows.At(index).Caption);
  const int32_t glyph = button->icon().isNull() ? 0 : kWinButtonGlyphSize;
  // A 180 pixel button with an icon leaves 180 - 4 - 4 - 16 - 2 = 154 pixels for the caption;
  // without an icon it leaves 170.
  const int32_t room = layout.ButtonWidth - kWinButtonMargin - kWinButtonSpacing - glyph - 2;
  const QFontMetrics metrics(button->font());
  button->setText(FitWinButtonCaption(title, room, [&metrics](const QString& text) {
    return static_cast<int32_t>(metrics.horizontalAdvance(text));
  }));
  // The tool tip keeps the full title, as the caption may be cut short or empty.
  button->setToolTip(title);
}

// Creates the button for one window, replacing the one already at that index. An index outside the
// registry is ignored.
void TWinButtonForm::AddButton(int32_t index) {
  if (index < 0 || index >= mainForm_->State().Windows.Count()) return;
  const int32_t widthBefore = ButtonWidth;
  const TWinButtonLayout layout = LayOut();
  ButtonWidth = layout.ButtonWidth;
  Rows = layout.Rows;
  Columns = layout.Columns;
  // Deleting a button also takes it out of its parent and its button group, so only the slot in
  // buttons_ has to be refilled below.
  if (static_cast<size_t>(index) < buttons_.size()) delete buttons_[static_cast<size_t>(index)];
  auto* button = new QToolButton(client_);
  button->setObjectName(QStringLiteral("WinButton%1").arg(index));
  button->setCheckable(true);
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setIconSize(QSize(kWinButtonGlyphSize, kWinButtonGlyphSize));
  // The program's own windows lend their icon; a model's window is only
  // touched when the user acts on it.
  if (!mainForm_->State().Windows.At(index).FromModels)
    if (QWidget* window = RegisteredWidget(index); window && !window->windowIcon().isNull())
      button->setIcon(window->windowIcon());
  button->setProperty("Tag", index);
  button->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(button, &QAbstractButton::clicked, this, [this, button] { FormClick(button); });
  connect(button, &QWidget::customContextMenuRequested, this, [this, button](const QPoint& at) {
    PopupMenu1Popup(button);
    PopupMenu1->popup(button->mapToGlobal(at));
  });
  group_->addButton(button);
  // Indexes skipped by the growth hold null, which Button() reports as "no button" and Relayout()
  // fills in.
  if (static_cast<size_t>(index) >= buttons_.size()) buttons_.resize(static_cast<size_t>(index) + 1);
  buttons_[static_cast<size_t>(index)] = button;
  PlaceButton(button, index, layout);
  button->show();
  // The group is exclusive, so checking this button unchecks the previous one.
  if (index == mainForm_->CurrentWindowIndex()) button->setChecked(true);
  // A new button that changed the width moves the others as well.
  if (layout.ButtonWidth != widthBefore) Relayout();
  AdjustLayout();
}

void TWinButtonForm::RebuildButtons() {
  for (QAbstractButton* button : buttons_) delete button;
  // The list must be empty before the loop, or Button() would return pointers to deleted buttons
  // and nothing would be added.
  buttons_.clear();
  // A button that changes the width lays out the rest, adding them.
  for (int32_t i = 0; i < mainForm_->State().Windows.Count(); ++i)
    if (!Button(i)) AddButton(i);
  AdjustLayout();
}

// Leaves the bar's height alone, so callers follow it with AdjustLayout() when the number of rows
// may have changed. Buttons beyond the registry's count are not touched; RebuildButtons() drops
// them.
void TWinButtonForm::Relayout() {
  const TWinButtonLayout layout = LayOut();
  ButtonWidth = layout.ButtonWidth;
  Rows = layout.Rows;
  Columns = layout.Columns;
  for (int32_t i = 0; i < mainForm_->State().Windows.Count(); ++i) {
    if (QAbstractButton* button = Button(i)) PlaceButton(button, i, layout);
    else AddButton(i);
  }
}

void TWinButtonForm::AdjustLayout() {
  // Fixing the height resizes client_, which comes back through eventFilter(). The flag keeps that
  // resize from starting another layout.
  settingHeight_ = true;
  client_->setFixedHeight(WinButtonBarHeight(LayOut(), VerticalGap()));
  settingHeight_ = false;
}

QAbstractButton* TWinButtonForm::Button(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= buttons_.size()) return nullptr;
  return buttons_[static_cast<size_t>(index)];
}

void TWinButtonForm::CheckCurrent() {
  // When the current window has no button, the earlier mark stays.
  if (QAbstractButton* button = Button(mainForm_->CurrentWindowIndex())) button->setChecked(true);
}

QPoint TWinButtonForm::CenteredOnScreen(const QSize& windowSize) {
  return CenteredOnPrimaryScreen(windowSize);
}

bool TWinButtonForm::eventFilter(QObject* watched, QEvent* event) {
  // Docked or floating, the buttons follow the bar's width; the height
  // follows the rows they take.
  if (watched == client_ && event->type() == QEvent::Resize && !settingHeight_ &&
      mainForm_->State().WinButtonWidth != 0) {
    const auto* resize = static_cast<QResizeEvent*>(event);
    // Only a new width can change the columns; the height is a result of the layout, so reacting
    // to it would be wasted work.
    if (resize->size().width() != resize->oldSize().width()) {
      Relayout();
      AdjustLayout();
    }
  }
  return QDockWidget::eventFilter(watched, event);
}

void TWinButtonForm::FormClick(QAbstractButton* button) {
  mainForm_->WindowCommands().ActivateRegWindow(button->property("Tag").toInt());
}

void TWinButtonForm::FormEndDock(bool floating) {
  // The gaps differ between the two states (3 and 5 docked, 1 and 1 floating), so a real change
  // needs new positions and a new height. A repeated signal with the same state is skipped.
  if (floating != wasFloating_) {
    Relayout();
    AdjustLayout();
  }
  wasFloating_ = floating;
}

// Must run before the menu is shown, because it stores the index that the menu's handlers use.
void TWinButtonForm::PopupMenu1Popup(QAbstractButton* button) {
  popupIndex_ = button ? button->property("Tag").toInt() : -1;
  QWidget* window = RegisteredWidget(popupIndex_);
  if (!window) {
    // With -1 stored, RegisteredWidget() gives null for every menu handler.
    popupIndex_ = -1;
    for (QAction* item : {M_Restore, M_Minimize, M_Maximize, M_Close, M_DisplayCenter})
      item->setEnabled(false);
    return;
  }
  M_Minimize->setEnabled(!window->isMinimized());
  M_Maximize->setEnabled(!window->isMaximized());
  // Restore is offered when the window is minimised or maximised. For a maximised window Maximize
  // is disabled and Restore enabled; for a normal one Restore is disabled.
  M_Restore->setEnabled(!M_Minimize->isEnabled() || !M_Maximize->isEnabled());
  M_Close->setEnabled(true);
  M_DisplayCenter->setEnabled(true);
}
