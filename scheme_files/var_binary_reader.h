#pragma once
// The reader of a variable's binary record (the writers are the variables'
// own SaveBin, variables/): the common part every kind stores (name,
// direction letter, the four marks, remark), then the tail of the variable's
// kind, as blocks' variable lists, structure types and bus channels hold
// them. It dispatches over the program's kinds by their classes (a kind it
// does not know reads the common part only) and fills them through their
// public attributes and setters; a matrix element or structure field is made
// by the factory of its stored type letter.
//
// A stored default is outside input: a matrix or structure whose default
// would take more than MaxVarValueBytes fails the read.

class TArrayVar;
class TBaseIO;
class TStructVar;
class TVar;

class TVarBinaryReader {
 public:
  explicit TVarBinaryReader(TBaseIO* stream) : stream_(stream) {}

  // False as soon as one read fails; the remark is applied only when the
  // whole common part was read.
  bool Read(TVar& var);

 private:
  bool ReadCommon(TVar& var);
  bool ReadArrayTail(TArrayVar& array);
  bool ReadStructTail(TStructVar& structure);

  TBaseIO* stream_;
};
