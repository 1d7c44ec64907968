#pragma once
// A block's own window shown modally: the program's command queue held and
// the block marked as showing a modal window while it is open.

class QDialog;

namespace wv3 {

// The window's modal result; the queue and the mark are released also when
// the modal loop ends by an exception (which passes on).
int ShowBlockModal(QDialog* form, void* block);

}  // namespace wv3
