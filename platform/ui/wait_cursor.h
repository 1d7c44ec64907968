#pragma once
// The hourglass while a long operation runs: shown for the guard's life,
// the previous cursor back afterwards (also when the operation throws).

class TWaitCursor {
 public:
  TWaitCursor();
  ~TWaitCursor();
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};
