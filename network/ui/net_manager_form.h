#pragma once
// The network connections window: a tab per TCP side and the UDP tab, the
// text shown while there is none, and the buttons "Настройка", "Справка" and
// "Закрыть". It shows a TNetManager (network/net_manager.h), which does the
// work; the main window makes both once and keeps them for the whole run.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>

#include "network/net_manager.h"

class QFrame;
class QLabel;
class QPushButton;
class QLayout;
class QSpacerItem;
class QTabWidget;
class TAppIniFile;

// The window's placement as the settings keep it (WinLeft, WinTop,
// WinWidth, WinHeight, WinMax).
struct TNetWindowPlacement {
  int32_t Left = 0, Top = 0, Width = 579, Height = 477;
  // 1 maximised, 0 normal, 2 or more (3: never saved) centred.
  int32_t State = 3;
};

class TNetManagerForm : public QWidget, public TNetManagerView {
 public:
  explicit TNetManagerForm(TNetManager* manager, QWidget* parent = nullptr);
  ~TNetManagerForm() override;

  // Applied when the window is first shown.
  void SetPlacement(const TNetWindowPlacement& placement);
  TNetWindowPlacement CurrentPlacement() const;
  // The form's own size.
  static constexpr int32_t kClientWidth = 571, kClientHeight = 445;
  // Writes the placement into section "Network".
  void SaveSettings(TAppIniFile& ini) const;

  // The settings dialog (on its page of the network settings) and the help
  // topics, given by the program.
  std::function<void()> OpenSetup;
  std::function<void(const char* topic)> OpenHelp;
  std::function<bool()> HelpAvailable;
  // In server mode the window stands for the program: closing it ends the
  // program (through this call).
  bool ServerMode = false;
  std::function<void()> EndProgram;
  // The main window's caption; in server mode the window's caption is it,
  // " - " and "TilteServerAddon".
  std::function<QString()> MainCaption;

  // The help topic of the active tab.
  const char* ActiveHelpTopic() const;
  QWidget* SideFrame(int32_t slot) const;

  // TNetManagerView
  void SideAdded(int32_t slot) override;
  void SideRemoving(int32_t slot) override;
  void UdpTabChanged() override;
  void EmptyLabelChanged() override;
  bool WindowVisible() const override { return isVisible(); }
  void ShowWindow() override;

  QTabWidget* PageControl1;
  QFrame* Bevel1;
  QLabel* Label1;
  QPushButton *B_Setup, *Button5, *B_Close;
  // The gap after "Настройка": none while the button is hidden.
  QSpacerItem* SetupGap = nullptr;
  QLayout* ButtonRow = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TNetManager* Manager;
  std::map<int32_t, QWidget*> Frames;
  QWidget* UdpFrame = nullptr;
  TNetWindowPlacement Placement;
  bool PlacementPending = true;
  // What the frame adds to the form's size.
  QSize FrameExtra() const;
};
