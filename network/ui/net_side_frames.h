#pragma once
// The frames on the network window's tabs: a TCP client's (address, port,
// delay test, channels, events), a TCP server's events, and the UDP tab's
// (bound port, events, statistics panel). Each shows its side and follows
// its changes; the logic lives in the side.

#include "interface_texts/ui/form_frame.h"

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class QFrame;
class TNetClientSide;
class TNetServerSide;
class TNetEventList;
class TNetSide;
class TNetUdpSide;

// Refills `box` with the list's lines and selects the last one.
void FillNetEventBox(QListWidget* box, const TNetEventList& events);
// A single-shot timer on `owner` that runs `refresh` once for all the
// changes it is started for within its interval: a side that changes with
// every packet (a new channel each) costs the window one refill a period,
// not one per change.
QTimer* NetFrameRefreshTimer(QWidget* owner, std::function<void()> refresh);

class TNetClientFrame : public TFormFrame {
 public:
  TNetClientFrame(TNetClientSide* side, QWidget* parent);
  ~TNetClientFrame() override;
  void Refresh();

  QLabel *L_Address, *Label4, *L_Port, *Label2, *Label5, *L_Channels, *L_Events;
  QPushButton* B_Test;
  QListWidget *ListBox2, *ListBox1;

 private:
  void RefreshLabels();
  TNetClientSide* Side;
  QTimer* RefreshLater;
};

class TNetServerFrame : public TFormFrame {
 public:
  TNetServerFrame(TNetServerSide* side, QWidget* parent);
  ~TNetServerFrame() override;
  void Refresh();

  QLabel *L_Port, *Label2, *L_Clients, *L_Channels, *L_Events;
  QPushButton* B_Test;
  QListWidget *ListBox2, *ListBox3, *ListBox1;

 private:
  void RefreshLabels();
  TNetServerSide* Side;
  QTimer* RefreshLater;
};

// The frame of a side with nothing but its event list.
class TNetEventsFrame : public TFormFrame {
 public:
  TNetEventsFrame(TNetSide* side, QWidget* parent);
  ~TNetEventsFrame() override;
  QListWidget* ListBox1;

 private:
  TNetSide* Side;
};

class TNetUdpFrame : public TFormFrame {
 public:
  TNetUdpFrame(TNetUdpSide* side, QWidget* parent);
  ~TNetUdpFrame() override;
  void ShowStatistics(bool on);
  void UpdateStatistics();

  QLabel *L_Port, *Label2, *L_Events, *L_Window, *Label3, *L_Queue, *Label6;
  QListWidget* ListBox1;
  QPushButton* B_Statistics;
  QFrame* Panel1;

 private:
  TNetUdpSide* Side;
  QTimer* Timer1;
};
