// Host-held objects that the pages refer to by a resource id (`rid`).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace qm {

// Keeps shared objects alive under numeric ids, with one mutex around every access. Ids start at
// 1, and neither close nor clear sets the counter back.
class ResourceTable {
 public:
  uint32_t add(std::shared_ptr<void> object) {
    std::lock_guard lock(mutex_);
    uint32_t rid = next_++;
    objects_[rid] = std::move(object);
    return rid;
  }
  template <class T>
  std::shared_ptr<T> get(uint32_t rid) const {
    std::lock_guard lock(mutex_);
    auto it = objects_.find(rid);
    // The cast checks nothing, so T must be the type the object was added as.
    return it == objects_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
  }
  bool close(uint32_t rid) {
    std::lock_guard lock(mutex_);
    return objects_.erase(rid) != 0;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    objects_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::map<uint32_t, std::shared_ptr<void>> objects_;
  uint32_t next_ = 1;
};

}  // namespace qm
