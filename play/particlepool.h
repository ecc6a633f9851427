#pragma once
// Block pools for the objects made by the dozen every frame (sparks, explosion pieces, quad shots,
// explosions). An object and its shared_ptr bookkeeping come from one fixed-size block; freed
// blocks go back on a free list and are handed out again, and fresh blocks are carved from large
// contiguous chunks. After the first heavy frames making a particle costs no heap allocation, and
// reservePooled readies blocks ahead of a burst so that the burst itself allocates nothing and
// takes no page faults. Under AddressSanitizer the pools step aside so that use-after-free is still
// caught. One thread only, like the rest of the game.
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define PB_POOL_BYPASS 1
#endif

template <std::size_t Size, std::size_t Align>
class BlockPool {
 public:
  static void* take() {
    BlockPool& p = instance();
    if (p.free_) {
      Node* n = p.free_;
      p.free_ = n->next;
      --p.freeCount_;
      return n;
    }
    if (p.used_ == kChunkBlocks) p.nextChunk();
    return p.chunks_[p.current_] + (p.used_++) * kBlock;
  }
  static void give(void* block) {
    BlockPool& p = instance();
    Node* n = static_cast<Node*>(block);
    n->next = p.free_;
    p.free_ = n;
    ++p.freeCount_;
  }
  // Makes sure the next n takes need no new chunk; the chunks added are written once so that their
  // pages are mapped now rather than in the middle of a frame.
  static void reserve(std::size_t n) {
    BlockPool& p = instance();
    std::size_t ready =
        p.freeCount_ + (kChunkBlocks - p.used_) + (p.chunks_.size() - p.current_ - 1) * kChunkBlocks;
    while (ready < n) {
      p.addChunk();
      ready += kChunkBlocks;
    }
  }

 private:
  struct Node {
    Node* next;
  };
  static constexpr std::size_t kAlign = Align > alignof(Node) ? Align : alignof(Node);
  static constexpr std::size_t kBlock =
      ((Size > sizeof(Node) ? Size : sizeof(Node)) + kAlign - 1) & ~(kAlign - 1);
  // About 64 KiB a chunk, and never fewer than 16 blocks.
  static constexpr std::size_t kChunkBlocks = kBlock * 16 > 65536 ? 16 : 65536 / kBlock;

  static BlockPool& instance() {
    // Never destroyed: objects may still be released during static destruction.
    static BlockPool* p = new BlockPool;
    return *p;
  }
  // Moves on to the next reserved chunk, or makes one.
  void nextChunk() {
    if (current_ + 1 >= chunks_.size()) addChunk();
    ++current_;
    used_ = 0;
  }
  void addChunk() {
    auto* c = static_cast<unsigned char*>(::operator new(kBlock* kChunkBlocks, std::align_val_t(kAlign)));
    std::memset(c, 0, kBlock * kChunkBlocks);
    chunks_.push_back(c);
  }

  // chunks_[current_] is being carved, used_ blocks so far; the chunks after it are untouched.
  std::vector<unsigned char*> chunks_;
  std::size_t current_ = static_cast<std::size_t>(-1);
  std::size_t used_ = kChunkBlocks;
  Node* free_ = nullptr;
  std::size_t freeCount_ = 0;
};

// The pool of the objects made with makePooled<Tag>: its blocks hold shared_ptr's bookkeeping (a
// table pointer and two counts) with a Tag after it, so it is known before the first is made.
constexpr std::size_t roundUp(std::size_t n, std::size_t to) {
  return (n + to - 1) / to * to;
}
template <class Tag>
inline constexpr std::size_t kPoolAlign = alignof(Tag) < alignof(void*) ? alignof(void*) : alignof(Tag);
template <class Tag>
inline constexpr std::size_t kPoolBlock = roundUp(roundUp(2 * sizeof(void*), kPoolAlign<Tag>) + sizeof(Tag),
                                                  kPoolAlign<Tag>);
template <class Tag>
using PoolFor = BlockPool<kPoolBlock<Tag>, kPoolAlign<Tag>>;

// Allocates single objects from the pool of Tag; rebinding (shared_ptr's control block with the
// object inside) keeps Tag.
template <class T, class Tag = T>
struct PoolAllocator {
  using value_type = T;
  template <class U>
  struct rebind {
    using other = PoolAllocator<U, Tag>;
  };
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U, Tag>&) {}
  T* allocate(std::size_t n) {
#ifndef PB_POOL_BYPASS
    static_assert(sizeof(T) <= kPoolBlock<Tag> && alignof(T) <= kPoolAlign<Tag>,
                  "shared_ptr's bookkeeping outgrew the block");
    if (n == 1) return static_cast<T*>(PoolFor<Tag>::take());
#endif
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) {
#ifndef PB_POOL_BYPASS
    if (n == 1) return PoolFor<Tag>::give(p);
#endif
    std::allocator<T>().deallocate(p, n);
  }
  template <class U>
  bool operator==(const PoolAllocator<U, Tag>&) const {
    return true;
  }
};

// std::make_shared from the pool of T.
template <class T, class... Args>
std::shared_ptr<T> makePooled(Args&&... args) {
  return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

// Readies n objects of T to be made without allocating.
template <class T>
void reservePooled([[maybe_unused]] std::size_t n) {
#ifndef PB_POOL_BYPASS
  PoolFor<T>::reserve(n);
#endif
}

// n rounded up to the next of 2^k and 1.5 x 2^k: room asked for a need that grows a little each
// frame then seldom moves what is already there.
inline std::size_t roomFor(std::size_t n) {
  std::size_t step = 16;
  while (step < n) step = step % 3 == 0 ? step / 3 * 4 : step / 2 * 3;
  return step;
}
