// The small blocks kept per thread for short-lived platform objects: every size gets room of its
// own that no other live block shares, blocks move between threads, and objects made in them keep
// their values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "cocoa/NSString.h"
#include "cocoa/SmallBlocks.h"

using namespace cocoa;

namespace {

struct SizeCase {
  const char* row;
  std::size_t size;
};

class SmallBlocksTest : public testing::TestWithParam<SizeCase> {};

// Fills every block with its own byte and checks that no other block wrote over it.
void ExpectApart(const std::vector<unsigned char*>& live, std::size_t size) {
  for (std::size_t k = 0; k < live.size(); ++k) std::memset(live[k], int(k % 251), size);
  for (std::size_t k = 0; k < live.size(); ++k)
    ASSERT_TRUE(std::all_of(live[k], live[k] + size, [&](unsigned char b) { return b == k % 251; })) << "block " << k;
}

}  // namespace

TEST_P(SmallBlocksTest, LiveBlocksAreAlignedAndApartAcrossReuse) {
  const std::size_t size = GetParam().size;
  // More than a thread keeps of one size, so some blocks go back to the general allocator.
  constexpr std::size_t kBlocks = 600;
  for (int round = 0; round < 3; ++round) {
    std::vector<unsigned char*> live;
    for (std::size_t k = 0; k < kBlocks; ++k) {
      auto* block = static_cast<unsigned char*>(blocks::Take(size));
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
      live.push_back(block);
    }
    ExpectApart(live, size);
    for (unsigned char* block : live) blocks::Give(block, size);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallBlocksTest,
                         testing::Values(SizeCase{"Empty", 0}, SizeCase{"OneByte", 1}, SizeCase{"BelowAStep", 15},
                                         SizeCase{"OneStep", 16}, SizeCase{"PastAStep", 17},
                                         SizeCase{"StringObject", 64}, SizeCase{"LargestKeptLessOne", 255},
                                         SizeCase{"LargestKept", blocks::kLargestKept},
                                         SizeCase{"PastTheLargestKept", blocks::kLargestKept + 1},
                                         SizeCase{"Page", 4096}),
                         [](const auto& row) { return std::string(row.param.row); });

TEST(SmallBlocks, ABlockGivenBackForOneSizeServesAnyOtherOfItsClass) {
  // Given back as 17 bytes, taken again as 32: the block must hold all 32.
  std::vector<unsigned char*> given;
  for (int k = 0; k < 50; ++k) given.push_back(static_cast<unsigned char*>(blocks::Take(17)));
  for (unsigned char* block : given) blocks::Give(block, 17);
  std::vector<unsigned char*> taken;
  for (int k = 0; k < 50; ++k) taken.push_back(static_cast<unsigned char*>(blocks::Take(32)));
  ExpectApart(taken, 32);
  for (unsigned char* block : taken) blocks::Give(block, 32);
}

TEST(SmallBlocks, StringsMadeOnOneThreadAreDroppedAndRemadeOnAnother) {
  std::vector<id> made;
  std::thread maker([&] {
    for (int k = 0; k < 2000; ++k) made.push_back(CFStringCreate("entry " + std::to_string(k) + ".jpg"));
  });
  maker.join();
  std::thread user([&] {
    std::vector<id> remade;
    for (int k = 0; k < 2000; ++k) {
      EXPECT_EQ(StringValue(made[std::size_t(k)]), "entry " + std::to_string(k) + ".jpg");
      made[std::size_t(k)].reset();
      remade.push_back(CFStringCreate(std::string(std::size_t(k % 40), 'x')));
    }
    for (int k = 0; k < 2000; ++k) EXPECT_EQ(StringValue(remade[std::size_t(k)]), std::string(std::size_t(k % 40), 'x'));
  });
  user.join();
}

TEST(SmallBlocks, AnObjectOutlivedByAWeakReferenceIsGoneWhileItsBlockWaits) {
  std::weak_ptr<Object> weak;
  {
    const id string = CFStringCreate("Sky.png");
    weak = string;
    EXPECT_EQ(StringValue(weak.lock()), "Sky.png");
  }
  EXPECT_TRUE(weak.expired());
  const id other = CFStringCreate("Moon.jpg");
  EXPECT_EQ(StringValue(other), "Moon.jpg");
  weak.reset();
  EXPECT_EQ(StringValue(other), "Moon.jpg");
}
