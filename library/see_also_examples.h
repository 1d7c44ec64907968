#pragma once
// The examples related to one example, read for the dialog that models
// open through the service function for related examples.

#include <QString>
#include <QStringList>

#include <string>

#include "library/examples_list.h"

// Reads the example (file, topic) and then, one topic file at a time, the
// examples its related ids name. `keys` gets the related ids in their
// order, the example's own id left out; `related` the examples that the
// topic files still define. False (nothing to show) when the example is
// not found or names no related example but itself.
bool ReadSeeAlsoExamples(const QString& file, const std::string& topic, TExamplesList& related,
                         QStringList& keys);
