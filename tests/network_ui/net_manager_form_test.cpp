// The network connections window offscreen with real Qt events: tabs come
// and go with the connections list, the client tab shows its connection and
// runs the delay test from its button, the UDP tab, the settings and help
// buttons, the empty window's text, and the window's placement through the
// settings file.

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

#include "foundation/app_ini_file.h"
#include "foundation/font_replacement.h"
#include "foundation/interface_binary_file.h"
#include "foundation/shell_services.h"
#include "net_tcp_test_client.h"
#include "net_tcp_test_server.h"
#include "net_test_support.h"
#include "net_wire_test_helpers.h"
#include "interface_texts/general_words.h"
#include "network/net_client_side.h"
#include "network/net_server_side.h"
#include "network/net_manager.h"
#include "network/network_conn_list.h"
#include "network/network_settings.h"
#include "network/ui/net_manager_form.h"
#include "network/ui/net_side_frames.h"

namespace {

// Drives the window through live traffic on the loopback address instead of calling its update
// methods. The fixture puts a form over a manager and registers that manager as the window of the
// process-wide connections list. Tests then add clients or servers to the list and wait until the
// test server has received enough bytes or the form has changed. The test server's answers are
// packets built here, turned into raw bytes and sent by hand. Settings, folder paths, language and
// font replacement are global too, so whatever a test changes has to be put back before the next
// one runs.
std::vector<uint8_t> NetFormTextWire(const std::string& text) {
  TNetworkPacket p;
  p.MakeText(text);
  return NetWire(p);
}

class NetManagerFormTest : public ::testing::Test {
 protected:
  // UDP is switched off so that the first TCP connection brings one tab and not two; a test that
  // wants the UDP tab turns it on again before adding its connection. The list gets the manager
  // last, when the form that shows its connections already exists.
  void SetUp() override {
    Saved = CurrentNetworkSettings();
    TNetworkSettings s = Saved;
    s.AllowUDP = false;
    SetNetworkSettings(s);
    Manager = std::make_unique<TNetManager>();
    Form = std::make_unique<TNetManagerForm>(Manager.get());
    NetworkConnList().SetWindow(Manager.get());
  }
  // The order matters. The list holds a plain pointer to the manager, so it lets go of it first,
  // then drops its connections and the queued packets. The form goes before the manager it was
  // built on, and the settings are restored at the end.
  void TearDown() override {
    NetworkConnList().SetWindow(nullptr);
    NetworkConnList().Clear();
    NetworkGlobalQueue().Clear();
    Form.reset();
    Manager.reset();
    SetNetworkSettings(Saved);
  }
  TNetworkSettings Saved;
  TNetRecordingCalls Calls;
  TNetTcpTestServer Server;
  std::unique_ptr<TNetManager> Manager;
  std::unique_ptr<TNetManagerForm> Form;
  // The list is given this block's address. TearDown clears the list before the fixture's members
  // are destroyed, so the block outlives the connections made for it.
  TNetTestBlock A{"A"};
};

TEST_F(NetManagerFormTest, ClientTabFollowsItsConnectionAndRunsTheDelayTest) {
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  EXPECT_FALSE(Form->PageControl1->isVisible());
  EXPECT_EQ(Form->Label1->text(), QStringLiteral("Нет сетевых соединений"));

  const int32_t a = NetworkConnList().AddClient("127.0.0.1", Server.Port, true, &A, "_A");
  // Connecting is not finished when AddClient returns. Waiting for the bytes the client sends on
  // its own makes sure the connection is up before the tab is looked at.
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return Server.Received.size() >= 29; }));
  ASSERT_EQ(Form->PageControl1->count(), 1);
  EXPECT_TRUE(Form->PageControl1->isVisible());
  EXPECT_EQ(Form->PageControl1->tabText(0),
            QStringLiteral("127.0.0.1 : ") + QString::number(Server.Port));
  // The cast is unchecked: slot 0 holds the client just added, and the null check below catches a
  // missing frame but not one of another type.
  auto* frame = static_cast<TNetClientFrame*>(Form->SideFrame(0));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Label4->text(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(frame->Label2->text(), QString::number(Server.Port));
  EXPECT_TRUE(frame->B_Test->isEnabled());

  // The test plays the server's part: first the greeting, then a grant of channel 0 under the name
  // the client was added with. The channel list stays empty until the grant has been read, hence
  // the wait for one entry.
  Server.Send(NetFormTextWire(TNetClientSide::kServerGreeting));
  TNetworkPacket grant;
  grant.MakeChannel(0, "_A", true);
  Server.Send(NetWire(grant));
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return frame->ListBox2->count() == 1; }));
  EXPECT_EQ(frame->ListBox2->item(0)->text(), QStringLiteral("A (#0) - прием/передача"));
  // The event list is expected to keep its last row current, so that it follows the events as they
  // are added.
  EXPECT_EQ(frame->ListBox1->currentItem()->text(),
            frame->ListBox1->item(frame->ListBox1->count() - 1)->text());

  // The test button sends a delay request; the server's echo shows the delay.
  Server.Received.clear();
  QTest::mouseClick(frame->B_Test, Qt::LeftButton);
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return Server.Received.size() >= 15; }));
  // The received bytes were emptied before the click, so index 0 is the start of this request and
  // index 2 holds its packet type.
  EXPECT_EQ(Server.Received[2], kNetPacketDelayRequest);
  // The reply is the request itself with the type byte changed; whatever else the request carries
  // goes back to the client as it came.
  std::vector<uint8_t> reply = Server.Received;
  reply[2] = kNetPacketDelayReply;
  Server.Send(reply);
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return !frame->Label5->text().isEmpty(); }));
  // The measured time differs from run to run, so the form of the text is checked and not a value:
  // it ends in "мс" or has a decimal point.
  EXPECT_TRUE(frame->Label5->text().endsWith(QStringLiteral("мс")) ||
              frame->Label5->text().contains(u'.'));

  // The block closes: the tab goes and the empty text is back.
  NetworkConnList().CloseForBlock(a, &A);
  // The tab need not be gone when CloseForBlock returns, so its removal is waited for.
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return Form->PageControl1->count() == 0; }));
  EXPECT_FALSE(Form->PageControl1->isVisible());
  EXPECT_TRUE(Form->Bevel1->isVisible());
}

TEST_F(NetManagerFormTest, DisabledNetworkIsSaidInTheEmptyWindow) {
  TNetworkSettings s = CurrentNetworkSettings();
  s.AllowNetConn = false;
  SetNetworkSettings(s);
  // The window is never shown in this test: the settings notice by itself has to change the text.
  Manager->SettingsChanged();
  EXPECT_EQ(Form->Label1->text(), QStringLiteral("Обмен данными по сети запрещен в настройках ZPX"));
}

TEST_F(NetManagerFormTest, TheStoredWindowFontReachesTheButtons) {
  WindowFontReplacement.Set(true, QStringLiteral("Liberation Serif"), -1);
  // SetUp built its form before the replacement was set, and the font is taken while a form is
  // made, so a new one is needed. The old form is dropped first because the assignment alone would
  // build the second while the first still stood on the same manager.
  Form.reset();
  Form = std::make_unique<TNetManagerForm>(Manager.get());
  // Switched off before the checks: the finished form has to keep the font it took, and later
  // tests start without a replacement.
  WindowFontReplacement.Set(false, QString(), -1);
  EXPECT_EQ(Form->B_Close->font().family(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(Form->Label1->font().family(), QStringLiteral("Liberation Serif"));
}

// The client, server and UDP tabs translate their own controls from the
// groups named after their frames and take the stored window font, though
// they are made after the window.
TEST_F(NetManagerFormTest, TheTabFramesAreTranslatedAndTakeTheStoredFont) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TInterfaceGroups groups;
  const struct {
    const char* Group;
    const char* Object;
    const char* Text;
  } texts[] = {{"TNetClientFrame", "L_Channels", "Channels:"},
               {"TNetClientFrame", "B_Test", "Test"},
               {"TNetServerFrame", "L_Clients", "Clients:"},
               {"TNetUdpFrame", "B_Statistics", "Statistics"}};
  for (const auto& t : texts) {
    TInterfaceObjectParam* p = groups.FindOrAddGroup(t.Group)->FindOrAddObject(t.Object)->AddParam();
    p->Kind = 1;
    p->SetText(t.Text);
  }
  // The path below the temporary folder has to fit the program folder and the language "EN" set
  // further down, as the translation is looked up from those two.
  const QString folder = dir.path() + QStringLiteral("/Interface/Language/EN");
  ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_TRUE(WriteInterfaceBinaryFile(groups, folder + QStringLiteral("/zpx.bin")));
  const QString savedProgram = ProgramFolderPath.GetUnicode();
  const QString savedSettings = SettingsFolderPath.GetUnicode();
  const QString savedLanguage = CurrentInterfaceLanguage.GetUnicode();
  ProgramFolderPath.SetUnicode(dir.path() + QStringLiteral("/"));
  SettingsFolderPath.SetUnicode(dir.path() + QStringLiteral("/"));
  CurrentInterfaceLanguage.SetUtf8("EN");
  // Language, folders and font are all in place before a connection is added, because the tab
  // frames take them when they are made.
  WindowFontReplacement.Set(true, QStringLiteral("Liberation Serif"), -1);

  TNetworkSettings s = CurrentNetworkSettings();
  s.AllowUDP = true;
  SetNetworkSettings(s);
  Manager->ServerBindAddress = "127.0.0.1";
  TNetTestBlock b{"B"};
  NetworkConnList().AddClient("127.0.0.1", Server.Port, true, &A, "_A");
  NetworkConnList().AddServer(0, "_S", true, &b);
  // One client, one server and the UDP tab make three. The globals may be put back only after this
  // wait, or a frame made late would miss the translation and the font.
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return Form->PageControl1->count() == 3; }));
  TNetClientFrame* client = nullptr;
  TNetServerFrame* server = nullptr;
  TNetUdpFrame* udp = nullptr;
  // The order of the tabs is not assumed: each page is recognised by its type, and a kind that is
  // missing leaves its pointer null for the check below.
  for (int i = 0; i < 3; ++i) {
    QWidget* page = Form->PageControl1->widget(i);
    if (auto* f = dynamic_cast<TNetClientFrame*>(page)) client = f;
    if (auto* f = dynamic_cast<TNetServerFrame*>(page)) server = f;
    if (auto* f = dynamic_cast<TNetUdpFrame*>(page)) udp = f;
  }
  WindowFontReplacement.Set(false, QString(), -1);
  CurrentInterfaceLanguage.SetUnicode(savedLanguage);
  ProgramFolderPath.SetUnicode(savedProgram);
  SettingsFolderPath.SetUnicode(savedSettings);
  ASSERT_TRUE(client && server && udp);
  EXPECT_EQ(client->L_Channels->text(), QStringLiteral("Channels:"));
  EXPECT_EQ(client->B_Test->text(), QStringLiteral("Test"));
  // L_Events was given no text in the language file, so it keeps its built-in Russian caption
  // while its neighbours are translated.
  EXPECT_EQ(client->L_Events->text(), QStringLiteral("События:"));
  EXPECT_EQ(server->L_Clients->text(), QStringLiteral("Clients:"));
  EXPECT_EQ(udp->B_Statistics->text(), QStringLiteral("Statistics"));
  EXPECT_EQ(client->Label5->font().family(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(server->ListBox2->font().family(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(udp->L_Port->font().family(), QStringLiteral("Liberation Serif"));
}

// A double click on the client tab's delay measures it again; one on the
// server tab's clients shows how many packets wait for each client.
TEST_F(NetManagerFormTest, DoubleClicksRunTheDelayTestAndShowTheClientQueues) {
  Manager->ServerBindAddress = "127.0.0.1";
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  NetworkConnList().AddClient("127.0.0.1", Server.Port, true, &A, "_A");
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return Server.Received.size() >= 29; }));
  auto* client = static_cast<TNetClientFrame*>(Form->SideFrame(0));
  ASSERT_NE(client, nullptr);
  Server.Send(NetFormTextWire(TNetClientSide::kServerGreeting));
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return client->B_Test->isEnabled(); }));
  Form->PageControl1->setCurrentWidget(client);
  // No delay request has gone out yet, so the single one counted after the double click must come
  // from that click.
  EXPECT_EQ(NetCountOfType(Server.Received, kNetPacketDelayRequest), 0u);
  QTest::mouseDClick(client->Label5, Qt::LeftButton);
  ASSERT_TRUE(WaitNetCondition(&Server, [&] {
    return NetCountOfType(Server.Received, kNetPacketDelayRequest) == 1;
  }));

  TNetTestBlock b{"B"};
  NetworkConnList().AddServer(0, "_S", true, &b);
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return Form->PageControl1->count() == 2; }));
  TNetServerFrame* server = nullptr;
  TNetServerSide* side = nullptr;
  // Slots can be empty, so each is tested before use. The same slot number leads to the connection
  // and to its frame, which keeps side and server a matching pair.
  for (int32_t slot = 0; slot < Manager->SlotCount(); ++slot) {
    TNetManagerConnection* c = Manager->GetConnection(slot);
    if (c && c->Side->IsServer()) {
      side = static_cast<TNetServerSide*>(c->Side.get());
      server = static_cast<TNetServerFrame*>(Form->SideFrame(slot));
    }
  }
  ASSERT_TRUE(side && server);
  Form->PageControl1->setCurrentWidget(server);
  // The server was added with port 0, so the port to connect to is read back from its side.
  TNetTcpTestClient peer("127.0.0.1", side->Port());
  ASSERT_TRUE(peer.Connected);
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return server->ListBox2->count() == 1; }));
  EXPECT_FALSE(server->ListBox2->item(0)->text().contains(QStringLiteral(" - ")));
  // A list widget gets its mouse events through its viewport, so the double click is sent there
  // and not to the widget.
  QTest::mouseDClick(server->ListBox2->viewport(), Qt::LeftButton);
  // Showing the queue must neither lose the client nor list it twice. Nothing was sent to the
  // peer, so its entry ends in " - 0", a suffix it did not have before the double click.
  ASSERT_EQ(server->ListBox2->count(), 1);
  EXPECT_TRUE(server->ListBox2->item(0)->text().endsWith(QStringLiteral(" - 0")))
      << server->ListBox2->item(0)->text().toStdString();
}

TEST_F(NetManagerFormTest, CloseButtonHidesTheWindowOutsideServerMode) {
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  bool ended = false;
  Form->EndProgram = [&] { ended = true; };
  QTest::mouseClick(Form->B_Close, Qt::LeftButton);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_FALSE(ended);
  Form->ServerMode = true;
  // The first click hid the window, so it is shown again before the button is clicked in server
  // mode.
  Form->show();
  QTest::mouseClick(Form->B_Close, Qt::LeftButton);
  EXPECT_TRUE(ended);
}

// "Настройка" is there in server mode only and opens the settings;
// "Справка" shows where the help file is and opens the active tab's topic,
// by click or F1: in the middle beside "Настройка", else in its place.
TEST_F(NetManagerFormTest, TheButtonsOpenTheSettingsAndTheActiveTabsHelp) {
  int setups = 0;
  std::vector<std::string> topics;
  bool help = false;
  Form->OpenSetup = [&] { ++setups; };
  Form->OpenHelp = [&](const char* topic) { topics.push_back(topic); };
  // The callback reads the local flag by reference, so setting help to true later makes help
  // available without a new callback.
  Form->HelpAvailable = [&] { return help; };
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  EXPECT_FALSE(Form->B_Setup->isVisible());
  EXPECT_FALSE(Form->Button5->isVisible());
  // Key presses that work as shortcuts need an active window, so F1 is sent after activation has
  // been waited for.
  Form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  QTest::keyClick(Form.get(), Qt::Key_F1);
  // Without a help file F1 must not call OpenHelp at all; an entry here would also upset the list
  // compared at the end.
  EXPECT_TRUE(topics.empty());

  // Mode and help availability are changed while the window is hidden; the next show is what
  // brings the buttons into line with them.
  Form->hide();
  Form->ServerMode = true;
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  ASSERT_TRUE(Form->B_Setup->isVisible());
  QTest::mouseClick(Form->B_Setup, Qt::LeftButton);
  EXPECT_EQ(setups, 1);

  Form->hide();
  help = true;
  NetworkConnList().AddClient("127.0.0.1", Server.Port, true, &A, "_A");
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return Form->PageControl1->count() == 1; }));
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  EXPECT_TRUE(Form->B_Setup->isVisible());
  ASSERT_TRUE(Form->Button5->isVisible());
  const int middle = Form->width() / 2;
  // The centre may be off by less than one button width. In a window 600 wide with a button of 80,
  // the middle is 300 and centres from 221 to 379 pass.
  EXPECT_LT(std::abs(Form->Button5->geometry().center().x() - middle), Form->Button5->width())
      << "beside \"Настройка\" the help button stands in the middle";
  QTest::mouseClick(Form->Button5, Qt::LeftButton);
  Form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  QTest::keyClick(Form.get(), Qt::Key_F1);
  // One entry comes from the click and one from F1; both name the client topic because the client
  // tab is the active one.
  EXPECT_EQ(topics, (std::vector<std::string>{"m_Net_Client", "m_Net_Client"}));

  Form->hide();
  Form->ServerMode = false;
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  EXPECT_FALSE(Form->B_Setup->isVisible());
  ASSERT_TRUE(Form->Button5->isVisible());
  // A hidden button keeps its geometry, so B_Setup still tells where the help button has to stand.
  EXPECT_EQ(Form->Button5->x(), Form->B_Setup->x()) << "the help button takes the place of \"Настройка\"";
}

// The UDP tab comes with the first TCP tab: its bound port, its events and
// the statistics panel its toggle button shows and hides.
TEST_F(NetManagerFormTest, TheUdpTabShowsItsPortEventsAndStatistics) {
  TNetworkSettings s = CurrentNetworkSettings();
  // Has to be set before AddClient, since the UDP tab appears together with the first connection.
  s.AllowUDP = true;
  SetNetworkSettings(s);
  Manager->ServerBindAddress = "127.0.0.1";
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  NetworkConnList().AddClient("127.0.0.1", Server.Port, true, &A, "_A");
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return Form->PageControl1->count() == 2; }));
  EXPECT_EQ(Form->PageControl1->tabText(1), QStringLiteral("UDP"));
  auto* udp = static_cast<TNetUdpFrame*>(Form->PageControl1->widget(1));
  ASSERT_NE(Manager->UdpSide(), nullptr);
  ASSERT_GT(Manager->UdpPort(), 0);
  EXPECT_EQ(udp->Label2->text(), QString::number(Manager->UdpPort()));
  ASSERT_GE(udp->ListBox1->count(), 1);
  EXPECT_EQ(udp->ListBox1->item(0)->text(), QStringLiteral("Cервер UDP запущен"));

  // Widgets on a tab that is not current count as invisible, so without this line the next check
  // would hold whatever the state of the panel.
  Form->PageControl1->setCurrentIndex(1);
  EXPECT_FALSE(udp->Panel1->isVisible());
  QTest::mouseClick(udp->B_Statistics, Qt::LeftButton);
  EXPECT_TRUE(udp->Panel1->isVisible());
  EXPECT_FALSE(udp->Label3->text().isEmpty());
  EXPECT_FALSE(udp->Label6->text().isEmpty());
  QTest::mouseClick(udp->B_Statistics, Qt::LeftButton);
  EXPECT_FALSE(udp->Panel1->isVisible());
}

TEST_F(NetManagerFormTest, PlacementRoundTripsThroughTheSettingsFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Zpx.ini"));
  const QString net = QStringLiteral("Network");
  TNetWindowPlacement placement;
  placement.Left = 40;
  placement.Top = 50;
  placement.Width = 600;
  placement.Height = 500;
  placement.State = 0;
  Form->SetPlacement(placement);
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  // Resized after showing, so the file has to receive the live 620 x 510 and not the 600 x 500
  // handed to SetPlacement.
  Form->resize(620, 510);
  {
    TAppIniFile ini;
    ASSERT_TRUE(ini.OpenFile(path, false));
    Form->SaveSettings(ini);
    // The file is closed here and opened anew below, so the values checked have been through the
    // disk.
    ASSERT_TRUE(ini.Close(true));
  }
  TAppIniFile ini;
  ASSERT_TRUE(ini.OpenFile(path, false));
  // The stored size is the window's: the form's and its frame, or where it
  // has none, the one the default 579 x 477 allows for around 571 x 445.
  QSize frame = Form->frameGeometry().size() - Form->size();
  // With no frame the difference of the two default sizes is used: 579 - 571 = 8 and 477 - 445 =
  // 32. The file then holds 620 + 8 = 628 and 510 + 32 = 542.
  if (frame.isNull()) frame = QSize(8, 32);
  EXPECT_EQ(ini.ReadInteger(net, QStringLiteral("WinWidth"), 0), 620 + frame.width());
  EXPECT_EQ(ini.ReadInteger(net, QStringLiteral("WinHeight"), 0), 510 + frame.height());
  // The fallback -1 differs from the expected 0, so a missing entry cannot pass for a saved one.
  EXPECT_EQ(ini.ReadInteger(net, QStringLiteral("WinMax"), -1), 0);

  // What was saved places a new window the same way.
  TNetWindowPlacement read;
  read.Left = ini.ReadInteger(net, QStringLiteral("WinLeft"), 0);
  read.Top = ini.ReadInteger(net, QStringLiteral("WinTop"), 0);
  read.Width = ini.ReadInteger(net, QStringLiteral("WinWidth"), 0);
  read.Height = ini.ReadInteger(net, QStringLiteral("WinHeight"), 0);
  read.State = ini.ReadInteger(net, QStringLiteral("WinMax"), 3);
  Form.reset();
  Form = std::make_unique<TNetManagerForm>(Manager.get());
  Form->SetPlacement(read);
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  // The frame added on saving has to be taken off again on placing: 628 x 542 gives back 620 x
  // 510. If the two steps disagreed, the window would grow or shrink with each session.
  EXPECT_EQ(Form->size(), QSize(620, 510));
}

TEST_F(NetManagerFormTest, APlacementOffTheDesktopIsBroughtBackOnIt) {
  TNetWindowPlacement placement;
  // Far to the right of any usual desktop, while the top edge stays at a normal height, so the
  // horizontal position alone has to be corrected.
  placement.Left = 100000;
  placement.Top = 50;
  placement.Width = 600;
  placement.Height = 500;
  placement.State = 0;
  Form->SetPlacement(placement);
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
  // Touching the desktop is enough; the test does not say where on it the window lands. The
  // virtual geometry spans all screens, so a window brought back to a second one passes too.
  EXPECT_TRUE(desktop.intersects(Form->frameGeometry())) << Form->frameGeometry().x();
}

TEST_F(NetManagerFormTest, NeverSavedPlacementCentresTheWindowAndIsKeptUntilShown) {
  TNetWindowPlacement placement;  // WinMax 3
  Form->SetPlacement(placement);
  QTemporaryDir dir;
  {
    TAppIniFile ini;
    ASSERT_TRUE(ini.OpenFile(dir.filePath(QStringLiteral("Zpx.ini")), false));
    // Saved before the first show: state 3 must be written back as it is, so that a session in
    // which the window was never opened does not turn into a stored position.
    Form->SaveSettings(ini);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Network"), QStringLiteral("WinMax"), -1), 3);
  }
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Centres are whole pixels, so odd and even sizes can differ by rounding; two pixels are allowed
  // for that.
  EXPECT_LE(std::abs(Form->geometry().center().x() - screen.center().x()), 2);
  EXPECT_LE(std::abs(Form->geometry().center().y() - screen.center().y()), 2);
}

}  // namespace
