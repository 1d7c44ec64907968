#include "execution/ui/run_tool_bar_form.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFont>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "execution/run_commands.h"
#include "execution/run_control_host.h"
#include "foundation/ui/command_icons.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"

TRunToolBarForm* RunToolBarForm = nullptr;

namespace {

constexpr int kRunToolBarWidth = 185;
constexpr int kRunToolBarButtonHeight = 23;
const char* const kRunToolBarImageProperty = "imageIndex";

QToolButton* AddRunBarButton(QToolBar* bar, const char* name, const QString& hint, int image,
                             bool checkable) {
  auto* button = new QToolButton(bar);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(hint);
  button->setCheckable(checkable);
  button->setAutoRaise(false);
  button->setFixedHeight(kRunToolBarButtonHeight);
  button->setProperty(kRunToolBarImageProperty, image);
  bar->addWidget(button);
  return button;
}

}  // namespace

TRunToolBarForm::TRunToolBarForm(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("RunToolBarForm"));
  setWindowTitle(QStringLiteral("Расчет"));
  setFont(QFont(QStringLiteral("Tahoma")));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  ToolBar1 = new QToolBar(QStringLiteral("Общие"), this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  layout->addWidget(ToolBar1);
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
  EditModeButton->setAutoExclusive(true);
  CalcModeButton->setAutoExclusive(true);
  EditModeButton->setChecked(true);

  connect(EditModeButton, &QToolButton::clicked, this, [this] { EditModeButtonClick(); });
  connect(CalcModeButton, &QToolButton::clicked, this, [this] { CalcModeButtonClick(); });
  connect(RunButton, &QToolButton::clicked, this, [this] { RunButtonClick(); });
  connect(StepButton, &QToolButton::clicked, this, [this] { StepButtonClick(); });
  connect(StopButton, &QToolButton::clicked, this, [this] { StopButtonClick(); });
  connect(ResetButton, &QToolButton::clicked, this, [this] { ResetButtonClick(); });

  ApplyCommandIcons(this);
  SetBarWidth(kRunToolBarWidth);
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, nullptr, nullptr);
}

void TRunToolBarForm::EditModeButtonClick() { LeaveCalcModeCommand(); }
void TRunToolBarForm::CalcModeButtonClick() { EnterCalcModeCommand(); }
void TRunToolBarForm::RunButtonClick() { StartCommand(true); }
void TRunToolBarForm::StepButtonClick() { StepCommand(); }
void TRunToolBarForm::StopButtonClick() { StopCommand(); }
void TRunToolBarForm::ResetButtonClick() { ResetCommand(); }

void TRunToolBarForm::SetBarWidth(int width) {
  ToolBar1->setMinimumWidth(width);
  ToolBar1->setMaximumWidth(width);
  ToolBar1->resize(width, ToolBar1->height());
}

void TRunToolBarForm::UpdateButtons(bool calcMode) {
  CalcModeButton->setChecked(calcMode);
  EditModeButton->setChecked(!calcMode);
}

int TRunToolBarForm::ImageIndex(const QToolButton* button) {
  return button->property(kRunToolBarImageProperty).toInt();
}

void TRunToolBarForm::closeEvent(QCloseEvent* event) {
  if (OnClosed) OnClosed();
  QWidget::closeEvent(event);
}
