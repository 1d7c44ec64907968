/*
 * Shows network sides as tab pages: a client, a server, a UDP side, and a plain event list for
 * other sides. A frame borrows its side and puts lambdas into the side's callbacks, Events.Changed
 * and, for clients and servers, ViewChanged; its destructor empties them again, so the side has to
 * outlive the frame. Each callback holds one function, so a side can feed one frame at a time. The
 * callbacks write to widgets and must therefore run on the GUI thread. After hooking up, each
 * constructor fills its controls once, since the callbacks report only later changes.
 */
#include "network/ui/net_side_frames.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/ui/form_fonts.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "network/net_client_side.h"
#include "network/net_event_list.h"
#include "network/net_server_side.h"
#include "network/net_udp_side.h"

namespace {

QLabel* NetFrameLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

QListWidget* NetFrameList(QWidget* parent, const char* name) {
  auto* box = new QListWidget(parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

// Runs an action on a double click anywhere in a control.
class TDoubleClickAction : public QObject {
 public:
  // The control becomes the parent and deletes this object with itself, which is why callers need
  // not keep the pointer.
  TDoubleClickAction(QWidget* control, std::function<void()> action)
      : QObject(control), Action(std::move(action)) {
    control->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick) Action();
    // The event is passed on rather than swallowed, so the control still handles the double click
    // in its own way.
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> Action;
};

// A frame translates its controls from the group named after its class and
// takes the stored fonts, like every form when it is made.
void PrepareNetFrame(QWidget* frame) {
  TInterfaceGroupHolder holder;
  TranslateForm(holder, frame, nullptr, nullptr, nullptr);
  ApplyFormFonts(frame, true);
}

}  // namespace

void FillNetEventBox(QListWidget* box, const TNetEventList& events) {
  // The list is rebuilt in full at each call, so a selection made by the user is lost.
  box->clear();
  for (const std::string& line : events.Items()) box->addItem(QString::fromStdString(line));
  // The newest line, the last one, becomes current and is scrolled into view: 3 lines select row
  // 2. An empty list is left without a current row.
  if (box->count() > 0) box->setCurrentRow(box->count() - 1);
}

TNetClientFrame::TNetClientFrame(TNetClientSide* side, QWidget* parent)
    : TFormFrame(parent), Side(side) {
  setObjectName(QString::fromStdString(side->ComponentName));
  L_Address = NetFrameLabel(this, "L_Address", QStringLiteral("Адрес:"));
  Label4 = NetFrameLabel(this, "Label4", QString());
  L_Port = NetFrameLabel(this, "L_Port", QStringLiteral("Порт:"));
  Label2 = NetFrameLabel(this, "Label2", QString());
  B_Test = new QPushButton(QStringLiteral("Тест"), this);
  B_Test->setObjectName(QStringLiteral("B_Test"));
  Label5 = NetFrameLabel(this, "Label5", QString());
  L_Channels = NetFrameLabel(this, "L_Channels", QStringLiteral("Каналы:"));
  ListBox2 = NetFrameList(this, "ListBox2");
  L_Events = NetFrameLabel(this, "L_Events", QStringLiteral("События:"));
  ListBox1 = NetFrameList(this, "ListBox1");

  auto* top = new QHBoxLayout;
  top->addWidget(L_Address);
  top->addWidget(Label4, 1);
  top->addWidget(L_Port);
  top->addWidget(Label2, 1);
  top->addWidget(B_Test);
  top->addWidget(Label5, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(L_Channels);
  layout->addWidget(ListBox2, 1);
  layout->addWidget(L_Events);
  layout->addWidget(ListBox1, 2);

  // The button and the double click on the delay label start the same measurement.
  QObject::connect(B_Test, &QPushButton::clicked, this, [this] { Side->DoubleDelay(); });
  // The delay shown is measured again by a double click on it.
  new TDoubleClickAction(Label5, [this] { Side->DoubleDelay(); });
  PrepareNetFrame(this);
  // Made before ViewChanged is assigned, because that callback uses the timer.
  RefreshLater = NetFrameRefreshTimer(this, [this] { Refresh(); });
  // The labels follow at once; the lists are refilled once a period.
  Side->ViewChanged = [this] {
    RefreshLabels();
    // A running timer is not restarted, so a steady stream of changes cannot put the refill off:
    // changes at 0, 10 and 40 ms give one refill at about 50 ms.
    if (!RefreshLater->isActive()) RefreshLater->start();
  };
  Side->Events.Changed = [this] {
    // Events do not wait for the timer; their list is refilled at each change.
    FillNetEventBox(ListBox1, Side->Events);
    if (isVisible()) ListBox1->repaint();
  };
  Refresh();
}

// Gives a one-shot timer that the caller starts when something has changed. It belongs to the
// owner, so no refresh can fire after the frame is gone.
QTimer* NetFrameRefreshTimer(QWidget* owner, std::function<void()> refresh) {
  auto* timer = new QTimer(owner);
  timer->setSingleShot(true);
  timer->setInterval(50);
  QObject::connect(timer, &QTimer::timeout, owner, std::move(refresh));
  return timer;
}

TNetClientFrame::~TNetClientFrame() {
  // The lambdas hold a pointer to this frame, so a side that reported a change after this point
  // would otherwise call into a destroyed object.
  Side->ViewChanged = nullptr;
  Side->Events.Changed = nullptr;
}

void TNetClientFrame::RefreshLabels() {
  Label4->setText(QString::fromStdString(Side->Host()));
  Label2->setText(QString::number(Side->Port()));
  Label5->setText(QString::fromStdString(Side->DelayText()));
  B_Test->setEnabled(Side->TestEnabled());
}

void TNetClientFrame::Refresh() {
  RefreshLabels();
  ListBox2->clear();
  for (const std::string& line : Side->ChannelLines()) ListBox2->addItem(QString::fromStdString(line));
  // The events are filled here too, which gives the list its first content when the constructor
  // calls Refresh.
  FillNetEventBox(ListBox1, Side->Events);
}

TNetServerFrame::TNetServerFrame(TNetServerSide* side, QWidget* parent)
    : TFormFrame(parent), Side(side) {
  setObjectName(QString::fromStdString(side->ComponentName));
  L_Port = NetFrameLabel(this, "L_Port", QStringLiteral("Порт:"));
  Label2 = NetFrameLabel(this, "Label2", QString());
  B_Test = new QPushButton(QStringLiteral("Тест"), this);
  B_Test->setObjectName(QStringLiteral("B_Test"));
  L_Clients = NetFrameLabel(this, "L_Clients", QStringLiteral("Клиенты:"));
  ListBox2 = NetFrameList(this, "ListBox2");
  L_Channels = NetFrameLabel(this, "L_Channels", QStringLiteral("Каналы:"));
  ListBox3 = NetFrameList(this, "ListBox3");
  L_Events = NetFrameLabel(this, "L_Events", QStringLiteral("События:"));
  ListBox1 = NetFrameList(this, "ListBox1");

  auto* top = new QHBoxLayout;
  top->addWidget(L_Port);
  top->addWidget(Label2, 1);
  top->addWidget(B_Test);
  auto* lists = new QGridLayout;
  // Labels are in row 0 and their lists in row 1, so clients and channels stand side by side under
  // their captions.
  lists->addWidget(L_Clients, 0, 0);
  lists->addWidget(L_Channels, 0, 1);
  lists->addWidget(ListBox2, 1, 0);
  lists->addWidget(ListBox3, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(lists, 1);
  layout->addWidget(L_Events);
  layout->addWidget(ListBox1, 2);

  QObject::connect(B_Test, &QPushButton::clicked, this, [this] { Side->DelayTest(); });
  // A double click on the clients shows how many packets wait for each.
  new TDoubleClickAction(ListBox2->viewport(), [this] {
    // The filter sits on the viewport because an item view gets its mouse events there, not on the
    // list widget itself.
    if (!window()->isVisible()) return;
    ListBox2->clear();
    // These lines last until the next Refresh, which fills the list again without the waiting
    // packets.
    for (const std::string& line : Side->ClientLines(true)) ListBox2->addItem(QString::fromStdString(line));
  });
  PrepareNetFrame(this);
  RefreshLater = NetFrameRefreshTimer(this, [this] { Refresh(); });
  // The labels follow at once; the lists are refilled once a period.
  Side->ViewChanged = [this] {
    // Host-independent labels and the button are cheap to set, so they are not delayed; the client
    // and channel lists are rebuilt together by the timer.
    RefreshLabels();
    if (!RefreshLater->isActive()) RefreshLater->start();
  };
  Side->Events.Changed = [this] {
    FillNetEventBox(ListBox1, Side->Events);
    if (isVisible()) ListBox1->repaint();
  };
  Refresh();
}

TNetServerFrame::~TNetServerFrame() {
  Side->ViewChanged = nullptr;
  Side->Events.Changed = nullptr;
}

void TNetServerFrame::RefreshLabels() {
  Label2->setText(QString::number(Side->Port()));
  B_Test->setEnabled(Side->TestEnabled());
}

void TNetServerFrame::Refresh() {
  // Labels are set again here so that the first call from the constructor fills the whole frame.
  RefreshLabels();
  ListBox2->clear();
  for (const std::string& line : Side->ClientLines()) ListBox2->addItem(QString::fromStdString(line));
  ListBox3->clear();
  for (const std::string& line : Side->ChannelLines()) ListBox3->addItem(QString::fromStdString(line));
  FillNetEventBox(ListBox1, Side->Events);
}

TNetEventsFrame::TNetEventsFrame(TNetSide* side, QWidget* parent) : TFormFrame(parent), Side(side) {
  setObjectName(QString::fromStdString(side->ComponentName));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NetFrameLabel(this, "L_Events", QStringLiteral("События:")));
  ListBox1 = NetFrameList(this, "ListBox1");
  layout->addWidget(ListBox1, 1);
  // No ViewChanged is taken here, as this frame shows nothing but the events; the destructor
  // accordingly resets only this one callback.
  Side->Events.Changed = [this] { FillNetEventBox(ListBox1, Side->Events); };
  FillNetEventBox(ListBox1, Side->Events);
  ApplyFormFonts(this, true);
}

TNetEventsFrame::~TNetEventsFrame() { Side->Events.Changed = nullptr; }

TNetUdpFrame::TNetUdpFrame(TNetUdpSide* side, QWidget* parent) : TFormFrame(parent), Side(side) {
  setObjectName(QString::fromStdString(side->ComponentName));
  L_Port = NetFrameLabel(this, "L_Port", QStringLiteral("Порт:"));
  Label2 = NetFrameLabel(this, "Label2", QString());
  B_Statistics = new QPushButton(QStringLiteral("Статистика"), this);
  B_Statistics->setObjectName(QStringLiteral("B_Statistics"));
  // Checkable, so the button stays down while the panel is shown and its toggled signal carries
  // the new state.
  B_Statistics->setCheckable(true);
  L_Events = NetFrameLabel(this, "L_Events", QStringLiteral("События:"));
  ListBox1 = NetFrameList(this, "ListBox1");
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  L_Window = NetFrameLabel(Panel1, "L_Window", QStringLiteral("Окно:"));
  Label3 = NetFrameLabel(Panel1, "Label3", QString());
  L_Queue = NetFrameLabel(Panel1, "L_Queue", QStringLiteral("Очередь:"));
  Label6 = NetFrameLabel(Panel1, "Label6", QString());
  auto* panel = new QHBoxLayout(Panel1);
  panel->addWidget(L_Window);
  panel->addWidget(Label3, 1);
  panel->addWidget(L_Queue);
  panel->addWidget(Label6, 1);
  // Hidden to match the button, which starts unchecked; ShowStatistics keeps the two together from
  // then on.
  Panel1->hide();

  auto* top = new QHBoxLayout;
  top->addWidget(L_Port);
  top->addWidget(Label2, 1);
  top->addWidget(B_Statistics);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(L_Events);
  layout->addWidget(ListBox1, 1);
  layout->addWidget(Panel1);

  PrepareNetFrame(this);
  // The port, window and queue are polled once a second, since this frame hooks only the event
  // list and would not hear of their changes.
  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  QObject::connect(Timer1, &QTimer::timeout, this, [this] {
    // isVisibleTo asks whether the panel is switched on within this frame, so the figures are kept
    // up even while another tab is in front.
    if (Panel1->isVisibleTo(this)) UpdateStatistics();
    // Port 0 is shown as an empty label rather than as a number.
    Label2->setText(Side->Port() ? QString::number(Side->Port()) : QString());
  });
  Timer1->start();
  QObject::connect(B_Statistics, &QPushButton::toggled, this, [this](bool on) { ShowStatistics(on); });
  Side->Events.Changed = [this] {
    FillNetEventBox(ListBox1, Side->Events);
    // The port is read again with each event, so the label need not wait for the next tick of the
    // timer.
    Label2->setText(Side->Port() ? QString::number(Side->Port()) : QString());
  };
  FillNetEventBox(ListBox1, Side->Events);
  Label2->setText(Side->Port() ? QString::number(Side->Port()) : QString());
}

TNetUdpFrame::~TNetUdpFrame() { Side->Events.Changed = nullptr; }

void TNetUdpFrame::ShowStatistics(bool on) {
  Panel1->setVisible(on);
  // Filled at once, or the panel would show empty or old figures for up to a second.
  if (on) UpdateStatistics();
}

void TNetUdpFrame::UpdateStatistics() {
  Label3->setText(QString::fromStdString(Side->WindowText()));
  Label6->setText(QString::fromStdString(Side->QueueText()));
}
