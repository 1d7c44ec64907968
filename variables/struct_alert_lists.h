#pragma once
// The name lists of the structure and bus alerts: the types that contain an
// edited type (with their block counts), and the channel names two buses
// to be merged share.

#include <QStringList>

#include <string>

// For each name of `typeNames` other than `name` whose scheme type uses
// `name` at any depth: the name, followed by " (блоков: N)" when the count
// at the same place of `blockCounts` is a positive number.
QStringList TypesUsingStructLines(const std::string& name, const QStringList& typeNames,
                                  const QStringList& blockCounts);

// The channel names of B that A has too (exact comparison, B's order).
QStringList SharedChannelNames(const QStringList& channelsA, const QStringList& channelsB);
