// The fixture of the tests that drive the toolkit's demo programs (gui/e2e/<folder>/, which print
// the lines of kxDemoKit.h): the program started and its first frame awaited, the places of its
// named widgets, the application palette it prints, and the colours the looks derive from it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "kxE2E.h"

class kxDemoTest : public testing::Test {
 protected:
  // Starts the demo and waits for its first frame and its window.
  void open(const char* program, const char* title);
  // Where the named widget is (in window pixels), its centre and a point dx, dy into it.
  kxE2ERect rect(const std::string& name) const;
  kxE2EPoint centre(const std::string& name) const { return rect(name).centre(); }
  // The colour of a palette role, as the program printed it.
  kxE2EPixel role(int role) const;
  // The colour lighter or darker by amount, as the toolkit's colours compute it.
  static kxE2EPixel lighter(kxE2EPixel colour, int amount);
  static kxE2EPixel darker(kxE2EPixel colour, int amount);
  // True when the named widget was said to be shown, and not hidden since.
  bool showing(const std::string& name) const;
  // Waits until the window shows the colour at p; the last shot is saved with the suffix.
  testing::AssertionResult shows(kxE2EPoint p, kxE2EPixel colour, const std::string& suffix) const;
  // Waits until at least count pixels of the rectangle have the colour.
  testing::AssertionResult shows(const kxE2ERect& r, int count, kxE2EPixel colour, const std::string& suffix) const;
  // Moves the pointer where no widget is, and waits until nothing is hovered.
  testing::AssertionResult hoverNothing();
  // Gives the window a new size, as the desktop does when the user drags its corner.
  testing::AssertionResult resize(int width, int height) const;

  kxE2EProgram demo;
  // A place of the window that no widget covers.
  kxE2EPoint empty{600, 460};
};
