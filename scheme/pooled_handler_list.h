#pragma once
// The list behind a shared-resource pool: counted handlers kept in the
// order they were added. A handler leaves its list when it is deleted; the
// list deletes the handlers still in it when it is cleared or destroyed.

#include <cstdint>

class TPooledHandlerList;

class TPooledHandler {
 public:
  TPooledHandler() = default;
  virtual ~TPooledHandler();  // leaves its list
  TPooledHandler(const TPooledHandler&) = delete;
  TPooledHandler& operator=(const TPooledHandler&) = delete;

  int32_t RefCount = 0;
  TPooledHandler* NextHandler() const { return next_; }
  TPooledHandlerList* List() const { return list_; }

 private:
  friend class TPooledHandlerList;
  TPooledHandler* next_ = nullptr;
  TPooledHandler* prev_ = nullptr;
  TPooledHandlerList* list_ = nullptr;
};

class TPooledHandlerList {
 public:
  TPooledHandlerList() = default;
  virtual ~TPooledHandlerList();  // DeleteAll
  TPooledHandlerList(const TPooledHandlerList&) = delete;
  TPooledHandlerList& operator=(const TPooledHandlerList&) = delete;

  // Links a handler at the end (its count unchanged).
  void Append(TPooledHandler* handler);
  // Takes a handler of this list out of it; others are left alone.
  void Unlink(TPooledHandler* handler);
  // Deletes every handler (references left pointing at them must not be
  // used afterwards).
  void DeleteAll();
  int32_t Count() const;
  TPooledHandler* FirstHandler() const { return first_; }

 protected:
  // Called after a handler left the list, for lists that keep more
  // references to their handlers.
  virtual void HandlerUnlinked(TPooledHandler*) {}

 private:
  TPooledHandler* first_ = nullptr;
  TPooledHandler* last_ = nullptr;
};
