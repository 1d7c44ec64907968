/*
 * An intrusive doubly linked list whose handlers unlink themselves on deletion. DeleteAll depends
 * on that: each delete moves first_ on until it is null.
 */
#include "scheme/pooled_handler_list.h"

TPooledHandler::~TPooledHandler() {
  if (list_ != nullptr) list_->Unlink(this);
}

TPooledHandlerList::~TPooledHandlerList() { DeleteAll(); }

// The handler must not be in a list yet, as its old links are overwritten.
void TPooledHandlerList::Append(TPooledHandler* handler) {
  handler->list_ = this;
  handler->prev_ = last_;
  handler->next_ = nullptr;
  if (last_) last_->next_ = handler;
  else first_ = handler;
  last_ = handler;
}

void TPooledHandlerList::Unlink(TPooledHandler* handler) {
  if (handler->list_ != this) return;
  if (handler->prev_) handler->prev_->next_ = handler->next_;
  else first_ = handler->next_;
  if (handler->next_) handler->next_->prev_ = handler->prev_;
  else last_ = handler->prev_;
  handler->next_ = handler->prev_ = nullptr;
  handler->list_ = nullptr;
  // During a delete the handler's derived part is already destroyed, so an override can use it
  // only as a TPooledHandler.
  HandlerUnlinked(handler);
}

void TPooledHandlerList::DeleteAll() {
  while (first_ != nullptr) delete first_;  // each unlinks itself
}

int32_t TPooledHandlerList::Count() const {
  int32_t n = 0;
  for (TPooledHandler* h = first_; h != nullptr; h = h->next_) ++n;
  return n;
}
