#pragma once
// TConnBlockRef: a block a connection holds by pointer (its cached data
// source, the block that reported its error). It reads as the pointer
// anywhere; only its connection writes it (SetSourceBlock, SetErrorBlock),
// so that the subsystem's map of connections by block stays true.

class TBlock;

class TConnBlockRef {
 public:
  TConnBlockRef(const TConnBlockRef&) = delete;
  TConnBlockRef& operator=(const TConnBlockRef&) = delete;
  operator TBlock*() const { return block_; }
  TBlock* operator->() const { return block_; }

 private:
  friend class TConnection;
  TConnBlockRef() = default;
  TBlock* block_ = nullptr;
};
