#pragma once
// What the statistics window needs of the program above it: showing a
// picked block in its subsystem window. The shell installs the host; without
// one a picked block is not shown and the window simply closes.

class TBlock;

class TStatisticsWindowHost {
 public:
  virtual ~TStatisticsWindowHost();
  // Opens (or brings up) the subsystem window holding the block and shows
  // the block there.
  virtual void ShowBlockInSubsystemWindow(TBlock* block) = 0;
};

// The installed host (not owned), or null.
TStatisticsWindowHost* InstallStatisticsWindowHost(TStatisticsWindowHost* host);
TStatisticsWindowHost* StatisticsWindowHost();
