/*
 * Builds a tool bar window that holds one nested button row, and turns clicks on its buttons into
 * run commands. A click triggers the button's action, the connection made in the constructor calls
 * the matching handler, and the handler picks the host's function from Commands or, if that is
 * empty, the built-in command. The check marks of the two mode buttons are also set from outside
 * through UpdateButtons, which starts no command. Both the window and the row put their own
 * margins back after style and layout events, so the window stays as large as the row.
 */
#include "execution/ui/run_tool_bar_form.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QEvent>
#include <QLayout>
#include <QFont>
#include <QToolBar>
#include <QToolButton>
#include <utility>

#include "execution/run_commands.h"
#include "execution/run_control_host.h"
#include "foundation/ui/command_icons.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"

TRunToolBarForm* RunToolBarForm = nullptr;

namespace {

constexpr int kRunToolBarButtonHeight = 23;
// The button row's client height: its buttons and a 2-pixel border above
// and below them.
constexpr int kRunToolBarClientHeight = 27;
const char* const kRunToolBarImageProperty = "imageIndex";

// A button of the bar: its action carries the button's name, hint and
// check state, the button shows it.
QToolButton* AddRunBarButton(QToolBar* bar, const char* name, const QString& hint, int image,
                             bool checkable) {
  // The bar makes the tool button itself when the action is added, so the button has to be fetched
  // with widgetForAction. Action and button get the same object name, and a lookup by name must
  // therefore also give the type.
  QAction* action = bar->addAction(hint);
  action->setObjectName(QString::fromLatin1(name));
  action->setToolTip(hint);
  action->setCheckable(checkable);
  auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoRaise(false);
  button->setFixedSize(kRunToolBarButtonHeight, kRunToolBarButtonHeight);
  // The image number travels with the button as a dynamic property; ImageIndex reads it back under
  // the same key.
  button->setProperty(kRunToolBarImageProperty, image);
  return button;
}

// The button row. The style gives a tool bar margins around its contents
// (and gives them again whenever it is polished or its style changes); the
// row, whose width is fixed, keeps a 2-pixel border around its buttons
// instead, so that it is only as high as its client height.
class TRunButtonRow : public QToolBar {
 public:
  TRunButtonRow(const QString& title, QWidget* parent) : QToolBar(title, parent) { FitHeight(); }

 protected:
  // The base class goes first because it may set the style's margins while handling these events;
  // FitHeight then replaces them. In the other order the style's margins would win.
  bool event(QEvent* event) override {
    const bool handled = QToolBar::event(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::Polish ||
        event->type() == QEvent::LayoutRequest)
      FitHeight();
    return handled;
  }

 private:
  void FitHeight() {
    // Half of what the buttons leave of the height: (27 - 23) / 2 = 2 pixels on each side.
    constexpr int edge = (kRunToolBarClientHeight - kRunToolBarButtonHeight) / 2;
    const QMargins border(edge, edge, edge, edge);
    // Margins are set only when they differ. Setting them can cause a new layout request, which
    // comes back through event(), and the comparison lets that second round end without a change.
    if (layout() && layout()->contentsMargins() != border) layout()->setContentsMargins(border);
  }
};

}  // namespace

TRunToolBarForm::TRunToolBarForm(QWidget* owner) : QToolBar(owner) {
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  setObjectName(QStringLiteral("RunToolBarForm"));
  setWindowTitle(QStringLiteral("Расчет"));
  setFont(QFont(QStringLiteral("Tahoma")));
  setMovable(false);
  ToolBar1 = new TRunButtonRow(QStringLiteral("Общие"), this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  ToolBar1->setIconSize(QSize(16, 16));
  addWidget(ToolBar1);
  EditModeButton = AddRunBarButton(ToolBar1, "EditModeButton",
                                   QStringLiteral("Режим редактирования"), 28, true);
  CalcModeButton = AddRunBarButton(ToolBar1, "CalcModeButton",
                                   QStringLiteral("Режим моделирования"), 27, true);
  ToolBar1->addSeparator();
  RunButton = AddRunBarButton(ToolBar1, "RunButton", QStringLiteral("Старт"), 23, false);
  StepButton = AddRunBarButton(ToolBar1, "StepButton", QStringLiteral("Один такт"), 26, false);
  ToolBar1->addSeparator();
  StopButton = AddRunBarButton(ToolBar1, "StopButton", QStringLiteral("Стоп"), 24, false);
  ToolBar1->addSeparator();
  ResetButton = AddRunBarButton(ToolBar1, "ResetButton", QStringLiteral("Сброс"), 25, false);
  // The two mode buttons are grouped: one of them is down.
  auto* modes = new QActionGroup(this);
  // An action group is exclusive by default, so checking one mode action unchecks the other.
  modes->addAction(EditModeButton->defaultAction());
  modes->addAction(CalcModeButton->defaultAction());
  // Done before the clicks are connected, and setChecked emits toggled rather than triggered in
  // any case, so the initial state runs no command.
  EditModeButton->defaultAction()->setChecked(true);

  const std::pair<QToolButton*, void (TRunToolBarForm::*)()> clicks[] = {
      {EditModeButton, &TRunToolBarForm::EditModeButtonClick},
      {CalcModeButton, &TRunToolBarForm::CalcModeButtonClick},
      {RunButton, &TRunToolBarForm::RunButtonClick},
      {StepButton, &TRunToolBarForm::StepButtonClick},
      {StopButton, &TRunToolBarForm::StopButtonClick},
      {ResetButton, &TRunToolBarForm::ResetButtonClick}};
  // The connection is to triggered, which comes from a user's click but not from setChecked. This
  // is what lets UpdateButtons move the check marks without switching the mode again.
  for (const auto& [button, handler] : clicks)
    connect(button->defaultAction(), &QAction::triggered, this,
            [this, handler = handler] { (this->*handler)(); });

  // Icons, width and translation come last, when the buttons already have their names, hints and
  // image numbers.
  ApplyCommandIcons(this);
  SetBarWidth(kDefaultBarWidth);
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, nullptr, nullptr);
}

namespace {
// The choice is made at each click, not at construction, so the host may fill Commands after the
// form exists and may replace just some of the entries.
void Give(const std::function<void()>& own, void (*fallback)()) {
  if (own)
    own();
  else
    fallback();
}
}  // namespace

void TRunToolBarForm::EditModeButtonClick() { Give(Commands.EditMode, LeaveCalcModeCommand); }
void TRunToolBarForm::CalcModeButtonClick() { Give(Commands.CalcMode, EnterCalcModeCommand); }
// StartCommand takes an argument, so a lambda without captures wraps it to fit the plain function
// pointer that Give expects.
void TRunToolBarForm::RunButtonClick() { Give(Commands.Start, [] { StartCommand(true); }); }
void TRunToolBarForm::StepButtonClick() { Give(Commands.Step, StepCommand); }
void TRunToolBarForm::StopButtonClick() { Give(Commands.Stop, StopCommand); }
void TRunToolBarForm::ResetButtonClick() { Give(Commands.Reset, ResetCommand); }

// Equal minimum and maximum fix the row's width, 185 by default. The margins are cleared before
// adjustSize, since the size hint it uses includes them.
void TRunToolBarForm::SetBarWidth(int width) {
  ToolBar1->setMinimumWidth(width);
  ToolBar1->setMaximumWidth(width);
  ToolBar1->resize(width, ToolBar1->height());
  FitToButtonRow();
  adjustSize();
}

// The two values are always opposite, which agrees with the exclusive group: for calcMode true the
// first call already unchecks the edit action and the second changes nothing.
void TRunToolBarForm::UpdateButtons(bool calcMode) {
  CalcModeButton->defaultAction()->setChecked(calcMode);
  EditModeButton->defaultAction()->setChecked(!calcMode);
}

// A button without the property gives 0, the same as a real index 0.
int TRunToolBarForm::ImageIndex(const QToolButton* button) {
  return button->property(kRunToolBarImageProperty).toInt();
}

void TRunToolBarForm::FitToButtonRow() {
  // A default QMargins is zero on all four sides. As in the button row, the comparison keeps the
  // layout request that follows a change from causing another one.
  if (layout() && layout()->contentsMargins() != QMargins()) layout()->setContentsMargins(QMargins());
}

bool TRunToolBarForm::event(QEvent* event) {
  const bool handled = QToolBar::event(event);
  // The style gives a tool bar margins around its contents; the button row
  // has its own.
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::Polish ||
      event->type() == QEvent::LayoutRequest)
    FitToButtonRow();
  return handled;
}

// The callback runs while the window is still closing, before the base class handles the event. It
// is optional and may be left empty.
void TRunToolBarForm::closeEvent(QCloseEvent* event) {
  if (OnClosed) OnClosed();
  QWidget::closeEvent(event);
}
