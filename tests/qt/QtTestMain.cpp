#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

// Every test draws into the offscreen platform, with or without a display.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
