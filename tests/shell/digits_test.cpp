// Digit helpers for drawn figures.
#include "shell/digits.h"

#include <gtest/gtest.h>

// Small tables pin both helpers at their edges: DecimalDigit counts k from 1 at the right, returns
// the whole value for k 0, gives 0 past the last digit and keeps a negative sign.
TEST(DigitsTest, DecimalDigitTakesDigitKFromTheRight) {
  struct Case {
    int32_t value;
    uint32_t k;
    int32_t digit;
  };
  const Case cases[] = {
      {123, 1, 3},         {123, 2, 2},  {123, 3, 1},       {123, 4, 0},         {123, 0, 123},
      {123, 10, 0},        {0, 1, 0},    {987654321, 9, 9}, {987654321, 1, 1},   {2147483647, 9, 1},
      {2147483647, 10, 0}, {-47, 1, -7}, {-47, 2, -4},      {5, 4294967295u, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecimalDigit(c.value, c.k), c.digit) << c.value << " k=" << c.k;
  }
}

// Ten-digit values still count as nine, and zero and negatives count as one.
TEST(DigitsTest, CountDigitsIsOneBelowTenAndAtMostNine) {
  struct Case {
    int32_t value;
    int32_t count;
  };
  const Case cases[] = {
      {0, 1},         {-5, 1},        {-2147483647 - 1, 1}, {9, 1},          {10, 2},
      {99, 2},        {100, 3},       {9999999, 7},         {10000000, 8},   {99999999, 8},
      {100000000, 9}, {999999999, 9}, {1000000000, 9},      {2147483647, 9},
  };
  for (const Case& c : cases) EXPECT_EQ(CountDigits(c.value), c.count) << c.value;
}
