#pragma once
// Value comparers of link ends. TDoubleCompare decides whether a newly
// transferred double equals the old one by its bytes; TLinkDoubleCompare,
// held by every end at a block variable, offers the old and new value of a
// watched link to the connection watchers registered with that end instead.
// The calculation calls them; their watcher lists change only while the
// calculation is prepared.

#include <cstdint>

// The side of a connection watcher that a link end sees. Helper objects
// implement it.
class TLinkWatcher {
 public:
  virtual ~TLinkWatcher() = default;
  // Compares the two values by the watcher's tolerance, marking the watcher
  // changed when they differ; answers whether the watcher is changed now.
  virtual bool CompareValues(double oldValue, double newValue) = 0;
  virtual void MarkChanged(double difference) = 0;
};

class TDoubleCompare {
 public:
  virtual ~TDoubleCompare() = default;
  // True when the 8 bytes are identical: 0.0 and -0.0 differ, a NaN equals
  // the identical NaN.
  virtual bool Equal(double a, double b);
  // Hands a value on; nothing here.
  virtual void PassValue(double x) {}
  // Whether equality is decided by the bytes alone.
  virtual bool ComparesBytes() const { return true; }
  // Whether the comparer reports to watchers.
  virtual bool ReportsToWatchers() const { return false; }
};

class TLinkDoubleCompare : public TDoubleCompare {
 public:
  TLinkDoubleCompare() = default;
  ~TLinkDoubleCompare() override;
  TLinkDoubleCompare(const TLinkDoubleCompare&) = delete;
  TLinkDoubleCompare& operator=(const TLinkDoubleCompare&) = delete;

  // Offers the values to every registered watcher; true when none of them
  // is changed afterwards.
  bool Equal(double a, double b) override;
  // MarkChanged(x) on every registered watcher.
  void PassValue(double x) override;
  bool ComparesBytes() const override { return false; }
  bool ReportsToWatchers() const override { return true; }

  // Registers a watcher; one already listed is not added again.
  void AddWatcher(TLinkWatcher* watcher);
  // Empties the list (the watchers are not owned).
  void ClearWatchers();
  bool HasWatchers() const { return head_ != nullptr; }
  int32_t WatcherCount() const;

 private:
  struct TConnWatcherLink {
    TConnWatcherLink* Next;
    TLinkWatcher* Watcher;
  };
  TConnWatcherLink* head_ = nullptr;
};
