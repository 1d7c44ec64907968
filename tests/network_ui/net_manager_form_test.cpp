// The network connections window offscreen with real Qt events: tabs come
// and go with the connections list, the client tab shows its connection and
// runs the delay test from its button, the UDP tab, the settings and help
// buttons, the empty window's text, and the window's placement through the
// settings file.

#include <gtest/gtest.h>

#include <QApplication>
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
#include "net_tcp_test_server.h"
#include "net_test_support.h"
#include "network/net_client_side.h"
#include "network/net_manager.h"
#include "network/network_conn_list.h"
#include "network/network_settings.h"
#include "network/ui/net_manager_form.h"
#include "network/ui/net_side_frames.h"

namespace {

std::vector<uint8_t> NetFormTextWire(const std::string& text) {
  TNetworkPacket p;
  p.MakeText(text);
  return NetWire(p);
}

class NetManagerFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Saved = CurrentNetworkSettings();
    TNetworkSettings s = Saved;
    s.AllowUDP = false;
    SetNetworkSettings(s);
    Manager = std::make_unique<TNetManager>();
    Form = std::make_unique<TNetManagerForm>(Manager.get());
    NetworkConnList().SetWindow(Manager.get());
  }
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
  TNetTestBlock A{"A"};
};

TEST_F(NetManagerFormTest, ClientTabFollowsItsConnectionAndRunsTheDelayTest) {
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  EXPECT_FALSE(Form->PageControl1->isVisible());
  EXPECT_EQ(Form->Label1->text(), QStringLiteral("Нет сетевых соединений"));

  const int32_t a = NetworkConnList().AddClient("127.0.0.1", Server.Port, true, &A, "_A");
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return Server.Received.size() >= 29; }));
  ASSERT_EQ(Form->PageControl1->count(), 1);
  EXPECT_TRUE(Form->PageControl1->isVisible());
  EXPECT_EQ(Form->PageControl1->tabText(0),
            QStringLiteral("127.0.0.1 : ") + QString::number(Server.Port));
  auto* frame = static_cast<TNetClientFrame*>(Form->SideFrame(0));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Label4->text(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(frame->Label2->text(), QString::number(Server.Port));
  EXPECT_TRUE(frame->B_Test->isEnabled());

  Server.Send(NetFormTextWire(TNetClientSide::kServerGreeting));
  TNetworkPacket grant;
  grant.MakeChannel(0, "_A", true);
  Server.Send(NetWire(grant));
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return frame->ListBox2->count() == 1; }));
  EXPECT_EQ(frame->ListBox2->item(0)->text(), QStringLiteral("A (#0) - прием/передача"));
  EXPECT_EQ(frame->ListBox1->currentItem()->text(),
            frame->ListBox1->item(frame->ListBox1->count() - 1)->text());

  // The test button sends a delay request; the server's echo shows the delay.
  Server.Received.clear();
  QTest::mouseClick(frame->B_Test, Qt::LeftButton);
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return Server.Received.size() >= 15; }));
  EXPECT_EQ(Server.Received[2], kNetPacketDelayRequest);
  std::vector<uint8_t> reply = Server.Received;
  reply[2] = kNetPacketDelayReply;
  Server.Send(reply);
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return !frame->Label5->text().isEmpty(); }));
  EXPECT_TRUE(frame->Label5->text().endsWith(QStringLiteral("мс")) ||
              frame->Label5->text().contains(u'.'));

  // The block closes: the tab goes and the empty text is back.
  NetworkConnList().CloseForBlock(a, &A);
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return Form->PageControl1->count() == 0; }));
  EXPECT_FALSE(Form->PageControl1->isVisible());
  EXPECT_TRUE(Form->Bevel1->isVisible());
}

TEST_F(NetManagerFormTest, DisabledNetworkIsSaidInTheEmptyWindow) {
  TNetworkSettings s = CurrentNetworkSettings();
  s.AllowNetConn = false;
  SetNetworkSettings(s);
  Manager->SettingsChanged();
  EXPECT_EQ(Form->Label1->text(), QStringLiteral("Обмен данными по сети запрещен в настройках ZPX"));
}

TEST_F(NetManagerFormTest, TheStoredWindowFontReachesTheButtons) {
  WindowFontReplacement.Set(true, QStringLiteral("Liberation Serif"), -1);
  Form.reset();
  Form = std::make_unique<TNetManagerForm>(Manager.get());
  WindowFontReplacement.Set(false, QString(), -1);
  EXPECT_EQ(Form->B_Close->font().family(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(Form->Label1->font().family(), QStringLiteral("Liberation Serif"));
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
  Form->show();
  QTest::mouseClick(Form->B_Close, Qt::LeftButton);
  EXPECT_TRUE(ended);
}

// "Настройка" opens the settings in every mode; "Справка" shows where the
// help file is and opens the active tab's topic, by click or F1.
TEST_F(NetManagerFormTest, TheButtonsOpenTheSettingsAndTheActiveTabsHelp) {
  int setups = 0;
  std::vector<std::string> topics;
  bool help = false;
  Form->OpenSetup = [&] { ++setups; };
  Form->OpenHelp = [&](const char* topic) { topics.push_back(topic); };
  Form->HelpAvailable = [&] { return help; };
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  EXPECT_TRUE(Form->B_Setup->isVisible());
  EXPECT_FALSE(Form->Button5->isVisible());
  QTest::mouseClick(Form->B_Setup, Qt::LeftButton);
  EXPECT_EQ(setups, 1);
  Form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  QTest::keyClick(Form.get(), Qt::Key_F1);
  EXPECT_TRUE(topics.empty());

  Form->hide();
  help = true;
  NetworkConnList().AddClient("127.0.0.1", Server.Port, true, &A, "_A");
  ASSERT_TRUE(WaitNetCondition(&Server, [&] { return Form->PageControl1->count() == 1; }));
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  EXPECT_TRUE(Form->B_Setup->isVisible());
  ASSERT_TRUE(Form->Button5->isVisible());
  QTest::mouseClick(Form->Button5, Qt::LeftButton);
  Form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  QTest::keyClick(Form.get(), Qt::Key_F1);
  EXPECT_EQ(topics, (std::vector<std::string>{"m_Net_Client", "m_Net_Client"}));
}

// The UDP tab comes with the first TCP tab: its bound port, its events and
// the statistics panel its toggle button shows and hides.
TEST_F(NetManagerFormTest, TheUdpTabShowsItsPortEventsAndStatistics) {
  TNetworkSettings s = CurrentNetworkSettings();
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
  Form->resize(620, 510);
  {
    TAppIniFile ini;
    ASSERT_TRUE(ini.OpenFile(path, false));
    Form->SaveSettings(ini);
    ASSERT_TRUE(ini.Close(true));
  }
  TAppIniFile ini;
  ASSERT_TRUE(ini.OpenFile(path, false));
  EXPECT_EQ(ini.ReadInteger(net, QStringLiteral("WinWidth"), 0), 620);
  EXPECT_EQ(ini.ReadInteger(net, QStringLiteral("WinHeight"), 0), 510);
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
  EXPECT_EQ(Form->size(), QSize(620, 510));
}

TEST_F(NetManagerFormTest, APlacementOffTheDesktopIsBroughtBackOnIt) {
  TNetWindowPlacement placement;
  placement.Left = 100000;
  placement.Top = 50;
  placement.Width = 600;
  placement.Height = 500;
  placement.State = 0;
  Form->SetPlacement(placement);
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
  EXPECT_TRUE(desktop.intersects(Form->frameGeometry())) << Form->frameGeometry().x();
}

TEST_F(NetManagerFormTest, NeverSavedPlacementCentresTheWindowAndIsKeptUntilShown) {
  TNetWindowPlacement placement;  // WinMax 3
  Form->SetPlacement(placement);
  QTemporaryDir dir;
  {
    TAppIniFile ini;
    ASSERT_TRUE(ini.OpenFile(dir.filePath(QStringLiteral("Zpx.ini")), false));
    Form->SaveSettings(ini);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Network"), QStringLiteral("WinMax"), -1), 3);
  }
  Form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE(std::abs(Form->geometry().center().x() - screen.center().x()), 2);
  EXPECT_LE(std::abs(Form->geometry().center().y() - screen.center().y()), 2);
}

}  // namespace
