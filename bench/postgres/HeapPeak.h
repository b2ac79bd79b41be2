#pragma once

#include <cstddef>

// The heap's highest use while a measure runs, over what it held when the measure began. Every allocation of the
// program, libpq's included, passes through this program's own malloc and its kin (HeapPeak.cpp), which count only
// while a measure runs.
namespace kovra::bench {

class THeapPeak {
 public:
  THeapPeak();
  ~THeapPeak();
  THeapPeak(const THeapPeak&) = delete;
  THeapPeak& operator=(const THeapPeak&) = delete;

  std::size_t Bytes() const;
};

}  // namespace kovra::bench
