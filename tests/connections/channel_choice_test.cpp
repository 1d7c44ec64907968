/*
 * Checks the rules for choosing a bus channel on hand-made values, without a bus or a dialog: the
 * path text of a node, its status and the clash test for a new name.
 */
#include <gtest/gtest.h>

#include <string>

#include "connections/channel_choice.h"

TEST(ChannelChoice, PathsOfFieldsAndElements) {
  using N = TChannelNodeInfo;
  struct Case {
    std::vector<TChannelNodeInfo> nodes;
    const char* path;
  };
  // The kind of each node decides how the next one is written: a field adds its name after a dot,
  // an element adds [0] or [0,0] and its own name is dropped.
  const Case cases[] = {
      {{{"chan", N::Plain}}, "chan"},
      {{{"chan", N::Structure}, {"field", N::Plain}}, "chan.field"},
      {{{"chan", N::Matrix}, {"el", N::Plain}}, "chan[0,0]"},
      {{{"chan", N::Array}, {"el", N::Plain}}, "chan[0]"},
      {{{"chan", N::Structure}, {"m", N::Array}, {"el", N::Structure}, {"x", N::Plain}},
       "chan.m[0].x"},
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ChannelNodePath(c.nodes), c.path);
}

TEST(ChannelChoice, StatusByStateThenImage) {
  struct Case {
    int32_t state, image;
    const char* key;
    bool error;
  };
  // A State of 5, 6 or -1 decides before Image is looked at: {6, 2} reports the source, not the
  // type. Possible data loss is a warning, not an error.
  const Case cases[] = {
      {5, 0, "Error_ChannelAlreadyHasDataSource", true},
      {6, 2, "Error_ConnAlreadyHasDataSource", true},
      {-1, 0, "Error_CantSelectInternalVar", true},
      {0, 2, "Error_IncompatibleType", true},
      {0, 1, "Error_PossibleDataLoss", false},
      {0, 0, "Error_OK", false},
  };
  for (const Case& c : cases) {
    TChannelNodeInfo n;
    n.State = c.state;
    n.Image = c.image;
    const TChannelNodeStatus s = ChannelNodeStatusOf(n);
    EXPECT_STREQ(s.Key, c.key);
    EXPECT_EQ(s.ErrorImage, c.error);
  }
  TChannelNodeInfo fed;
  fed.State = 5;
  EXPECT_EQ(std::u16string(ChannelNodeStatusOf(fed).Default), u"К каналу уже подключен другой выход");
}

TEST(ChannelChoice, RenameToOwnNameIsNoClash) {
  const std::vector<std::string> taken = {"a", "b"};
  EXPECT_FALSE(ChannelNameClashes("a", "a", taken));
  EXPECT_TRUE(ChannelNameClashes("b", "a", taken));
  EXPECT_FALSE(ChannelNameClashes("c", "a", taken));
  // Names are compared with case, so "B" is free beside "b".
  EXPECT_FALSE(ChannelNameClashes("B", "a", taken));
}
