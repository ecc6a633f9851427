/*
 * Changes a TList while it is being walked and checks which objects the walk still meets. Where
 * order matters, a test collects the ids seen during the walk and compares them with the ids left
 * in the list, so a skipped, repeated or wrongly removed object shows up as a different sequence.
 * The objects are shared, which lets ownership be checked as well.
 */
#include "platform/tlist.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct Obj {
  int id;
};
using L = TList<Obj>;

std::vector<int> ids(L& l) {
  std::vector<int> out;
  for (auto o : l) out.push_back(o->id);
  return out;
}
}  // namespace

TEST(TList, RemovingTheCurrentObjectContinuesWithTheNext) {
  L l;
  for (int i = 0; i < 5; ++i) l.addLast(std::make_shared<Obj>(Obj{i}));
  std::vector<int> seen;
  for (auto it = l.begin(); it != l.end(); ++it) {
    seen.push_back(it->id);
    // The loop's ++it still runs after remove(), so remove() has to leave the iterator where that
    // step lands on the following object. Otherwise 1 and 3 would be missing from seen.
    if (it->id % 2 == 0) it.remove();
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(ids(l), (std::vector<int>{1, 3}));
  EXPECT_EQ(l.size(), 2u);
}

TEST(TList, ObjectRemovedAheadIsSkippedAndAppendedIsVisited) {
  L l;
  std::vector<std::shared_ptr<Obj>> objs;
  for (int i = 0; i < 4; ++i) {
    objs.push_back(std::make_shared<Obj>(Obj{i}));
    l.addLast(objs.back());
  }
  std::vector<int> seen;
  for (auto o : l) {
    seen.push_back(o->id);
    if (o->id == 0) l.remove(objs[2]);
    // Appended while the walk stands at 1, so 9 lies ahead and is reached after 3.
    if (o->id == 1) l.addLast(std::make_shared<Obj>(Obj{9}));
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 3, 9}));
  EXPECT_EQ(ids(l), (std::vector<int>{0, 1, 3, 9}));
}

TEST(TList, SelfRemovalKeepsTheObjectAliveForTheRestOfItsStep) {
  L l;
  l.addLast(std::make_shared<Obj>(Obj{7}));
  // A weak_ptr adds no share, so it can show that the object dies once the walk lets go of it.
  std::weak_ptr<Obj> watch = l.first();
  for (auto o : l) {
    l.remove(o.get());
    EXPECT_EQ(o->id, 7);  // still valid: the walk holds it
  }
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(l.empty());
}

TEST(TList, AddFirstDuringAWalkDoesNotRepeatOrSkip) {
  L l;
  for (int i = 0; i < 3; ++i) l.addLast(std::make_shared<Obj>(Obj{i}));
  std::vector<int> seen;
  for (auto o : l) {
    seen.push_back(o->id);
    // The new object lands before the current position: the walk must not meet it, nor meet 1
    // again because places shifted.
    if (o->id == 1) l.addFirst(std::make_shared<Obj>(Obj{-1}));
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ids(l), (std::vector<int>{-1, 0, 1, 2}));
}

TEST(TList, NestedWalksAndClear) {
  L l;
  for (int i = 0; i < 3; ++i) l.addLast(std::make_shared<Obj>(Obj{i}));
  int pairs = 0;
  for (auto a : l)
    for (auto b : l) {
      (void)a;
      (void)b;
      ++pairs;
    }
  EXPECT_EQ(pairs, 9);
  for (auto o : l) {
    (void)o;
    l.clear();
  }
  EXPECT_TRUE(l.empty());
  EXPECT_EQ(l.first(), nullptr);
  EXPECT_EQ(ids(l), std::vector<int>{});
}

// get() walks by the same rules as the shared access, holds no share, and room made in the middle
// of a walk moves nothing under it.
TEST(TList, GetAndReserveKeepTheWalkRules) {
  L l;
  std::vector<std::shared_ptr<Obj>> objs;
  for (int i = 0; i < 5; ++i) {
    objs.push_back(std::make_shared<Obj>(Obj{i}));
    l.addLast(objs.back());
  }
  std::vector<int> seen;
  for (auto it = l.begin(); it != l.end(); ++it) {
    Obj* o = it.get();
    seen.push_back(o->id);
    if (o->id == 0) {
      EXPECT_EQ(objs[0].use_count(), 2);  // ours and the list's
      l.remove(objs[3]);
    }
    if (o->id == 1) {
      l.reserve(1000);
      l.addLast(std::make_shared<Obj>(Obj{9}));
    }
    // objs still shares object 2, so the raw pointer o does not dangle after this removal.
    if (o->id == 2) it.remove();
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 4, 9}));
  EXPECT_EQ(ids(l), (std::vector<int>{0, 1, 4, 9}));
}
