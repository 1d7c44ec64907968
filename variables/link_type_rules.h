#pragma once
// Whether two variable types may be linked: the rule of ordinary connections
// (with an older variant chosen by a setting) and the rule of the automatic
// connections between variables of one block.

#include <cstdint>
#include <string>

// Selects the older rule of ordinary connections. One byte for the whole run,
// default off; the main window sets it from the program settings
// ("OldConnTypeCheckNoLoss", section "MainWindow") when it starts.
extern uint8_t OldConnTypeCheckNoLoss;

// The rule in force by default. `noLoss`: allow only links that cannot lose
// data; `exactNumbers`: with noLoss, numbers only between equal kinds (double
// and int count as one).
bool LinkTypeRule(const std::string& receiving, const std::string& sending, bool noLoss,
                  bool exactNumbers);

// The older rule; it has no exact-numbers variant.
bool OldLinkTypeRule(const std::string& receiving, const std::string& sending, bool noLoss);

// Whether a connection may carry values from a variable of the sending type
// into one of the receiving type, by the rule the setting selects. Callers ask
// twice, with noLoss clear and set: allowed without loss, allowed with
// possible loss, or not allowed.
bool TypeStringsCompatible(const std::string& receiving, const std::string& sending, bool noLoss,
                           bool exactNumbers);

// Whether the own variable may carry an automatic connection to the partner,
// another variable of the same block. Letters are 'M' for matrices; the
// partner's element letter is its element's letter when it is a matrix.
// `elementWise`, when given, receives 1 for a link made element by element,
// else 0.
bool AutoConnTypesAllowed(bool ownIsInput, char ownLetter, bool ownOneIndex,
                          int32_t* elementWise, bool partnerOneIndex, char partnerElementLetter,
                          char partnerLetter);
