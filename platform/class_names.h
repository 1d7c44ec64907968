#pragma once
// The class name of an object as the program's texts know it: a form of type
// TSetupForm is "TSetupForm" (the group of its interface texts, the key of
// its saved states). It is the object's dynamic C++ type without namespaces
// or template arguments, so forms need no Q_OBJECT just to be named.

#include <string>

class QObject;

// UTF-8 class name of `object`'s dynamic type; empty for null.
std::string ClassNameOf(const QObject* object);
