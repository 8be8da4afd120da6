// Where the drawing extras' Wine tests start: an 800 x 500 paint area at (200, 200) with the
// toolbar beside it, painting on with the red free-hand pen 6 pixels wide, and real drags across
// it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "drawing/frm_paint.h"
#include "scratch_settings.h"
#include "sendinput.h"
#include "shell/frm_main.h"
#include "win_support.h"

class PaintingOnArea : public ::testing::Test {
 protected:
  static constexpr int kLeft = 200, kTop = 200, kWidth = 800, kHeight = 500;

  void SetUp() override {
    ShowBesideAreaWithRedPen(overlay, toolbar, {kLeft, kTop, kLeft + kWidth, kTop + kHeight});
    toolbar.Paint_TBClick();
    ASSERT_TRUE(toolbar.Session().Engine().PaintingOn());
    ASSERT_TRUE(WaitUntil(QueueHandled, "the shown windows' messages handled"));
  }
  void TearDown() override { toolbar.Session().SetPainting(false); }

  // A real drag across the paint area at row y (area coordinates) from x 100 to 500, done once
  // it ended and `done` holds.
  void DragAcross(int y, const std::function<bool()>& done) {
    testinput::SendDrag({kLeft + 100, kTop + y}, {kLeft + 500, kTop + y}, 10);
    ASSERT_TRUE(PumpUntil([&] { return !toolbar.Session().Engine().MouseDown() && done(); }))
        << "the drag at " << y << " did not draw";
  }

  // The marker ink's premultiplied pixel at a point of the area; 0 without ink.
  std::uint32_t InkAt(int x, int y) {
    const gui::Bitmap* ink = overlay.Marker().ImageOrNull();
    return ink ? ink->Bits()[static_cast<std::size_t>(y) * ink->Width() + x] : 0u;
  }
  // Every pixel of an image, empty without one.
  static std::vector<std::uint32_t> PixelsOf(const gui::Bitmap* b) {
    GdiFlush();
    if (!b) return {};
    return {b->Bits(), b->Bits() + static_cast<std::size_t>(b->Width()) * b->Height()};
  }

  ScratchSettings settings_;  // first: every window below starts under it
  TPaint_Form overlay;
  TMain_Form toolbar;
};
