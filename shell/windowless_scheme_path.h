#pragma once
// The scheme a run without windows works on, as the models' service
// functions name it (the scheme's file and folder): set while the object
// lives, from before the scheme is read until after its models are gone;
// the names before it come back after it.

#include <QString>

#include "foundation/shell_services.h"

class TWindowlessSchemePath {
 public:
  explicit TWindowlessSchemePath(const QString& file);
  ~TWindowlessSchemePath();
  TWindowlessSchemePath(const TWindowlessSchemePath&) = delete;
  TWindowlessSchemePath& operator=(const TWindowlessSchemePath&) = delete;

 private:
  TSchemeFilePath before_;
};
