#pragma once
// TPortTransferStore: the compiled transfers that continue behind a port
// block (an input or output port of a subsystem). The transfer arrays are
// a type of the connection library, which lies beside the scheme; the port
// block only owns them through this base and frees them with itself.

class TPortTransferStore {
 public:
  virtual ~TPortTransferStore() = default;
};
