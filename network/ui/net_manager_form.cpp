/*
 * Builds the connections window and keeps its tabs in step with the manager's sides. The
 * constructor makes the widgets, registers the form as the manager's view and then adds tabs for
 * the sides that already exist; later changes come in through SideAdded, SideRemoving,
 * UdpTabChanged and EmptyLabelChanged. Frames maps a slot to its TCP tab, while the UDP tab is
 * held apart in UdpFrame. A stored placement waits in Placement until showEvent applies it, and
 * PlacementPending tells SaveSettings whether to write that one or the window's present place.
 */
#include "network/ui/net_manager_form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/app_ini_file.h"
#include "foundation/placeholders.h"
#include "foundation/ui/form_fonts.h"
#include "foundation/ui/screen_placement.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/ui/form_translation.h"
#include "interface_texts/ui/form_utilities.h"
#include "network/net_client_side.h"
#include "network/net_server_side.h"
#include "network/net_texts.h"
#include "network/ui/net_side_frames.h"

TNetManagerForm::TNetManagerForm(TNetManager* manager, QWidget* parent)
    : QWidget(parent, Qt::Window), Manager(manager) {
  setObjectName(QStringLiteral("TNetManagerForm"));
  setWindowTitle(QStringLiteral("Сетевые соединения"));
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameShape(QFrame::StyledPanel);
  Label1 = new QLabel(Bevel1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignCenter);
  auto* bevel = new QVBoxLayout(Bevel1);
  bevel->addWidget(Label1);
  B_Setup = new QPushButton(QStringLiteral("Настройка"), this);
  B_Setup->setObjectName(QStringLiteral("B_Setup"));
  Button5 = new QPushButton(QStringLiteral("Справка"), this);
  Button5->setObjectName(QStringLiteral("Button5"));
  B_Close = new QPushButton(QStringLiteral("Закрыть"), this);
  B_Close->setObjectName(QStringLiteral("B_Close"));
  auto* buttons = new QHBoxLayout;
  ButtonRow = buttons;
  buttons->addWidget(B_Setup);
  SetupGap = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
  buttons->addSpacerItem(SetupGap);
  // This gap and the stretch after Button5 have the same factor, so Button5 stands between the
  // outer buttons with equal space on both sides.
  buttons->setStretch(buttons->count() - 1, 1);
  buttons->addWidget(Button5);
  buttons->addStretch(1);
  buttons->addWidget(B_Close);
  auto* layout = new QVBoxLayout(this);
  // Both get a stretch of 1, but EmptyLabelChanged shows just one of them at a time, so the
  // visible one takes the whole area.
  layout->addWidget(PageControl1, 1);
  layout->addWidget(Bevel1, 1);
  layout->addLayout(buttons);
  resize(kClientWidth, kClientHeight);

  TInterfaceGroupHolder holder;
  TranslateForm(holder, this, nullptr, Button5, nullptr);
  ApplyFormFonts(this, true);

  QObject::connect(B_Close, &QPushButton::clicked, this, [this] { close(); });
  QObject::connect(B_Setup, &QPushButton::clicked, this, [this] {
    // The program assigns these callbacks after construction, so they are tested at the click;
    // calling an empty std::function throws.
    if (OpenSetup) OpenSetup();
  });
  QObject::connect(Button5, &QPushButton::clicked, this, [this] {
    if (OpenHelp) OpenHelp(ActiveHelpTopic());
  });
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  QObject::connect(f1, &QShortcut::activated, Button5, [this] {
    // F1 goes through the button, so it opens the same topic and does nothing while the button is
    // hidden.
    if (Button5->isVisible()) Button5->click();
  });

  // Registered only now because the view's methods use PageControl1, Bevel1 and Label1, which have
  // to exist by then.
  Manager->SetView(this);
  for (int32_t slot = 0; slot < Manager->SlotCount(); ++slot)
    if (Manager->GetConnection(slot)) SideAdded(slot);
  if (Manager->UdpSide()) UdpTabChanged();
  EmptyLabelChanged();
}

TNetManagerForm::~TNetManagerForm() {
  // Detached first, so the manager does not keep a pointer to a form that is being destroyed.
  Manager->SetView(nullptr);
  // The frames let go of their sides before the sides may go.
  for (auto& [slot, frame] : Frames) delete frame;
  Frames.clear();
  delete UdpFrame;
}

void TNetManagerForm::SideAdded(int32_t slot) {
  TNetManagerConnection* c = Manager->GetConnection(slot);
  // An empty slot gets no tab.
  if (!c) return;
  QWidget* frame = nullptr;
  QString caption;
  // The order of the tests matters: a TNetServerSide gets the full server frame, another side that
  // says it is a server gets the events-only frame, and whatever is left is cast to TNetClientSide
  // without a check. A new kind of side that is not a server needs its own branch before the last
  // one.
  if (auto* server = dynamic_cast<TNetServerSide*>(c->Side.get())) {
    frame = new TNetServerFrame(server, PageControl1);
    caption = QString::fromStdString(ReplacePlaceholdersUtf8(
        NetText("ServerTab").c_str(), "%PORT", std::to_string(c->Port).c_str()));
  } else if (c->Side->IsServer()) {
    frame = new TNetEventsFrame(c->Side.get(), PageControl1);
    caption = QString::fromStdString(ReplacePlaceholdersUtf8(
        NetText("ServerTab").c_str(), "%PORT", std::to_string(c->Port).c_str()));
  } else {
    frame = new TNetClientFrame(static_cast<TNetClientSide*>(c->Side.get()), PageControl1);
    caption = QString::fromStdString(c->Host) + QStringLiteral(" : ") + QString::number(c->Port);
  }
  Frames[slot] = frame;
  // Tabs stand in slot order, the UDP tab last.
  int32_t at = 0;
  // With tabs for slots 0 and 5, a new slot 2 counts one smaller slot and goes in at index 1.
  // UdpFrame is not in the map, so the index never passes the TCP tabs.
  for (const auto& [other, otherFrame] : Frames)
    if (other < slot) ++at;
  PageControl1->insertTab(at, frame, caption);
}

void TNetManagerForm::SideRemoving(int32_t slot) {
  auto found = Frames.find(slot);
  if (found == Frames.end()) return;
  QWidget* frame = found->second;
  Frames.erase(found);
  // removeTab only takes the page out of the tab widget and does not delete it, hence the delete
  // below. The side must still be alive then, because the frame's destructor resets callbacks in
  // it.
  PageControl1->removeTab(PageControl1->indexOf(frame));
  delete frame;
}

void TNetManagerForm::UdpTabChanged() {
  // The old frame is dropped even when a UDP side is still there, so the new frame is bound to the
  // side the manager has now.
  if (UdpFrame) {
    PageControl1->removeTab(PageControl1->indexOf(UdpFrame));
    delete UdpFrame;
    UdpFrame = nullptr;
  }
  if (TNetUdpSide* udp = Manager->UdpSide()) {
    UdpFrame = new TNetUdpFrame(udp, PageControl1);
    PageControl1->addTab(UdpFrame, QStringLiteral("UDP"));
  }
  EmptyLabelChanged();
}

void TNetManagerForm::EmptyLabelChanged() {
  const bool tabs = PageControl1->count() > 0;
  // Only a change: a child shown while the window is still hidden would be
  // laid out (its texts measured) now, for a window that may never open.
  if (PageControl1->isVisibleTo(this) != tabs) PageControl1->setVisible(tabs);
  if (Bevel1->isVisibleTo(this) == tabs) Bevel1->setVisible(!tabs);
  const std::string text = Manager->EmptyText();
  Label1->setText(QString::fromStdString(text.empty() ? NetText("NoConnections") : text));
}

void TNetManagerForm::ShowWindow() {
  show();
  raise();
}

QWidget* TNetManagerForm::SideFrame(int32_t slot) const {
  auto found = Frames.find(slot);
  return found == Frames.end() ? nullptr : found->second;
}

const char* TNetManagerForm::ActiveHelpTopic() const {
  QWidget* active = PageControl1->currentWidget();
  // The test for null matters: without tabs both pointers would be null and would match.
  if (active && active == UdpFrame) return "m_Net_UDP";
  for (const auto& [slot, frame] : Frames) {
    if (frame != active) continue;
    TNetManagerConnection* c = Manager->GetConnection(slot);
    if (c) return c->Side->IsServer() ? "m_Net_Server" : "m_Net_Client";
  }
  return "m_Net_Manager";
}

void TNetManagerForm::SetPlacement(const TNetWindowPlacement& placement) {
  // Takes effect at the next show event; until then SaveSettings writes these values back
  // unchanged.
  Placement = placement;
  PlacementPending = true;
}

QSize TNetManagerForm::FrameExtra() const {
  // The frame the window system adds; where none is known (not yet framed,
  // or no window manager) the one the default size 579 x 477 allows for
  // around the form's 571 x 445.
  const QMargins frame = WindowFrameMargins(this);
  if (!frame.isNull())
    return QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  const TNetWindowPlacement defaults;
  return QSize(defaults.Width - kClientWidth, defaults.Height - kClientHeight);
}

TNetWindowPlacement TNetManagerForm::CurrentPlacement() const {
  TNetWindowPlacement p;
  // For a maximised window the normal geometry is stored, so that restoring it later gives back
  // the former size. Left and Top are those of the client area, while the size below has the frame
  // added; showEvent reverses exactly this.
  const QRect r = isMaximized() ? normalGeometry() : geometry();
  p.Left = r.left();
  p.Top = r.top();
  const QSize frame = FrameExtra();
  p.Width = r.width() + frame.width();
  p.Height = r.height() + frame.height();
  p.State = isMaximized() ? 1 : 0;
  return p;
}

void TNetManagerForm::SaveSettings(TAppIniFile& ini) const {
  // Before the first show the stored placement stands as it was read.
  const TNetWindowPlacement p = PlacementPending ? Placement : CurrentPlacement();
  const QString section = QStringLiteral("Network");
  ini.WriteInteger(section, QStringLiteral("WinLeft"), p.Left);
  ini.WriteInteger(section, QStringLiteral("WinTop"), p.Top);
  ini.WriteInteger(section, QStringLiteral("WinWidth"), p.Width);
  ini.WriteInteger(section, QStringLiteral("WinHeight"), p.Height);
  ini.WriteInteger(section, QStringLiteral("WinMax"), p.State);
}

void TNetManagerForm::showEvent(QShowEvent* event) {
  // "Справка" where the program's help file is; "Настройка" in server
  // mode, where the program has no other window to reach its settings
  // from. "Справка" stands in the middle beside it, else in its place.
  const bool help = HelpAvailable && HelpAvailable();
  Button5->setVisible(help);
  const bool serverMode = ServerMode || Manager->ServerMode();
  B_Setup->setVisible(serverMode);
  // A changed spacer is not noticed by its layout, so the row is invalidated and the form's layout
  // activated after this.
  SetupGap->changeSize(0, 0, serverMode ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                       QSizePolicy::Minimum);
  ButtonRow->invalidate();
  if (layout()) layout()->activate();
  if (serverMode && MainCaption)
    setWindowTitle(MainCaption() + QStringLiteral(" - ") +
                   QString::fromStdString(NetText("TilteServerAddon")));
  if (PlacementPending) {
    // Cleared at the first show, so hiding and showing the window again keeps the place the user
    // gave it.
    PlacementPending = false;
    // The stored size is the window's, its frame included.
    const QSize frame = FrameExtra();
    // With the default frame of 8 x 32, a stored 579 x 477 gives a client area of 571 x 445. Tiny
    // stored sizes are raised to 100 either way.
    const QSize client(std::max(Placement.Width - frame.width(), 100),
                       std::max(Placement.Height - frame.height(), 100));
    if (Placement.State < 2) {
      // The normal geometry is set before maximising, so that leaving the maximised state returns
      // to it.
      setGeometry(QRect(QPoint(Placement.Left, Placement.Top), client));
      if (Placement.State == 1) setWindowState(windowState() | Qt::WindowMaximized);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      resize(client);
      // On an available area of 1920 x 1040 at 0, 0 the centre is 959, 519, so a client of 571 x
      // 445 moves to 674, 297.
      move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // A place saved on a larger desktop is brought back onto this one.
    KeepFormOnDesktop(this);
  }
  QWidget::showEvent(event);
}

void TNetManagerForm::closeEvent(QCloseEvent* event) {
  // Either flag is enough, as in showEvent; outside server mode closing the window leaves the
  // program running.
  if ((ServerMode || Manager->ServerMode()) && EndProgram) EndProgram();
  QWidget::closeEvent(event);
}
