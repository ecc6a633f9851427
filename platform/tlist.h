#pragma once
// TList: the ordered object list that every owner walks once a frame.
//
// Walk rules the game relies on, which std::vector iterators do not give:
//  - the object being visited may be removed (by the walk or by anything it calls);
//  - an object removed before the walk reaches it is skipped;
//  - an object appended during the walk is visited in the same walk.
// Objects are held by shared_ptr, as the game shares them by reference. Removed entries become
// empty slots that are compacted once no walk is running, so removal inside a walk never moves
// anything under an iterator. Appending at the front during a walk shifts the live iterators.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

template <class T>
class TList {
 public:
  using Ptr = std::shared_ptr<T>;

  class iterator {
   public:
    iterator() = default;
    iterator(TList* list, std::size_t pos) : list_(list), pos_(pos), shift_(list->shift_) {
      ++list_->walkers_;
      skipEmpty();
    }
    iterator(const iterator& o) : list_(o.list_), pos_(o.pos_), shift_(o.shift_) {
      if (list_) ++list_->walkers_;
    }
    iterator& operator=(const iterator& o) {
      if (this != &o) {
        release();
        list_ = o.list_;
        pos_ = o.pos_;
        shift_ = o.shift_;
        if (list_) ++list_->walkers_;
      }
      return *this;
    }
    ~iterator() { release(); }

    // By value: the walk keeps the object alive even when its own Update removes it.
    Ptr operator*() {
      sync();
      return list_->slots_[pos_];
    }
    T* operator->() { return (**this).get(); }
    // The object without a share of it: for walks whose visit cannot remove it from the list.
    T* get() {
      sync();
      return list_->slots_[pos_].get();
    }
    iterator& operator++() {
      sync();
      ++pos_;
      skipEmpty();
      return *this;
    }
    // Iterators compare as "at the end" or not: that is all a walk needs.
    bool operator==(const iterator& o) const { return atEnd() == o.atEnd(); }
    bool operator!=(const iterator& o) const { return !(*this == o); }

    // Removes the object this iterator stands on; the walk goes on with the next one.
    void remove() {
      sync();
      list_->removeAt(pos_);
    }

   private:
    void sync() {
      if (list_->shift_ != shift_) {
        pos_ += list_->shift_ - shift_;
        shift_ = list_->shift_;
      }
    }
    void skipEmpty() {
      sync();
      while (pos_ < list_->slots_.size() && !list_->slots_[pos_]) ++pos_;
    }
    bool atEnd() const {
      if (!list_) return true;
      std::size_t p = pos_ + (list_->shift_ - shift_);
      // An object appended since the last step is still ahead of us: skip empty slots lazily.
      while (p < list_->slots_.size() && !list_->slots_[p]) ++p;
      return p >= list_->slots_.size();
    }
    void release() {
      if (list_ && --list_->walkers_ == 0) list_->compact();
      list_ = nullptr;
    }

    TList* list_ = nullptr;
    std::size_t pos_ = 0;
    std::size_t shift_ = 0;
  };

  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;

  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(); }

  void addLast(Ptr obj) {
    if (!obj) return;
    slots_.push_back(std::move(obj));
    ++count_;
  }
  void addFirst(Ptr obj) {
    if (!obj) return;
    slots_.insert(slots_.begin(), std::move(obj));
    ++shift_;
    ++count_;
  }
  // Removes the first entry holding obj; returns whether it was there.
  bool remove(const T* obj) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].get() == obj) {
        removeAt(i);
        return true;
      }
    }
    return false;
  }
  bool remove(const Ptr& obj) { return remove(obj.get()); }
  bool contains(const T* obj) const {
    for (const auto& s : slots_)
      if (s.get() == obj) return true;
    return false;
  }
  bool contains(const Ptr& obj) const { return contains(obj.get()); }

  // Room for n entries in all, so that appending up to n makes no allocation.
  void reserve(std::size_t n) { slots_.reserve(n); }

  void clear() {
    if (walkers_ == 0) {
      // Move the objects out first: a destructor that touches this list finds it already empty.
      std::vector<Ptr> gone;
      gone.swap(slots_);
      count_ = 0;
      return;
    }
    for (auto& s : slots_) s = nullptr;
    count_ = 0;
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  Ptr first() const {
    for (const auto& s : slots_)
      if (s) return s;
    return nullptr;
  }
  Ptr last() const {
    for (auto it = slots_.rbegin(); it != slots_.rend(); ++it)
      if (*it) return *it;
    return nullptr;
  }
  // The live objects in order, for code that wants an index (menus, tests).
  std::vector<Ptr> toVector() const {
    std::vector<Ptr> out;
    out.reserve(count_);
    for (const auto& s : slots_)
      if (s) out.push_back(s);
    return out;
  }

 private:
  void removeAt(std::size_t i) {
    if (i >= slots_.size() || !slots_[i]) return;
    // Keep the object alive until the slot is gone: its own Update may be what removed it.
    Ptr hold = std::move(slots_[i]);
    slots_[i] = nullptr;
    --count_;
    if (walkers_ == 0) compact();
  }
  void compact() {
    if (count_ == slots_.size()) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < slots_.size(); ++r)
      if (slots_[r]) slots_[w++] = std::move(slots_[r]);
    slots_.resize(w);
  }

  std::vector<Ptr> slots_;
  std::size_t count_ = 0;
  std::size_t walkers_ = 0;
  std::size_t shift_ = 0;
};
