// The composed pictures of a control, one per look it has shown lately (a button switches
// between normal, hover, pressed and selected), so that a repaint only copies one out.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "controls/ctrl_paint.h"

namespace controls {

// Key: everything the picture is composed from, comparable with ==.
template <class Key>
class FaceCache {
 public:
  // Looks beyond these are composed anew at each paint; so are pictures larger than
  // kMaxPixels, which would hold much memory for little gain.
  static constexpr std::size_t kMaxFaces = 4;
  static constexpr long kMaxPixels = 1L << 17;

  // The picture kept for key, or nullptr. A hit becomes the most recent.
  const Composition* Find(const Key& key) {
    for (std::size_t i = 0; i < faces_.size(); ++i) {
      if (!(faces_[i].first == key)) continue;
      if (i > 0) std::rotate(faces_.begin(), faces_.begin() + i, faces_.begin() + i + 1);
      return faces_.front().second.get();
    }
    return nullptr;
  }

  // Keeps a picture just composed for key, dropping the least recent beyond kMaxFaces.
  void Keep(Key key, std::unique_ptr<Composition> face, long pixels) {
    if (pixels > kMaxPixels) return;
    faces_.insert(faces_.begin(), {std::move(key), std::move(face)});
    if (faces_.size() > kMaxFaces) faces_.pop_back();
  }

  void Clear() { faces_.clear(); }
  std::size_t Size() const { return faces_.size(); }

 private:
  std::vector<std::pair<Key, std::unique_ptr<Composition>>> faces_;
};

}  // namespace controls
